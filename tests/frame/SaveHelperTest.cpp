#include "frame/SaveHelper.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>

#include "engine/backend/posix/PosixFileSystem.h"
#include "engine/core/Log.h"
#include "engine/io/AppFiles.h"
#include "engine/io/FileSystem.h"
#include "engine/io/Files.h"
#include "engine/io/Resources.h"
#include "frame/PupilNotices.h"
#include "support/PlatformSwap.h"
#include "support/TempDir.h"

namespace morvik {
namespace {

namespace fs = std::filesystem;
using engine::Files;
using engine::LogCapture;
using engine::LogLevel;
using testing_support::TempDir;

// A small type for the binary archive. Write and Read must handle the same fields in the same
// order, since neither writes names or tags.
struct Player {
    std::string Name;
    std::vector<std::pair<std::string, double>> Resources;

    void Write(engine::BinaryWriter& writer) const {
        writer.WriteString(Name);
        writer.WriteCount(Resources.size());
        for (const auto& [id, value] : Resources) {
            writer.WriteString(id);
            writer.WriteDouble(value);
        }
    }
    static std::optional<Player> Read(engine::BinaryReader& reader) {
        Player player;
        player.Name = reader.ReadString();
        size_t count = reader.ReadCount(12);
        for (size_t i = 0; i < count; ++i) {
            // Read into a variable first: the order in which function arguments are evaluated is
            // unspecified, so two reads inside one call could swap the text and the number.
            std::string id = reader.ReadString();
            player.Resources.emplace_back(std::move(id), reader.ReadDouble());
        }
        // Failure is checked once after all the reads, so a half-filled Player is dropped and not
        // returned.
        if (reader.Failed()) return std::nullopt;
        return player;
    }
};

struct Level {
    int32_t l = 0;
    int32_t p = 0;
    int32_t pp = 0;
    std::string c;
    // The names listed here become the JSON keys, written in this order; the compact save test
    // compares the exact text.
    CERIA_JSON_MEMBERS(Level, l, p, pp, c)
};

struct Progress {
    std::vector<Level> Levels;
    CERIA_JSON_MEMBERS(Progress, Levels)
};

// Lists direct entries only, folders included. The set makes comparisons independent of directory
// order, and the iterator throws if the folder does not exist.
std::set<std::string> NamesIn(const fs::path& folder) {
    std::set<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder)) {
        names.insert(entry.path().filename().string());
    }
    return names;
}

class SaveHelperTest : public testing::Test {
protected:
    void SetUp() override {
        // Clears what the helper remembers from loads and saves in earlier tests, so that it
        // cannot affect this one.
        SaveHelper::ResetForTests();
        // Drains notices queued by earlier tests; one test compares the whole queue.
        PupilNotices::TakeAll();
        engine::AppFiles::SetPersistentDataPath(_data.String());
        engine::Resources::SetAssetsPath(_assets.String());
    }
    void TearDown() override {
        // Both paths are global, so they are cleared before the temporary folders are destroyed.
        engine::AppFiles::SetPersistentDataPath("");
        engine::Resources::SetAssetsPath("");
    }

    fs::path AppFolder() const { return _data.Path() / "org.ceria.matematik"; }
    // Plants bytes without going through SaveHelper, so the helper does not know of the write. A
    // failed ASSERT here ends only this function, not the calling test.
    void WriteRaw(const fs::path& path, std::string_view bytes) const {
        fs::create_directories(path.parent_path());
        ASSERT_TRUE(Files::WriteAtomic(path.string(), bytes));
    }

    TempDir _data;
    TempDir _assets;
};

TEST_F(SaveHelperTest, PathsAreBuiltUnderThePackageFolder) {
    EXPECT_EQ(SaveHelper::GetPath("ResourcesSave.dat"),
              _data.String() + "/org.ceria.matematik/ResourcesSave.dat");
    EXPECT_EQ(SaveHelper::GetPath("sub/file.json"),
              _data.String() + "/org.ceria.matematik/sub/file.json");
}

