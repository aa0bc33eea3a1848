// The credits panel: "Back" closes it and shows the panel it was opened over.
#pragma once
#include <string_view>

#include "platform/core/component.h"

namespace eng {
class GameObject;
}

class CreditsMenu : public eng::Component {
public:
    // Scene settings.
    eng::GameObject* CreditsMenuParent = nullptr;
    eng::GameObject* MainMenuParent = nullptr;

    // Names it does not know are ignored.
    void OnButtonClick(std::string_view ButtonName);
};
