#include "engine/backend/posix/PosixUrlOpener.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "engine/io/UrlOpener.h"
#include "support/RealWait.h"
#include "support/TempDir.h"

namespace {

// The system launcher with a stand-in opener first on PATH: the opener receives the address as
// its one argument, character for character, and nothing in it is run by a shell.
TEST(PosixUrlOpener, SystemOpenerGetsTheAddressAsOneArgumentWithoutAShell) {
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

    engine::UrlOpener::SetLauncher(&engine::posix::OpenWithSystemOpener);
    std::string url = "https://example.org/?a=$(touch%20" + marker.string() + ");b|c`d`";
    bool started = engine::UrlOpener::Open(url);
    setenv("PATH", savedPath.c_str(), 1);
    ASSERT_TRUE(started);

    // The opener runs in a child process of its own; its file appears when it has run.
    EXPECT_TRUE(testing_support::WaitUntil([&] { return std::filesystem::exists(out); }));
    std::ifstream in(out);
    std::stringstream text;
    text << in.rdbuf();
    EXPECT_EQ(text.str(), "1|" + url + "|");
    EXPECT_FALSE(std::filesystem::exists(marker));
    EXPECT_TRUE(engine::UrlOpener::RecordedRequests().empty());
    engine::UrlOpener::SetLauncher({});
}

}  // namespace
