// Where a UI node sits: its rectangle in its own space (origin at its pivot, reference pixels,
// y up) and the map from that space to canvas pixels (an offset and a per-axis scale). Rotation
// is not part of UI layout.
#pragma once
#include <glm/glm.hpp>

#include "platform/render/render_frame.h"

namespace eng {

struct UiPlacement {
    UiRect local{};
    glm::vec2 offset{0.0f};
    glm::vec2 scale{1.0f};

    // The node's rectangle in canvas pixels; never of negative width or height (a negative
    // scale mirrors the rectangle, which only flips where it starts).
    UiRect canvasRect() const {
        UiRect r{offset.x + scale.x * local.x, offset.y + scale.y * local.y, scale.x * local.width,
                 scale.y * local.height};
        if (r.width < 0.0f) {
            r.x += r.width;
            r.width = -r.width;
        }
        if (r.height < 0.0f) {
            r.y += r.height;
            r.height = -r.height;
        }
        return r;
    }

    // The whole canvas: origin bottom-left, one canvas pixel per unit.
    static UiPlacement canvas(glm::vec2 size) { return UiPlacement{UiRect{0.0f, 0.0f, size.x, size.y}}; }

    static bool contains(const UiRect& r, glm::vec2 p) {
        return p.x >= r.x && p.x < r.x + r.width && p.y >= r.y && p.y < r.y + r.height;
    }
};

}  // namespace eng
