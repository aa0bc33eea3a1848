// A value bar (mission progress, volume): a background, a fill over the part the value covers,
// and an optional square thumb at the value. The value is kept in 0..1. Display only: dragging
// is not handled.
#pragma once
#include <string_view>

#include <glm/glm.hpp>

#include "platform/ui/ui_sprite_ref.h"
#include "platform/ui/ui_widget.h"

namespace eng {

struct UiSliderDef {
    float value = 0.0f;
    glm::vec4 backgroundColour{0.2f, 0.2f, 0.2f, 1.0f};
    glm::vec4 fillColour{0.3f, 0.8f, 0.3f, 1.0f};
    glm::vec4 thumbColour{1.0f};
    std::string_view backgroundSprite{};
    std::string_view fillSprite{};
    std::string_view thumbSprite{};
    bool sliced = false;   // background and fill
    bool vertical = false;  // fills upwards instead of rightwards
    bool showThumb = false;
    float thumbSize = 0.0f;  // reference pixels; 0 uses the bar's thickness
    bool raycastTarget = true;
};

class UiSlider : public UiWidget {
public:
    UiSlider() = default;
    explicit UiSlider(const UiSliderDef& def);

    // The widget colour tints the background.
    glm::vec4 fillColour{0.3f, 0.8f, 0.3f, 1.0f};
    glm::vec4 thumbColour{1.0f};
    UiSpriteRef backgroundSprite;
    UiSpriteRef fillSprite;
    UiSpriteRef thumbSprite;
    bool sliced = false;
    bool vertical = false;
    bool showThumb = false;
    float thumbSize = 0.0f;

    float value() const { return mValue; }
    // Clamped to 0..1 (NaN counts as 0); a done-of-target ratio above 1 shows a full bar.
    void setValue(float v);

    void draw(UiDrawContext& ctx) override;

private:
    float mValue = 0.0f;
};

}  // namespace eng
