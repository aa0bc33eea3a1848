// The plain widget makers every menu-layer panel builds with: rectangles by anchor or filling
// their parent, a bare node, a sprite image and a label (neither takes the pointer). The panel
// families (menu, shop, front end) add their own looks on top of these.
#pragma once
#include <string_view>

#include <glm/glm.hpp>

#include "platform/core/component.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/ui_widget.h"

namespace eng {
class GameObject;
class UiImage;
class UiLabel;
}  // namespace eng

namespace content::widgets {

// The palette every menu panel shares (HUD look); each panel family adds its own colours.
namespace colour {
inline constexpr glm::vec4 white{1.0f};
inline constexpr glm::vec4 pill{0.06f, 0.08f, 0.17f, 0.62f};
inline constexpr glm::vec4 dim{0.02f, 0.03f, 0.08f, 0.6f};
inline constexpr glm::vec4 card{0.15f, 0.19f, 0.36f, 0.97f};
inline constexpr glm::vec4 cardEdge{1.0f, 1.0f, 1.0f, 0.14f};
inline constexpr glm::vec4 gold{1.0f, 0.83f, 0.24f, 1.0f};
inline constexpr glm::vec4 soft{0.78f, 0.84f, 1.0f, 1.0f};
inline constexpr glm::vec4 green{0.3f, 0.76f, 0.27f, 1.0f};
inline constexpr glm::vec4 blue{0.22f, 0.55f, 0.96f, 1.0f};
inline constexpr glm::vec4 orange{1.0f, 0.6f, 0.14f, 1.0f};
inline constexpr glm::vec4 red{0.9f, 0.28f, 0.24f, 1.0f};
}  // namespace colour

// A rectangle of `size` whose pivot sits `position` from the anchor point.
eng::RectTransformDef at(glm::vec2 anchor, glm::vec2 size, glm::vec2 position, glm::vec2 pivot = {0.5f, 0.5f});
// Fills the parent, less `inset` on each side.
eng::RectTransformDef fill(glm::vec2 inset = {0.0f, 0.0f});

eng::GameObject* node(const char* name, eng::GameObject* parent, const eng::RectTransformDef& rect);
eng::UiImage* image(eng::GameObject* parent, const char* name, std::string_view sprite, glm::vec4 tint,
                    const eng::RectTransformDef& rect, bool sliced = false);
eng::UiLabel* label(eng::GameObject* parent, const char* name, std::string_view text, float size, glm::vec4 tint,
                    const eng::RectTransformDef& rect, eng::TextAlign align = eng::TextAlign::MiddleCenter);

// The signed-in player's face on a button, a "Profile" node at `rect` in the button's face:
// their initials ("Initials") on a disc of `tint` ("Disc") until their picture ("Picture") has
// come, or when it cannot. Built hidden; the sign-in service fills it and shows it in place of
// the button's own "Icon".
eng::GameObject* profileFace(eng::GameObject* face, const eng::RectTransformDef& rect, glm::vec4 tint, float initialsSize);

// Shrinks a centred card of `size` that a large UI scale (or a small screen) would push past the
// canvas's edges, so every button stays on screen; a card that fits keeps its size. Works on
// top of a scale tween: the tween's value is the base it shrinks. A card of a screen that shows
// the bottom advert banner also keeps clear of the banner's height: it is lifted by half of it
// and fitted into the room above it.
class FitInCanvas : public eng::Component {
public:
    glm::vec2 size{0.0f};
    float margin = 12.0f;  // reference pixels kept free on each side
    bool clearBanner = false;
    // The factor applied last (1 when the card fits).
    float fit() const { return mFit; }
    void LateUpdate() override;

private:
    glm::vec3 mBase{1.0f};
    glm::vec3 mWritten{-1.0f};
    float mFit = 1.0f;
    glm::vec2 mBasePosition{0.0f};
    glm::vec2 mWrittenPosition{0.0f};
    bool mPlaced = false;
};
FitInCanvas* fitInCanvas(eng::GameObject* card, glm::vec2 size);

}  // namespace content::widgets
