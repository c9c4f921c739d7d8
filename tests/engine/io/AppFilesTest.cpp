#include "engine/io/AppFiles.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "engine/io/PlatformFolders.h"
#include "support/PlatformSwap.h"

namespace engine {
namespace {

// A platform whose data folder the test chooses; the previous table comes back afterwards.
class AppFilesTest : public testing::Test {
protected:
    struct Fixed : PlatformFolders {
        std::string data;
        std::string DataFolder() override { return data; }
        std::string AssetsFolder() override { return {}; }
    };
    void TearDown() override { AppFiles::SetPersistentDataPath(""); }
    Fixed _platform;
    testing_support::PlatformSwap _swap{[this](PlatformServices& p) { p.folders = &_platform; }};
};

TEST_F(AppFilesTest, PlatformFolderIsAbsoluteWithoutATrailingSlash) {
    _platform.data = "/xdg/data/";
    EXPECT_EQ(AppFiles::PersistentDataPath(), "/xdg/data");
    _platform.data = "";
    EXPECT_EQ(AppFiles::PersistentDataPath(), std::filesystem::current_path().string());
    testing_support::PlatformSwap none([](PlatformServices& p) { p.folders = nullptr; });
    EXPECT_EQ(AppFiles::PersistentDataPath(), std::filesystem::current_path().string());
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
    _platform.data = "/xdg/data";
    AppFiles::SetPersistentDataPath("relative/data");
    EXPECT_EQ(AppFiles::PersistentDataPath(),
              (std::filesystem::current_path() / "relative/data").string());

    // An empty text removes the override, and the platform's folder counts again.
    AppFiles::SetPersistentDataPath("");
    EXPECT_EQ(AppFiles::PersistentDataPath(), "/xdg/data");
}

}  // namespace
}  // namespace engine
