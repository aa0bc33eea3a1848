// Base of every component the UI walk looks at (layout, canvases, widgets, buttons). The role
// lets the walk sort an object's components with one cast each instead of one per kind.
// Tweens and game behaviours on UI objects are plain components and are not UiComponents.
#pragma once
#include <cstdint>

#include "platform/core/component.h"

namespace eng {

enum class UiRole : uint8_t { Layout, Canvas, Widget, Button };

class UiComponent : public Component {
public:
    UiRole uiRole() const { return mRole; }

protected:
    explicit UiComponent(UiRole role) : mRole(role) {}

private:
    UiRole mRole;
};

}  // namespace eng
