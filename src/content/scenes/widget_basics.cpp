/*
 * Builds plain UI objects from rectangle descriptions and keeps large cards inside the canvas. The
 * rectangle helpers feed node, and the image, label and profile makers add their parts to what
 * node returns. FitInCanvas works every frame on a position and scale that others may also write:
 * it remembers its own last output and takes a different value as the new base.
 */
#include "content/scenes/widget_basics.h"

#include <algorithm>

#include "platform/core/game_object.h"
#include "platform/core/transform.h"
#include "platform/services/ad_network.h"
#include "platform/ui/canvas.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/ui_image.h"
#include "platform/ui/ui_label.h"
#include "platform/ui/ui_texture.h"

namespace content::widgets {

using eng::GameObject;
using eng::RectTransformDef;
using glm::vec2;
using glm::vec4;

// Both anchors are the same point, so sizeDelta is the size itself.
RectTransformDef at(vec2 anchor, vec2 size, vec2 position, vec2 pivot) {
    return RectTransformDef{.anchorMin = anchor, .anchorMax = anchor, .pivot = pivot, .sizeDelta = size, .position = position};
}

// With stretched anchors sizeDelta is relative to the parent: an inset of 10 gives -20, 10 off
// each side.
RectTransformDef fill(vec2 inset) {
    return RectTransformDef{.anchorMin = {0.0f, 0.0f}, .anchorMax = {1.0f, 1.0f}, .sizeDelta = -2.0f * inset};
}

// A null `parent` makes an object without a parent.
GameObject* node(const char* name, GameObject* parent, const RectTransformDef& rect) {
    GameObject* o = GameObject::create(name, parent ? parent->transform() : nullptr);
    o->addComponent<eng::RectTransform>(rect);
    return o;
}

eng::UiImage* image(GameObject* parent, const char* name, std::string_view sprite, vec4 tint, const RectTransformDef& rect,
                    bool sliced) {
    return node(name, parent, rect)->addComponent<eng::UiImage>(
        eng::UiImageDef{.sprite = sprite, .colour = tint, .sliced = sliced, .raycastTarget = false});
}

eng::UiLabel* label(GameObject* parent, const char* name, std::string_view text, float size, vec4 tint,
                    const RectTransformDef& rect, eng::TextAlign align) {
    return node(name, parent, rect)->addComponent<eng::UiLabel>(
        eng::UiLabelDef{.text = text, .fontSize = size, .alignment = align, .colour = tint});
}

// The picture is made last, so it covers the disc and initials once active.
GameObject* profileFace(GameObject* face, const RectTransformDef& rect, vec4 tint, float initialsSize) {
    GameObject* profile = node("Profile", face, rect);
    image(profile, "Disc", "circle", tint, fill());
    label(profile, "Initials", "", initialsSize, vec4(1.0f), fill());
    GameObject* picture = node("Picture", profile, fill());
    picture->addComponent<eng::UiTexture>(eng::UiTextureDef{.raycastTarget = false});
    picture->setActive(false);
    profile->setActive(false);
    return profile;
}

void FitInCanvas::LateUpdate() {
    const eng::Canvas* canvas = gameObject()->getComponentInParent<eng::Canvas>();
    // Written as negated comparisons so that a NaN size is turned away too, before the divisions
    // below.
    if (!canvas || !(size.x > 0.0f) || !(size.y > 0.0f)) return;
    // The banner is on a canvas of its own: its screen pixels, in this canvas's.
    const float banner = clearBanner ? std::max(0.0f, eng::AdNetwork::get().bannerHeight()) / canvas->scale() : 0.0f;
    const glm::vec2 room = canvas->size() - glm::vec2(2.0f * margin) - glm::vec2(0.0f, banner);
    // A 680 wide card with 576 of room gets 0.847. The upper limit stops small cards growing; the
    // lower one keeps the scale positive when there is no room.
    mFit = std::clamp(std::min(room.x / size.x, room.y / size.y), 0.1f, 1.0f);
    if (clearBanner) {
        if (auto* rect = gameObject()->getComponent<eng::RectTransform>()) {
            const glm::vec2 now = rect->anchoredPosition();
            // Only a position that isn't our own last output becomes the base; otherwise the lift
            // would add up every frame.
            if (!mPlaced || now != mWrittenPosition) mBasePosition = now;
            mPlaced = true;
            mWrittenPosition = mBasePosition + glm::vec2(0.0f, banner * 0.5f);
            if (mWrittenPosition != now) rect->setAnchoredPosition(mWrittenPosition);
        }
    }
    const glm::vec3 now = transform()->localScale();
    // Someone else (the pop-in) wrote the scale since: that is the new base.
    if (now != mWritten) mBase = now;
    // mWritten starts at -1, so an ordinary first scale is taken as the base. Depth is left
    // unscaled.
    mWritten = glm::vec3(mBase.x * mFit, mBase.y * mFit, mBase.z);
    if (mWritten != now) transform()->setLocalScale(mWritten);
}

// clearBanner stays off; a caller that wants it sets it on the returned component.
FitInCanvas* fitInCanvas(eng::GameObject* card, glm::vec2 size) {
    auto* f = card->addComponent<FitInCanvas>();
    f->size = size;
    return f;
}

}  // namespace content::widgets
