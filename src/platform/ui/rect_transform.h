// Layout of a UI node within its parent's rectangle: anchors (0..1 of the parent), pivot and
// size delta. Its position is the object's Transform local position (x, y reference pixels from
// the anchor point) and its local scale scales it and its children, so tweening the Transform
// moves or scales the widget. Rotation is ignored. Objects without one fill their parent.
#pragma once
#include <optional>

#include <glm/glm.hpp>

#include "platform/render/render_frame.h"
#include "platform/ui/ui_component.h"
#include "platform/ui/ui_placement.h"

namespace eng {

class Canvas;
class Transform;

struct RectTransformDef {
    glm::vec2 anchorMin{0.5f};
    glm::vec2 anchorMax{0.5f};
    glm::vec2 pivot{0.5f};
    glm::vec2 sizeDelta{100.0f};
    // When set, written to the Transform's local x, y as the component wakes.
    std::optional<glm::vec2> position{};
};

class RectTransform : public UiComponent {
public:
    RectTransform() : UiComponent(UiRole::Layout) {}
    explicit RectTransform(const RectTransformDef& def);

    glm::vec2 anchorMin{0.5f};
    glm::vec2 anchorMax{0.5f};
    glm::vec2 pivot{0.5f};
    // Size minus the anchored span (reference pixels): with equal anchors it is the size.
    glm::vec2 sizeDelta{100.0f};

    // Offset of the pivot from the anchor point, reference pixels (the Transform's local x, y).
    glm::vec2 anchoredPosition() const;
    void setAnchoredPosition(glm::vec2 p);

    // The rectangle in canvas pixels (y up, origin bottom-left of the canvas), computed now.
    UiRect worldRect() const;
    // The same in screen pixels (y up).
    UiRect screenRect() const;

    void Awake() override;

    // Places `transform` (with its RectTransform `layout`, or none: fill the parent) in `parent`.
    static UiPlacement place(const Transform& transform, const RectTransform* layout, const UiPlacement& parent);
    // Placement of any object under a canvas, walking up to the top-most Canvas; objects outside
    // any canvas are placed on a screen-sized canvas. `canvasOut` gets the canvas (or null).
    static UiPlacement placeInCanvas(const Transform& transform, const Canvas** canvasOut = nullptr);

private:
    std::optional<glm::vec2> mInitialPosition;
};

}  // namespace eng
