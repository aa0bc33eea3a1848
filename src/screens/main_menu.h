// A reduced main menu: play, more games, review, exit, store and missions. The run scene uses
// MainMenuScreens; this one serves simpler menu scenes. Its buttons hand their names to
// OnButtunClick.
#pragma once
#include <string_view>

#include "platform/core/component.h"

namespace eng {
class GameObject;
}

class MainMenu : public eng::Component {
public:
    // Scene settings.
    eng::GameObject* MainMenuParent = nullptr;
    eng::GameObject* StoreMunuParent = nullptr;
    eng::GameObject* missionsParent = nullptr;
    eng::GameObject* exitParent = nullptr;
    // Kept for the scene; nothing here uses it.
    eng::GameObject* SettingParent = nullptr;

    // Names it does not know are ignored.
    void OnButtunClick(std::string_view ButtonName);

    void Start() override;
};
