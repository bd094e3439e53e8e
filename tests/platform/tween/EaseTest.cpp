/*
 * Checks the easing function against a table of known curve values, at both ends of the range and
 * at three points between, and checks that progress outside 0..1 is clamped. The loop uses a row's
 * index as the expected enum number, so a row's place in the table matters as much as its values.
 */
#include "platform/tween/Ease.h"

#include <gtest/gtest.h>

#include <iterator>

namespace {

using engine::Ease;
using engine::EaseType;

// Each curve's value at t = 0.25, 0.5 and 0.75 on a 0..1 range, worked out from the curve
// formulas independently of the code.
struct Case {
  EaseType ease;
  // These are fractions of the span, not results. Curves that overshoot leave 0..1: easeInBack is
  // about -0.064 here, which means a little behind the start.
  float quarter;
  float half;
  float threeQuarters;
};

// For example easeInCubic at 0.75 is 0.75 cubed, 0.421875. An out curve mirrors its in curve,
// which helps when checking a row: easeOutQuad at 0.25 is 1 - 0.5625 = 0.4375.
constexpr Case kCases[] = {
    {EaseType::easeInQuad, 0.062500f, 0.250000f, 0.562500f},
    {EaseType::easeOutQuad, 0.437500f, 0.750000f, 0.937500f},
    {EaseType::easeInOutQuad, 0.125000f, 0.500000f, 0.875000f},
    {EaseType::easeInCubic, 0.015625f, 0.125000f, 0.421875f},
    {EaseType::easeOutCubic, 0.578125f, 0.875000f, 0.984375f},
    {EaseType::easeInOutCubic, 0.062500f, 0.500000f, 0.937500f},
    {EaseType::easeInQuart, 0.003906f, 0.062500f, 0.316406f},
    {EaseType::easeOutQuart, 0.683594f, 0.937500f, 0.996094f},
    {EaseType::easeInOutQuart, 0.031250f, 0.500000f, 0.968750f},
    {EaseType::easeInQuint, 0.000977f, 0.031250f, 0.237305f},
    {EaseType::easeOutQuint, 0.762695f, 0.968750f, 0.999023f},
    {EaseType::easeInOutQuint, 0.015625f, 0.500000f, 0.984375f},
    {EaseType::easeInSine, 0.076120f, 0.292893f, 0.617317f},
    {EaseType::easeOutSine, 0.382683f, 0.707107f, 0.923880f},
    {EaseType::easeInOutSine, 0.146447f, 0.500000f, 0.853553f},
    {EaseType::easeInExpo, 0.005524f, 0.031250f, 0.176777f},
    {EaseType::easeOutExpo, 0.823223f, 0.968750f, 0.994476f},
    {EaseType::easeInOutExpo, 0.015625f, 0.500000f, 0.984375f},
    {EaseType::easeInCirc, 0.031754f, 0.133975f, 0.338562f},
    {EaseType::easeOutCirc, 0.661438f, 0.866025f, 0.968246f},
    {EaseType::easeInOutCirc, 0.066987f, 0.500000f, 0.933013f},
    {EaseType::linear, 0.250000f, 0.500000f, 0.750000f},
    {EaseType::spring, 0.663337f, 1.051016f, 0.986345f},
    {EaseType::easeInBounce, 0.027344f, 0.234375f, 0.527344f},
    {EaseType::easeOutBounce, 0.472656f, 0.765625f, 0.972656f},
    {EaseType::easeInOutBounce, 0.117188f, 0.500000f, 0.882812f},
    {EaseType::easeInBack, -0.064137f, -0.087698f, 0.182590f},
    {EaseType::easeOutBack, 0.817410f, 1.087697f, 1.064137f},
    {EaseType::easeInOutBack, -0.099682f, 0.500000f, 1.099682f},
    {EaseType::easeInElastic, -0.005524f, -0.015625f, 0.088388f},
    {EaseType::easeOutElastic, 0.911612f, 1.015625f, 1.005524f},
    {EaseType::easeInOutElastic, 0.011969f, 0.500000f, 0.988031f},
    {EaseType::punch, -0.153093f, -0.027063f, 0.000000f},
};

TEST(Ease, EveryCurveMatchesItsFormulaOnARange) {
  // A range that starts away from zero catches curves that forget the start or the span.
  constexpr float start = 2.0f;
  constexpr float span = 4.0f;
  for (int i = 0; i < static_cast<int>(std::size(kCases)); ++i) {
    const Case& c = kCases[static_cast<std::size_t>(i)];
    SCOPED_TRACE(i);
    // The table runs in stored-number order, so this also pins every number.
    EXPECT_EQ(static_cast<int>(c.ease), i);
    const float end = start + span;
    // Punch swings around its start and comes back to it, so it is the one curve that does not
    // finish at the end value.
    const float endValue = c.ease == EaseType::punch ? start : end;
    EXPECT_FLOAT_EQ(Ease(c.ease, start, end, 0.0f), start);
    // easeInQuad gives 2 + 4 * 0.0625 = 2.25 here. The table is rounded to six decimals, which the
    // span of 4 enlarges to about 2e-6 at most, well inside the tolerance.
    EXPECT_NEAR(Ease(c.ease, start, end, 0.25f), start + span * c.quarter, 1e-4f);
    EXPECT_NEAR(Ease(c.ease, start, end, 0.5f), start + span * c.half, 1e-4f);
    EXPECT_NEAR(Ease(c.ease, start, end, 0.75f), start + span * c.threeQuarters, 1e-4f);
    EXPECT_FLOAT_EQ(Ease(c.ease, start, end, 1.0f), endValue);
  }
}

TEST(Ease, ProgressOutsideTheRangeIsClamped) {
  EXPECT_FLOAT_EQ(Ease(EaseType::easeOutBack, 0.0f, 10.0f, -0.5f), 0.0f);
  EXPECT_FLOAT_EQ(Ease(EaseType::easeInBack, 0.0f, 10.0f, 1.5f), 10.0f);
}

}  // namespace