TEST_F(SaveHelperTest, BinarySaveCreatesFoldersAndLoadsBack) {
    EXPECT_FALSE(SaveHelper::IsExists("saves/ResourcesSave.dat"));
    Player player{"", {{"sessions", 1}, {"coin", 100}}};
    ASSERT_TRUE(SaveHelper::Save(player, "saves/ResourcesSave.dat"));
    EXPECT_TRUE(fs::is_directory(AppFolder() / "saves"));
    EXPECT_TRUE(SaveHelper::IsExists("saves/ResourcesSave.dat"));

    // A second save replaces the whole file.
    player.Resources = {{"coin", 70}};
    ASSERT_TRUE(SaveHelper::Save(player, "saves/ResourcesSave.dat"));
    auto loaded = SaveHelper::Load<Player>("saves/ResourcesSave.dat");
    ASSERT_TRUE(loaded);
    EXPECT_EQ(loaded->Resources, player.Resources);
    // The name set also shows that no temporary file is left beside the save.
    EXPECT_EQ(NamesIn(AppFolder() / "saves"), std::set<std::string>{"ResourcesSave.dat"});
}

// A missing file is the normal state of a first run, so loading, listing and removing all stay
// silent instead of logging errors.
TEST_F(SaveHelperTest, MissingFilesAreNoneWithoutALine) {
    LogCapture log;
    EXPECT_FALSE(SaveHelper::Load<Player>("ResourcesSave.dat"));
    EXPECT_FALSE(SaveHelper::LoadJson<Progress>("LevelsProgressData.json", true));
    EXPECT_FALSE(SaveHelper::LoadText("notes.txt"));
    EXPECT_TRUE(SaveHelper::GetFilenamesInFolder("nowhere").empty());
    SaveHelper::RemoveFile("nothing.dat");
    SaveHelper::RemoveDirectory("nothing");
    EXPECT_TRUE(log.Entries().empty());
}

TEST_F(SaveHelperTest, DamagedFilesAreSetAsideAndNeverOverwritten) {
    const std::string valid = *engine::ToArchive(Player{"p", {{"coin", 5}}});
    // Four kinds of damage: empty, not an archive, one byte short and one byte too long. The last
    // shows that leftover bytes count as damage even when the fields before them could be read.
    const std::string damaged[] = {"", "garbage", valid.substr(0, valid.size() - 1), valid + "x"};
    fs::path file = AppFolder() / "ResourcesSave.dat";
    std::vector<std::string> asideNames;
    for (size_t i = 0; i < std::size(damaged); ++i) {
        SCOPED_TRACE(i);
        WriteRaw(file, damaged[i]);
        // A new capture for each case, so an error from an earlier one cannot satisfy the check.
        LogCapture log;
        EXPECT_FALSE(SaveHelper::Load<Player>("ResourcesSave.dat"));
        EXPECT_TRUE(log.Has(LogLevel::Error, file.string()));
        EXPECT_FALSE(fs::exists(file));
        // The first copy gets plain .bad and later ones a number starting at 2, so i = 1 gives
        // ResourcesSave.dat.2.bad and i = 3 gives ResourcesSave.dat.4.bad.
        asideNames.push_back(i == 0 ? "ResourcesSave.dat.bad"
                                    : engine::Format("ResourcesSave.dat.{0}.bad", i + 1));
    }
    for (size_t i = 0; i < std::size(damaged); ++i) {
        // Each copy still holds its own bytes, so a later damaged file did not replace an earlier
        // one.
        EXPECT_EQ(Files::Read((AppFolder() / asideNames[i]).string()), damaged[i]);
    }
    // Starting fresh then saves beside the damaged copies.
    ASSERT_TRUE(SaveHelper::Save(Player{"", {{"sessions", 1}}}, "ResourcesSave.dat"));
    EXPECT_TRUE(SaveHelper::Load<Player>("ResourcesSave.dat"));
    // Four damaged copies plus the new save make five names.
    EXPECT_EQ(NamesIn(AppFolder()).size(), std::size(damaged) + 1);
}

TEST_F(SaveHelperTest, DamagedJsonIsSetAsideToo) {
    fs::path file = AppFolder() / "LevelsProgressData.json";
    // The first text breaks off in the middle of an object; the second is valid JSON with a number
    // where the list belongs. Both count as damage.
    for (const char* text : {"{\"Levels\":[{\"l\":", "{\"Levels\":5}"}) {
        SCOPED_TRACE(text);
        WriteRaw(file, text);
        LogCapture log;
        EXPECT_FALSE(SaveHelper::LoadJson<Progress>("LevelsProgressData.json", true));
        EXPECT_TRUE(log.Has(LogLevel::Error, "LevelsProgressData.json"));
        EXPECT_TRUE(log.Has(LogLevel::Error, "kept as"));
        EXPECT_FALSE(fs::exists(file));
    }
    EXPECT_TRUE(fs::exists(AppFolder() / "LevelsProgressData.json.bad"));
    EXPECT_TRUE(fs::exists(AppFolder() / "LevelsProgressData.json.2.bad"));
}

