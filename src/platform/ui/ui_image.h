// A sprite widget: an atlas sprite by name (or a plain colour rectangle), tinted, optionally
// nine-sliced, optionally filled part-way (bars, the radial countdown clock). The fill amount
// is kept in 0..1.
#pragma once
#include <string_view>

#include <glm/glm.hpp>

#include "platform/ui/ui_sprite_ref.h"
#include "platform/ui/ui_widget.h"

namespace eng {

struct UiImageDef {
    std::string_view sprite{};  // empty: a plain colour rectangle
    glm::vec4 colour{1.0f};
    FillMethod fillMethod = FillMethod::None;
    float fillAmount = 1.0f;
    bool sliced = false;
    bool raycastTarget = true;
};

class UiImage : public UiWidget {
public:
    UiImage() = default;
    explicit UiImage(const UiImageDef& def);

    UiSpriteRef sprite;
    FillMethod fillMethod = FillMethod::None;
    bool sliced = false;

    // Sets the sprite by atlas name; unknown names draw a plain rectangle (warned once per name).
    void setSprite(std::string_view name) { sprite.set(name); }
    int spriteId() const { return sprite.id(); }
    float fillAmount() const { return mFillAmount; }
    // Clamped to 0..1 (NaN counts as 0).
    void setFillAmount(float amount);

    void draw(UiDrawContext& ctx) override;

private:
    float mFillAmount = 1.0f;
};

// The game speaks of sprites with fill amounts; it is the same widget.
using UiSprite = UiImage;

}  // namespace eng
