// Base of the things a canvas draws and the pointer can hit: a colour (rgba; alpha multiplies
// with the panels above), a raycast flag and a cross-fade alpha on top of the colour's. Subclasses
// append their quads and texts to the frame, back to front; the UI walk hands them the rectangle
// and the inherited alpha.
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

    // Fades the cross-fade alpha from where it is now to `alpha` (0..1) over `seconds` of game
    // time, or of real time with ignoreTimeScale (fades that run while paused). 0 s sets it at
    // once. The colour is left alone: the fade multiplies it when drawn.
    void crossFadeAlpha(float alpha, float seconds, bool ignoreTimeScale);
    // The cross-fade alpha right now (1 until a fade is asked for).
    float fadeAlpha() const;

    // Appends this widget's draw entries.
    virtual void draw(UiDrawContext& ctx) = 0;
    // Whether a pointer over its rectangle hits it.
    virtual bool catchesPointer() const { return raycastTarget; }
    // Multiplies the alpha of this object's widgets and of everything under it (panels).
    virtual float groupAlpha() const { return 1.0f; }
    // A modal panel takes the pointer for all beneath it; menu navigation keeps to its buttons.
    virtual bool isModal() const { return false; }

protected:
    UiWidget() : UiComponent(UiRole::Widget) {}
    // Colour with the inherited and cross-fade alphas applied, clamped so a stray value never
    // overflows.
    glm::vec4 faded(glm::vec4 c, float alpha) const {
        c.a = clamp01(c.a * alpha * fadeAlpha());
        return c;
    }

private:
    // Worked out from the clock when asked, so widgets need no per-frame step.
    float mFadeFrom = 1.0f;
    float mFadeTo = 1.0f;
    double mFadeStart = 0.0;
    float mFadeSeconds = 0.0f;
    bool mFadeUnscaled = false;
};

}  // namespace eng
