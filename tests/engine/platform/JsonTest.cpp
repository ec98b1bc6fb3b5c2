/*
 * Checks that Json carries floats through text without losing a bit, refuses malformed or deeply
 * nested text, and checks integer range and UTF-8. The float tests share one path: FromFloat makes
 * a JSON value, Dump writes it, Parse reads it and ToFloat takes the number out again. Results are
 * compared as raw bits, so a lost sign on zero counts as a failure.
 */
#include "engine/platform/Json.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <limits>
#include <random>

namespace zorbin {
namespace {

// Bits tell 0.0f (0x00000000) from -0.0f (0x80000000), which == treats as equal.
std::uint32_t Bits(float f) { return std::bit_cast<std::uint32_t>(f); }

float ThroughText(float value) {
    const std::string text = Json::Dump(nlohmann::json{{"v", Json::FromFloat(value)}});
    std::string error;
    auto parsed = Json::Parse(text, error);
    EXPECT_TRUE(parsed) << text;
    float out = 0;
    // The && keeps a failed parse from being dereferenced; out then stays 0.
    EXPECT_TRUE(parsed && Json::ToFloat((*parsed)["v"], out)) << text;
    return out;
}

TEST(Json, FloatsReadBackBitForBitThroughText) {
    std::mt19937 rng(1234);
    int checked = 0;
    for (int i = 0; i < 200000; ++i) {
        const float f = std::bit_cast<float>(static_cast<std::uint32_t>(rng()));
        if (std::isnan(f)) continue;
        ASSERT_EQ(Bits(ThroughText(f)), Bits(f)) << f;
        ++checked;
    }
    // The values a naive double-to-float narrowing gets wrong, and the edges.
    for (float f : {7.038531e-26f, -7.038531e-26f, 0.0f, -0.0f, 0.4f, 1.0f / 3.0f, std::numeric_limits<float>::max(),
                    std::numeric_limits<float>::denorm_min(), std::numeric_limits<float>::min(),
                    std::numeric_limits<float>::infinity(), -std::numeric_limits<float>::infinity()})
        EXPECT_EQ(Bits(ThroughText(f)), Bits(f)) << f;
    EXPECT_TRUE(std::isnan(ThroughText(std::numeric_limits<float>::quiet_NaN())));
    // About 0.4% of random bit patterns are NaN, some 780 of 200000, so this floor shows that the
    // loop did compare values.
    EXPECT_GT(checked, 190000);
}

TEST(Json, FloatsAreWrittenInTheirShortestForm) {
    // Widening 0.4f to double before printing would give 0.4000000059604645.
    EXPECT_EQ(Json::Dump(Json::FromFloat(0.4f), -1), "0.4");
    EXPECT_EQ(Json::Dump(Json::FromFloat(42.5f), -1), "42.5");
    EXPECT_EQ(Json::Dump(Json::FromFloat(1.0f), -1), "1.0");
}

TEST(Json, RefusesDeepNestingAndBadText) {
    std::string error;
    EXPECT_FALSE(Json::Parse(std::string(100000, '['), error));
    EXPECT_NE(error.find("nesting"), std::string::npos);
    EXPECT_TRUE(Json::Parse(std::string(10, '[') + std::string(10, ']'), error));
    // Brackets inside strings do not count.
    EXPECT_TRUE(Json::Parse("\"" + std::string(1000, '[') + "\"", error));
    for (const char* bad : {"", "{", "[1,]", "{\"a\":}", "nul", "\"\xff\"", "1 2"}) EXPECT_FALSE(Json::Parse(bad, error)) << bad;
}

TEST(Json, Int32RangeIsChecked) {
    std::int32_t v;
    EXPECT_TRUE(Json::ToInt32(nlohmann::json(-2147483648LL), v));
    EXPECT_EQ(v, std::numeric_limits<std::int32_t>::min());
    EXPECT_TRUE(Json::ToInt32(nlohmann::json(2147483647), v));
    // One past the maximum must fail, not wrap round to the minimum.
    EXPECT_FALSE(Json::ToInt32(nlohmann::json(2147483648LL), v));
    EXPECT_FALSE(Json::ToInt32(nlohmann::json(-2147483649LL), v));
    EXPECT_FALSE(Json::ToInt32(nlohmann::json(1.5), v));
    EXPECT_FALSE(Json::ToInt32(nlohmann::json("1"), v));
}

TEST(Json, Utf8Validation) {
    EXPECT_TRUE(Json::IsValidUtf8("plain \xe4\xb8\xad\xe6\x96\x87 \xf0\x9f\x98\x80"));
    // In turn: a byte UTF-8 does not use, a lead byte alone, an overlong '/', the surrogate
    // U+D800, U+110000 just past the last code point, and a three-byte character cut short.
    for (const char* bad : {"\xff", "\xc3", "\xc0\xaf", "\xed\xa0\x80", "\xf4\x90\x80\x80", "\xe4\xb8"})
        EXPECT_FALSE(Json::IsValidUtf8(bad)) << bad;
}

}  // namespace
}  // namespace zorbin
