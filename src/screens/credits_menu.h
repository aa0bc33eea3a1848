// The credits panel: "Back" returns to the panel it was opened from.
#pragma once
#include <string_view>

#include "platform/core/component.h"

namespace eng {
class GameObject;
}

class CreditsMenu : public eng::Component {
public:
    eng::GameObject* CreditsMenuParent = nullptr;
    // The panel "Back" returns to.
    eng::GameObject* MainMenuParent = nullptr;

    // Names it does not know are ignored.
    void OnButtonClick(std::string_view buttonName);
};
