/*
 * Computes eased values as pure functions of their arguments: each curve reduces t to a fraction
 * of d, shapes it, scales by c and adds b. In and Out are written out per family, InOut joins two
 * half-size pieces, and OutIn goes through one template. ChangeFloat looks the curve up in the
 * table by the Ease value, and ChangeVector calls it per axis. t is not clamped here, so callers
 * keep it within 0..d and d above zero.
 */
#include "screens/equations.h"

#include <cmath>

namespace {

constexpr float kPi = 3.14159265358979f;
constexpr float kBackOvershoot = 1.70158f;
constexpr float kBackInOutScale = 1.525f;

// Out over the first half to b + c/2, then In from there.
template <float (*Out)(float, float, float, float), float (*In)(float, float, float, float)>
float outIn(float t, float b, float c, float d) {
    // Doubling t lets each half run a full curve over half the change: with b 0, c 10, d 1, t 0.25
    // becomes EaseOutQuad(0.5, 0, 5, 1) = 3.75. At exactly d / 2 the In curve starts, at 5.
    if (t < d / 2.0f) return Out(t * 2.0f, b, c / 2.0f, d);
    return In(t * 2.0f - d, b + c / 2.0f, c / 2.0f, d);
}

}  // namespace

float Equations::Linear(float t, float b, float c, float d) { return c * t / d + b; }

// Quad

float Equations::EaseInQuad(float t, float b, float c, float d) {
    t /= d;
    return c * t * t + b;
}
float Equations::EaseOutQuad(float t, float b, float c, float d) {
    t /= d;
    return -c * t * (t - 2.0f) + b;
}
float Equations::EaseInOutQuad(float t, float b, float c, float d) {
    // t now runs 0..2, one unit per half; both pieces give b + c / 2 at t = 1, so the curve has no
    // step there.
    t /= d / 2.0f;
    if (t < 1.0f) return c / 2.0f * t * t + b;
    t -= 1.0f;
    return -c / 2.0f * (t * (t - 2.0f) - 1.0f) + b;
}
float Equations::EaseOutInQuad(float t, float b, float c, float d) {
    return outIn<&Equations::EaseOutQuad, &Equations::EaseInQuad>(t, b, c, d);
}

// Cubic

float Equations::EaseInCubic(float t, float b, float c, float d) {
    t /= d;
    return c * t * t * t + b;
}
float Equations::EaseOutCubic(float t, float b, float c, float d) {
    t = t / d - 1.0f;
    return c * (t * t * t + 1.0f) + b;
}
float Equations::EaseInOutCubic(float t, float b, float c, float d) {
    t /= d / 2.0f;
    if (t < 1.0f) return c / 2.0f * t * t * t + b;
    t -= 2.0f;
    return c / 2.0f * (t * t * t + 2.0f) + b;
}
float Equations::EaseOutInCubic(float t, float b, float c, float d) {
    return outIn<&Equations::EaseOutCubic, &Equations::EaseInCubic>(t, b, c, d);
}

// Quart

float Equations::EaseInQuart(float t, float b, float c, float d) {
    t /= d;
    return c * t * t * t * t + b;
}
float Equations::EaseOutQuart(float t, float b, float c, float d) {
    t = t / d - 1.0f;
    // An even power loses the sign of t: it falls from 1 to 0, hence the negated c and the -1,
    // where Cubic and Quint add 1.
    return -c * (t * t * t * t - 1.0f) + b;
}
float Equations::EaseInOutQuart(float t, float b, float c, float d) {
    t /= d / 2.0f;
    if (t < 1.0f) return c / 2.0f * t * t * t * t + b;
    t -= 2.0f;
    return -c / 2.0f * (t * t * t * t - 2.0f) + b;
}
float Equations::EaseOutInQuart(float t, float b, float c, float d) {
    return outIn<&Equations::EaseOutQuart, &Equations::EaseInQuart>(t, b, c, d);
}

// Quint

float Equations::EaseInQuint(float t, float b, float c, float d) {
    t /= d;
    return c * t * t * t * t * t + b;
}
float Equations::EaseOutQuint(float t, float b, float c, float d) {
    t = t / d - 1.0f;
    return c * (t * t * t * t * t + 1.0f) + b;
}
float Equations::EaseInOutQuint(float t, float b, float c, float d) {
    t /= d / 2.0f;
    if (t < 1.0f) return c / 2.0f * t * t * t * t * t + b;
    t -= 2.0f;
    return c / 2.0f * (t * t * t * t * t + 2.0f) + b;
}
float Equations::EaseOutInQuint(float t, float b, float c, float d) {
    return outIn<&Equations::EaseOutQuint, &Equations::EaseInQuint>(t, b, c, d);
}

// Sine

