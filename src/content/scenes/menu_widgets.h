// Widget makers for the front panels of the menu layer (main menu, settings, credits, exit
// question, video offer), in the HUD's look: rounded translucent pills, framed cards over a dim,
// raised buttons that shrink while pressed, titles with a drop shadow. Also two small movers:
// AspectPlacement moves a widget between a landscape and a portrait spot as the screen turns, and
// PopIn gives a panel its entrance each time it is shown.
#pragma once
#include <string_view>

#include <glm/glm.hpp>

#include "platform/core/component.h"
#include "content/scenes/widget_basics.h"
#include "platform/ui/rect_transform.h"

namespace eng {
class GameObject;
class UiButton;
class UiImage;
class UiLabel;
class UiPanel;
}  // namespace eng

namespace content::menu {

namespace colour {
using namespace widgets::colour;  // the shared palette
inline const glm::vec4 inset{0.09f, 0.12f, 0.25f, 1.0f};
inline const glm::vec4 purple{0.6f, 0.36f, 0.9f, 1.0f};
inline const glm::vec4 teal{0.13f, 0.7f, 0.66f, 1.0f};
inline const glm::vec4 social{0.26f, 0.4f, 0.75f, 1.0f};
inline const glm::vec4 off{0.4f, 0.43f, 0.52f, 1.0f};
}  // namespace colour

// The plain makers (widget_basics.h).
using widgets::at;
using widgets::fill;
using widgets::image;
using widgets::label;
using widgets::node;

constexpr float kMargin = 24.0f;

// A fixed text with a soft drop shadow, for titles over the busy world.
eng::UiLabel* title(eng::GameObject* parent, const char* name, std::string_view text, float size, glm::vec4 tint,
                    const eng::RectTransformDef& rect, eng::TextAlign align = eng::TextAlign::MiddleCenter);
// A rounded translucent pill that groups a counter or a row.
eng::UiPanel* pill(eng::GameObject* parent, const char* name, const eng::RectTransformDef& rect,
                   glm::vec4 tint = colour::pill);
// A full-screen dimmer that takes every tap, so nothing under a modal screen reacts; it fades in
// each time it is shown.
eng::GameObject* modal(eng::GameObject* parent, const char* name);
// A framed card in the middle of its parent; it pops in each time it is shown.
eng::GameObject* card(eng::GameObject* parent, const char* name, glm::vec2 size);

struct Button {
    eng::GameObject* root = nullptr;  // named as the button: its click hands this name on
    eng::GameObject* face = nullptr;  // what shrinks and darkens while pressed
    eng::UiButton* ui = nullptr;
};

// A button named `name`, unbound (the caller binds its click). `round` makes a circle, otherwise
// a raised rounded rectangle.
Button button(eng::GameObject* parent, const char* name, const eng::RectTransformDef& rect, glm::vec4 tint,
              bool round = false);
// The red round close button of a card's top-right corner.
Button closeButton(eng::GameObject* card, const char* name);

// Moves its widget between two spots: `landscape` while the screen is wider than tall, `portrait`
// otherwise. Applied when it wakes and whenever the screen turns.
class AspectPlacement : public eng::Component {
public:
    eng::RectTransformDef landscape;
    eng::RectTransformDef portrait;

    // Applies the spot of the screen's current shape.
    void refresh();
    // Which spot is applied (tests).
    bool portraitApplied() const { return mApplied == 1; }

    void OnEnable() override { refresh(); }
    void LateUpdate() override;

private:
    void apply(bool portrait);
    int mApplied = -1;  // -1 none yet, 0 landscape, 1 portrait
};

// Places `widget` at `landscape` or `portrait` as the screen turns.
AspectPlacement* placeByAspect(eng::GameObject* widget, const eng::RectTransformDef& landscape,
                               const eng::RectTransformDef& portrait);

// A slow breathing scale, to draw the eye to the one button that matters.
void breathe(eng::GameObject* widget, float amount = 0.05f, float period = 0.9f);

}  // namespace content::menu
