// The exit question: "Yes" quits the application, "No" puts the main menu and the coin counter back.
#pragma once
#include <string_view>

#include "platform/core/component.h"

namespace eng {
class GameObject;
}

class ExitParent : public eng::Component {
public:
    eng::GameObject* exitParent = nullptr;
    eng::GameObject* mainMenuParent = nullptr;
    eng::GameObject* totalCoinsParent = nullptr;

    // Names it does not know are ignored.
    void OnButtonClick(std::string_view buttonName);
};
