/*
 * Checks how values turn into text, how numbered placeholders are filled, and how log messages are
 * captured in tests. Format uses the same text forms as ToText, so a bool becomes "True" in both.
 */
#include "engine/core/Format.h"

#include <gtest/gtest.h>

#include "engine/core/Log.h"

namespace engine {
namespace {

TEST(Format, TextFormsOfValues) {
    EXPECT_EQ(ToText(true), "True");
    EXPECT_EQ(ToText(false), "False");
    EXPECT_EQ(ToText(50.0), "50");
    EXPECT_EQ(ToText(2.5f), "2.5");
    EXPECT_EQ(ToText(0.1f), "0.1");
    EXPECT_EQ(ToText(-7), "-7");
}

TEST(Format, FillsPlaceholdersAndKeepsUnknownOnes) {
    EXPECT_EQ(Format("End init service: {0}   success = {1}", "Ads", true),
              "End init service: Ads   success = True");
    EXPECT_EQ(Format("{1}{0}{1}", 1, "x"), "x1x");
    // One argument fills only {0}; an index beyond it, a name, empty braces and an unclosed brace
    // all stay as written.
    EXPECT_EQ(Format("{2} {x} {} {", 1), "{2} {x} {} {");
}

TEST(Log, CaptureCollectsByLevelAndRestores) {
    {
        LogCapture capture;
        Log::Info("a");
        Log::ErrorFormat("bad {0}", 3);
        EXPECT_EQ(capture.Messages(), (std::vector<std::string>{"a", "bad 3"}));
        EXPECT_TRUE(capture.Has(LogLevel::Error, "bad"));
        EXPECT_FALSE(capture.Has(LogLevel::Info, "bad"));
        {
            // While it lives, the inner capture takes the messages in place of the outer one,
            // which resumes afterwards.
            LogCapture inner;
            Log::Warning("w");
            EXPECT_TRUE(inner.Contains("w"));
        }
        Log::Info("b");
        EXPECT_TRUE(capture.Contains("b"));
        EXPECT_FALSE(capture.Contains("w"));
    }
}

}  // namespace
}  // namespace engine
