#include "engine/io/FileSystem.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "engine/backend/posix/PosixFileSystem.h"
#include "engine/core/Log.h"
#include "engine/io/Files.h"
#include "support/PlatformSwap.h"
#include "support/TempDir.h"

namespace engine {
namespace {

namespace fs = std::filesystem;
using testing_support::TempDir;

class FileSystemTest : public testing::Test {
protected:
    TempDir _dir;
};

TEST_F(FileSystemTest, WithoutAnInstalledFileSystemNothingIsReadOrWritten) {
    testing_support::PlatformSwap platform([](PlatformServices& p) { p.fileSystem = nullptr; });
    const std::string path = (_dir.Path() / "save.dat").string();
    LogCapture log;
    EXPECT_FALSE(Files::WriteAtomic(path, "data"));
    EXPECT_FALSE(Files::Read(path));
    EXPECT_FALSE(Files::CreateFolders((_dir.Path() / "sub").string()));
    EXPECT_EQ(log.Messages(LogLevel::Error).size(), 2u);
    EXPECT_TRUE(log.Has(LogLevel::Error, "no file system is installed"));
    EXPECT_TRUE(fs::is_empty(_dir.Path()));
}

// The POSIX file system with one step made to fail, as a full disk or a broken medium would.
class FailingStep : public posix::PosixFileSystem {
public:
    enum class Step { Write, Rename };
    explicit FailingStep(Step step) : _step(step) {}
    FileOutcome WriteDurably(const std::string& path, std::string_view bytes) override {
        // Part of the bytes reach the temporary file before the failure.
        PosixFileSystem::WriteDurably(path, bytes.substr(0, 3));
        // Only the first three bytes, "new" in the test below, have been written by now, which
        // leaves a partial temporary file for WriteAtomic to clean up.
        if (_step == Step::Write) return FileOutcome::Failed("fsync failed: Input/output error");
        return PosixFileSystem::WriteDurably(path, bytes);
    }
    FileOutcome Rename(const std::string& from, const std::string& to) override {
        if (_step == Step::Rename) return FileOutcome::Failed("Input/output error");
        return PosixFileSystem::Rename(from, to);
    }

private:
    Step _step;
};

TEST_F(FileSystemTest, AFailedStepOfAnAtomicWriteKeepsThePreviousFileAndNoTemporary) {
    const std::string path = (_dir.Path() / "save.dat").string();
    ASSERT_TRUE(Files::WriteAtomic(path, "old player data"));
    struct Case {
        FailingStep::Step step;
        const char* logged;
    };
    const Case cases[] = {{FailingStep::Step::Write, "fsync failed: Input/output error"},
                          {FailingStep::Step::Rename, "rename failed: Input/output error"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.logged);
        FailingStep failing(c.step);
        LogCapture log;
        {
            testing_support::PlatformSwap platform(
                [&failing](PlatformServices& p) { p.fileSystem = &failing; });
            EXPECT_FALSE(Files::WriteAtomic(path, "new player data"));
        }
        EXPECT_TRUE(log.Has(LogLevel::Error, path + ": " + c.logged));
        EXPECT_EQ(Files::Read(path), "old player data");
        EXPECT_FALSE(fs::exists(path + ".tmp"));
    }
}

}  // namespace
}  // namespace engine
