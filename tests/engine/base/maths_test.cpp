/*
 * Checks number helpers, rotations, simple shapes, colours, curves and the seeded random source.
 * Results of float arithmetic are compared with a tolerance, while values the code must hit
 * exactly, such as saturated numbers or fallbacks for degenerate input, are compared as they are.
 */
#include "engine/base/maths.h"

#include <cmath>
#include <set>

#include <gtest/gtest.h>

#include "engine/base/curve.h"
#include "engine/base/error.h"
#include "engine/base/random.h"

namespace engine {
namespace {

bool Near(const Vector3& a, const Vector3& b) {
    return Distance(a, b) < 1e-3f;
}

TEST(Scalar, RoundsHalfToEvenAndSaturates) {
    EXPECT_EQ(RoundToInt(2.5), 2);
    EXPECT_EQ(RoundToInt(3.5), 4);
    EXPECT_EQ(ToInt(-2.9), -2);
    // Converting a number that does not fit an int is undefined in C++, so the helper has to clamp
    // before the cast; NaN becomes 0.
    EXPECT_EQ(ToInt(1e30), std::numeric_limits<int>::max());
    EXPECT_EQ(ToLong(-1e30), std::numeric_limits<int64_t>::min());
    EXPECT_EQ(CeilToInt(std::nan("")), 0);
}

TEST(Scalar, WrapsValuesAndAngles) {
    EXPECT_FLOAT_EQ(Repeat(-1.0f, 4.0f), 3.0f);
    EXPECT_FLOAT_EQ(PingPong(5.0f, 4.0f), 3.0f);
    EXPECT_FLOAT_EQ(DeltaAngle(350.0f, 10.0f), 20.0f);
    // The short way from 10 to 350 is -20 degrees, and a quarter of it leads to 5.
    EXPECT_FLOAT_EQ(LerpAngle(10.0f, 350.0f, 0.25f), 5.0f);
}

TEST(Scalar, SmoothingArrivesWithoutOvershootAndSurvivesAStepOfNoTime) {
    float velocity = 0.0f;
    // With no smoothing time and no elapsed time, a plain formula would divide by zero. The
    // velocity is carried into the loop below, so a NaN left in it here would spoil each later
    // step.
    float value = SmoothDamp(0.0f, 10.0f, velocity, 0.0f, 0.0f);
    EXPECT_EQ(value, 0.0f);
    for (int step = 0; step < 200; ++step) {
        value = SmoothDamp(value, 10.0f, velocity, 0.3f, 0.02f);
        ASSERT_LE(value, 10.0f);
    }
    EXPECT_NEAR(value, 10.0f, 1e-3f);
}

TEST(Rotation, EulerAnglesApplyZThenXThenYAndReadBack) {
    EXPECT_TRUE(Near(FromEuler(90, 0, 0) * Axis::Forward, Axis::Down));
    EXPECT_TRUE(Near(FromEuler(0, 90, 0) * Axis::Forward, Axis::Right));
    // Z turns right to up, X turns up to forward and Y turns forward to right, back where it
    // began.
    EXPECT_TRUE(Near(FromEuler(90, 90, 90) * Axis::Right, Axis::Right));
    EXPECT_TRUE(Near(ToEuler(FromEuler(-20, -30, 40)), {340, 330, 40}));
    EXPECT_TRUE(Near(ToEuler(FromEuler(0, 200, 0)), {0, 200, 0}));
    // At 90 degrees about X the other two angles turn about the same axis and cannot be told
    // apart, so the rotations are compared, not the angles.
    EXPECT_TRUE(Approximately(FromEuler(ToEuler(FromEuler(90, 30, 10))), FromEuler(90, 30, 10)));
}

TEST(Rotation, LooksAndTurnsAlsoAlongAwkwardDirections) {
    // Up and down leave no sideways direction to derive from the up axis, and a half turn between
    // opposite vectors has no single axis, so each needs a fallback.
    for (const Vector3& direction : {Vector3(1, 2, -3), Axis::Up, Axis::Down, Axis::Back}) {
        EXPECT_TRUE(Near(LookRotation(direction) * Axis::Forward, Normalized(direction)));
        EXPECT_TRUE(Near(FromToRotation(direction, -direction) * direction, -direction));
    }
    EXPECT_EQ(LookRotation({}), NoRotation);
    EXPECT_EQ(Angle(Vector3(), Axis::Up), 0.0f);
    // The cosine of 0.01 degrees rounds to 1 in a float, so an angle taken from the dot product
    // alone would come out as 0.
    EXPECT_NEAR(Angle(Axis::Forward, FromEuler(0, 0.01f, 0) * Axis::Forward), 0.01f, 1e-4f);
}

TEST(Rotation, BlendsTheShortWay) {
    EXPECT_TRUE(Approximately(Slerp(FromEuler(0, 350, 0), FromEuler(0, 30, 0), 0.5f), FromEuler(0, 10, 0)));
    EXPECT_TRUE(Approximately(Lerp(FromEuler(0, 350, 0), FromEuler(0, 30, 0), 0.5f), FromEuler(0, 10, 0)));
    EXPECT_TRUE(Approximately(RotateTowards(NoRotation, FromEuler(0, 270, 0), 10), FromEuler(0, 350, 0)));
    // The length is blended as well as the direction: halfway between 1 and 3 is 2.
    EXPECT_TRUE(Near(Slerp(Axis::Forward, Axis::Right * 3.0f, 0.5f), Normalized(Vector3(1, 0, 1)) * 2.0f));
}

TEST(Geometry, RaysMeetBoxesAndPlanes) {
    const Bounds box{{0, 0, 5}, {1, 1, 1}};
    // The box is given by its centre and half its size, so its near side lies at 5 - 1 = 4.
    EXPECT_EQ(box.IntersectRay({{}, Axis::Forward}), 4.0f);
    EXPECT_FALSE(box.IntersectRay({{}, Axis::Back}));
    EXPECT_FALSE(box.IntersectRay({{2, 0, 0}, Axis::Forward}));
    // Scaling moves the centre to z 15 and makes the half size (1, 2, 3). The turn brings z onto
    // x, so the corner is at 15 + 3 = 18.
    EXPECT_TRUE(Near(box.Transformed(ComposeMatrix({}, FromEuler(0, 90, 0), {1, 2, 3})).Max(), {18, 2, 1}));
    EXPECT_EQ(Plane::Through({0, 2, 0}, Axis::Up).IntersectRay({{0, 5, 0}, Axis::Down}), 3.0f);
}

TEST(Color, ReadsAndWritesHexadecimal) {
    EXPECT_EQ(ToHexRgba(ParseColor("#ffb020")), "FFB020FF");
    EXPECT_FLOAT_EQ(ParseColor("00000033").a, 0.2f);
    EXPECT_THROW(ParseColor("#ffb02"), Error);
}

TEST(Curve, InterpolatesAndWraps) {
    EXPECT_EQ(Curve().Evaluate(1.0f), 0.0f);
    Curve curve = Curve::Linear(1, 10, 3, 30);
    EXPECT_FLOAT_EQ(curve.Evaluate(1.5f), 15.0f);
    EXPECT_FLOAT_EQ(curve.Evaluate(9.0f), 30.0f);
    curve.SetWrap(CurveWrap::Loop);
    // The keys span 1 to 3, so 3.5 wraps to 1.5 when looping and is mirrored to 2.5 when going
    // back and forth.
    EXPECT_FLOAT_EQ(curve.Evaluate(3.5f), 15.0f);
    curve.SetWrap(CurveWrap::PingPong);
    EXPECT_FLOAT_EQ(curve.Evaluate(3.5f), 25.0f);
    // The keys are given out of order and have to be sorted by time. The steep slope out of the
    // first lifts the curve above both values.
    EXPECT_GT(Curve({{1, 1}, {0, 0, 0, 8}}).Evaluate(0.5f), 1.0f);
    // An infinite slope makes a step: the value holds until the next key.
    EXPECT_EQ(Curve({{0, 2, 0, Infinity}, {1, 5}}).Evaluate(0.9f), 2.0f);
}

TEST(RandomSource, RepeatsForASeedAndKeepsToItsBounds) {
    RandomSource source(7);
    EXPECT_EQ(source.NextBits(), RandomSource(7).NextBits());
    EXPECT_EQ(source.Range(5, 5), 5);
    std::set<int> rising;
    std::set<int> falling;
    for (int draw = 0; draw < 200; ++draw) {
        rising.insert(source.Range(0, 3));
        // The first bound is included and the second is not, whichever is larger, so 3 down to 0
        // gives 3, 2 and 1.
        falling.insert(source.Range(3, 0));
        ASSERT_LE(Magnitude(source.InsideUnitSphere()), 1.0001f);
    }
    EXPECT_EQ(rising, (std::set{0, 1, 2}));
    EXPECT_EQ(falling, (std::set{1, 2, 3}));
}

}  // namespace
}  // namespace engine
