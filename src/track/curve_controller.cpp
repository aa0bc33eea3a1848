#include "track/curve_controller.h"

#include <algorithm>

#include "platform/core/time.h"
#include "platform/render/render_system.h"

namespace {
constexpr float kXFlipsPerYFlip = 4.0f;

void writeCurvature(float x, float y) {
    eng::RenderSystem::setGlobalFloat("_CurvatureX", x);
    eng::RenderSystem::setGlobalFloat("_CurvatureY", y);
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
    const float t = std::clamp(SpeedToChange * eng::Time::deltaTime(), 0.0f, 1.0f);
    CurveX += (TargetX - CurveX) * t;
    CurveY += (TargetY - CurveY) * t;
    writeCurvature(CurveX, CurveY);
}
