#include "engine/io/UrlOpener.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "support/TempDir.h"

namespace {

// Each test's engine records afresh.
class UrlOpenerTest : public ::testing::Test {
protected:
    engine::Engine engine;
    engine::LogCapture log;
};

struct UrlCase {
    const char* url;
    bool opens;
};

class UrlOpenerCases : public UrlOpenerTest, public ::testing::WithParamInterface<UrlCase> {};

TEST_P(UrlOpenerCases, OpensOnlyPlainWebAddresses) {
    const UrlCase& c = GetParam();
    EXPECT_EQ(engine::UrlOpener::Open(c.url), c.opens);
    if (c.opens) {
        ASSERT_EQ(engine::UrlOpener::RecordedRequests().size(), 1u);
        EXPECT_EQ(engine::UrlOpener::RecordedRequests()[0], c.url);
        EXPECT_TRUE(log.Messages(engine::LogLevel::Error).empty());
    } else {
        EXPECT_TRUE(engine::UrlOpener::RecordedRequests().empty());
        EXPECT_TRUE(log.Has(engine::LogLevel::Error, "Open URL refused"));
    }
}

INSTANTIATE_TEST_SUITE_P(
    Addresses, UrlOpenerCases,
    ::testing::Values(
        UrlCase{"https://example.org/privacy", true}, UrlCase{"http://example.org", true},
        UrlCase{"HTTPS://Example.org/p?q=1", true},
        // Shell characters are harmless: no shell ever sees the address.
        UrlCase{"https://example.org/?q=$(touch%20x);y|z&w", true}, UrlCase{"", false},
        UrlCase{"example.org", false}, UrlCase{"file:///etc/passwd", false},
        UrlCase{"javascript:alert(1)", false}, UrlCase{"ftp://example.org", false},
        UrlCase{"https://", false}, UrlCase{"https:///path", false},
        UrlCase{"-https://example.org", false}, UrlCase{" https://example.org", false},
        UrlCase{"https://example.org/a b", false},
        UrlCase{"https://example.org/\nsecond line", false},
        UrlCase{"https://example.org/\t", false}, UrlCase{"httpx://example.org", false}));

TEST_F(UrlOpenerTest, RefusedAddressIsLoggedOnOneLine) {
    engine::UrlOpener::Open("file:///x\nforged line");
    auto errors = log.Messages(engine::LogLevel::Error);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0].find('\n'), std::string::npos);
    EXPECT_NE(errors[0].find("\\x0A"), std::string::npos);
}

TEST_F(UrlOpenerTest, InstalledLauncherReceivesTheAddressAndItsResult) {
    std::string received;
    engine::UrlOpener::SetLauncher([&received](const std::string& url) {
        received = url;
        return false;
    });
    EXPECT_FALSE(engine::UrlOpener::Open("https://example.org/x"));
    EXPECT_EQ(received, "https://example.org/x");
    EXPECT_TRUE(engine::UrlOpener::RecordedRequests().empty());
}

// The system launcher with a stand-in opener first on PATH: the opener receives the address as
// its one argument, character for character, and nothing in it is run by a shell.
TEST_F(UrlOpenerTest, SystemOpenerGetsTheAddressAsOneArgumentWithoutAShell) {
    testing_support::TempDir dir;
    std::filesystem::path out = dir.Path() / "args.txt";
    std::filesystem::path marker = dir.Path() / "x";
    std::filesystem::path opener = dir.Path() / "xdg-open";
    {
        std::ofstream script(opener);
        script << "#!/bin/sh\nprintf '%s|' \"$#\" \"$@\" > '" << out.string() << ".tmp'\n"
               << "mv '" << out.string() << ".tmp' '" << out.string() << "'\n";
    }
    chmod(opener.c_str(), 0755);
    const char* oldPath = std::getenv("PATH");
    std::string savedPath = oldPath ? oldPath : "";
    setenv("PATH", (dir.String() + ":" + savedPath).c_str(), 1);

    engine::UrlOpener::UseSystemOpener();
    std::string url = "https://example.org/?a=$(touch%20" + marker.string() + ");b|c`d`";
    bool started = engine::UrlOpener::Open(url);
    setenv("PATH", savedPath.c_str(), 1);
    ASSERT_TRUE(started);

    for (int i = 0; i < 200 && !std::filesystem::exists(out); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    std::ifstream in(out);
    std::stringstream text;
    text << in.rdbuf();
    EXPECT_EQ(text.str(), "1|" + url + "|");
    EXPECT_FALSE(std::filesystem::exists(marker));
    EXPECT_TRUE(engine::UrlOpener::RecordedRequests().empty());
}

}  // namespace
