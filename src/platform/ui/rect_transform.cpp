/*
 * Computes where a UI node sits by walking up to its outermost canvas and then placing each node
 * in its parent on the way back down. Every query repeats the walk, so a change to an anchor or a
 * Transform shows in the next result with nothing to invalidate. The rectangle comes out in canvas
 * pixels, and only screenRect() applies the canvas scale.
 */
#include "platform/ui/rect_transform.h"

#include "platform/core/game_object.h"
#include "platform/input/input.h"
#include "platform/ui/canvas.h"

namespace eng {
namespace {

// Overwrites its result on the way up, so the outermost canvas wins; canvasTransform is left
// untouched when there is none.
const Canvas* topCanvas(const Transform& transform, const Transform** canvasTransform) {
    const Canvas* found = nullptr;
    for (const Transform* t = &transform; t; t = t->parent()) {
        if (const Canvas* c = t->gameObject()->getComponent<Canvas>()) {
            found = c;
            *canvasTransform = t;
        }
    }
    return found;
}

// Recurses upwards first, as each node needs its parent's placement. The stop node returns base
// unchanged, so the top canvas's own position and scale have no effect; with a null stop the walk
// ends at the node without a parent.
UiPlacement placeUpTo(const Transform& transform, const Transform* stop, const UiPlacement& base) {
    if (&transform == stop) return base;
    const Transform* parent = transform.parent();
    const UiPlacement parentPlacement = parent ? placeUpTo(*parent, stop, base) : base;
    return RectTransform::place(transform, transform.gameObject()->getComponent<RectTransform>(), parentPlacement);
}

}  // namespace

RectTransform::RectTransform(const RectTransformDef& def)
    : UiComponent(UiRole::Layout),
      anchorMin(def.anchorMin),
      anchorMax(def.anchorMax),
      pivot(def.pivot),
      sizeDelta(def.sizeDelta),
      mInitialPosition(def.position) {}

void RectTransform::Awake() {
    if (mInitialPosition) setAnchoredPosition(*mInitialPosition);
    // Cleared so that the starting position is written only once.
    mInitialPosition.reset();
}

glm::vec2 RectTransform::anchoredPosition() const { return glm::vec2(transform()->localPosition()); }

void RectTransform::setAnchoredPosition(glm::vec2 p) {
    const glm::vec3 old = transform()->localPosition();
    transform()->setLocalPosition({p.x, p.y, old.z});
}

UiPlacement RectTransform::place(const Transform& transform, const RectTransform* layout, const UiPlacement& parent) {
    const glm::vec2 pMin{parent.local.x, parent.local.y};
    const glm::vec2 pSize{parent.local.width, parent.local.height};
    glm::vec2 aMin = pMin, aMax = pMin + pSize, size = pSize, pivot{0.5f};
    if (layout) {
        aMin = pMin + layout->anchorMin * pSize;
        aMax = pMin + layout->anchorMax * pSize;
        size = aMax - aMin + layout->sizeDelta;
        pivot = layout->pivot;
    }
    // With a parent spanning -100 to 100 in x, anchors 0 and 1, sizeDelta -20, pivot 0.5 and local
    // x 5, the width is 180, the anchor point 0 and the pivot lands at 5; out.local then starts at
    // -90.
    const glm::vec2 anchorPoint = aMin + (aMax - aMin) * pivot;
    const glm::vec2 pivotAt = anchorPoint + glm::vec2(transform.localPosition());
    UiPlacement out;
    out.local = UiRect{-pivot.x * size.x, -pivot.y * size.y, size.x, size.y};
    out.offset = parent.offset + parent.scale * pivotAt;
    out.scale = parent.scale * glm::vec2(transform.localScale());
    return out;
}

UiPlacement RectTransform::placeInCanvas(const Transform& transform, const Canvas** canvasOut) {
    const Transform* canvasTransform = nullptr;
    const Canvas* canvas = topCanvas(transform, &canvasTransform);
    if (canvasOut) *canvasOut = canvas;
    if (canvas) return placeUpTo(transform, canvasTransform, UiPlacement::canvas(canvas->size()));
    const glm::vec2 screen{static_cast<float>(Input::screenWidth()), static_cast<float>(Input::screenHeight())};
    return placeUpTo(transform, nullptr, UiPlacement::canvas(screen));
}

UiRect RectTransform::worldRect() const { return placeInCanvas(*transform()).canvasRect(); }

UiRect RectTransform::screenRect() const {
    const Canvas* canvas = nullptr;
    const UiRect r = placeInCanvas(*transform(), &canvas).canvasRect();
    // Without a canvas the placement was already made in screen pixels, so the factor is 1.
    const float s = canvas ? canvas->scale() : 1.0f;
    return UiRect{r.x * s, r.y * s, r.width * s, r.height * s};
}

}  // namespace eng
