// Widgets for the screens the desktop services draw themselves (the sign-in consent, the
// leaderboard, short notices): each on its own top canvas that survives scene loads, in the
// game's colours (navy cards, white and gold type, rounded buttons whose face darkens while
// pressed). ServiceNotice shows one short line near the bottom of the screen for a moment.
#pragma once
#include <string_view>

#include <glm/glm.hpp>

#include "platform/core/component.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/ui_delegate.h"

namespace eng {

class GameObject;
class UiButton;
class UiImage;
class UiLabel;
class UiPanel;

namespace panels {

namespace colour {
inline const glm::vec4 white{1.0f};
inline const glm::vec4 ink{0.09f, 0.1f, 0.2f, 1.0f};
inline const glm::vec4 dim{0.02f, 0.03f, 0.08f, 0.66f};
inline const glm::vec4 card{0.15f, 0.19f, 0.36f, 0.98f};
inline const glm::vec4 cardEdge{1.0f, 1.0f, 1.0f, 0.14f};
inline const glm::vec4 row{0.06f, 0.08f, 0.17f, 0.55f};
inline const glm::vec4 gold{1.0f, 0.83f, 0.24f, 1.0f};
inline const glm::vec4 soft{0.78f, 0.84f, 1.0f, 1.0f};
inline const glm::vec4 green{0.3f, 0.76f, 0.27f, 1.0f};
inline const glm::vec4 blue{0.22f, 0.55f, 0.96f, 1.0f};
inline const glm::vec4 grey{0.42f, 0.46f, 0.6f, 1.0f};
inline const glm::vec4 red{0.9f, 0.28f, 0.24f, 1.0f};
inline const glm::vec4 social{0.26f, 0.4f, 0.75f, 1.0f};
}  // namespace colour

RectTransformDef at(glm::vec2 anchor, glm::vec2 size, glm::vec2 position, glm::vec2 pivot = {0.5f, 0.5f});
RectTransformDef fill(glm::vec2 inset = {0.0f, 0.0f});

// A root object with its own canvas (1280x720 reference, shorter side matched) drawn above the
// game's, kept across scene loads.
GameObject* topCanvas(const char* name, int sortOrder);
GameObject* node(const char* name, GameObject* parent, const RectTransformDef& rect);
UiImage* image(GameObject* parent, const char* name, std::string_view sprite, glm::vec4 tint, const RectTransformDef& rect,
               bool sliced = false);
UiLabel* label(GameObject* parent, const char* name, std::string_view text, float size, glm::vec4 tint,
               const RectTransformDef& rect, TextAlign align = TextAlign::MiddleCenter);
// A full-screen dimmer that takes every tap, so nothing under the screen reacts.
GameObject* dimmer(GameObject* parent);
// A framed card that pops in when shown.
GameObject* card(GameObject* parent, const char* name, glm::vec2 size);
struct PanelButton {
    UiButton* ui = nullptr;
    GameObject* face = nullptr;  // what to put the button's text and icon on
};

// A rounded (or round) button named `name` (the name its click hands on).
PanelButton button(GameObject* parent, const char* name, const RectTransformDef& rect, glm::vec4 tint, bool round = false);

}  // namespace panels

// Darkens and shrinks a button's face while the pointer holds it.
class PressShade : public Component {
public:
    // Given at construction: a component added outside a scene build wakes at once.
    PressShade(UiButton* button, Transform* face, UiImage* faceImage) : button(button), face(face), faceImage(faceImage) {}

    UiButton* button = nullptr;
    Transform* face = nullptr;
    UiImage* faceImage = nullptr;

    void Awake() override;
    void LateUpdate() override;
    void OnDisable() override;

private:
    glm::vec4 mColour{1.0f};
    float mAmount = 0.0f;
};

// A short line near the bottom of the screen ("Copied to the clipboard"), faded in and out in
// real time; a new one replaces the one showing.
class ServiceNotice : public Component {
public:
    static constexpr float kShowSeconds = 2.4f;

    // Shows `text` with a tick (or `icon`, an atlas sprite name; "cross" says something failed).
    static void show(std::string_view text, std::string_view icon = "tick");
    // The text showing now, empty when none (tests).
    static std::string_view current();

    UiPanel* pill = nullptr;
    UiLabel* text = nullptr;
    UiImage* icon = nullptr;
    UiImage* disc = nullptr;

    void Update() override;

private:
    float mAge = 0.0f;
};

}  // namespace eng
