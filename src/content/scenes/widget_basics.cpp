#include "content/scenes/widget_basics.h"

#include "platform/core/game_object.h"
#include "platform/ui/ui_image.h"
#include "platform/ui/ui_label.h"

namespace content::widgets {

using eng::GameObject;
using eng::RectTransformDef;
using glm::vec2;
using glm::vec4;

RectTransformDef at(vec2 anchor, vec2 size, vec2 position, vec2 pivot) {
    return RectTransformDef{.anchorMin = anchor, .anchorMax = anchor, .pivot = pivot, .sizeDelta = size, .position = position};
}

RectTransformDef fill(vec2 inset) {
    return RectTransformDef{.anchorMin = {0.0f, 0.0f}, .anchorMax = {1.0f, 1.0f}, .sizeDelta = -2.0f * inset};
}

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

}  // namespace content::widgets
