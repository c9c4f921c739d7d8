/*
 * Pins how a bool lives in the engine's settings store: written as the integer 1 or 0, and read as
 * true only from a stored integer 1. A missing key or a value of another type gives the caller's
 * default.
 */
#include "frame/PrefsExtensions.h"

#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/io/Settings.h"

namespace morvik {
namespace {

using engine::Settings;

// Each test's engine starts with an empty settings store.
class PrefsExtensionsTest : public testing::Test {
protected:
    engine::Engine engine;
};

TEST_F(PrefsExtensionsTest, OnlyAnIntegerOneReadsTrue) {
    enum class Stored { Nothing, Int, Float, Text };
    struct Case {
        const char* name;
        Stored stored;
        int32_t value;
        bool defaultValue;
        bool expected;
    };
    // The integer rows pass a default opposite to the expected result, so falling back to it would
    // fail them. The float and text rows pass a default opposite to what converting the stored
    // value would give.
    const Case cases[] = {
        {"one", Stored::Int, 1, false, true},
        {"zero", Stored::Int, 0, true, false},
        {"two", Stored::Int, 2, true, false},
        {"minus one", Stored::Int, -1, true, false},
        {"absent, default true", Stored::Nothing, 0, true, true},
        {"absent, default false", Stored::Nothing, 0, false, false},
        {"a float 1 reads the default", Stored::Float, 1, false, false},
        {"a float 0 reads the default", Stored::Float, 0, true, true},
        {"a text reads the default", Stored::Text, 1, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Without this the "absent" rows would still find the integer -1 left by the row before
        // them.
        Settings::DeleteAll();
        switch (c.stored) {
            case Stored::Nothing:
                break;
            case Stored::Int:
                Settings::SetInt("SettingsIsSound", c.value);
                break;
            case Stored::Float:
                Settings::SetFloat("SettingsIsSound", static_cast<float>(c.value));
                break;
            case Stored::Text:
                Settings::SetString("SettingsIsSound", "1");
                break;
        }
        EXPECT_EQ(PrefsExtensions::GetBool("SettingsIsSound", c.defaultValue), c.expected);
    }
}

TEST_F(PrefsExtensionsTest, SetBoolStoresOneOrZeroAsAnInteger) {
    PrefsExtensions::SetBool("SettingsIsMusic", true);
    // The fallback of -1 differs from both stored forms, so a missing integer cannot pass for 1 or
    // 0.
    EXPECT_EQ(Settings::GetInt("SettingsIsMusic", -1), 1);
    EXPECT_TRUE(PrefsExtensions::GetBool("SettingsIsMusic", false));
    PrefsExtensions::SetBool("SettingsIsMusic", false);
    EXPECT_EQ(Settings::GetInt("SettingsIsMusic", -1), 0);
    EXPECT_FALSE(PrefsExtensions::GetBool("SettingsIsMusic", true));
}

}  // namespace
}  // namespace morvik
