/*
 * Checks that Base64 encodes with the standard alphabet and padding, decodes strictly and gives
 * back the original bytes.
 */
#include "engine/platform/Base64.h"

#include <gtest/gtest.h>

#include <random>

namespace zorbin {
namespace {

TEST(Base64, EncodesAndDecodesTheStandardVectors) {
    const std::pair<const char*, const char*> cases[] = {
        {"", ""},         {"f", "Zg=="},         {"fo", "Zm8="},         {"foo", "Zm9v"},
        {"foob", "Zm9vYg=="}, {"fooba", "Zm9vYmE="}, {"foobar", "Zm9vYmFy"}, {"\xff\xfe\xfd", "//79"},
        {"\xfb\xff", "+/8="},
    };
    for (auto [plain, encoded] : cases) {
        EXPECT_EQ(Base64::Encode(std::string_view(plain)), encoded);
        auto decoded = Base64::DecodeToString(encoded);
        ASSERT_TRUE(decoded) << encoded;
        EXPECT_EQ(*decoded, plain);
    }
}

TEST(Base64, RejectsAnythingButStrictText) {
    // Covers missing or surplus padding, whitespace, the URL-safe alphabet and padding before the
    // end. Zh== and Zm9= have the right form but leave non-zero bits after the last whole byte;
    // for the text f only Zg== is accepted.
    for (const char* bad : {"Zg", "Zg=", "Zg===", "Z===", "====", "Zm9v\n", " Zm9v", "Zm9v YmFy", "Zm-v", "Zm_v",
                            "Zg==Zm9v", "Zm=v", "Zh==", "Zm9=", "Zm8=Zm8=", "\xc3\xa9\xc3\xa9"}) {
        EXPECT_FALSE(Base64::Decode(bad)) << bad;
    }
}

TEST(Base64, RandomBytesRoundTrip) {
    // The fixed seed repeats the same bytes on each run, and lengths 0 to 299 cover all three
    // remainders that decide the padding.
    std::mt19937 rng(7);
    for (int n = 0; n < 300; ++n) {
        std::vector<std::uint8_t> bytes(static_cast<std::size_t>(n));
        for (auto& b : bytes) b = static_cast<std::uint8_t>(rng());
        auto decoded = Base64::Decode(Base64::Encode(bytes));
        ASSERT_TRUE(decoded);
        EXPECT_EQ(*decoded, bytes);
    }
}

}  // namespace
}  // namespace zorbin
