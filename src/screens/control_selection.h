// The older panel chain's control choice: either mode shows the loading panel, whose loading
// component opens the run scene (the mode itself is not recorded); "Back" returns to the levels.
#pragma once
#include <string_view>

#include "platform/core/component.h"

namespace eng {
class GameObject;
}

class ControlSelection : public eng::Component {
public:
    eng::GameObject* LoadingMenuParent = nullptr;
    eng::GameObject* LevelSelectionParent = nullptr;
    eng::GameObject* ControlSelectionParent = nullptr;
    eng::GameObject* TotalCoinsParent = nullptr;

    // Names it does not know are ignored.
    void OnButtonClic(std::string_view buttonName);
};
