// Widget makers for the front end's screens and panels (splash, loading, carousel, tutorial,
// countdown and the older menu panels), in the look of the menu layer: rounded cards, raised
// buttons named by their object name, labels with a soft shadow, whole textures.
#pragma once
#include <string_view>

#include <glm/glm.hpp>

#include "platform/render/render_frame.h"
#include "content/scenes/widget_basics.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/ui_delegate.h"

namespace eng {
class GameObject;
class UiImage;
class UiLabel;
class UiTexture;
}  // namespace eng

namespace content::front_ui {

namespace colour {
using namespace widgets::colour;  // the shared palette
inline constexpr glm::vec4 ink{0.13f, 0.09f, 0.26f, 1.0f};
}  // namespace colour

// The plain makers (widget_basics.h).
using widgets::at;
using widgets::fill;
using widgets::image;
using widgets::label;
using widgets::node;

// A root canvas: 1280x720 reference, its shorter side matching the screen's.
eng::GameObject* canvas(const char* name, int sortOrder);
eng::UiTexture* texture(eng::GameObject* parent, const char* name, eng::TextureId texture, const eng::RectTransformDef& rect,
                        glm::vec4 tint = colour::white);
// A label over a soft drop shadow; returns the front one.
eng::UiLabel* title(eng::GameObject* parent, const char* name, std::string_view text, float size, glm::vec4 tint,
                    const eng::RectTransformDef& rect, eng::TextAlign align = eng::TextAlign::MiddleCenter);
// A rounded translucent pill (no pointer).
eng::GameObject* pill(eng::GameObject* parent, const char* name, const eng::RectTransformDef& rect, glm::vec4 tint = colour::pill);
// A framed card (no pointer) and a full-screen dimmer that takes every tap.
eng::GameObject* card(eng::GameObject* parent, const char* name, glm::vec2 size);
eng::GameObject* modal(eng::GameObject* parent, const char* name);

struct Button {
    eng::GameObject* root = nullptr;
    eng::GameObject* face = nullptr;
};
// A raised button named `name` whose click goes to `onClick`; it looks pressed while held.
Button button(eng::GameObject* parent, const char* name, const eng::RectTransformDef& rect, glm::vec4 tint, bool round = false);
// Binds target->Method(name) to the button's click.
template <auto Method, class T>
void onClick(const Button& b, T* target);
eng::UiDelegate* clickOf(const Button& b);

template <auto Method, class T>
void onClick(const Button& b, T* target) {
    if (eng::UiDelegate* d = clickOf(b)) d->bind<Method>(target);
}

}  // namespace content::front_ui
