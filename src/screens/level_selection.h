// The older panel chain's level choice: "Level1".."Level3" record a level scene name (nothing
// reads it: the loading that follows always opens the run scene) and go on to the control
// choice; "BACK" returns to the cat choice.
#pragma once
#include <string>
#include <string_view>

#include "platform/core/component.h"

namespace eng {
class GameObject;
}

class levelSelection : public eng::Component {
public:
    // Panel roots (scene settings; a missing one is skipped).
    eng::GameObject* ControlSelection = nullptr;
    eng::GameObject* PlayerSelectionMenu = nullptr;
    eng::GameObject* LevelSelectionParent = nullptr;
    // The level scene last chosen: "GamePlay", "cityGameplay" or "NightGameplay".
    static inline std::string levelName;

    // Names it does not know are ignored.
    void OnButtonClick(std::string_view buttonName);

    static void reset() { levelName.clear(); }
};
