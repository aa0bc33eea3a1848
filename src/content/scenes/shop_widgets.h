// Widget makers and the palette of the menu's shop screens (upgrade store, cat roster and their
// small panels), matching the HUD's look: rounded translucent cards on a dimmer, raised buttons
// that shrink while pressed, drop-shadowed titles, icons from the sprite atlas. Sizes are
// reference pixels of the menu canvas (the short side is 720).
#pragma once
#include <string_view>

#include <glm/glm.hpp>

#include "content/scenes/widget_basics.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/ui_widget.h"

namespace eng {
class GameObject;
class UiButton;
class UiImage;
class UiLabel;
class UiPanel;
}  // namespace eng

namespace content::shop {

namespace colour {
using namespace widgets::colour;  // the shared palette
inline constexpr glm::vec4 row{0.22f, 0.27f, 0.48f, 1.0f};
inline constexpr glm::vec4 faint{0.78f, 0.84f, 1.0f, 0.22f};
inline constexpr glm::vec4 magnet{0.92f, 0.3f, 0.3f, 1.0f};
inline constexpr glm::vec4 multiplier{0.36f, 0.78f, 0.32f, 1.0f};
inline constexpr glm::vec4 shoe{0.25f, 0.58f, 0.98f, 1.0f};
inline constexpr glm::vec4 jetpack{1.0f, 0.58f, 0.16f, 1.0f};
}  // namespace colour

// The plain makers (widget_basics.h).
using widgets::at;
using widgets::fill;
using widgets::image;
using widgets::label;
using widgets::node;

// A fixed text with a soft drop shadow.
void title(eng::GameObject* parent, const char* name, std::string_view text, float size, glm::vec4 tint,
           const eng::RectTransformDef& rect);
// A rounded panel that groups a few widgets.
eng::GameObject* pill(eng::GameObject* parent, const char* name, const eng::RectTransformDef& rect,
                      glm::vec4 tint = colour::pill);
// A full-screen dimmer that takes every tap, so nothing under a modal panel reacts.
eng::GameObject* modal(eng::GameObject* parent, const char* name);
// A framed card of `size`, `offset` from the middle of its parent, popping in as it shows.
eng::GameObject* card(eng::GameObject* parent, const char* name, glm::vec2 size, glm::vec2 offset = {0.0f, 0.0f});

struct Button {
    eng::GameObject* root = nullptr;
    eng::GameObject* face = nullptr;
    eng::UiButton* ui = nullptr;
};
// A button named `name` (the name its click reports); bind ui->onClick to its screen. Its face
// shrinks and darkens while pressed; `round` makes a circle, otherwise a raised rounded box.
Button button(eng::GameObject* parent, const char* name, const eng::RectTransformDef& rect, glm::vec4 tint,
              bool round = false);
// A coin icon and a number or text beside it, right-aligned in a pill (balances).
eng::UiLabel* coinPill(eng::GameObject* parent, const char* name, const eng::RectTransformDef& rect, float textSize);

}  // namespace content::shop
