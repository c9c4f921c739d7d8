#include "engine/io/Files.h"

#include <gtest/gtest.h>
#include <sys/resource.h>

#include <csignal>
#include <filesystem>
#include <set>

#include "engine/core/Log.h"
#include "support/RawFiles.h"
#include "support/TempDir.h"

namespace engine {
namespace {

namespace fs = std::filesystem;
using testing_support::TempDir;
using testing_support::WriteRaw;

// A set, because the directory iterator promises no order. It also shows leftovers such as a
// temporary file, which a check of a single name would miss.
std::set<std::string> NamesIn(const fs::path& folder) {
    std::set<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder)) {
        names.insert(entry.path().filename().string());
    }
    return names;
}

TEST(FilesWriteAtomic, CreatesThenReplacesTheWholeFileAndLeavesNoTemporary) {
    TempDir dir;
    std::string path = (dir.Path() / "save.dat").string();
    // The length is given because the text holds a zero byte: 18 characters, the zero and 9 more
    // make 28. Without it the string would end at 18.
    ASSERT_TRUE(Files::WriteAtomic(path, std::string("long first content\0with zero", 28)));
    EXPECT_EQ(Files::Read(path), std::string("long first content\0with zero", 28));

    // Shorter than the old content, so a write over the old file in place would leave a tail of it
    // behind.
    ASSERT_TRUE(Files::WriteAtomic(path, "short"));
    EXPECT_EQ(Files::Read(path), "short");
    EXPECT_EQ(NamesIn(dir.Path()), std::set<std::string>{"save.dat"});

    // Empty content is valid, and reading it gives an empty text, which differs from the empty
    // optional of a failed read.
    ASSERT_TRUE(Files::WriteAtomic(path, ""));
    EXPECT_EQ(Files::Read(path), "");
}

TEST(FilesWriteAtomic, RefusedWritesReportFalseWithAnErrorLine) {
    TempDir dir;
    WriteRaw(dir.Path() / "blocker", "a file where a folder should be");
    fs::create_directory(dir.Path() / "folder");
    struct Case {
        const char* name;
        fs::path target;
    };
    const Case cases[] = {
        {"missing folder", dir.Path() / "absent" / "save.dat"},
        {"a file as folder", dir.Path() / "blocker" / "save.dat"},
        {"a folder as target", dir.Path() / "folder"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        LogCapture log;
        EXPECT_FALSE(Files::WriteAtomic(c.target.string(), "data"));
        EXPECT_TRUE(log.Has(LogLevel::Error, c.target.string()));
    }
    EXPECT_TRUE(fs::is_directory(dir.Path() / "folder"));
    // The "absent" folder is not in the list: WriteAtomic does not create missing parents, and it
    // leaves no temporary file beside the target.
    EXPECT_EQ(NamesIn(dir.Path()), (std::set<std::string>{"blocker", "folder"}));
}

// A full disk in the middle of a write: the file-size limit makes the write fail partway (the
// signal it would raise is ignored, so write() returns EFBIG instead).
// Two runs writing the same file at once (two demos in one screenshot folder) each had the
// other's temporary file renamed away under it. A shared write's temporary name is its own: a
// temporary of another writer at the fixed name neither blocks it nor is touched by it.
TEST(FilesWriteAtomicShared, UsesATemporaryNameOfItsOwnAndLeavesNoneBehind) {
    TempDir dir;
    const std::string path = (dir.Path() / "01-logo.png").string();
    fs::create_directory(path + ".tmp");  // another writer's temporary file, mid-write
    {
        LogCapture log;
        EXPECT_FALSE(Files::WriteAtomic(path, "blocked"));
    }
    EXPECT_TRUE(Files::WriteAtomicShared(path, "first"));
    EXPECT_TRUE(Files::WriteAtomicShared(path, "second"));
    EXPECT_EQ(Files::Read(path), "second");
    EXPECT_EQ(NamesIn(dir.Path()), (std::set<std::string>{"01-logo.png", "01-logo.png.tmp"}));
    EXPECT_TRUE(fs::is_directory(path + ".tmp"));

    LogCapture log;
    EXPECT_FALSE(Files::WriteAtomicShared((dir.Path() / "absent" / "x.png").string(), "data"));
    EXPECT_TRUE(log.Has(LogLevel::Error, "absent/x.png"));
}

// A full disk in the middle of a write: the file-size limit makes the write fail partway (the
// signal it would raise is ignored, so write() returns EFBIG instead).
TEST(FilesWriteAtomic, AWriteThatFailsMidwayKeepsTheOldFile) {
    TempDir dir;
    std::string path = (dir.Path() / "save.dat").string();
    ASSERT_TRUE(Files::WriteAtomic(path, "old player data"));

    rlimit previous{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &previous), 0);
    // Has to come before the limit is lowered, as the default action of this signal ends the
    // process.
    auto previousHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit small = previous;
    // The first 4096 of the 100000 bytes fit, so the failure comes after part of the data is
    // written. Only the soft limit changes; the hard limit stays, so the old value can be set
    // again without special rights.
    small.rlim_cur = 4096;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    LogCapture log;
    bool written = Files::WriteAtomic(path, std::string(100000, 'x'));
    // The limit holds for the whole process, so it is lifted before any check that could print or
    // return early.
    setrlimit(RLIMIT_FSIZE, &previous);
    std::signal(SIGXFSZ, previousHandler);

    EXPECT_FALSE(written);
    EXPECT_TRUE(log.Has(LogLevel::Error, "save.dat"));
    EXPECT_EQ(Files::Read(path), "old player data");
    EXPECT_EQ(NamesIn(dir.Path()), std::set<std::string>{"save.dat"});
}

