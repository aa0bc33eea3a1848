// An empty marker that menu objects carry; no behaviour reads it.
#pragma once
#include "platform/core/component.h"

namespace eng {
class GameObject;
}

class onMenuChange : public eng::Component {
public:
    eng::GameObject* firstObject = nullptr;
};
