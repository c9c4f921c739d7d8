#include "services/LevelsProgressService.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "frame/PupilNotices.h"
#include "services/ServiceTestSupport.h"

namespace morvik {
namespace {

constexpr const char* PROGRESS_FILE = "LevelsProgressData.json";
// The three bytes that mark UTF-8 text. A saved file is expected to begin with them, while loading
// must work with or without them.
const std::string BOM = "\xEF\xBB\xBF";

class LevelsProgressServiceTest : public testing_support::ServiceTest {
protected:
    LevelsProgressService* Start() {
        auto* service = MakeService<LevelsProgressService>("LevelsProgressService");
        EXPECT_EQ(StartService(service), std::optional<bool>(true));
        service->OnSaveBegin += [this] { ++saves; };
        return service;
    }
    std::string File() { return ReadAppFile(PROGRESS_FILE).value_or("(no file)"); }

    // Start does not reset it. A test that starts several services and checks the count sets it
    // back to zero itself.
    int saves = 0;
};

TEST_F(LevelsProgressServiceTest, FileIsOneCompactLineBehindAByteOrderMark) {
    struct Case {
        const char* name;
        std::function<void(LevelsProgressService*)> fill;
        std::string expected;
    };
    const std::vector<Case> cases = {
        {"no records", [](LevelsProgressService*) {}, R"({"Levels":[]})"},
        {"one started level",
         [](LevelsProgressService* s) { s->SetProgress(1, "X", LevelProgressType::Started); },
         R"({"Levels":[{"l":1,"p":1,"pp":0,"c":"X"}]})"},
        {"a new record has an empty text", [](LevelsProgressService* s) { s->GetProgress(4); },
         R"({"Levels":[{"l":4,"p":0,"pp":0,"c":""}]})"},
        {"records in creation order",
         [](LevelsProgressService* s) {
             s->SetProgress(3, "{\"a\":1}", LevelProgressType::Done);
             s->SetProgress(-2, "", LevelProgressType::Started);
         },
         R"({"Levels":[{"l":3,"p":2,"pp":0,"c":"{\"a\":1}"},{"l":-2,"p":1,"pp":0,"c":""}]})"},
        {"escapes and blanks in a text",
         [](LevelsProgressService* s) {
             s->SetProgress(1, "a b\\c\"d\te\nf\xC3\xA9", LevelProgressType::Started);
         },
         "{\"Levels\":[{\"l\":1,\"p\":1,\"pp\":0,\"c\":\"ab\\\\c\\\"d\\te\\nf\xC3\xA9\"}]}"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::filesystem::remove(AppFilePath(PROGRESS_FILE));
        LevelsProgressService* service = Start();
        c.fill(service);
        service->Save();
        EXPECT_EQ(File(), BOM + c.expected);
        engine::GameObject::DestroyImmediate(service->Owner());
    }
}

TEST_F(LevelsProgressServiceTest, RecordsSurviveARestartAndAnUnsetFieldKeepsWhatWasRead) {
    WriteAppFile(PROGRESS_FILE,
                 BOM + R"({"Levels":[{"l":1,"p":2,"pp":7,"c":"saved"},{"l":1,"p":1}]})");
    LevelsProgressService* service = Start();
    EXPECT_EQ(saves, 0);  // loading writes nothing
    auto record = service->GetProgress(1);
    EXPECT_EQ(record->ProgressType(), LevelProgressType::Done);  // the first of two is used
    EXPECT_EQ(record->CustomData(), std::optional<std::string>("saved"));
    EXPECT_EQ(service->Levels()[1]->CustomData(), std::nullopt);
    service->Save();
    EXPECT_EQ(File(),
              BOM + R"({"Levels":[{"l":1,"p":2,"pp":7,"c":"saved"},{"l":1,"p":1,"pp":0,"c":""}]})");
}

TEST_F(LevelsProgressServiceTest, AFileWithoutByteOrderMarkOrLevelsStillLoads) {
    const std::pair<std::string, size_t> cases[] = {
        {R"({"Levels":[{"l":5,"p":1,"pp":0,"c":"x"}]})", 1},
        {R"({})", 0},
        {R"({"Levels":[],"Other":true})", 0},
    };
    for (const auto& [text, count] : cases) {
        SCOPED_TRACE(text);
        WriteAppFile(PROGRESS_FILE, text);
        log.Clear();
        LevelsProgressService* service = Start();
        EXPECT_EQ(service->Levels().size(), count);
        EXPECT_TRUE(log.Messages(engine::LogLevel::Error).empty());
        engine::GameObject::DestroyImmediate(service->Owner());
    }
}

TEST_F(LevelsProgressServiceTest, GetProgressOfAnExistingLevelReturnsItsRecordAndNeverWrites) {
    LevelsProgressService* service = Start();
    auto stored = service->GetProgress(2, nullptr, true);
    EXPECT_EQ(saves, 1);
    std::filesystem::remove(AppFilePath(PROGRESS_FILE));
    EXPECT_EQ(service->GetProgress(2, nullptr, true), stored);
    EXPECT_EQ(service->GetProgress(2, std::make_shared<LevelProgressData>(9), true), stored);
    EXPECT_EQ(saves, 1);
    EXPECT_FALSE(AppFileExists(PROGRESS_FILE));
}

TEST_F(LevelsProgressServiceTest, GetProgressAppendsTheGivenDefaultAndSavesOnlyWhenAsked) {
    LevelsProgressService* service = Start();
    auto given = std::make_shared<LevelProgressData>(6);
    given->SetProgressType(LevelProgressType::Started);
    EXPECT_EQ(service->GetProgress(6, given, false), given);
    EXPECT_EQ(saves, 0);
    EXPECT_FALSE(AppFileExists(PROGRESS_FILE));
    EXPECT_TRUE(service->IsExistProgress(6, LevelProgressType::Started));
}

TEST_F(LevelsProgressServiceTest, SetProgressChangesMemoryAndTheNextSaveWritesIt) {
    LevelsProgressService* service = Start();
    service->SetProgress(1, "first", LevelProgressType::Started);
    // The save inside GetProgress ran before the values were set.
    EXPECT_EQ(File(), BOM + R"({"Levels":[{"l":1,"p":0,"pp":0,"c":""}]})");
    service->SetProgress(1, "second", LevelProgressType::Done);
    // Still one: the second SetProgress found the record, so nothing was created and nothing
    // saved. The new values reach the file only with the explicit Save.
    EXPECT_EQ(saves, 1);
    service->Save();
    EXPECT_EQ(File(), BOM + R"({"Levels":[{"l":1,"p":2,"pp":0,"c":"second"}]})");
}

TEST_F(LevelsProgressServiceTest, ResetOfAMissingLevelCreatesWritesResetsAndWritesAgain) {
    LevelsProgressService* service = Start();
    std::vector<std::string> filesSeen;
    // OnSaveBegin fires before the file is written, so each entry holds what the previous save
    // left. The first save finds no file, the second finds the record created by the first.
    service->OnSaveBegin += [&] { filesSeen.push_back(File()); };
    service->ResetProgress(3);
    EXPECT_EQ(saves, 2);
    EXPECT_EQ(filesSeen, (std::vector<std::string>{
                             "(no file)", BOM + R"({"Levels":[{"l":3,"p":0,"pp":0,"c":""}]})"}));
    EXPECT_EQ(service->GetProgress(3)->CustomData(), std::optional<std::string>(""));
}

TEST_F(LevelsProgressServiceTest, ResetOfAStartedLevelClearsItsGame) {
    LevelsProgressService* service = Start();
    service->SetProgress(1, "game", LevelProgressType::Started);
    service->ResetProgress(1);
    EXPECT_FALSE(service->IsExistProgress(1, LevelProgressType::Started));
    // No Save is called here: unlike SetProgress on an existing record, ResetProgress writes the
    // file itself.
    EXPECT_EQ(File(), BOM + R"({"Levels":[{"l":1,"p":0,"pp":0,"c":""}]})");
}

TEST_F(LevelsProgressServiceTest, IsExistProgressNeedsTheLevelAndTheState) {
    LevelsProgressService* service = Start();
    service->SetProgress(1, "", LevelProgressType::Done);
    service->SetProgress(2, "", LevelProgressType::Started);
    // Level 3 has no record, and asking for None still gives false: a missing level is not treated
    // as one in the None state.
    const std::tuple<int, LevelProgressType, bool> cases[] = {
        {1, LevelProgressType::Started, false}, {1, LevelProgressType::Done, true},
        {2, LevelProgressType::Started, true},  {2, LevelProgressType::None, false},
        {3, LevelProgressType::None, false},
    };
    for (auto [level, type, expected] : cases)
        EXPECT_EQ(service->IsExistProgress(level, type), expected)
            << level << " " << static_cast<int>(type);
}

TEST_F(LevelsProgressServiceTest, BlanksInACustomTextAreLostAfterASaveAndReload) {
    LevelsProgressService* first = Start();
    // All three blanks go, the double one included, leaving abc. The second service can know the
    // text only from the file, so the loss is permanent.
    first->SetProgress(1, "a b  c", LevelProgressType::Started);
    first->Save();
    engine::GameObject::DestroyImmediate(first->Owner());
    LevelsProgressService* second = Start();
    EXPECT_EQ(second->GetProgress(1)->CustomData(), std::optional<std::string>("abc"));
}

TEST_F(LevelsProgressServiceTest,
       ListenerCreatingItsRecordInsideASaveNestsAndTheFileHoldsItsValues) {
    LevelsProgressService* service = Start();
    int listenerCalls = 0;
    // The outer save calls the listener, whose SetProgress creates level 1 and so saves again,
    // which calls the listener a second time. By then the record exists, so that call only sets
    // values and the nesting ends at two.
    service->OnSaveBegin += [&] {
        ++listenerCalls;
        service->SetProgress(1, "{\"moves\":3}", LevelProgressType::Started);
    };
    service->Save();
    EXPECT_EQ(listenerCalls, 2);  // the outer save, then the creation's save inside it
    EXPECT_EQ(File(), BOM + R"({"Levels":[{"l":1,"p":1,"pp":0,"c":"{\"moves\":3}"}]})");
}

