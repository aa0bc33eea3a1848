/*
 * Checks the easing curves from several independent sides: their enumeration order, their end
 * points, inner points against a reference table, and the way the OutIn curves are put together
 * from Out and In. The calls take the elapsed time, the start value, the change and the duration,
 * so the third number is a difference and not an end value. Most loops turn an index into an ease,
 * which relies on the enumeration running from 0 without gaps; the first test pins that order. The
 * last tests cover the vector form, including what it returns when the duration is zero.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "screens/equations.h"

namespace {

constexpr int kEases = Equations::kEaseCount;

// Valid for 0 up to kEases - 1; the cast itself checks nothing.
Ease easeAt(int i) { return static_cast<Ease>(i); }

// Linear comes first, then ten families of four in the order In, Out, InOut, OutIn, which makes 1
// + 10 * 4 = 41. Cubic, the second family, therefore starts at 1 + 4 = 5. A value inserted in the
// middle would shift all later ones.
TEST(Equations, EnumerationValuesFollowTheFamilyOrder) {
    EXPECT_EQ(kEases, 41);
    EXPECT_EQ(static_cast<int>(Ease::Linear), 0);
    EXPECT_EQ(static_cast<int>(Ease::EaseInQuad), 1);
    EXPECT_EQ(static_cast<int>(Ease::EaseInCubic), 5);
    EXPECT_EQ(static_cast<int>(Ease::EaseInExpo), 21);
    EXPECT_EQ(static_cast<int>(Ease::EaseInElastic), 29);
    EXPECT_EQ(static_cast<int>(Ease::EaseInBack), 33);
    EXPECT_EQ(static_cast<int>(Ease::EaseOutBounce), 38);
    EXPECT_EQ(static_cast<int>(Ease::EaseOutInBounce), 40);
    // An array with too few initialisers fills up with null pointers, so this finds a curve left
    // out at the end of the table.
    for (Equations::EaseFunction f : Equations::table) EXPECT_NE(f, nullptr);
}

TEST(Equations, LinearAndBounceMeetTheirEnds) {
    // Halfway through a change of 10 from 5 would be 10; at time 0 the result is still the start,
    // 5.
    EXPECT_FLOAT_EQ(Equations::ChangeFloat(0, 5, 10, 1, Ease::Linear), 5.0f);
    EXPECT_FLOAT_EQ(Equations::ChangeFloat(1, 5, 10, 1, Ease::Linear), 15.0f);
    EXPECT_FLOAT_EQ(Equations::ChangeFloat(2, 5, 10, 2, Ease::EaseOutBounce), 15.0f);
    EXPECT_FLOAT_EQ(Equations::ChangeFloat(2, 5, 10, 2, Ease::EaseInBounce), 15.0f);
}

// Every curve starts at b and ends at b + c, except the exponential In, which ends a thousandth
// of the change short, and OutIn, whose second half is that In over half the change.
TEST(Equations, EveryCurveStartsAtBAndEndsAtBPlusC) {
    // None of these is 0 or 1, so a curve that forgets to add the start, scale by the change or
    // divide by the duration cannot pass by luck.
    const float b = 2.0f, c = 3.0f, d = 1.5f;
    for (int i = 0; i < kEases; ++i) {
        SCOPED_TRACE("ease " + std::to_string(i));
        float end = b + c;
        // With these numbers In ends at 2 + 3 * 0.999 = 4.997 and OutIn at 4.9985. Both are far
        // enough from 5 for the tolerance of 1e-5 to tell them apart.
        if (easeAt(i) == Ease::EaseInExpo) end = b + c * 0.999f;
        if (easeAt(i) == Ease::EaseOutInExpo) end = b + c * 0.9995f;
        EXPECT_NEAR(Equations::ChangeFloat(0.0f, b, c, d, easeAt(i)), b, 1e-5f);
        EXPECT_NEAR(Equations::ChangeFloat(d, b, c, d, easeAt(i)), end, 1e-5f);
    }
}

// With start 0 and change 1 the expected values are plain fractions of the change. They may lie
// outside 0 to 1, as the Elastic and Back curves overshoot.
struct Row {
    Ease ease;
    float at[3];  // t = 0.25, 0.5, 0.75 with b = 0, c = 1, d = 1
};

// Computed once in double precision by a separate transcription of the curves (a throwaway
// script), not by this code; hand-checked points: InQuad(0.5) = 0.25, InBack(0.5) = -0.0876975,
// OutBounce(0.5) = 0.765625, InExpo(0.5) = 2^-5 - 0.001, InElastic(0.5) = -2^-5 * sin(pi/6).
const Row kReference[] = {
    {Ease::Linear, {0.2500000, 0.5000000, 0.7500000}},
    {Ease::EaseInQuad, {0.0625000, 0.2500000, 0.5625000}},
    {Ease::EaseOutQuad, {0.4375000, 0.7500000, 0.9375000}},
    {Ease::EaseInOutQuad, {0.1250000, 0.5000000, 0.8750000}},
    {Ease::EaseOutInQuad, {0.3750000, 0.5000000, 0.6250000}},
    {Ease::EaseInCubic, {0.0156250, 0.1250000, 0.4218750}},
    {Ease::EaseOutCubic, {0.5781250, 0.8750000, 0.9843750}},
    {Ease::EaseInOutCubic, {0.0625000, 0.5000000, 0.9375000}},
    {Ease::EaseOutInCubic, {0.4375000, 0.5000000, 0.5625000}},
    {Ease::EaseInQuart, {0.0039062, 0.0625000, 0.3164062}},
    {Ease::EaseOutQuart, {0.6835938, 0.9375000, 0.9960938}},
    {Ease::EaseInOutQuart, {0.0312500, 0.5000000, 0.9687500}},
    {Ease::EaseOutInQuart, {0.4687500, 0.5000000, 0.5312500}},
    {Ease::EaseInQuint, {0.0009766, 0.0312500, 0.2373047}},
    {Ease::EaseOutQuint, {0.7626953, 0.9687500, 0.9990234}},
    {Ease::EaseInOutQuint, {0.0156250, 0.5000000, 0.9843750}},
    {Ease::EaseOutInQuint, {0.4843750, 0.5000000, 0.5156250}},
    {Ease::EaseInSine, {0.0761205, 0.2928932, 0.6173166}},
    {Ease::EaseOutSine, {0.3826834, 0.7071068, 0.9238795}},
    {Ease::EaseInOutSine, {0.1464466, 0.5000000, 0.8535534}},
    {Ease::EaseOutInSine, {0.3535534, 0.5000000, 0.6464466}},
    {Ease::EaseInExpo, {0.0045243, 0.0302500, 0.1757767}},
    {Ease::EaseOutExpo, {0.8232233, 0.9687500, 0.9944757}},
    {Ease::EaseInOutExpo, {0.0156250, 0.5000000, 0.9843750}},
    {Ease::EaseOutInExpo, {0.4843750, 0.5000000, 0.5151250}},
    {Ease::EaseInCirc, {0.0317542, 0.1339746, 0.3385622}},
    {Ease::EaseOutCirc, {0.6614378, 0.8660254, 0.9682458}},
    {Ease::EaseInOutCirc, {0.0669873, 0.5000000, 0.9330127}},
    {Ease::EaseOutInCirc, {0.4330127, 0.5000000, 0.5669873}},
    {Ease::EaseInElastic, {-0.0055243, -0.0156250, 0.0883883}},
    {Ease::EaseOutElastic, {0.9116117, 1.0156250, 1.0055243}},
    {Ease::EaseInOutElastic, {0.0119694, 0.5000000, 0.9880306}},
    {Ease::EaseOutInElastic, {0.5078125, 0.5000000, 0.4921875}},
    {Ease::EaseInBack, {-0.0641366, -0.0876975, 0.1825903}},
    {Ease::EaseOutBack, {0.8174097, 1.0876975, 1.0641366}},
    {Ease::EaseInOutBack, {-0.0996818, 0.5000000, 1.0996818}},
    {Ease::EaseOutInBack, {0.5438487, 0.5000000, 0.4561513}},
    {Ease::EaseInBounce, {0.0273438, 0.2343750, 0.5273438}},
    {Ease::EaseOutBounce, {0.4726562, 0.7656250, 0.9726562}},
    {Ease::EaseInOutBounce, {0.1171875, 0.5000000, 0.8828125}},
    {Ease::EaseOutInBounce, {0.3828125, 0.5000000, 0.6171875}},
};

TEST(Equations, EveryCurveMatchesTheReferenceTable) {
    // Stops the test on a mismatch, because the loop below indexes the table by ease number and
    // would read past a short one.
    ASSERT_EQ(std::size(kReference), static_cast<std::size_t>(kEases));
    const float ts[3] = {0.25f, 0.5f, 0.75f};
    for (int i = 0; i < kEases; ++i) {
        const Row& r = kReference[i];
        // A row out of place would compare a curve with another one's numbers, so the test stops
        // here instead of reporting misleading differences.
        ASSERT_EQ(r.ease, easeAt(i)) << "the table is in enumeration order";
        // The tolerance of 2e-6 leaves room for the table's rounding to seven decimals and for
        // single-precision arithmetic.
        for (int k = 0; k < 3; ++k)
            EXPECT_NEAR(Equations::ChangeFloat(ts[k], 0.0f, 1.0f, 1.0f, r.ease), r.at[k], 2e-6f)
                << "ease " << i << " at t = " << ts[k];
    }
}

// The two plain curves of a family and the combined one built from them.
struct Family {
    Ease out, in, outIn;
};

// OutIn is the Out curve to the half-way value on double speed, then the In curve from there.
TEST(Equations, OutInPlaysOutThenInOverHalvesOfTheChange) {
    const Family families[] = {
        {Ease::EaseOutQuad, Ease::EaseInQuad, Ease::EaseOutInQuad},
        {Ease::EaseOutCubic, Ease::EaseInCubic, Ease::EaseOutInCubic},
        {Ease::EaseOutQuart, Ease::EaseInQuart, Ease::EaseOutInQuart},
        {Ease::EaseOutQuint, Ease::EaseInQuint, Ease::EaseOutInQuint},
        {Ease::EaseOutSine, Ease::EaseInSine, Ease::EaseOutInSine},
        {Ease::EaseOutExpo, Ease::EaseInExpo, Ease::EaseOutInExpo},
        {Ease::EaseOutCirc, Ease::EaseInCirc, Ease::EaseOutInCirc},
        {Ease::EaseOutElastic, Ease::EaseInElastic, Ease::EaseOutInElastic},
        {Ease::EaseOutBack, Ease::EaseInBack, Ease::EaseOutInBack},
        {Ease::EaseOutBounce, Ease::EaseInBounce, Ease::EaseOutInBounce},
    };
    // The half-way value is -1 + 4 / 2 = 1, reached at time 1 of 2.
    const float b = -1.0f, c = 4.0f, d = 2.0f;
    for (const Family& f : families) {
        SCOPED_TRACE("OutIn ease " + std::to_string(static_cast<int>(f.outIn)));
        EXPECT_NEAR(Equations::ChangeFloat(d / 2, b, c, d, f.outIn), b + c / 2, 1e-5f);
        // Both times stay below half the duration, so doubled they are still within it: 0.7
        // becomes 1.4 of 2.
        for (float t : {0.3f, 0.7f}) {
            // For example, OutIn at 0.3 must equal Out at 0.6 with the same duration but a change
            // of 2 instead of 4.
            EXPECT_NEAR(Equations::ChangeFloat(t, b, c, d, f.outIn), Equations::ChangeFloat(2 * t, b, c / 2, d, f.out),
                        1e-6f);
            // The second half starts from the half-way value 1 and covers the remaining change of
            // 2 with the In curve, its time counted from the middle.
            EXPECT_NEAR(Equations::ChangeFloat(d / 2 + t, b, c, d, f.outIn),
                        Equations::ChangeFloat(2 * t, b + c / 2, c / 2, d, f.in), 1e-6f);
        }
    }
}

// The axes differ in start, size and sign of change, so a mixed-up axis shows. At half time this
// curve stands at 0.765625, which gives y = 10 - 20 * 0.765625 = -5.3125.
TEST(Equations, ChangeVectorEasesEachAxisOnItsOwn) {
    const glm::vec3 v = Equations::ChangeVector(0.5f, {0, 10, -4}, {2, -20, 8}, 1.0f, Ease::EaseOutBounce);
    EXPECT_NEAR(v.x, 2 * 0.765625f, 1e-5f);
    EXPECT_NEAR(v.y, 10 - 20 * 0.765625f, 1e-5f);
    EXPECT_NEAR(v.z, -4 + 8 * 0.765625f, 1e-5f);
}

TEST(Equations, ChangeVectorNeverReturnsNotANumber) {
    // A zero duration gives 0 / 0 in most curves.
    ASSERT_TRUE(std::isnan(Equations::ChangeFloat(0, 1, 2, 0, Ease::Linear)));
    for (int i = 0; i < kEases; ++i) {
        // Time and duration are both zero, the case where a division gives not-a-number; each axis
        // is checked for every curve.
        const glm::vec3 v = Equations::ChangeVector(0.0f, {1, 2, 3}, {4, 5, 6}, 0.0f, easeAt(i));
        for (int axis = 0; axis < 3; ++axis) EXPECT_FALSE(std::isnan(v[axis])) << "ease " << i;
    }
    // A result that is not a number is replaced by zero and not by the start value, so callers
    // with a zero duration get the origin here instead of (1, 2, 3).
    EXPECT_EQ(Equations::ChangeVector(0.0f, {1, 2, 3}, {4, 5, 6}, 0.0f, Ease::Linear), glm::vec3(0.0f));
    // Curves that answer t = 0 without dividing keep their start value.
    EXPECT_EQ(Equations::ChangeVector(0.0f, {1, 2, 3}, {4, 5, 6}, 0.0f, Ease::EaseInElastic), glm::vec3(1, 2, 3));
}

}  // namespace
