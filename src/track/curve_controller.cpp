/*
 * Start sets the curvature and the first targets, the repeating flips negate those targets, and
 * Update eases toward them and writes the shader globals. The helper scales only what is written,
 * so the eased values stay at full size under reduced motion.
 */
#include "track/curve_controller.h"

#include <algorithm>

#include "common/player_settings.h"

#include "platform/core/time.h"
#include "platform/render/render_system.h"

namespace {
constexpr float kXFlipsPerYFlip = 4.0f;
// Reduced motion keeps this share of the bend and its swing.
constexpr float kReducedBend = 0.35f;

void writeCurvature(float x, float y) {
    const float k = PlayerSettings::reducedMotion() ? kReducedBend : 1.0f;
    eng::RenderSystem::setGlobalFloat("_CurvatureX", x * k);
    eng::RenderSystem::setGlobalFloat("_CurvatureY", y * k);
}
}  // namespace

void CurveController::XCurve() { TargetX = -TargetX; }
void CurveController::YCurve() { TargetY = -TargetY; }

void CurveController::Start() {
    CurveX = startX;
    CurveY = startY;
    writeCurvature(startX, startY);
    TargetX = EndX;
    TargetY = -EndY;
    invokeRepeating(ENG_SELF(XCurve), kXFlipsPerYFlip * TimeToChange, kXFlipsPerYFlip * TimeToChange);
    invokeRepeating(ENG_SELF(YCurve), TimeToChange, TimeToChange);
}

void CurveController::Update() {
    // The clamp stops a long frame overshooting the target. At SpeedToChange 0.5, a 0.02 s frame
    // covers 1% of the remaining way.
    const float t = std::clamp(SpeedToChange * eng::Time::deltaTime(), 0.0f, 1.0f);
    CurveX += (TargetX - CurveX) * t;
    CurveY += (TargetY - CurveY) * t;
    writeCurvature(CurveX, CurveY);
}