TEST_F(LevelsProgressServiceTest, AppPauseAndQuitSaveButResumeAndFocusDoNot) {
    struct Case {
        const char* name;
        std::function<void(engine::Engine&)> raise;
        int expectedSaves;
    };
    const std::vector<Case> cases = {
        {"pause", [](engine::Engine& e) { e.RaisePause(true); }, 1},
        {"resume", [](engine::Engine& e) { e.RaisePause(false); }, 0},
        {"focus lost", [](engine::Engine& e) { e.RaiseFocus(false); }, 0},
        {"focus gained", [](engine::Engine& e) { e.RaiseFocus(true); }, 0},
        {"quit", [](engine::Engine& e) { e.RaiseQuit(); }, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::filesystem::remove(AppFilePath(PROGRESS_FILE));
        saves = 0;
        LevelsProgressService* service = Start();
        Frames(1);
        c.raise(engine);
        EXPECT_EQ(saves, c.expectedSaves);
        EXPECT_EQ(AppFileExists(PROGRESS_FILE), c.expectedSaves > 0);
        engine::GameObject::DestroyImmediate(service->Owner());
    }
    // With no listener and no records, a pause writes an empty list.
    EXPECT_EQ(File(), BOM + R"({"Levels":[]})");
}

TEST_F(LevelsProgressServiceTest, DamagedFileIsSetAsideAndTheRunStartsWithoutRecords) {
    const std::string garbage = testing_support::Garbage(10u * 1024u * 1024u, 11);
    const std::pair<const char*, std::string> cases[] = {
        {"empty", ""},
        {"byte-order mark only", BOM},
        {"truncated", BOM + R"({"Levels":[{"l":1,"p":1,"pp":0,"c":"X"})"},
        {"random bytes", garbage.substr(0, 500)},
        {"ten megabytes of garbage", garbage},
        {"an array at the root", R"([{"l":1}])"},
        {"levels not a list", R"({"Levels":5})"},
        {"a record that is no object", R"({"Levels":[1]})"},
        {"a text where a number goes", R"({"Levels":[{"l":"one"}]})"},
        {"a number where the text goes", R"({"Levels":[{"l":1,"c":5}]})"},
        {"a level beyond 32 bits", R"({"Levels":[{"l":3000000000}]})"},
        {"a fractional state", R"({"Levels":[{"l":1,"p":1.5}]})"},
        {"a state that does not exist", R"({"Levels":[{"l":1,"p":3}]})"},
        {"a negative state", R"({"Levels":[{"l":1,"p":-1}]})"},
        {"deep nesting", std::string(100000, '[') + std::string(100000, ']')},
    };
    for (const auto& [name, bytes] : cases) {
        SCOPED_TRACE(name);
        std::filesystem::remove_all(engine::AppFiles::AppDataPath());
        log.Clear();
        saves = 0;
        WriteAppFile(PROGRESS_FILE, bytes);
        LevelsProgressService* service = Start();
        EXPECT_TRUE(log.Has(engine::LogLevel::Error, PROGRESS_FILE));
        EXPECT_TRUE(service->Levels().empty());
        EXPECT_EQ(ReadAppFile(std::string(PROGRESS_FILE) + ".bad"), bytes);
        EXPECT_FALSE(AppFileExists(PROGRESS_FILE));
        service->SetProgress(1, "fresh", LevelProgressType::Started);
        service->Save();
        EXPECT_EQ(File(), BOM + R"({"Levels":[{"l":1,"p":1,"pp":0,"c":"fresh"}]})");
        engine::GameObject::DestroyImmediate(service->Owner());
    }
}

TEST_F(LevelsProgressServiceTest, FailedWriteKeepsThePreviousFileAndTheRecords) {
    LevelsProgressService* service = Start();
    service->SetProgress(1, "old", LevelProgressType::Started);
    service->Save();
    const std::string before = File();
    BlockWritesOf(PROGRESS_FILE);
    log.Clear();
    service->SetProgress(1, "new", LevelProgressType::Done);
    service->Save();
    EXPECT_TRUE(log.Has(engine::LogLevel::Error, PROGRESS_FILE));
    EXPECT_EQ(File(), before);
    EXPECT_TRUE(service->IsExistProgress(1, LevelProgressType::Done));
    EXPECT_EQ(service->GetProgress(1)->CustomData(), std::optional<std::string>("new"));
}

}  // namespace
}  // namespace morvik

