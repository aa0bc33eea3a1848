// Base of the things a canvas draws and the pointer can hit: a colour (rgba; alpha multiplies
// with the panels above) and a raycast flag. Subclasses append their quads and texts to the
// frame, back to front; the UI walk hands them the rectangle and the inherited alpha.
#pragma once
#include <glm/glm.hpp>

#include "platform/core/math_util.h"
#include "platform/render/render_frame.h"
#include "platform/ui/ui_component.h"

namespace eng {

// What a widget needs to draw itself: where (frame UI pixels) and how faded.
struct UiDrawContext {
    RenderFrame& frame;
    UiRect rect{};
    float alpha = 1.0f;  // product of the panels' alphas above and around this widget
    float scale = 1.0f;  // frame UI pixels per reference pixel here (for font and thumb sizes)
};

class UiWidget : public UiComponent {
public:
    glm::vec4 colour{1.0f};
    // Whether the pointer can hit it (and so block what is under it).
    bool raycastTarget = true;

    float alpha() const { return colour.a; }
    void setAlpha(float a) { colour.a = a; }

    // Appends this widget's draw entries.
    virtual void draw(UiDrawContext& ctx) = 0;
    // Whether a pointer over its rectangle hits it.
    virtual bool catchesPointer() const { return raycastTarget; }
    // Multiplies the alpha of this object's widgets and of everything under it (panels).
    virtual float groupAlpha() const { return 1.0f; }

protected:
    UiWidget() : UiComponent(UiRole::Widget) {}
    // Colour with the inherited alpha applied, clamped so a stray value never overflows.
    static glm::vec4 faded(glm::vec4 c, float alpha) {
        c.a = clamp01(c.a * alpha);
        return c;
    }
};

}  // namespace eng