TEST_F(SaveHelperTest, CompactJsonSaveIsOneLineBehindAByteOrderMark) {
    Progress progress{{{1, 1, 0, "X"}}};
    ASSERT_TRUE(SaveHelper::SaveJson(progress, "LevelsProgressData.json", true, true));
    // The three bytes EF BB BF are the UTF-8 byte order mark. The load below has to skip them
    // before parsing.
    EXPECT_EQ(Files::Read((AppFolder() / "LevelsProgressData.json").string()),
              "\xEF\xBB\xBF{\"Levels\":[{\"l\":1,\"p\":1,\"pp\":0,\"c\":\"X\"}]}");

    auto loaded = SaveHelper::LoadJson<Progress>("LevelsProgressData.json", true);
    ASSERT_TRUE(loaded);
    ASSERT_EQ(loaded->Levels.size(), 1u);
    EXPECT_EQ(loaded->Levels[0].c, "X");
}

// The third argument of SaveJson removes spaces from the finished text, not just between tokens,
// so "a b" comes back as "ab". Texts whose spaces matter have to be saved with it off.
TEST_F(SaveHelperTest, RemovingSpacesAlsoStripsThemInsideTexts) {
    Progress progress{{{2, 1, 0, "a b"}}};
    ASSERT_TRUE(SaveHelper::SaveJson(progress, "p.json", true, true));
    EXPECT_EQ(SaveHelper::LoadJson<Progress>("p.json")->Levels[0].c, "ab");

    ASSERT_TRUE(SaveHelper::SaveJson(progress, "p.json", false, true));
    auto indented = SaveHelper::LoadText("p.json");
    ASSERT_TRUE(indented);
    // Without space removal the output is indented by four spaces per level.
    EXPECT_NE(indented->find("\n    \"Levels\": ["), std::string::npos);
    EXPECT_EQ(SaveHelper::LoadJson<Progress>("p.json")->Levels[0].c, "a b");
}

TEST_F(SaveHelperTest, WithoutAddedPathTheNameIsThePath) {
    // The path lies outside the app folder, in a folder that does not exist yet, so the save has
    // to create it.
    std::string path = (_data.Path() / "elsewhere" / "custom.json").string();
    Progress progress{{{3, 2, 0, ""}}};
    ASSERT_TRUE(SaveHelper::SaveJson(progress, path, false, false));
    EXPECT_TRUE(Files::IsFile(path));
    // The app folder is not created even as a side effect.
    EXPECT_FALSE(fs::exists(AppFolder()));
    auto loaded = SaveHelper::LoadJson<Progress>(path, false);
    ASSERT_TRUE(loaded);
    EXPECT_EQ(loaded->Levels[0].l, 3);
}

TEST_F(SaveHelperTest, TextSavesCarryTheEncodingsMarkAndLoadWithoutIt) {
    struct Case {
        TextEncoding encoding;
        const char* bytes;
    };
    const Case cases[] = {
        {TextEncoding::Utf8, "\xEF\xBB\xBFSelamat pagi\n"},
        {TextEncoding::Utf8WithoutByteOrderMark, "Selamat pagi\n"},
    };
    for (const auto& c : cases) {
        // The second row overwrites the first row's file, so its bytes also show that the old mark
        // is gone.
        ASSERT_TRUE(SaveHelper::SaveText("Selamat pagi\n", "note.txt", c.encoding, true));
        EXPECT_EQ(Files::Read((AppFolder() / "note.txt").string()), c.bytes);
        EXPECT_EQ(SaveHelper::LoadText("note.txt"), "Selamat pagi\n");
    }
}

