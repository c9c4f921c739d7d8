/*
 * Tests which addresses UrlOpener agrees to open and what becomes of them. With no launcher set,
 * an accepted address is added to a list of recorded requests, and a refused one leaves an error
 * in the log. A table of addresses runs through one parameterised test, and two further tests
 * cover the log text and a custom launcher.
 */
#include "engine/io/UrlOpener.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"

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

// Joins the fixture with the table, so that each address starts with a new engine and an empty
// record.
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

// The refused rows cover a missing or different scheme, an empty host, characters before the
// scheme, and spaces or control characters further on.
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
    // The newline must reach the log as the four characters \x0A; written raw, it would make the
    // rest look like a separate entry.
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
    // The launcher's false is passed back to the caller, and a launched address is not recorded.
    EXPECT_FALSE(engine::UrlOpener::Open("https://example.org/x"));
    EXPECT_EQ(received, "https://example.org/x");
    EXPECT_TRUE(engine::UrlOpener::RecordedRequests().empty());
}

}  // namespace
