/*
 * Checks curves and gradients at single points against values worked out by hand, including points
 * outside the keys and objects without keys.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/anim/AnimationCurve.h"
#include "engine/anim/Gradient.h"

namespace zorbin {
namespace {

// Ease follows 3t² − 2t³, so 0.25 gives 0.1875 − 0.03125 = 0.15625. Infinite tangents hold the
// left key's value until the next key is reached: 1 at 0.999, 5 at 1. By default a curve keeps its
// end values outside its keys.
TEST(AnimationCurveTest, EaseInOutLinearAndSteps) {
    const AnimationCurve ease = AnimationCurve::EaseInOut(0, 0, 1, 1);
    const AnimationCurve linear = AnimationCurve::Linear(0, 0, 2, 4);
    AnimationCurve step({{0, 1, 0, INFINITY}, {1, 5, INFINITY, 0}});
    struct Case {
        const AnimationCurve* curve;
        float t, expected;
    };
    const Case cases[] = {
        {&ease, -1, 0},  {&ease, 0, 0},         {&ease, 0.25f, 0.15625f}, {&ease, 0.5f, 0.5f},
        {&ease, 1, 1},   {&ease, 2, 1},         {&linear, 1, 2},          {&linear, 0.5f, 1},
        {&step, 0.5f, 1}, {&step, 0.999f, 1},   {&step, 1, 5},
    };
    for (const Case& c : cases) EXPECT_NEAR(c.curve->Evaluate(c.t), c.expected, 1e-5f) << c.t;
    EXPECT_EQ(AnimationCurve().Evaluate(3), 0.0f);
}

// Loop turns 2.25 into 0.25 and −0.25 into 0.75; PingPong runs back, so 1.25 becomes 0.75.
TEST(AnimationCurveTest, WrapModesRepeatOutsideTheKeys) {
    AnimationCurve c = AnimationCurve::Linear(0, 0, 1, 1);
    c.postWrapMode = AnimationCurve::WrapMode::Loop;
    EXPECT_NEAR(c.Evaluate(2.25f), 0.25f, 1e-5f);
    c.postWrapMode = AnimationCurve::WrapMode::PingPong;
    EXPECT_NEAR(c.Evaluate(1.25f), 0.75f, 1e-5f);
    c.preWrapMode = AnimationCurve::WrapMode::Loop;
    EXPECT_NEAR(c.Evaluate(-0.25f), 0.75f, 1e-5f);
}

TEST(GradientTest, BlendsColourAndAlphaKeysSeparately) {
    // Alpha ends at 0.5 while colour blends on to 1.
    Gradient g({{Color(1, 0, 0), 0.0f}, {Color(0, 0, 1), 1.0f}}, {{1.0f, 0.0f}, {0.0f, 0.5f}});
    const Color mid = g.Evaluate(0.5f);
    EXPECT_NEAR(mid.r, 0.5f, 1e-6f);
    EXPECT_NEAR(mid.b, 0.5f, 1e-6f);
    EXPECT_NEAR(mid.a, 0.0f, 1e-6f);
    EXPECT_NEAR(g.Evaluate(0.25f).a, 0.5f, 1e-6f);
    EXPECT_EQ(g.Evaluate(-1), Color(1, 0, 0, 1));
    g.mode = Gradient::Mode::Fixed;
    // Fixed takes the next key instead of blending: blue from 1.0, alpha 0 from 0.5.
    EXPECT_EQ(g.Evaluate(0.25f), Color(0, 0, 1, 0));
    EXPECT_EQ(Gradient().Evaluate(0.3f), Color::White());
}

}  // namespace
}  // namespace zorbin
