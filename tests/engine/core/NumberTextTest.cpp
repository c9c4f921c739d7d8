#include "engine/core/NumberText.h"

#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <cstring>
#include <limits>
#include <random>

namespace engine {
namespace {

template <typename F>
bool SameBits(F a, F b) {
    return std::memcmp(&a, &b, sizeof a) == 0;
}

template <typename F, typename Bits>
F FromBits(Bits bits) {
    static_assert(sizeof(F) == sizeof(Bits));
    F value;
    std::memcpy(&value, &bits, sizeof value);
    return value;
}

TEST(NumberText, FloatingPointTextsAreShortestInTheLibraryLayout) {
    // The forms files and labels already hold: whole numbers without a point, %e where it is
    // shorter (a tie goes to %f), whole numbers beyond 2^53 with their exact digits.
    const std::pair<double, const char*> doubles[] = {
        {0.0, "0"},
        {-0.0, "-0"},
        {1400.0, "1400"},
        {50.0, "50"},
        {2.5, "2.5"},
        {-7.25, "-7.25"},
        {0.1, "0.1"},
        {0.1 + 0.2, "0.30000000000000004"},
        {1 / 3.0, "0.3333333333333333"},
        {10000.0, "10000"},
        {100000.0, "1e+05"},
        {123456789.0, "123456789"},
        {1e15, "1e+15"},
        {1e23, "1e+23"},
        {0.001, "0.001"},
        {0.0001, "1e-04"},
        {1e-05, "1e-05"},
        {1.5e300, "1.5e+300"},
        {std::ldexp(1.0, 60), "1152921504606846976"},
        {123456789012345680.0, "123456789012345680"},
        {std::numeric_limits<double>::max(), "1.7976931348623157e+308"},
        {std::numeric_limits<double>::min(), "2.2250738585072014e-308"},
        {std::numeric_limits<double>::denorm_min(), "5e-324"},
        {std::numeric_limits<double>::infinity(), "inf"},
        {-std::numeric_limits<double>::infinity(), "-inf"},
        {std::numeric_limits<double>::quiet_NaN(), "nan"},
    };
    for (const auto& [value, text] : doubles) EXPECT_EQ(NumberText(value), text) << text;

    const std::pair<float, const char*> floats[] = {
        {0.1f, "0.1"},
        {0.7f, "0.7"},
        {2.5f, "2.5"},
        {-0.0f, "-0"},
        {1400.0f, "1400"},
        {1 / 3.0f, "0.33333334"},
        {123456.7f, "123456.7"},
        {16777216.0f, "16777216"},
        {33554436.0f, "33554436"},
        {1e10f, "1e+10"},
        {1e-7f, "1e-07"},
        {std::numeric_limits<float>::max(), "3.4028235e+38"},
        {std::numeric_limits<float>::min(), "1.1754944e-38"},
        {std::numeric_limits<float>::denorm_min(), "1e-45"},
    };
    for (const auto& [value, text] : floats) EXPECT_EQ(NumberText(value), text) << text;
}

TEST(NumberText, ReadsDecimalTextsRoundedToNearestEven) {
    constexpr double max = std::numeric_limits<double>::max();
    constexpr double tiniest = std::numeric_limits<double>::denorm_min();
    // 2^1024 - 2^970: halfway from the largest double to the next power of two.
    const std::string halfAboveMax =
        "17976931348623158079372897140530341507993413271003782693617377898044496829276475094664901"
        "79775872070963302864166928879109465555478519404026306574886715058206819089020007083836762"
        "73854845817711531764475730270069855571366959622842914819860834936475292719074168444365510"
        "704342711559699508093042880177904174497792";
    const std::string halfAboveMaxLess = halfAboveMax.substr(0, halfAboveMax.size() - 1) + "1";
    struct Case {
        std::string text;
        double value;
        NumberError error = NumberError::None;
    };
    const Case cases[] = {
        {"1400", 1400},
        {"-2.5", -2.5},
        {".5", 0.5},
        {"5.", 5},
        {"007.50", 7.5},
        {"1e3", 1000},
        {"1E+3", 1000},
        {"25e-1", 2.5},
        {"0.1", 0.1},
        {"0.30000000000000004", 0.1 + 0.2},
        // 2^53 + 1 and 2^53 + 3 lie halfway between doubles: ties go to the even mantissa, and a
        // digit far beyond the 800 kept (here the 1017th) still tips the balance.
        {"9007199254740993", 9007199254740992.0},
        {"9007199254740995", 9007199254740996.0},
        {"9007199254740993." + std::string(1000, '0') + "1", 9007199254740994.0},
        {"1.7976931348623157e308", max},
        {halfAboveMaxLess, max},
        {halfAboveMax, 0, NumberError::OutOfRange},
        {"1e309", 0, NumberError::OutOfRange},
        {"-1e400", 0, NumberError::OutOfRange},
        {"1" + std::string(400, '0'), 0, NumberError::OutOfRange},
        // Below the smallest subnormal: the nearest value, which may be zero.
        {"4.9406564584124654e-324", tiniest},
        {"2.4703282292062328e-324", tiniest},
        {"2.4703282292062327e-324", 0},
        {"1e-400", 0},
        {"0." + std::string(5000, '0') + "1", 0},
        {"1e-99999999999999999999", 0},
        {"0e99999999999999999999", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text.substr(0, 40));
        const ParsedNumber<double> parsed = ParseNumber<double>(c.text);
        EXPECT_EQ(parsed.error, c.error);
        if (c.error == NumberError::None) {
            EXPECT_TRUE(SameBits(parsed.value, c.value)) << NumberText(parsed.value);
        }
    }
    const ParsedNumber<double> negativeZero = ParseNumber<double>("-0.000");
    EXPECT_TRUE(negativeZero && std::signbit(negativeZero.value));

    // Floats round once, from the decimal (not through a double): just under half a unit above
    // the largest float reads as it, half a unit overflows.
    EXPECT_EQ(ParseNumber<float>("3.4028235e38").value, std::numeric_limits<float>::max());
    EXPECT_EQ(ParseNumber<float>("340282356779733661637539395458142568447").value,
              std::numeric_limits<float>::max());
    EXPECT_EQ(ParseNumber<float>("340282356779733661637539395458142568448").error,
              NumberError::OutOfRange);
    EXPECT_EQ(ParseNumber<float>("1.00000005960464477539062500001").value, 1.00000012f);
    EXPECT_EQ(ParseNumber<float>("1.000000059604644775390625").value, 1.0f);
    EXPECT_EQ(ParseNumber<float>("0.1").value, 0.1f);

    for (const char* bad : {"", "-", ".", "-.", "+1", " 1", "1 ", "1e", "1e+", "e5", "1.2.3", "--1",
                            "1,5", "0x10", "inf", "nan", "1e5x"}) {
        EXPECT_EQ(ParseNumber<double>(bad).error, NumberError::Invalid) << '"' << bad << '"';
        EXPECT_EQ(ParseNumber<float>(bad).error, NumberError::Invalid) << '"' << bad << '"';
    }
}

TEST(NumberText, IntegersInFullAndStrictlyRead) {
    EXPECT_EQ(NumberText(std::numeric_limits<int64_t>::min()), "-9223372036854775808");
    EXPECT_EQ(NumberText(std::numeric_limits<uint64_t>::max()), "18446744073709551615");
    EXPECT_EQ(NumberText(0), "0");
    EXPECT_EQ(NumberText(-42), "-42");

    EXPECT_EQ(ParseNumber<int32_t>("-2147483648").value, std::numeric_limits<int32_t>::min());
    EXPECT_EQ(ParseNumber<int32_t>("007").value, 7);
    EXPECT_EQ(ParseNumber<uint64_t>("18446744073709551615").value,
              std::numeric_limits<uint64_t>::max());
    EXPECT_EQ(ParseNumber<int32_t>("2147483648").error, NumberError::OutOfRange);
    EXPECT_EQ(ParseNumber<int32_t>("-2147483649").error, NumberError::OutOfRange);
    EXPECT_EQ(ParseNumber<uint64_t>("18446744073709551616").error, NumberError::OutOfRange);
    for (const char* bad : {"", "-", "+5", " 5", "5 ", "12a", "1.0", "1e3"})
        EXPECT_EQ(ParseNumber<int32_t>(bad).error, NumberError::Invalid) << '"' << bad << '"';
    EXPECT_EQ(ParseNumber<uint32_t>("-5").error, NumberError::Invalid);
}

// Every finite value of random bit patterns (all exponents alike, subnormals included) reads back
// from its text as exactly itself.
template <typename F, typename Bits>
void ExpectRoundTrips(uint64_t seed, int count) {
    std::mt19937_64 random(seed);
    int failures = 0;
    for (int i = 0; i < count && failures < 5; ++i) {
        const F value = FromBits<F>(static_cast<Bits>(random()));
        if (!std::isfinite(value)) continue;
        const std::string text = NumberText(value);
        const ParsedNumber<F> back = ParseNumber<F>(text);
        if (!back || !SameBits(back.value, value)) {
            ADD_FAILURE() << text << " read back as " << NumberText(back.value);
            ++failures;
        }
    }
}

TEST(NumberText, EveryValueReadsBackAsItself) {
    ExpectRoundTrips<double, uint64_t>(1, 5000);
    ExpectRoundTrips<float, uint32_t>(2, 5000);
}

#if defined(__cpp_lib_to_chars) && __cpp_lib_to_chars >= 201611L
// Where the standard library has floating-point to_chars and from_chars, the texts and readings
// match it exactly: what files written by earlier builds hold reads and writes the same.
template <typename F, typename Bits>
void ExpectLibraryTexts(uint64_t seed, int count) {
    std::mt19937_64 random(seed);
    int failures = 0;
    for (int i = 0; i < count && failures < 5; ++i) {
        const F value = FromBits<F>(static_cast<Bits>(random()));
        char buffer[64];
        const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
        const std::string expected(buffer, result.ptr);
        if (std::isfinite(value) && NumberText(value) != expected) {
            ADD_FAILURE() << NumberText(value) << " instead of " << expected;
            ++failures;
        }
    }
}

template <typename F>
void ExpectLibraryReadings(uint64_t seed, int count) {
    std::mt19937_64 random(seed);
    int failures = 0;
    for (int i = 0; i < count && failures < 5; ++i) {
        // Up to 25 digits, a point anywhere, an exponent across the whole range and beyond.
        std::string text = random() % 2 ? "-" : "";
        const int digits = 1 + static_cast<int>(random() % 25);
        for (int k = 0; k < digits; ++k) text += static_cast<char>('0' + random() % 10);
        if (random() % 2) text.insert(text.size() - random() % digits, ".");
        if (random() % 2) text += "e" + std::to_string(static_cast<int>(random() % 760) - 380);
        F expected{};
        const auto result = std::from_chars(text.data(), text.data() + text.size(), expected);
        const ParsedNumber<F> parsed = ParseNumber<F>(text);
        // The library reports a result that underflows as out of range too; here it is the
        // nearest value, so only an overflow must agree.
        const bool agree = result.ec == std::errc()
                               ? parsed && SameBits(parsed.value, expected)
                               : parsed.error == NumberError::OutOfRange ||
                                     (parsed && std::fabs(parsed.value) <
                                                    std::numeric_limits<F>::min());
        if (!agree) {
            ADD_FAILURE() << text << " read as " << NumberText(parsed.value);
            ++failures;
        }
    }
}

TEST(NumberText, MatchesTheLibraryWhereItHasFloatConversions) {
    ExpectLibraryTexts<double, uint64_t>(3, 5000);
    ExpectLibraryTexts<float, uint32_t>(4, 5000);
    ExpectLibraryReadings<double>(5, 5000);
    ExpectLibraryReadings<float>(6, 5000);
}
#endif

}  // namespace
}  // namespace engine
