/*
 * Turns the current screen size into a canvas's scale and size, computed on each call, so a resize
 * needs no notification. The layout scale fits the reference resolution, and the shared user scale
 * is applied on top. Waking numbers the canvas and replaces a bad reference size, while enabling
 * and disabling add it to UiSystem and remove it.
 */
#include "platform/ui/canvas.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/math_util.h"
#include "platform/core/static_reset.h"
#include "platform/input/input.h"
#include "platform/ui/ui_system.h"

namespace eng {

Canvas::Canvas(const CanvasDef& def)
    : UiComponent(UiRole::Canvas),
      referenceResolution(def.referenceResolution),
      matchWidthOrHeight(def.matchWidthOrHeight),
      sortOrder(def.sortOrder),
      matchShorterSide(def.matchShorterSide),
      minimumSize(def.minimumSize) {}

ENG_RESET_STATICS(&Canvas::resetUserScale);

void Canvas::setUserScale(float scale) {
    // std::clamp would let a NaN through, since every comparison with it is false.
    if (std::isnan(scale)) return;
    sUserScale = std::clamp(scale, 0.5f, 2.0f);
}

float Canvas::scale() const {
    const float layout = layoutScale();
    const float wanted = layout * sUserScale;
    if (sUserScale <= 1.0f || !(minimumSize.x > 0.0f) || !(minimumSize.y > 0.0f)) return wanted;
    // Grown no further than keeps minimumSize on the screen, and never below the layout's own.
    const float roomy = std::min(static_cast<float>(Input::screenWidth()) / minimumSize.x,
                                 static_cast<float>(Input::screenHeight()) / minimumSize.y);
    // On a 1920x1080 screen with a 1280x720 reference, layout is 1.5; a user scale of 2 wants 3,
    // but a minimumSize of 960x540 leaves room for 2, so the result is 2.
    return std::max(layout, std::min(wanted, roomy));
}

float Canvas::layoutScale() const {
    if (!(referenceResolution.x > 0.0f) || !(referenceResolution.y > 0.0f)) return 1.0f;
    const float sw = static_cast<float>(Input::screenWidth());
    const float sh = static_cast<float>(Input::screenHeight());
    if (matchShorterSide) {
        const float screenShort = std::min(sw, sh);
        return screenShort > 0.0f ? screenShort / std::min(referenceResolution.x, referenceResolution.y) : 1.0f;
    }
    // At 2560x720 with a 1280x720 reference, w is 2 and h is 1; a match of 0.5 gives about 1.41.
    const float w = sw / referenceResolution.x;
    const float h = sh / referenceResolution.y;
    const float match = clamp01(std::isnan(matchWidthOrHeight) ? 0.5f : matchWidthOrHeight);
    // Blending in log space keeps 2x wide and 2x tall symmetric.
    return std::exp2(std::log2(w) * (1.0f - match) + std::log2(h) * match);
}

glm::vec2 Canvas::size() const {
    return glm::vec2(static_cast<float>(Input::screenWidth()), static_cast<float>(Input::screenHeight())) / scale();
}

bool Canvas::isRoot() const {
    for (const Transform* t = transform()->parent(); t; t = t->parent())
        if (t->gameObject()->getComponent<Canvas>()) return false;
    return true;
}

void Canvas::Awake() {
    mWakeOrder = sNextWake++;
    // Written as negations so that a NaN size is replaced too.
    if (!(referenceResolution.x > 0.0f) || !(referenceResolution.y > 0.0f)) {
        Log::warning(logText("ui: canvas '", gameObject()->name(), "' has no reference size; using 1280x720"));
        referenceResolution = {1280.0f, 720.0f};
    }
}

void Canvas::OnEnable() { UiSystem::instance().addCanvas(this); }

void Canvas::OnDisable() { UiSystem::instance().removeCanvas(this); }

}  // namespace eng