TEST_F(SaveHelperTest, AFailedSaveKeepsTheOldFileLogsAndGoesOn) {
    ASSERT_TRUE(
        SaveHelper::SaveJson(Progress{{{1, 2, 0, "old"}}}, "LevelsProgressData.json", true, true));
    ASSERT_TRUE(SaveHelper::Save(Player{"old", {}}, "ResourcesSave.dat"));
    // A folder squatting on the temporary name makes each write fail before the old file is
    // touched.
    for (const char* name : {"LevelsProgressData.json.tmp", "ResourcesSave.dat.tmp"}) {
        // Saves go through name + ".tmp", and a folder of that name cannot be opened as a file.
        fs::create_directory(AppFolder() / name);
    }

    LogCapture log;
    EXPECT_FALSE(SaveHelper::SaveJson(Progress{}, "LevelsProgressData.json", true, true));
    EXPECT_FALSE(SaveHelper::Save(Player{"new", {}}, "ResourcesSave.dat"));
    // One error line for each failed save.
    EXPECT_EQ(log.Messages(LogLevel::Error).size(), 2u);
    EXPECT_EQ(SaveHelper::LoadJson<Progress>("LevelsProgressData.json")->Levels[0].c, "old");
    EXPECT_EQ(SaveHelper::Load<Player>("ResourcesSave.dat")->Name, "old");
}

TEST_F(SaveHelperTest, ATextThatIsNotUtf8CannotBeSavedInTheArchive) {
    ASSERT_TRUE(SaveHelper::Save(Player{"old", {}}, "ResourcesSave.dat"));
    LogCapture log;
    // The byte FF does not occur in valid UTF-8, so the archive cannot be built and the save fails
    // with the old file still in place.
    EXPECT_FALSE(SaveHelper::Save(Player{"bad\xFF", {}}, "ResourcesSave.dat"));
    EXPECT_TRUE(log.Has(LogLevel::Error, "ResourcesSave.dat"));
    EXPECT_EQ(SaveHelper::Load<Player>("ResourcesSave.dat")->Name, "old");
}

TEST_F(SaveHelperTest, ResourceJsonLoadsAndReportsMissingOnes) {
    fs::create_directories(_assets.Path() / "levels");
    // The resource begins with a byte order mark and leaves out p, pp and c, so it also shows that
    // absent members do not make a load fail.
    ASSERT_TRUE(Files::WriteAtomic((_assets.Path() / "levels/list.json").string(),
                                   "\xEF\xBB\xBF{\"Levels\":[{\"l\":9}]}"));
    {
        LogCapture log;
        auto loaded = SaveHelper::LoadJsonResource<Progress>("levels/list.json");
        ASSERT_TRUE(loaded);
        EXPECT_EQ(loaded->Levels[0].l, 9);
        // The two loaders read the same file alike and differ when it is missing: LoadJsonResource
        // logs an error, LoadResourceJson stays silent.
        EXPECT_TRUE(SaveHelper::LoadResourceJson<Progress>("levels/list.json"));
        EXPECT_TRUE(log.Entries().empty());
    }
    {
        LogCapture log;
        EXPECT_FALSE(SaveHelper::LoadJsonResource<Progress>("levels/absent.json"));
        EXPECT_EQ(log.Messages(LogLevel::Error),
                  std::vector<std::string>{"Not find resource file = levels/absent.json"});
    }
    {
        LogCapture log;
        EXPECT_FALSE(SaveHelper::LoadResourceJson<Progress>("levels/absent.json"));
        EXPECT_TRUE(log.Entries().empty());
    }
}

TEST_F(SaveHelperTest, FolderListingAndRemoval) {
    WriteRaw(AppFolder() / "shots" / "a.png", "a");
    WriteRaw(AppFolder() / "shots" / "b.png", "b");
    WriteRaw(AppFolder() / "shots" / "inner" / "c.png", "c");
    auto names = SaveHelper::GetFilenamesInFolder("shots");
    // The names come without their folder, and neither the subfolder inner nor its content is
    // listed.
    EXPECT_EQ(std::set<std::string>(names.begin(), names.end()),
              (std::set<std::string>{"a.png", "b.png"}));

    SaveHelper::RemoveFile("shots/a.png");
    EXPECT_FALSE(fs::exists(AppFolder() / "shots" / "a.png"));
    // The folder still holds b.png and inner/c.png, so the removal has to be recursive.
    SaveHelper::RemoveDirectory("shots");
    EXPECT_FALSE(fs::exists(AppFolder() / "shots"));
}

