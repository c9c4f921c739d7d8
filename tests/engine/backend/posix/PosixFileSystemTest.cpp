#include "engine/backend/posix/PosixFileSystem.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "support/TempDir.h"

namespace engine::posix {
namespace {

namespace fs = std::filesystem;
using testing_support::TempDir;

class PosixFileSystemTest : public testing::Test {
protected:
    void SetUp() override {
        // The stream is a temporary, so it is closed and its bytes are written by the end of this
        // statement.
        std::ofstream(_dir.Path() / "ten") << "0123456789";
        fs::create_directory(_dir.Path() / "folder");
        // A link to itself can never be resolved. It does exist, though, so a read reports
        // Unreadable and not Missing.
        fs::create_symlink(_dir.Path() / "loop", _dir.Path() / "loop");
        fs::create_symlink(_dir.Path() / "gone", _dir.Path() / "dangling");
    }
    std::string At(const char* name) const { return (_dir.Path() / name).string(); }

    TempDir _dir;
    PosixFileSystem _files;
};

// Missing and Unreadable stay apart: the save code may start afresh only on Missing. Every
// failure names its reason.
TEST_F(PosixFileSystemTest, ReadTellsWhyThereIsNoContent) {
    struct Case {
        const char* name;
        size_t maxBytes;
        ReadStatus status;
    };
    // The limit is inclusive: ten bytes pass with a limit of 10, and with 9 the read is refused
    // without handing back a part. A path that leads through a file, as "ten/inside" does, counts
    // as Missing.
    const Case cases[] = {
        {"ten", 10, ReadStatus::Ok},          {"ten", 9, ReadStatus::TooLarge},
        {"none", 100, ReadStatus::Missing},   {"ten/inside", 100, ReadStatus::Missing},
        {"dangling", 100, ReadStatus::Missing}, {"folder", 100, ReadStatus::NotAFile},
        {"loop", 100, ReadStatus::Unreadable},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        FileRead read = _files.Read(At(c.name), c.maxBytes);
        EXPECT_EQ(read.status, c.status);
        EXPECT_EQ(read.bytes, c.status == ReadStatus::Ok ? "0123456789" : "");
        EXPECT_EQ(read.reason.empty(), c.status == ReadStatus::Ok);
    }
}

TEST_F(PosixFileSystemTest, KindFollowsLinksButExistenceSeesTheLinkItself) {
    EXPECT_EQ(_files.KindOf(At("ten")), FileKind::File);
    EXPECT_EQ(_files.KindOf(At("folder")), FileKind::Folder);
    EXPECT_EQ(_files.KindOf(At("dangling")), FileKind::Missing);
    EXPECT_TRUE(_files.Exists(At("dangling")));
    EXPECT_FALSE(_files.Exists(At("none")));
    EXPECT_EQ(_files.KindOf("/dev/null"), FileKind::Other);
}

TEST_F(PosixFileSystemTest, WritesAreRefusedThroughALinkAndNameTheStep) {
    FileOutcome outcome = _files.WriteDurably(At("dangling"), "data");
    EXPECT_FALSE(outcome.Ok());
    EXPECT_TRUE(outcome.error.starts_with("open failed: ")) << outcome.error;
    // Following the link would have created its target, so the target's absence shows that nothing
    // was written through it.
    EXPECT_FALSE(fs::exists(_dir.Path() / "gone"));

    ASSERT_TRUE(_files.WriteDurably(At("new"), "data").Ok());
    EXPECT_EQ(_files.Read(At("new"), 100).bytes, "data");
    EXPECT_TRUE(_files.SyncFolder(_dir.String()).Ok());
    EXPECT_FALSE(_files.SyncFolder(At("none")).Ok());
}

// What stopped a write is told apart, so the pupil hears "full" only when it is full.
TEST_F(PosixFileSystemTest, AFailedWriteTellsWhatKindOfTroubleItWas) {
    struct Case {
        std::string path;
        FileFault fault;
    };
    const Case cases[] = {
        {At("folder"), FileFault::InTheWay},            // a folder where the file belongs
        {At("ten") + "/below", FileFault::InTheWay},    // a file where a folder belongs
        {At("none") + "/file", FileFault::Other},       // no such folder
        {"/dev/full", FileFault::NoSpace},              // a device that is always full
    };
    for (const Case& c : cases) {
        const FileOutcome outcome = _files.WriteDurably(c.path, "data");
        EXPECT_FALSE(outcome.Ok()) << c.path;
        EXPECT_EQ(outcome.fault, c.fault) << c.path << ": " << outcome.error;
    }
    EXPECT_EQ(_files.Rename(At("folder"), At("ten") + "/below").fault, FileFault::InTheWay);
    EXPECT_EQ(_files.WriteDurably(At("fine"), "data").fault, FileFault::None);
}

TEST_F(PosixFileSystemTest, RemovingWhatIsMissingSucceeds) {
    EXPECT_TRUE(_files.RemoveFile(At("none")).Ok());
    EXPECT_TRUE(_files.RemoveTree(At("none")).Ok());
    // This removes the link itself; its target never existed.
    EXPECT_TRUE(_files.RemoveFile(At("dangling")).Ok());
    EXPECT_FALSE(_files.Exists(At("dangling")));
    EXPECT_FALSE(_files.RemoveFile(At("folder")).Ok());
}

TEST_F(PosixFileSystemTest, PathsAreMadeAbsoluteAndLinksResolved) {
    fs::create_symlink(_dir.Path() / "folder", _dir.Path() / "via");
    // The temporary folder may itself be reached through a link, so the expected path is resolved
    // as well.
    auto canonicalDir = fs::canonical(_dir.Path()).string();
    EXPECT_EQ(_files.Canonical(At("via")), canonicalDir + "/folder");
    EXPECT_EQ(_files.Canonical(At("none")), std::nullopt);
    EXPECT_EQ(_files.Absolute("relative/name"), (fs::current_path() / "relative/name").string());
}

}  // namespace
}  // namespace engine::posix