namespace morvik {
namespace {

// A move changes the running game's record; the frame takes it to the disk within the flush
// interval, and a burst of changes inside one interval costs one write.
TEST_F(LevelsProgressServiceTest, ChangedRecordsReachTheFileWithinTheFlushInterval) {
    LevelsProgressService* service = Start();
    service->GetProgress(1, nullptr, true);  // the record exists, as in a running game
    constexpr float FRAME = 1.0f / 60;
    const int interval = static_cast<int>(LevelsProgressService::FLUSH_INTERVAL / FRAME);
    Frames(interval + 1, FRAME);
    service->SetProgress(1, "first", LevelProgressType::Started);
    EXPECT_TRUE(service->IsDirty());
    Frames(1, FRAME);
    EXPECT_NE(File().find("first"), std::string::npos) << "a change after a quiet time waits";
    EXPECT_FALSE(service->IsDirty());
    const int written = saves;

    for (int move = 0; move < 10; ++move) {
        service->SetProgress(1, "move" + std::to_string(move), LevelProgressType::Started);
        Frames(2, FRAME);
    }
    // Twenty frames after the last write: the first of these moves has waited a third of a
    // second, so the burst is written once, when the interval is over.
    EXPECT_EQ(saves, written);
    Frames(interval - 20 + 1, FRAME);
    EXPECT_EQ(saves, written + 1);
    EXPECT_NE(File().find("move9"), std::string::npos);
    Frames(3 * interval, FRAME);
    EXPECT_EQ(saves, written + 1) << "nothing changed, nothing written";
}

}  // namespace
}  // namespace morvik

