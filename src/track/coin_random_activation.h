// Shows most of a template's prepared coins: once, before the template's first frame, every coin
// but the last two, then one coin picked from the whole list (it may already be shown). The
// coins start hidden in the template.
#pragma once
#include <vector>

#include "platform/core/component.h"
#include "platform/core/handle.h"

namespace eng {
class GameObject;
}

class CoinRandomActivation : public eng::Component {
public:
    std::vector<eng::Handle<eng::GameObject>> coins;  // coin objects inside the template

    void Start() override;
};
