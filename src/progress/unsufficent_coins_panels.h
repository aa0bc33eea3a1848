// The two not-enough-coins panels: the roster's (UnsufficentCoinsForPlayerselection, button "ok")
// and the upgrade store's (UnsufficentCoinsMenu, button "Ok"). Each hides itself and shows the
// panel set per scene as its follow-up. Closing either without the follow-up belongs to the menu
// flow ("CloseUnSufficentCoinsPlayerselectPanel", "CloseUnSufficentCoinsPanel").
#pragma once
#include <string_view>

#include "platform/core/component.h"

namespace eng {
class GameObject;
}

class UnsufficentCoinsForPlayerselection : public eng::Component {
public:
    // The panel itself, and the one shown after "ok" (scene settings).
    eng::GameObject* UnsufficentCoinsForPlayerselectionMenu = nullptr;
    eng::GameObject* followUp = nullptr;

    void OnButtonClick(std::string_view buttonName);
};

class UnsufficentCoinsMenu : public eng::Component {
public:
    // The panel shown after "Ok", and the panel itself (scene settings).
    eng::GameObject* followUp = nullptr;
    eng::GameObject* UnsufficentMenu = nullptr;

    void OnButtonClick(std::string_view buttonName);
};
