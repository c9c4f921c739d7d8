#include "engine/io/Resources.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/core/Log.h"
#include "engine/io/PlatformFolders.h"
#include "support/PlatformSwap.h"
#include "support/TempDir.h"

namespace engine {
namespace {

namespace fs = std::filesystem;
using testing_support::TempDir;

void WriteRaw(const fs::path& path, std::string_view bytes) {
    fs::create_directories(path.parent_path());
    std::ofstream out(path, std::ios::binary);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// A temporary assets folder inside a temporary root, with a secret file beside it.
class ResourcesTest : public testing::Test {
protected:
    void SetUp() override {
        _assets = _root.Path() / "assets";
        // The three leading bytes are the UTF-8 byte order mark, which the load must drop.
        WriteRaw(_assets / "levels" / "order.json", "\xEF\xBB\xBF[1,2,3]");
        WriteRaw(_assets / "plain.txt", "plain");
        WriteRaw(_root.Path() / "secret.txt", "secret");
        Resources::SetAssetsPath(_assets.string());
    }
    // The chosen folder is static state that outlives the fixture, so it is cleared before the
    // temporary folder goes.
    void TearDown() override { Resources::SetAssetsPath(""); }

    TempDir _root;
    fs::path _assets;
};

TEST_F(ResourcesTest, LoadsTextByPathWithoutTheByteOrderMark) {
    LogCapture log;
    EXPECT_EQ(Resources::LoadText("levels/order.json"), "[1,2,3]");
    EXPECT_EQ(Resources::LoadText("plain.txt"), "plain");
    EXPECT_EQ(Resources::LoadText("levels/../plain.txt"), "plain");
    EXPECT_EQ(Resources::FullPath("plain.txt"), _assets.string() + "/plain.txt");
    EXPECT_TRUE(log.Entries().empty());
}

TEST_F(ResourcesTest, MissingResourceIsNoneWithoutALine) {
    LogCapture log;
    EXPECT_FALSE(Resources::LoadText("levels/absent.json"));
    // "levels" exists but is a folder, and counts as missing too.
    EXPECT_FALSE(Resources::LoadText("levels"));
    EXPECT_TRUE(log.Entries().empty());
}

TEST_F(ResourcesTest, PathsLeavingTheAssetsFolderAreRefused) {
    // The link's own name lies inside the assets folder, so comparing path text is not enough: its
    // target has to be resolved.
    fs::create_symlink(_root.Path() / "secret.txt", _assets / "link.txt");
    const std::string escapes[] = {"../secret.txt", "levels/../../secret.txt",
                                   (_root.Path() / "secret.txt").string(), "link.txt"};
    for (const auto& path : escapes) {
        SCOPED_TRACE(path);
        LogCapture log;
        EXPECT_FALSE(Resources::LoadText(path));
        EXPECT_TRUE(log.Has(LogLevel::Error, "outside the assets folder"));
    }
}

// The platform's answer unless a folder is set; with no answer at all nothing is found, and in
// particular nothing from the root of the file system.
TEST(ResourcesFolder, OverrideThenThePlatformsFolder) {
    struct Fixed : PlatformFolders {
        std::string assets;
        std::string DataFolder() override { return {}; }
        std::string AssetsFolder() override { return assets; }
    } platform;
    platform.assets = "/from/platform";
    testing_support::PlatformSwap swap([&platform](PlatformServices& p) { p.folders = &platform; });
    EXPECT_EQ(Resources::AssetsPath(), "/from/platform");
    Resources::SetAssetsPath("/chosen/assets");
    EXPECT_EQ(Resources::AssetsPath(), "/chosen/assets");
    Resources::SetAssetsPath("");
    EXPECT_EQ(Resources::AssetsPath(), "/from/platform");

    platform.assets = "";
    EXPECT_EQ(Resources::FullPath("etc/passwd"), std::nullopt);
    testing_support::PlatformSwap none([](PlatformServices& p) { p.folders = nullptr; });
    EXPECT_EQ(Resources::FullPath("etc/passwd"), std::nullopt);
}

}  // namespace
}  // namespace engine
