// The root of a UI hierarchy. Content is laid out in reference pixels (y up, origin at the
// canvas's bottom-left); the canvas scales them to the screen by matching its width, its height,
// a blend of both, or the shorter sides (for screens turned either way). Canvases draw in sort order, then in the order they first woke; a canvas
// inside another canvas's hierarchy is laid out as a plain node of the outer one.
#pragma once
#include <cstdint>

#include <glm/glm.hpp>

#include "platform/ui/ui_component.h"

namespace eng {

struct CanvasDef {
    glm::vec2 referenceResolution{1280.0f, 720.0f};
    float matchWidthOrHeight = 0.5f;  // 0 matches the width, 1 the height
    int sortOrder = 0;                // higher draws on top
    // The screen's shorter side shows the reference's shorter side (matchWidthOrHeight unused),
    // so a layout that fits that square fits landscape and portrait screens of any shape.
    bool matchShorterSide = false;
    // The player's UI scale grows the canvas's content only while the canvas keeps at least
    // this size (reference pixels; 0 for no limit): a layout keeps the room it was made for.
    glm::vec2 minimumSize{0.0f};
};

class Canvas : public UiComponent {
public:
    Canvas() : UiComponent(UiRole::Canvas) {}
    explicit Canvas(const CanvasDef& def);

    glm::vec2 referenceResolution{1280.0f, 720.0f};
    float matchWidthOrHeight = 0.5f;
    int sortOrder = 0;
    bool matchShorterSide = false;
    glm::vec2 minimumSize{0.0f};

    // Screen pixels per reference pixel, from Input's screen size (1 for a bad reference size),
    // times the player's UI scale.
    float scale() const;
    // The player's UI scale, applied to every canvas (1 is the layout as designed); values out
    // of 0.5..2 are clamped, a non-number is ignored.
    static void setUserScale(float scale);
    static float userScale() { return sUserScale; }
    static void resetUserScale() { sUserScale = 1.0f; }
    // The canvas in reference pixels: the screen divided by the scale.
    glm::vec2 size() const;
    // A screen point (pixels, y up) in reference pixels.
    glm::vec2 screenToCanvas(glm::vec2 screen) const { return screen / scale(); }
    // Order among canvases woken so far; ties of sortOrder draw in this order.
    uint64_t wakeOrder() const { return mWakeOrder; }
    // False when another Canvas sits above this one (it is then part of that one's hierarchy).
    bool isRoot() const;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    float layoutScale() const;
    uint64_t mWakeOrder = 0;
    static inline uint64_t sNextWake = 1;
    static inline float sUserScale = 1.0f;
};

}  // namespace eng
