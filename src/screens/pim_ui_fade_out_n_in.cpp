#include "screens/pim_ui_fade_out_n_in.h"

#include <vector>

#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/ui/ui_image.h"
#include "platform/ui/ui_label.h"

namespace {

// The widgets of `o` and of its descendants that are switched on. Walked by each object's own
// switch rather than by activeInHierarchy: during the root's OnEnable its children have not been
// told yet that they are active again.
template <class Widget>
void collectWidgets(const eng::GameObject& o, std::vector<Widget*>& out) {
    o.getComponents<Widget>(out);
    for (const eng::Transform* child : o.transform()->children())
        if (child->gameObject()->activeSelf()) collectWidgets(*child->gameObject(), out);
}

template <class Widget>
std::vector<Widget*> widgetsUnder(const eng::GameObject& root) {
    std::vector<Widget*> out;
    collectWidgets(root, out);
    return out;
}

}  // namespace

void PimUIFadeOutNIn::OnEnable() {
    if (enabledCount == 0) {
        enabledCount = 1;  // Start runs the first fade
        return;
    }
    startUp();
    ++enabledCount;
}

void PimUIFadeOutNIn::Start() { startUp(); }

void PimUIFadeOutNIn::startUp() {
    for (eng::UiImage* image : widgetsUnder<eng::UiImage>(*gameObject())) image->crossFadeAlpha(0.0f, 0.0f, true);
    for (eng::UiLabel* label : widgetsUnder<eng::UiLabel>(*gameObject())) {
        label->crossFadeAlpha(0.0f, 0.0f, true);
        eng::Log::info(label->gameObject()->name());
    }
    fadeIn();
}

void PimUIFadeOutNIn::fadeIn() {
    for (eng::UiImage* image : widgetsUnder<eng::UiImage>(*gameObject()))
        image->crossFadeAlpha(1.0f, TimeToFadeIN, true);
    for (eng::UiLabel* label : widgetsUnder<eng::UiLabel>(*gameObject())) {
        label->crossFadeAlpha(1.0f, 0.0f, true);
        eng::Log::info(label->gameObject()->name());
    }
}
