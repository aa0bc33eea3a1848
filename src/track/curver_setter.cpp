/*
 * Each side's method sets the goal and schedules the other, so Start's single call keeps the bend
 * alternating while Update steps the offset toward the goal and publishes it.
 */
#include "track/curver_setter.h"

#include "platform/render/render_system.h"

namespace {
glm::vec4 moveTowards(glm::vec4 from, glm::vec4 to, float maxStep) {
    const glm::vec4 d = to - from;
    const float length = glm::length(d);
    // Returning the goal itself prevents overshoot. Right to left is 36 units, about 900 frames.
    if (length <= maxStep || length == 0.0f) return to;
    return from + d * (maxStep / length);
}
}  // namespace

void curverSetter::BendToRightCurve() {
    targetCurveVector = kRightCurve;
    invoke(ENG_SELF(BendToLeftCurve), kSideSeconds);
}

void curverSetter::BendToLeftCurve() {
    targetCurveVector = kLeftCurve;
    invoke(ENG_SELF(BendToRightCurve), kSideSeconds);
}

void curverSetter::Start() { BendToRightCurve(); }

void curverSetter::Update() {
    curveOffsetValues = moveTowards(curveOffsetValues, targetCurveVector, kStepPerFrame);
    eng::RenderSystem::setGlobalVector("_Offset", curveOffsetValues);
}

void curverSetter::OnDisable() { eng::RenderSystem::setGlobalVector("_Offset", glm::vec4(0.0f)); }
