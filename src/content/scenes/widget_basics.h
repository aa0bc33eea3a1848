// The plain widget makers every menu-layer panel builds with: rectangles by anchor or filling
// their parent, a bare node, a sprite image and a label (neither takes the pointer). The panel
// families (menu, shop, front end) add their own looks on top of these.
#pragma once
#include <string_view>

#include <glm/glm.hpp>

#include "platform/ui/rect_transform.h"
#include "platform/ui/ui_widget.h"

namespace eng {
class GameObject;
class UiImage;
class UiLabel;
}  // namespace eng

namespace content::widgets {

// A rectangle of `size` whose pivot sits `position` from the anchor point.
eng::RectTransformDef at(glm::vec2 anchor, glm::vec2 size, glm::vec2 position, glm::vec2 pivot = {0.5f, 0.5f});
// Fills the parent, less `inset` on each side.
eng::RectTransformDef fill(glm::vec2 inset = {0.0f, 0.0f});

eng::GameObject* node(const char* name, eng::GameObject* parent, const eng::RectTransformDef& rect);
eng::UiImage* image(eng::GameObject* parent, const char* name, std::string_view sprite, glm::vec4 tint,
                    const eng::RectTransformDef& rect, bool sliced = false);
eng::UiLabel* label(eng::GameObject* parent, const char* name, std::string_view text, float size, glm::vec4 tint,
                    const eng::RectTransformDef& rect, eng::TextAlign align = eng::TextAlign::MiddleCenter);

}  // namespace content::widgets
