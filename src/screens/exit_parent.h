// The exit question: "Yes" leaves the game, "No" closes the question and brings the main menu and
// the coin display back. Its buttons hand their names to OnButtonClick.
#pragma once
#include <string_view>

#include "platform/core/component.h"

namespace eng {
class GameObject;
}

class ExitParent : public eng::Component {
public:
    // Scene settings.
    eng::GameObject* exitParent = nullptr;
    eng::GameObject* mainMenuParent = nullptr;
    eng::GameObject* totalCoinsParent = nullptr;

    // Names it does not know are ignored.
    void OnButtonClick(std::string_view ButtonName);
};
