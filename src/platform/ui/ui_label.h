// A text widget: UTF-8 text, font size in reference pixels, alignment in its rectangle, colour
// with alpha, optional word wrap. Its text is copied into the frame each frame it is drawn.
// Labels do not catch the pointer unless asked to.
#pragma once
#include <string>
#include <string_view>

#include <glm/glm.hpp>

#include "platform/ui/ui_widget.h"

namespace eng {

struct UiLabelDef {
    std::string_view text{};
    float fontSize = 24.0f;
    TextAlign alignment = TextAlign::MiddleCenter;
    glm::vec4 colour{1.0f};
    bool wrap = false;
    bool raycastTarget = false;
};

class UiLabel : public UiWidget {
public:
    UiLabel() { raycastTarget = false; }
    explicit UiLabel(const UiLabelDef& def);

    std::string text;
    float fontSize = 24.0f;
    TextAlign alignment = TextAlign::MiddleCenter;
    bool wrap = false;

    // Replaces the text, reusing the string's capacity.
    void setText(std::string_view t) { text.assign(t); }
    // Shows a plain decimal (counters), reusing the string's capacity: no allocation once grown.
    void setNumber(long long value);

    void draw(UiDrawContext& ctx) override;
};

}  // namespace eng
