/*
 * Checks where the data folder and the assets folder are looked for, given the environment and the
 * place of the executable. Environment variables belong to the whole process, so each change goes
 * through a scoped guard that undoes it. The assets search runs against a made-up folder tree, and
 * once against this test program's real place.
 */
#include "engine/backend/posix/PosixFolders.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>

#include "support/TempDir.h"

namespace engine::posix {
namespace {

namespace fs = std::filesystem;
using testing_support::TempDir;

// Sets or clears an environment variable for one test and puts the old value back.
class ScopedEnvironment {
public:
    // A null value removes the variable, while "" sets it to empty; the cases below need both. The
    // old value is copied first, because setenv may invalidate the pointer that getenv returned.
    ScopedEnvironment(const char* name, const char* value) : _name(name) {
        if (const char* old = std::getenv(name)) _old = old;
        value ? setenv(name, value, 1) : unsetenv(name);
    }
    ~ScopedEnvironment() { _old ? setenv(_name, _old->c_str(), 1) : unsetenv(_name); }

private:
    // Only the pointer is kept, and the destructor uses it, so the name must outlive the guard, as
    // a string literal does.
    const char* _name;
    std::optional<std::string> _old;
};

TEST(PosixFolders, DataFolderFollowsTheDesktopConventions) {
    struct Case {
        const char* xdg;
        const char* home;
        const char* expected;
    };
    // XDG_DATA_HOME counts only as an absolute path; when it is unset, empty or relative, the
    // folder comes from HOME. Without a usable HOME the result is empty.
    const Case cases[] = {
        {"/xdg/data", "/home/pupil", "/xdg/data"},
        {nullptr, "/home/pupil", "/home/pupil/.local/share"},
        {"", "/home/pupil", "/home/pupil/.local/share"},
        {"relative/xdg", "/home/pupil", "/home/pupil/.local/share"},
        {nullptr, "", ""},
        {nullptr, nullptr, ""},
    };
    PosixFolders folders;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.expected);
        // Both guards end with each pass of the loop, so no case sees the values of the one
        // before.
        ScopedEnvironment xdg("XDG_DATA_HOME", c.xdg);
        ScopedEnvironment home("HOME", c.home);
        EXPECT_EQ(folders.DataFolder(), c.expected);
    }
}

TEST(PosixFolders, TheEnvironmentNamesTheAssetsFolderWhenSet) {
    PosixFolders folders;
    {
        // The inner block puts the variable back before the second guard saves it. That guard sets
        // it to empty, which counts as not set.
        ScopedEnvironment assets("CERIA_ASSETS_DIR", "/from/environment");
        EXPECT_EQ(folders.AssetsFolder(), "/from/environment");
    }
    // This test executable sits one folder below the build tree's assets.
    ScopedEnvironment assets("CERIA_ASSETS_DIR", "");
    EXPECT_EQ(folders.AssetsFolder(), AssetsFolderBeside(ExecutablePath()));
    EXPECT_TRUE(fs::is_directory(folders.AssetsFolder() + "/fonts"));
}

// The installed layout wins over a build-tree folder beside the binary, and nothing is found
// where neither exists.
TEST(PosixFolders, AssetsAreFoundRelativeToTheExecutable) {
    TempDir root;
    const fs::path prefix = root.Path() / "usr";
    fs::create_directories(prefix / "bin");
    // The program file is never created: the search goes by its path and by which folders exist.
    const std::string installedGame = (prefix / "bin" / "ceria").string();
    EXPECT_EQ(AssetsFolderBeside(installedGame), "");

    fs::create_directories(prefix / "bin" / "assets");
    // Found only because the installed folder is not there yet; once that is added, the same call
    // prefers it.
    EXPECT_EQ(AssetsFolderBeside(installedGame), (prefix / "bin" / "assets").string());
    fs::create_directories(prefix / "share" / "ceria" / "assets");
    EXPECT_EQ(AssetsFolderBeside(installedGame), (prefix / "share" / "ceria" / "assets").string());

    fs::create_directories(root.Path() / "build" / "tests");
    fs::create_directories(root.Path() / "build" / "assets");
    EXPECT_EQ(AssetsFolderBeside((root.Path() / "build" / "tests" / "ceria_tests").string()),
              (root.Path() / "build" / "assets").string());
    EXPECT_EQ(AssetsFolderBeside(""), "");
}

TEST(PosixFolders, ExecutablePathIsThisProcess) {
    std::string path = ExecutablePath();
    ASSERT_FALSE(path.empty());
    // Tied to the name of the test program, so renaming that program means changing this line.
    EXPECT_EQ(fs::path(path).filename(), "ceria_tests_posix");
}

}  // namespace
}  // namespace engine::posix
