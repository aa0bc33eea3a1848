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
inline constexpr glm::vec4 white{1.0f};
inline constexpr glm::vec4 ink{0.13f, 0.09f, 0.26f, 1.0f};
inline constexpr glm::vec4 card{0.15f, 0.19f, 0.36f, 0.97f};
inline constexpr glm::vec4 cardEdge{1.0f, 1.0f, 1.0f, 0.14f};
inline constexpr glm::vec4 pill{0.06f, 0.08f, 0.17f, 0.62f};
inline constexpr glm::vec4 dim{0.02f, 0.03f, 0.08f, 0.6f};
inline constexpr glm::vec4 gold{1.0f, 0.83f, 0.24f, 1.0f};
inline constexpr glm::vec4 soft{0.78f, 0.84f, 1.0f, 1.0f};
inline constexpr glm::vec4 green{0.3f, 0.76f, 0.27f, 1.0f};
inline constexpr glm::vec4 blue{0.22f, 0.55f, 0.96f, 1.0f};
inline constexpr glm::vec4 orange{1.0f, 0.6f, 0.14f, 1.0f};
inline constexpr glm::vec4 red{0.9f, 0.28f, 0.24f, 1.0f};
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