float Equations::EaseInSine(float t, float b, float c, float d) {
    return -c * std::cos(t / d * (kPi / 2.0f)) + c + b;
}
float Equations::EaseOutSine(float t, float b, float c, float d) { return c * std::sin(t / d * (kPi / 2.0f)) + b; }
float Equations::EaseInOutSine(float t, float b, float c, float d) {
    return -c / 2.0f * (std::cos(kPi * t / d) - 1.0f) + b;
}
float Equations::EaseOutInSine(float t, float b, float c, float d) {
    return outIn<&Equations::EaseOutSine, &Equations::EaseInSine>(t, b, c, d);
}

// Expo

float Equations::EaseInExpo(float t, float b, float c, float d) {
    // The small offset meets b at the start instead of jumping from it.
    return t == 0.0f ? b : c * std::pow(2.0f, 10.0f * (t / d - 1.0f)) + b - c * 0.001f;
}
float Equations::EaseOutExpo(float t, float b, float c, float d) {
    // The formula alone reaches 1 - 2^-10, about 0.999 of the change, so the end is returned
    // exactly.
    return t == d ? b + c : c * (-std::pow(2.0f, -10.0f * t / d) + 1.0f) + b;
}
float Equations::EaseInOutExpo(float t, float b, float c, float d) {
    if (t == 0.0f) return b;
    if (t == d) return b + c;
    t /= d / 2.0f;
    if (t < 1.0f) return c / 2.0f * std::pow(2.0f, 10.0f * (t - 1.0f)) + b;
    t -= 1.0f;
    return c / 2.0f * (-std::pow(2.0f, -10.0f * t) + 2.0f) + b;
}
float Equations::EaseOutInExpo(float t, float b, float c, float d) {
    return outIn<&Equations::EaseOutExpo, &Equations::EaseInExpo>(t, b, c, d);
}

// Circ

float Equations::EaseInCirc(float t, float b, float c, float d) {
    t /= d;
    // Follows a quarter circle; t beyond d would put a negative number under the root and give
    // not-a-number.
    return -c * (std::sqrt(1.0f - t * t) - 1.0f) + b;
}
float Equations::EaseOutCirc(float t, float b, float c, float d) {
    t = t / d - 1.0f;
    return c * std::sqrt(1.0f - t * t) + b;
}
float Equations::EaseInOutCirc(float t, float b, float c, float d) {
    t /= d / 2.0f;
    if (t < 1.0f) return -c / 2.0f * (std::sqrt(1.0f - t * t) - 1.0f) + b;
    t -= 2.0f;
    return c / 2.0f * (std::sqrt(1.0f - t * t) + 1.0f) + b;
}
float Equations::EaseOutInCirc(float t, float b, float c, float d) {
    return outIn<&Equations::EaseOutCirc, &Equations::EaseInCirc>(t, b, c, d);
}

// Elastic: amplitude c, so the phase shift is a quarter period.

float Equations::EaseInElastic(float t, float b, float c, float d) {
    if (t == 0.0f) return b;
    t /= d;
    if (t == 1.0f) return b + c;
    const float p = d * 0.3f;
    // The period is 0.3 of the duration, so about 3.3 swings fit. With s a quarter of it, the sine
    // is -1 at the end (t = 0 after the shift), and the negation makes that exactly c.
    const float s = p / 4.0f;
    t -= 1.0f;
    return -(c * std::pow(2.0f, 10.0f * t) * std::sin((t * d - s) * (2.0f * kPi) / p)) + b;
}
float Equations::EaseOutElastic(float t, float b, float c, float d) {
    if (t == 0.0f) return b;
    t /= d;
    if (t == 1.0f) return b + c;
    const float p = d * 0.3f;
    const float s = p / 4.0f;
    // Mirrored in time: the sine is -1 at the start, where it cancels the added c, and the swings
    // then die down to 2^-10 of c.
    return c * std::pow(2.0f, -10.0f * t) * std::sin((t * d - s) * (2.0f * kPi) / p) + c + b;
}
float Equations::EaseInOutElastic(float t, float b, float c, float d) {
    if (t == 0.0f) return b;
    t /= d / 2.0f;
    if (t == 2.0f) return b + c;
    const float p = d * 0.45f;
    const float s = p / 4.0f;
    if (t < 1.0f) {
        t -= 1.0f;
        return -0.5f * (c * std::pow(2.0f, 10.0f * t) * std::sin((t * d - s) * (2.0f * kPi) / p)) + b;
    }
    t -= 1.0f;
    return c * std::pow(2.0f, -10.0f * t) * std::sin((t * d - s) * (2.0f * kPi) / p) * 0.5f + c + b;
}
float Equations::EaseOutInElastic(float t, float b, float c, float d) {
    return outIn<&Equations::EaseOutElastic, &Equations::EaseInElastic>(t, b, c, d);
}

// Back

