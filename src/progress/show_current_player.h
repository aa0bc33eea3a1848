// Shows the selected cat among the cats standing in the run scene and gives the menu flow the
// runner to start. When created it restores the saved selection into GameData::CurrentScenePlayer
// (a saved index outside the roster falls back to cat 0, so a run can always start).
#pragma once
#include <vector>

#include "platform/core/component.h"
#include "platform/core/static_reset.h"

namespace eng {
class GameObject;
}

class ShowCurrentPlayer : public eng::Component {
public:
    ENG_STATIC_INSTANCE(ShowCurrentPlayer, main)

    // The runner models of the run scene, by cat index (scene setting).
    std::vector<eng::GameObject*> Players;

    // The entry for `index`; null outside the array.
    eng::GameObject* player(int index) const;

    void Awake() override;
    void OnEnable() override;
};