TEST_F(SaveHelperTest, RemoversRefuseNamesLeavingTheAppFolder) {
    WriteRaw(_data.Path() / "outside.txt", "keep");
    WriteRaw(AppFolder() / "inside.txt", "keep");
    // These names resolve to the app folder itself or to something above it. For example,
    // sub/../.. steps into sub, back out, and then out of the app folder.
    for (const char* name : {"../outside.txt", "..", "", ".", "sub/../.."}) {
        SCOPED_TRACE(name);
        LogCapture log;
        SaveHelper::RemoveFile(name);
        SaveHelper::RemoveDirectory(name);
        // One refusal from each of the two removers. Unlike a missing name, a refused one is
        // logged.
        EXPECT_EQ(log.Messages(LogLevel::Error).size(), 2u);
    }
    EXPECT_TRUE(fs::exists(_data.Path() / "outside.txt"));
    EXPECT_TRUE(fs::exists(AppFolder() / "inside.txt"));
}

TEST(SaveHelperPaths, CombinePathAddsOneSlashBetweenParts) {
    struct Case {
        std::vector<std::string> parts;
        const char* joined;
    };
    // Empty parts are skipped without leaving a slash, a slash already at the end of a part is not
    // doubled, and one at the end of the last part stays.
    const Case cases[] = {
        {{"a", "", "b"}, "a/b"},
        {{"", "b"}, "b"},
        {{"a/", "b"}, "a/b"},
        {{"a", "b", "c.json"}, "a/b/c.json"},
        {{"/root", "sub/"}, "/root/sub/"},
        {{"last/"}, "last/"},
        {{}, ""},
    };
    for (const auto& c : cases) EXPECT_EQ(SaveHelper::CombinePath(c.parts), c.joined);
}

TEST(SaveHelperPaths, CreateDirectoryRecursiveMakesEveryAncestor) {
    TempDir dir;
    struct Case {
        std::string path;
        bool needRemoveFilename;
        std::string folder;
        std::string notCreated;
    };
    // With needRemoveFilename set, the last component is taken as a file name and not created. The
    // third row shows that doubled and trailing slashes add no folders.
    const Case cases[] = {
        {dir.String() + "/a/b/file.dat", true, dir.String() + "/a/b",
         dir.String() + "/a/b/file.dat"},
        {dir.String() + "/c/d", false, dir.String() + "/c/d", ""},
        {dir.String() + "/e//f/", false, dir.String() + "/e/f", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        SaveHelper::CreateDirectoryRecursive(c.path, c.needRemoveFilename);
        EXPECT_TRUE(fs::is_directory(c.folder));
        if (!c.notCreated.empty()) {
            EXPECT_FALSE(fs::exists(c.notCreated));
        }
    }
}

}  // namespace
}  // namespace morvik

