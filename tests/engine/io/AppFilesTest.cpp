#include "engine/io/AppFiles.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>

namespace engine {
namespace {

// Sets or clears an environment variable for one test and puts the old value back.
class ScopedEnvironment {
public:
    ScopedEnvironment(const char* name, const char* value) : _name(name) {
        if (const char* old = std::getenv(name)) _old = old;
        value ? setenv(name, value, 1) : unsetenv(name);
    }
    ~ScopedEnvironment() { _old ? setenv(_name, _old->c_str(), 1) : unsetenv(_name); }

private:
    const char* _name;
    std::optional<std::string> _old;
};

class AppFilesTest : public testing::Test {
protected:
    void TearDown() override { AppFiles::SetPersistentDataPath(""); }
};

TEST_F(AppFilesTest, PlatformFolderFollowsTheDesktopConventions) {
    struct Case {
        const char* xdg;
        const char* home;
        const char* expected;
    };
    const Case cases[] = {
        {"/xdg/data", "/home/pupil", "/xdg/data"},
        {nullptr, "/home/pupil", "/home/pupil/.local/share"},
        {"", "/home/pupil", "/home/pupil/.local/share"},
        {"relative/xdg", "/home/pupil", "/home/pupil/.local/share"},
        {"/xdg/data/", "/home/pupil", "/xdg/data"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.expected);
        ScopedEnvironment xdg("XDG_DATA_HOME", c.xdg);
        ScopedEnvironment home("HOME", c.home);
        EXPECT_EQ(AppFiles::PersistentDataPath(), c.expected);
    }
}

TEST_F(AppFilesTest, FilePathIsThePlainConcatenation) {
    AppFiles::SetPersistentDataPath("/tmp/ceria-data/");
    EXPECT_EQ(AppFiles::PersistentDataPath(), "/tmp/ceria-data");
    EXPECT_EQ(AppFiles::AppDataPath(), "/tmp/ceria-data/org.ceria.matematik");
    EXPECT_EQ(AppFiles::FilePath("ResourcesSave.dat"),
              "/tmp/ceria-data/org.ceria.matematik/ResourcesSave.dat");
    EXPECT_EQ(AppFiles::FilePath("saves/level1.json"),
              "/tmp/ceria-data/org.ceria.matematik/saves/level1.json");
}

TEST_F(AppFilesTest, OverrideIsMadeAbsoluteAndCanBeCleared) {
    ScopedEnvironment xdg("XDG_DATA_HOME", "/xdg/data");
    AppFiles::SetPersistentDataPath("relative/data");
    EXPECT_EQ(AppFiles::PersistentDataPath(),
              (std::filesystem::current_path() / "relative/data").string());

    AppFiles::SetPersistentDataPath("");
    EXPECT_EQ(AppFiles::PersistentDataPath(), "/xdg/data");
}

}  // namespace
}  // namespace engine