TEST(FilesRead, RefusesWhatIsNotASmallRegularFile) {
    TempDir dir;
    WriteRaw(dir.Path() / "ten", "0123456789");
    struct Case {
        const char* name;
        fs::path path;
        size_t maxBytes;
        bool readable;
    };
    // The limit is inclusive: ten bytes pass with a limit of 10 and are refused with 9. A file
    // over the limit gives nothing at all, not its first bytes.
    const Case cases[] = {
        {"exactly at the limit", dir.Path() / "ten", 10, true},
        {"one byte over the limit", dir.Path() / "ten", 9, false},
        {"missing", dir.Path() / "none", 100, false},
        {"a folder", dir.Path(), 100, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        LogCapture log;
        auto content = Files::Read(c.path.string(), c.maxBytes);
        EXPECT_EQ(content.has_value(), c.readable);
        // An error line appears exactly when the read is refused.
        EXPECT_EQ(log.Has(LogLevel::Error, c.path.string()), !c.readable);
        if (c.readable) {
            EXPECT_EQ(*content, "0123456789");
        }
    }
}

TEST(FilesSetAside, NeverOverwritesAnEarlierDamagedFile) {
    TempDir dir;
    std::string path = (dir.Path() / "ResourcesSave.dat").string();
    for (const char* content : {"first", "second", "third"}) {
        ASSERT_TRUE(Files::WriteAtomic(path, content));
        // Moves the file away, so the next pass creates it anew and meets the names taken so far.
        // The first copy gets ".bad", and numbering starts at 2.
        ASSERT_TRUE(Files::SetAside(path));
    }
    EXPECT_FALSE(Files::IsFile(path));
    EXPECT_EQ(Files::Read(path + ".bad"), "first");
    EXPECT_EQ(Files::Read(path + ".2.bad"), "second");
    EXPECT_EQ(Files::Read(path + ".3.bad"), "third");
}

TEST(FilesSetAside, ReportsTheNewPathAndFailsForAMissingFile) {
    TempDir dir;
    std::string path = (dir.Path() / "a.json").string();
    ASSERT_TRUE(Files::WriteAtomic(path, "{"));
    EXPECT_EQ(Files::SetAside(path), path + ".bad");

    LogCapture log;
    EXPECT_FALSE(Files::SetAside(path));
    EXPECT_TRUE(log.Has(LogLevel::Error, "a.json"));
}

TEST(FilesFolders, CreateListAndRemove) {
    TempDir dir;
    std::string deep = (dir.Path() / "a" / "b" / "c").string();
    EXPECT_TRUE(Files::CreateFolders(deep));
    EXPECT_TRUE(Files::IsFolder(deep));
    WriteRaw(dir.Path() / "a" / "one.txt", "1");
    WriteRaw(dir.Path() / "a" / "two.txt", "2");

    // The subfolder "b" is in there too but is not listed, as only files count.
    auto names = Files::ListFileNames((dir.Path() / "a").string());
    EXPECT_EQ(std::set<std::string>(names.begin(), names.end()),
              (std::set<std::string>{"one.txt", "two.txt"}));
    EXPECT_TRUE(Files::ListFileNames((dir.Path() / "missing").string()).empty());

    // The removers leave alone what is not of their kind.
    std::string a = (dir.Path() / "a").string();
    // Reports success although the folder stays: the result says that no file of this name is
    // left.
    EXPECT_TRUE(Files::RemoveFile(a));
    EXPECT_TRUE(Files::IsFolder(a));
    EXPECT_TRUE(Files::RemoveFolder(a + "/one.txt"));
    EXPECT_TRUE(Files::IsFile(a + "/one.txt"));

    EXPECT_TRUE(Files::RemoveFile(a + "/one.txt"));
    EXPECT_FALSE(Files::IsFile(a + "/one.txt"));
    // The folder still holds two.txt and b/c, so the removal takes its contents along.
    EXPECT_TRUE(Files::RemoveFolder(a));
    EXPECT_FALSE(fs::exists(a));
    // Removing what is already gone counts as success.
    EXPECT_TRUE(Files::RemoveFolder(a));
}

TEST(FilesPaths, StaysInsideOnlyForNamesBelowTheFolder) {
    struct Case {
        const char* path;
        bool inside;
    };
    // What counts is where the path ends up. "sub/../levels.json" goes down and up again and lands
    // below the folder; "sub/../../secret" goes up once more than down and leaves it. Paths that
    // end at the folder itself, such as "sub/..", are refused as well, and so are absolute ones.
    const Case cases[] = {
        {"levels.json", true},
        {"sub/levels.json", true},
        {"sub/../levels.json", true},
        {"./a//b/", true},
        {"", false},
        {".", false},
        {"sub/..", false},
        {"..", false},
        {"../secret", false},
        {"sub/../../secret", false},
        {"/etc/passwd", false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Files::StaysInside(c.path), c.inside) << c.path;
    }
    // The explicit length of 8 keeps the part after the zero byte, which a C string would cut off,
    // leaving the harmless-looking "a".
    EXPECT_FALSE(Files::StaysInside(std::string_view("a\0/../..", 8)));
}

TEST(FilesPaths, FolderOfAndByteOrderMark) {
    EXPECT_EQ(Files::FolderOf("/data/app/file.json"), "/data/app");
    EXPECT_EQ(Files::FolderOf("/file.json"), "/");
    // A bare name gives ".", which can be used as a folder, where an empty text could not.
    EXPECT_EQ(Files::FolderOf("file.json"), ".");

    EXPECT_EQ(Files::StripByteOrderMark("\xEF\xBB\xBF{}"), "{}");
    EXPECT_EQ(Files::StripByteOrderMark("{}"), "{}");
    // Two of the mark's three bytes are not a mark, so the text stays as it is.
    EXPECT_EQ(Files::StripByteOrderMark("\xEF\xBB"), "\xEF\xBB");
}

}  // namespace
}  // namespace engine