namespace morvik {
namespace {

// The version that loaded at the start of a run is kept beside the file from the run's first save
// on; a damaged file then costs only that run's changes, and only two damaged files cost all.
TEST_F(SaveHelperTest, ADamagedFileGivesWayToItsPreviousVersion) {
    const fs::path file = AppFolder() / "ResourcesSave.dat";
    const fs::path previous = AppFolder() / "ResourcesSave.dat.prev";
    ASSERT_TRUE(SaveHelper::Save(Player{"first run", {{"coin", 7}}}, "ResourcesSave.dat"));
    EXPECT_FALSE(fs::exists(previous)) << "a file written this run is no earlier version";

    // Forgets what was saved so far, so the file on disk now counts as coming from an earlier run.
    SaveHelper::ResetForTests();  // the next run
    LoadOutcome outcome{};
    // This load is what makes the file eligible to be kept as the previous version at the next
    // save.
    ASSERT_EQ(SaveHelper::Load<Player>("ResourcesSave.dat", &outcome)->Name, "first run");
    EXPECT_EQ(outcome, LoadOutcome::Loaded);
    ASSERT_TRUE(SaveHelper::Save(Player{"second run", {{"coin", 9}}}, "ResourcesSave.dat"));
    ASSERT_TRUE(SaveHelper::Save(Player{"second run, later", {{"coin", 10}}}, "ResourcesSave.dat"));
    // Two saves have followed, yet the kept copy is still the one that was loaded. Replacing it at
    // each save would have left "second run" here.
    EXPECT_EQ(Files::Read(previous.string()), engine::ToArchive(Player{"first run", {{"coin", 7}}}));

    // One flipped byte in the file: it is set aside and the previous version loads.
    std::string bytes = *Files::Read(file.string());
    bytes[bytes.size() / 2] ^= 0x5A;
    // The last three bytes are cut off as well, so the archive is damaged in length and in
    // content.
    WriteRaw(file, bytes.substr(0, bytes.size() - 3));
    // Another run begins, so the load meets the damaged file with no memory of the saves above.
    SaveHelper::ResetForTests();
    LogCapture log;
    std::optional<Player> restored = SaveHelper::Load<Player>("ResourcesSave.dat", &outcome);
    ASSERT_TRUE(restored);
    EXPECT_EQ(restored->Name, "first run");
    EXPECT_EQ(outcome, LoadOutcome::RestoredPrevious);
    EXPECT_TRUE(log.Has(LogLevel::Warning, "previous version"));
    EXPECT_TRUE(fs::exists(AppFolder() / "ResourcesSave.dat.bad"));

    // Both damaged: both set aside, a fresh start.
    WriteRaw(file, "garbage");
    // Plants damage in both places, so the load has nothing left to fall back on and must report
    // Damaged instead of RestoredPrevious.
    WriteRaw(previous, "garbage too");
    SaveHelper::ResetForTests();
    EXPECT_FALSE(SaveHelper::Load<Player>("ResourcesSave.dat", &outcome));
    EXPECT_EQ(outcome, LoadOutcome::Damaged);
    EXPECT_FALSE(fs::exists(file));
    EXPECT_FALSE(fs::exists(previous));
    EXPECT_TRUE(fs::exists(AppFolder() / "ResourcesSave.dat.prev.bad"));
}

// A file system that cannot read one path (permissions or an I/O error; root reads every mode).
class UnreadablePath : public engine::posix::PosixFileSystem {
public:
    explicit UnreadablePath(std::string path) : _path(std::move(path)) {}
    engine::FileRead Read(const std::string& path, size_t maxBytes) override {
        // The comparison is by exact text, so the path must be spelled just as the helper builds
        // it. Other paths go to the real file system.
        if (path != _path) return PosixFileSystem::Read(path, maxBytes);
        // The status sets this apart from a missing file, and the message is what the test later
        // looks for in the log.
        return {engine::ReadStatus::Unreadable, "", "Input/output error"};
    }

private:
    std::string _path;
};

// A file that is there but cannot be read is no damage: it stays where it is, no save of the run
// replaces it with what the run holds, and the pupil hears once that saving does not work.
TEST_F(SaveHelperTest, AnUnreadableFileIsLeftAloneAndNeverOverwritten) {
    const fs::path file = AppFolder() / "ResourcesSave.dat";
    const std::string kept = *engine::ToArchive(Player{"the pupil", {{"coin", 120}}});
    WriteRaw(file, kept);
    UnreadablePath failing(file.string());
    LoadOutcome outcome{};
    {
        testing_support::PlatformSwap platform(
            [&failing](engine::PlatformServices& p) { p.fileSystem = &failing; });
        LogCapture log;
        EXPECT_FALSE(SaveHelper::Load<Player>("ResourcesSave.dat", &outcome));
        EXPECT_EQ(outcome, LoadOutcome::Unreadable);
        EXPECT_TRUE(log.Has(LogLevel::Error, "Input/output error"));
        EXPECT_FALSE(SaveHelper::Save(Player{"", {{"sessions", 1}}}, "ResourcesSave.dat"));
        EXPECT_FALSE(SaveHelper::Save(Player{"", {{"sessions", 2}}}, "ResourcesSave.dat"));
    }
    EXPECT_EQ(Files::Read(file.string()), kept);
    EXPECT_EQ(NamesIn(AppFolder()), std::set<std::string>{"ResourcesSave.dat"});
    EXPECT_EQ(PupilNotices::TakeAll(), std::vector<std::string>{PupilNotices::SAVE_FAILED});

    // A folder where the file should be is just as unreadable, and just as safe.
    SaveHelper::ResetForTests();
    const fs::path squatted = AppFolder() / "LevelsProgressData.json";
    fs::create_directories(squatted / "inside");
    EXPECT_FALSE(SaveHelper::LoadJson<Progress>("LevelsProgressData.json", true, &outcome));
    EXPECT_EQ(outcome, LoadOutcome::Unreadable);
    EXPECT_FALSE(SaveHelper::SaveJson(Progress{}, "LevelsProgressData.json", true, true));
    EXPECT_TRUE(fs::is_directory(squatted / "inside"));
}

}  // namespace
}  // namespace morvik
