// A screen or group of widgets: shown and hidden by activating its object, with an alpha that
// multiplies everything under it (fades) and an optional background. Without a background it
// never catches the pointer; with one it blocks what lies beneath (modal screens).
#pragma once
#include <string_view>

#include <glm/glm.hpp>

#include "platform/ui/ui_sprite_ref.h"
#include "platform/ui/ui_widget.h"

namespace eng {

struct UiPanelDef {
    bool background = false;
    glm::vec4 colour{0.0f, 0.0f, 0.0f, 0.6f};  // of the background
    std::string_view sprite{};
    bool sliced = false;
    float alpha = 1.0f;
    bool raycastTarget = true;
};

class UiPanel : public UiWidget {
public:
    UiPanel() = default;
    explicit UiPanel(const UiPanelDef& def);

    bool background = false;
    UiSpriteRef sprite;
    bool sliced = false;
    // 0..1, multiplies this object's and every descendant's alpha.
    float alpha = 1.0f;

    // Activates or deactivates the panel's object (and so everything under it).
    void show();
    void hide();

    void draw(UiDrawContext& ctx) override;
    bool catchesPointer() const override { return background && raycastTarget; }
    bool isModal() const override { return catchesPointer(); }
    float groupAlpha() const override;
};

}  // namespace eng
