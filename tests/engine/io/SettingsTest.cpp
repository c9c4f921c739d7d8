#include "engine/io/Settings.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <limits>
#include <optional>

#include "engine/backend/posix/PosixFileSystem.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/io/AppFiles.h"
#include "engine/io/FileSystem.h"
#include "engine/io/Files.h"
#include "support/PlatformSwap.h"
#include "support/TempDir.h"

namespace engine {
namespace {

using testing_support::TempDir;

class SettingsTest : public testing::Test {
protected:
    // The data path is static, so the facade test's folder must not carry over into later tests.
    void TearDown() override { AppFiles::SetPersistentDataPath(""); }

    std::string FilePath() const { return (_dir.Path() / "Settings.json").string(); }
    void WriteFile(std::string_view text) const {
        // A failed ASSERT returns from this helper only; the calling test carries on with the
        // failure recorded.
        ASSERT_TRUE(Files::WriteAtomic(FilePath(), text));
    }

    TempDir _dir;
    // Held in an optional so that a test can end this engine and start another one in the middle.
    std::optional<Engine> _engine{std::in_place};
};

TEST_F(SettingsTest, EachTypeSurvivesAReopen) {
    {
        SettingsStore store(FilePath());
        store.SetInt("SettingsIsSound", 0);
        store.SetInt("Low", std::numeric_limits<int32_t>::min());
        // 0.3 has no exact binary form, so the exact comparison below holds only if the file keeps
        // enough digits to give back the same float.
        store.SetFloat("SoundVolume", 0.3f);
        store.SetFloat("QM_Game1HighScore", std::numeric_limits<float>::max());
        // JSON has no number for infinity, so this value needs a form of its own in the file.
        store.SetFloat("Odd", -std::numeric_limits<float>::infinity());
        store.SetString("SpinDateKey", "01.02.2024");
        store.SetString("Teks", "dengan \"petik\" dan ruang");
    }
    // Written through on every change: a new store sees everything without any Save call.
    SettingsStore reopened(FilePath());
    EXPECT_EQ(reopened.GetInt("SettingsIsSound", 1), 0);
    EXPECT_EQ(reopened.GetInt("Low"), std::numeric_limits<int32_t>::min());
    EXPECT_EQ(reopened.GetFloat("SoundVolume"), 0.3f);
    EXPECT_EQ(reopened.GetFloat("QM_Game1HighScore"), std::numeric_limits<float>::max());
    EXPECT_EQ(reopened.GetFloat("Odd"), -std::numeric_limits<float>::infinity());
    EXPECT_EQ(reopened.GetString("SpinDateKey"), "01.02.2024");
    EXPECT_EQ(reopened.GetString("Teks"), "dengan \"petik\" dan ruang");
}

TEST_F(SettingsTest, AGetterOfAnotherTypeReadsTheDefault) {
    // Without a path the store works in memory, which is enough for testing the getters.
    SettingsStore store;
    store.SetInt("int", 5);
    store.SetFloat("float", 2.5f);
    // Text that looks like a number stays text: GetInt on this key gives the default -1, not 7.
    store.SetString("string", "7");
    struct Case {
        const char* key;
        int32_t asInt;
        float asFloat;
        const char* asString;
    };
    const Case cases[] = {
        {"int", 5, -1.0f, "default"},
        {"float", -1, 2.5f, "default"},
        {"string", -1, -1.0f, "7"},
        {"missing", -1, -1.0f, "default"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.key);
        EXPECT_EQ(store.GetInt(c.key, -1), c.asInt);
        EXPECT_EQ(store.GetFloat(c.key, -1.0f), c.asFloat);
        EXPECT_EQ(store.GetString(c.key, "default"), c.asString);
        EXPECT_EQ(store.HasKey(c.key), std::string_view(c.key) != "missing");
    }
    // Setting another type replaces the value and its type.
    store.SetFloat("int", 1.0f);
    // A key has one type at a time. The old int 5 must be gone, and the float 1.0 is not
    // converted, so the default comes back.
    EXPECT_EQ(store.GetInt("int", -1), -1);
    EXPECT_EQ(store.GetFloat("int"), 1.0f);
}

TEST_F(SettingsTest, DeletionsArePersisted) {
    {
        SettingsStore store(FilePath());
        store.SetInt("a", 1);
        store.SetInt("b", 2);
        store.DeleteKey("a");
        // Deleting a key that does not exist must do no harm to the others; "b" is still read back
        // below.
        store.DeleteKey("never there");
    }
    {
        SettingsStore store(FilePath());
        EXPECT_FALSE(store.HasKey("a"));
        EXPECT_EQ(store.GetInt("b"), 2);
        store.DeleteAll();
        EXPECT_FALSE(store.HasKey("b"));
    }
    // DeleteAll has to reach the file as well, so a third store looks at it afresh.
    EXPECT_FALSE(SettingsStore(FilePath()).HasKey("b"));
}

TEST_F(SettingsTest, FileIsCompactJsonInSortedKeyOrder) {
    SettingsStore store(FilePath());
    // The keys are set out of order on purpose: "b" before "a" and "v" before "n", while the file
    // lists them sorted within each type.
    store.SetString("z", "last");
    store.SetInt("b", 1);
    store.SetInt("a", 2);
    store.SetFloat("v", 0.1f);
    // NaN is not a JSON number either and is stored as the string "NaN" among the floats. The 0.1f
    // above must appear as 0.1, not as the longer digits it gets when widened to double.
    store.SetFloat("n", std::numeric_limits<float>::quiet_NaN());
    EXPECT_EQ(Files::Read(FilePath()),
              R"({"ints":{"a":2,"b":1},"floats":{"n":"NaN","v":0.1},"strings":{"z":"last"}})");
    // NaN is unequal to itself, so EXPECT_EQ could not check this.
    EXPECT_TRUE(std::isnan(SettingsStore(FilePath()).GetFloat("n")));
}

TEST_F(SettingsTest, ADamagedFileWithoutAPreviousVersionIsSetAsideAndTheStoreStartsEmpty) {
    // Four kinds of damage: JSON cut off halfway, valid JSON whose root is not an object, an empty
    // file, and bytes that are not UTF-8.
    const char* damaged[] = {"{\"ints\":{\"a\":", "[1,2]", "", "\xFF\xFE"};
    for (const char* text : damaged) {
        SCOPED_TRACE(text);
        WriteFile(text);
        LogCapture log;
        SettingsStore store(FilePath());
        EXPECT_FALSE(store.HasKey("a"));
        EXPECT_TRUE(log.Has(LogLevel::Error, "cannot load " + FilePath()));
        // The damaged bytes are kept unchanged under the ".bad" name, and the original name
        // becomes free.
        EXPECT_EQ(Files::Read(FilePath() + ".bad"), text);
        EXPECT_FALSE(Files::IsFile(FilePath()));
        // The next change writes a fresh file and leaves the damaged one alone.
        store.SetInt("a", 1);
        EXPECT_EQ(SettingsStore(FilePath()).GetInt("a"), 1);
        EXPECT_EQ(Files::Read(FilePath() + ".bad"), text);
        // Removed so that the next round finds only the ".bad" file it made itself.
        ASSERT_TRUE(Files::RemoveFile(FilePath() + ".bad"));
    }
}

// The version that loaded is kept beside the file at the first write of a run, so one flipped
// byte costs only that run's changes; only when both are damaged does the store start empty.
TEST_F(SettingsTest, ADamagedFileFallsBackToItsPreviousVersion) {
    const std::string loaded = R"({"ints":{"QM_Game1HighScore":40}})";
    const std::string prev = FilePath() + ".prev";
    struct Case {
        const char* name;
        bool damagePrevious;
        int32_t expected;  // QM_Game1HighScore after the reopen
    };
    const Case cases[] = {{"previous good", false, 40}, {"both damaged", true, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Replacing the engine makes the SetInt below the first write of a run again, which is
        // when the ".prev" copy is made.
        _engine.emplace();  // a new run
        WriteFile(loaded);
        {
            SettingsStore store(FilePath());
            store.SetInt("SettingsIsSound", 0);
            EXPECT_EQ(Files::Read(prev), loaded);
            store.SetInt("QM_Game1HighScore", 55);
            // The second write must not refresh the copy. It would then hold this run's values
            // instead of the text that was loaded.
            EXPECT_EQ(Files::Read(prev), loaded) << "written once per run";
        }
        std::string damaged = *Files::Read(FilePath());
        // 0x7B with bit 0x40 flipped is 0x3B, so the text no longer starts as a JSON object.
        damaged[0] ^= 0x40;  // "{" becomes ";"
        WriteFile(damaged);
        if (c.damagePrevious) {
            ASSERT_TRUE(Files::WriteAtomic(prev, "{\"ints\":"));
        }

        _engine.emplace();
        LogCapture log;
        SettingsStore reopened(FilePath());
        // The value 55 was only in the damaged file. The fallback gives the 40 from the copy, and
        // with both files damaged the getter's default 0 remains.
        EXPECT_EQ(reopened.GetInt("QM_Game1HighScore"), c.expected);
        // Absent in both cases, because this key was first set after the ".prev" copy had been
        // taken.
        EXPECT_FALSE(reopened.HasKey("SettingsIsSound"));
        EXPECT_EQ(Files::Read(FilePath() + ".bad"), damaged);
        if (c.damagePrevious) {
            EXPECT_TRUE(log.Has(LogLevel::Error, "previous version are damaged"));
            EXPECT_TRUE(Files::IsFile(prev + ".bad"));
            EXPECT_FALSE(Files::IsFile(prev));
        } else {
            EXPECT_TRUE(log.Has(LogLevel::Warning, "previous version " + prev));
        }
        // Which of these files exist depends on the case, so the results of the removals are
        // ignored.
        for (const std::string& path : {FilePath(), FilePath() + ".bad", prev, prev + ".bad"}) {
            Files::RemoveFile(path);
        }
    }
}

// A file system that cannot read one path (permissions or an I/O error; root reads every mode).
// A folder where the previous version belongs is moved aside at the first start that meets it,
// so later starts neither try it again nor fail to keep the next spare copy.
TEST_F(SettingsTest, APreviousVersionThatIsAFolderIsSetAsideOnce) {
    const std::string prev = FilePath() + ".prev";
    WriteFile(R"({"ints":{"QM_Game1HighScore":40}})");
    std::filesystem::create_directories(prev + "/inside");
    {
        LogCapture log;
        SettingsStore store(FilePath());
        EXPECT_EQ(store.GetInt("QM_Game1HighScore"), 40);
        store.SetInt("SettingsIsSound", 0);
        EXPECT_TRUE(log.Has(LogLevel::Error, "it is not a file"));
        EXPECT_TRUE(Files::IsFolder(prev + ".bad/inside"));
        EXPECT_TRUE(Files::IsFile(prev)) << "the spare copy is kept again";
    }
    _engine.emplace();  // the next run
    LogCapture log;
    SettingsStore reopened(FilePath());
    EXPECT_EQ(reopened.GetInt("SettingsIsSound", 1), 0);
    reopened.SetInt("SettingsIsSound", 1);
    EXPECT_FALSE(log.Has(LogLevel::Error, "not a file"));
    EXPECT_FALSE(log.Has(LogLevel::Error, prev));
    EXPECT_FALSE(Files::IsFolder(prev + ".2.bad"));
}

// A file system that cannot read one path (permissions or an I/O error; root reads every mode).
class UnreadablePath : public posix::PosixFileSystem {
public:
    explicit UnreadablePath(std::string path) : _path(std::move(path)) {}
    FileRead Read(const std::string& path, size_t maxBytes) override {
        // Other paths still reach the real file system, so only the settings file appears broken.
        if (path != _path) return PosixFileSystem::Read(path, maxBytes);
        return {ReadStatus::Unreadable, "", "Input/output error"};
    }

private:
    std::string _path;
};

TEST_F(SettingsTest, AnUnreadableFileIsLeftAloneAndNeverOverwritten) {
    const std::string kept = R"({"ints":{"QM_Game1HighScore":40}})";
    WriteFile(kept);
    UnreadablePath failing(FilePath());
    {
        testing_support::PlatformSwap platform(
            [&failing](PlatformServices& p) { p.fileSystem = &failing; });
        LogCapture log;
        SettingsStore store(FilePath());
        EXPECT_TRUE(log.Has(LogLevel::Error, "Input/output error"));
        store.SetInt("SettingsIsSound", 0);
        EXPECT_EQ(store.GetInt("SettingsIsSound", 1), 0) << "the value lives in memory";
        EXPECT_FALSE(store.Save());
    }
    EXPECT_EQ(Files::Read(FilePath()), kept);
    EXPECT_FALSE(Files::IsFile(FilePath() + ".bad"));
    EXPECT_FALSE(Files::IsFile(FilePath() + ".prev"));
}

TEST_F(SettingsTest, BadEntriesAreSkippedAndTheRestIsKept) {
    // "big" is 2147483648, one more than an int32_t can hold. The other bad entries have the wrong
    // JSON type for their group.
    WriteFile(R"({"ints":{"ok":3,"big":2147483648,"text":"x"},"floats":{"f":1.5,"bad":[]},)"
              R"("strings":{"s":"y","n":5}})");
    LogCapture log;
    SettingsStore store(FilePath());
    EXPECT_EQ(store.GetInt("ok"), 3);
    EXPECT_EQ(store.GetFloat("f"), 1.5f);
    EXPECT_EQ(store.GetString("s"), "y");
    for (const char* skipped : {"big", "text", "bad", "n"}) {
        EXPECT_FALSE(store.HasKey(skipped)) << skipped;
        EXPECT_TRUE(log.Has(LogLevel::Warning, std::string("\"") + skipped + "\"")) << skipped;
    }
    // Single bad entries do not make the whole file damaged, so it is not set aside.
    EXPECT_FALSE(Files::IsFile(FilePath() + ".bad"));
}

TEST_F(SettingsTest, AFailedWriteKeepsValuesInMemoryAndSaveRetries) {
    // A plain file takes the name of the parent folder, so neither the folder nor the settings
    // file in it can be created.
    std::string blocked = (_dir.Path() / "blocker").string();
    ASSERT_TRUE(Files::WriteAtomic(blocked, "a file where the folder should be"));
    SettingsStore store(blocked + "/Settings.json");
    LogCapture log;
    store.SetInt("a", 4);
    EXPECT_EQ(store.GetInt("a"), 4);
    EXPECT_TRUE(log.Has(LogLevel::Error, "Settings.json"));
    EXPECT_FALSE(store.Save());

    ASSERT_TRUE(Files::RemoveFile(blocked));
    // With the obstacle gone, Save writes the value that had stayed in memory, without another Set
    // call.
    EXPECT_TRUE(store.Save());
    EXPECT_EQ(SettingsStore(blocked + "/Settings.json").GetInt("a"), 4);
}

TEST_F(SettingsTest, FacadeOpensTheAppDataFileOfItsEngineOnly) {
    AppFiles::SetPersistentDataPath(_dir.String());
    Settings::Open();
    EXPECT_EQ(Settings::Store().FilePath(), AppFiles::FilePath("Settings.json"));
    Settings::SetInt("SettingsIsMusic", 0);
    Settings::SetString("SpinDateKey", "31.12.2023");
    EXPECT_TRUE(Files::IsFile(AppFiles::FilePath("Settings.json")));

    // A new engine starts with an empty store in memory, and warns that nothing persists.
    _engine.reset();
    _engine.emplace();
    // The capture must start before the next facade call, because that first use of the store
    // gives the warning.
    LogCapture log;
    EXPECT_FALSE(Settings::HasKey("SettingsIsMusic"));
    EXPECT_TRUE(Settings::Store().FilePath().empty());
    EXPECT_TRUE(log.Has(LogLevel::Warning, "no settings file is open"));

    Settings::Open(AppFiles::FilePath("Settings.json"));
    EXPECT_EQ(Settings::GetInt("SettingsIsMusic", 1), 0);
    EXPECT_EQ(Settings::GetString("SpinDateKey"), "31.12.2023");
    Settings::DeleteAll();
    // A separate store reads the file, which shows that the facade's DeleteAll was written through
    // as well.
    EXPECT_FALSE(SettingsStore(AppFiles::FilePath("Settings.json")).HasKey("SpinDateKey"));
}

}  // namespace
}  // namespace engine
