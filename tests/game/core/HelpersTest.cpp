/*
 * Pins down the small game helpers by their edge cases: growing arrays, writing numbers into
 * strings, colour conversion, layer masks, restartable routines, timed random picks and the time
 * stamp. The pure functions are called directly with boundary values. The routine and picker tests
 * depend on time, so they create a HeadlessBackend first and move its clock by stepping frames.
 */
#include <gtest/gtest.h>

#include <climits>
#include <string>

#include "engine/backend/headless/HeadlessBackend.h"
#include "engine/core/GameObject.h"
#include "engine/core/Routine.h"
#include "game/core/ArrayHelpers.h"
#include "game/core/EssentialHelpers.h"
#include "game/core/ExtensionMethods.h"
#include "game/core/RandomObjectPicker.h"
#include "game/core/StringBuilderExtension.h"

namespace zorbin {
namespace {

TEST(ArrayHelpersTest, GrowsOnlyWhenTheIndexIsMissing) {
    // The second argument is an index that must exist afterwards, not a size: index 3 needs four
    // elements.
    auto fresh = ArrayHelpers::CreateOrEnlargeArray<int>(std::nullopt, 3);
    EXPECT_EQ(fresh.size(), 4u);
    std::vector<int> four{1, 2, 3, 4};
    EXPECT_EQ(ArrayHelpers::CreateOrEnlargeArray<int>(four, 3), four);
    // Index 4 equals the size and is therefore missing; one zero element is appended and the old
    // values stay.
    EXPECT_EQ(ArrayHelpers::CreateOrEnlargeArray<int>(four, 4), (std::vector<int>{1, 2, 3, 4, 0}));
}

struct NumberCase {
    int64_t value;
    const char* text;
};

TEST(StringBuilderExtensionTest, AppendNumberTable) {
    // INT32_MIN is the hard case: its positive counterpart, 2147483648, does not fit in an
    // int32_t, so it cannot simply be negated before its digits are written.
    const NumberCase cases[] = {{0, "0"}, {-305, "-305"}, {1000, "1000"}, {7, "7"},
                                {INT32_MAX, "2147483647"}, {INT32_MIN, "-2147483648"}};
    for (const auto& c : cases) {
        std::string b = "t=";
        StringBuilderExtension::AppendNumber(b, static_cast<int32_t>(c.value));
        EXPECT_EQ(b, std::string("t=") + c.text);
    }
    std::string u;
    // This value needs unsigned handling; the same bits read as int32_t are −1.
    StringBuilderExtension::AppendNumber(u, UINT32_MAX);
    EXPECT_EQ(u, "4294967295");
    std::string s = "abcde";
    StringBuilderExtension::Swap(s, 1, 3);
    EXPECT_EQ(s, "adcbe");
    StringBuilderExtension::Swap(s, 2, 2);
    EXPECT_EQ(s, "adcbe");
}

TEST(ExtensionMethodsTest, ColourConversions) {
    float h, s, v;
    // Grey has no spread between its channels, so hue and saturation are defined as 0 instead of
    // dividing by that spread. Black below adds a zero maximum.
    ExtensionMethods::RGBToHSV({0.5f, 0.5f, 0.5f, 1}, h, s, v);
    EXPECT_EQ(h, 0.0f);
    EXPECT_EQ(s, 0.0f);
    EXPECT_FLOAT_EQ(v, 0.5f);
    ExtensionMethods::RGBToHSV({0, 0, 0, 1}, h, s, v);
    EXPECT_EQ(h + s + v, 0.0f);
    // With red as the maximum the hue is 60 × (0 − 1) = −60, which wraps to 300.
    ExtensionMethods::RGBToHSV({1, 0, 1, 1}, h, s, v);  // magenta: red ties blue, red wins
    EXPECT_FLOAT_EQ(h, 300.0f);
    const Color c{0.2f, 0.4f, 0.8f, 0.3f};
    ExtensionMethods::RGBToHSV(c, h, s, v);
    // 720 degrees are two full turns, so the hue must wrap back to the same colour. Alpha is not
    // part of HSV: the 0.3 is lost and 1 comes back.
    const Color back = ExtensionMethods::HSVToRGB(h + 720.0f, s, v);
    EXPECT_NEAR(back.r, c.r, 1e-5f);
    EXPECT_NEAR(back.g, c.g, 1e-5f);
    EXPECT_NEAR(back.b, c.b, 1e-5f);
    EXPECT_EQ(back.a, 1.0f);
    const Color a = ExtensionMethods::ColorWithAlpha(c, 0.9f);
    EXPECT_EQ(a, Color(0.2f, 0.4f, 0.8f, 0.9f));
    EXPECT_EQ(ExtensionMethods::ColorWithValue(c, 0.5f).a, 1.0f);
    EXPECT_EQ(ExtensionMethods::SaturatedColor(c, 0.1f).a, 1.0f);
    // Layer numbers wrap at 32: 37 − 32 = 5, the bit set in the mask.
    EXPECT_TRUE(ExtensionMethods::ContainsLayer(1u << 5, 37));
    EXPECT_FALSE(ExtensionMethods::ContainsLayer(1u << 5, 4));
}

// Counts how often its routine is resumed: once when started and once for each frame it lives
// through.
class Host final : public Component {
public:
    int runs = 0;
    Routine Tick() {
        for (;;) {
            ++runs;
            co_await NextFrame();
        }
    }
};

TEST(ExtensionMethodsTest, UniqueRoutineRestartsInsteadOfDoubling) {
    HeadlessBackend backend;
    Host& h = GameObject::Create("h").AddComponent<Host>();
    ExtensionMethods::StartUniqueCoroutine(h, "Tick", h.Tick());
    ExtensionMethods::StartUniqueCoroutine(h, "Tick", h.Tick());
    // Each start runs the routine up to its first wait at once, giving 2. If the first routine
    // were still alive, the step below would give 4 instead of 3.
    EXPECT_EQ(h.runs, 2);
    backend.Step(0.1f);
    EXPECT_EQ(h.runs, 3);  // one routine left running
    ExtensionMethods::StopUniqueCoroutine(h, "Tick");
    backend.Step(0.1f);
    EXPECT_EQ(h.runs, 3);
}

TEST(RandomObjectPickerTest, IntervalsAndNoRepeats) {
    HeadlessBackend backend;
    RandomObjectPicker<std::string> picker({"A", "B", "C"}, 0.5f);
    EXPECT_EQ(picker.PickRandomObject(), "");  // too early after the level loaded
    // 31 frames last about 0.517 s, just over the interval of 0.5; 30 frames would land on the
    // boundary, where rounding decides.
    backend.RunFrames(31, 1.0f / 60.0f);
    const std::string first = picker.PickRandomObject();
    EXPECT_FALSE(first.empty());
    // The picked object moves to the end of the list, which marks it as the one to avoid next
    // time.
    EXPECT_EQ(picker.Objects().back(), first);
    const float t = picker.LastPickTime();
    EXPECT_EQ(picker.PickRandomObject(), "");
    // A refused pick must not restart the interval, or frequent callers would keep pushing the
    // next pick away.
    EXPECT_EQ(picker.LastPickTime(), t);
    std::string previous = first;
    for (int i = 0; i < 50; ++i) {
        backend.RunFrames(31, 1.0f / 60.0f);
        const std::string next = picker.PickRandomObject();
        EXPECT_NE(next, previous);
        previous = next;
    }
    // With a single object there is nothing else to choose, so it may repeat. An interval of 0
    // also allows two picks in the same frame.
    RandomObjectPicker<int> single({7}, 0.0f);
    backend.Step(0.1f);
    EXPECT_EQ(single.PickRandomObject(), 7);
    EXPECT_EQ(single.PickRandomObject(), 7);
}

TEST(EssentialHelpersTest, TimeStampIsLocalSecondsSinceEpoch) {
    const double now = EssentialHelpers::CurrentTimeStamp();
    // The bounds fix the unit: a stamp in milliseconds would be about a thousand times too large.
    EXPECT_GT(now, 1.7e9);
    EXPECT_LT(now, 4.0e9);
}

}  // namespace
}  // namespace zorbin