float Equations::EaseInBack(float t, float b, float c, float d) {
    const float s = kBackOvershoot;
    t /= d;
    // Negative while t is below s / (s + 1), about 0.63: the value first dips about a tenth of c
    // behind b, lowest near t = 0.42.
    return c * t * t * ((s + 1.0f) * t - s) + b;
}
float Equations::EaseOutBack(float t, float b, float c, float d) {
    const float s = kBackOvershoot;
    t = t / d - 1.0f;
    return c * (t * t * ((s + 1.0f) * t + s) + 1.0f) + b;
}
float Equations::EaseInOutBack(float t, float b, float c, float d) {
    // Each half covers c / 2, so the larger s keeps the overshoot near a tenth of the whole c.
    const float s = kBackOvershoot * kBackInOutScale;
    t /= d / 2.0f;
    if (t < 1.0f) return c / 2.0f * (t * t * ((s + 1.0f) * t - s)) + b;
    t -= 2.0f;
    return c / 2.0f * (t * t * ((s + 1.0f) * t + s) + 2.0f) + b;
}
float Equations::EaseOutInBack(float t, float b, float c, float d) {
    return outIn<&Equations::EaseOutBack, &Equations::EaseInBack>(t, b, c, d);
}

// Bounce

float Equations::EaseOutBounce(float t, float b, float c, float d) {
    t /= d;
    // Four parabolas of the same steepness; 7.5625 is 2.75 squared, so the first reaches 1 at t =
    // 1 / 2.75. The others are centred on 1.5, 2.25 and 2.625 over 2.75, dip to 0.75, 0.9375 and
    // 0.984375, and meet at 1: 7.5625 * (0.5 / 2.75)^2 + 0.75 = 1.
    if (t < 1.0f / 2.75f) return c * (7.5625f * t * t) + b;
    if (t < 2.0f / 2.75f) {
        t -= 1.5f / 2.75f;
        return c * (7.5625f * t * t + 0.75f) + b;
    }
    if (t < 2.5f / 2.75f) {
        t -= 2.25f / 2.75f;
        return c * (7.5625f * t * t + 0.9375f) + b;
    }
    t -= 2.625f / 2.75f;
    return c * (7.5625f * t * t + 0.984375f) + b;
}
// The Out bounce played backwards and subtracted from c; b stays out of the inner call so that it
// is added once.
float Equations::EaseInBounce(float t, float b, float c, float d) { return c - EaseOutBounce(d - t, 0.0f, c, d) + b; }
float Equations::EaseInOutBounce(float t, float b, float c, float d) {
    // The inner calls start from 0 because their result is halved, which would halve b too.
    if (t < d / 2.0f) return EaseInBounce(t * 2.0f, 0.0f, c, d) * 0.5f + b;
    return EaseOutBounce(t * 2.0f - d, 0.0f, c, d) * 0.5f + c * 0.5f + b;
}
float Equations::EaseOutInBounce(float t, float b, float c, float d) {
    return outIn<&Equations::EaseOutBounce, &Equations::EaseInBounce>(t, b, c, d);
}

// The position is the enumerator's number, for example EaseOutCubic at 6. An omitted entry still
// compiles: later curves move up one and the last slot becomes null.
const std::array<Equations::EaseFunction, Equations::kEaseCount> Equations::table = {
    &Linear,
    &EaseInQuad, &EaseOutQuad, &EaseInOutQuad, &EaseOutInQuad,
    &EaseInCubic, &EaseOutCubic, &EaseInOutCubic, &EaseOutInCubic,
    &EaseInQuart, &EaseOutQuart, &EaseInOutQuart, &EaseOutInQuart,
    &EaseInQuint, &EaseOutQuint, &EaseInOutQuint, &EaseOutInQuint,
    &EaseInSine, &EaseOutSine, &EaseInOutSine, &EaseOutInSine,
    &EaseInExpo, &EaseOutExpo, &EaseInOutExpo, &EaseOutInExpo,
    &EaseInCirc, &EaseOutCirc, &EaseInOutCirc, &EaseOutInCirc,
    &EaseInElastic, &EaseOutElastic, &EaseInOutElastic, &EaseOutInElastic,
    &EaseInBack, &EaseOutBack, &EaseInOutBack, &EaseOutInBack,
    &EaseInBounce, &EaseOutBounce, &EaseInOutBounce, &EaseOutInBounce,
};

float Equations::ChangeFloat(float t, float b, float c, float d, Ease ease) {
    const int i = static_cast<int>(ease);
    const EaseFunction f = i >= 0 && i < kEaseCount ? table[static_cast<std::size_t>(i)] : &Linear;
    return f(t, b, c, d);
}

glm::vec3 Equations::ChangeVector(float t, const glm::vec3& b, const glm::vec3& c, float d, Ease ease) {
    glm::vec3 out;
    for (int axis = 0; axis < 3; ++axis) {
        // c is the change per axis, not the end point: from (1, 2, 3) to (5, 2, 3) it is (4, 0,
        // 0).
        const float v = ChangeFloat(t, b[axis], c[axis], d, ease);
        out[axis] = std::isnan(v) ? 0.0f : v;
    }
    return out;
}