namespace morvik {
namespace {

// One bad record costs that record alone; the file still goes aside for inspection and the pupil
// hears that a saved game could not be restored.
TEST_F(LevelsProgressServiceTest, OneBadRecordDropsThatRecordAlone) {
    const std::string bytes =
        R"({"Levels":[{"l":1,"p":1,"pp":0,"c":"X"},{"l":2,"p":1,"pp":0,"c":null},)"
        R"({"l":3,"p":7,"pp":0,"c":""},{"l":4,"p":2,"pp":0,"c":"Y"}]})";
    WriteAppFile(PROGRESS_FILE, bytes);
    LevelsProgressService* service = Start();
    ASSERT_EQ(service->Levels().size(), 2u);
    EXPECT_EQ(service->Levels()[0]->CustomData(), "X");
    EXPECT_EQ(service->Levels()[1]->LevelNumber(), 4);
    EXPECT_EQ(ReadAppFile(std::string(PROGRESS_FILE) + ".bad"), bytes);
    EXPECT_TRUE(log.Has(engine::LogLevel::Error, "a record is dropped"));
    EXPECT_EQ(PupilNotices::TakeAll(), std::vector<std::string>{PupilNotices::GAME_NOT_RESTORED});
    service->Save();
    EXPECT_EQ(File(), BOM + R"({"Levels":[{"l":1,"p":1,"pp":0,"c":"X"},{"l":4,"p":2,"pp":0,"c":"Y"}]})");
}

}  // namespace
}  // namespace morvik
