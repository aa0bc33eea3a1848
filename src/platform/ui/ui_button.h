// A button on a UI object: its rectangle, and any widget on it or its children, takes the pointer.
// A press starts over it; a click fires on release over the same button; release fires on any
// pointer up, or when the button stops being active, so hold buttons always see both ends.
// Every handler gets the button object's name.
#pragma once
#include "platform/ui/ui_component.h"
#include "platform/ui/ui_delegate.h"

namespace eng {

class UiButton : public UiComponent {
public:
    UiButton() : UiComponent(UiRole::Button) {}

    // Handlers get the button object's name; bind each one to the screen that owns the button.
    UiDelegate onClick;
    UiDelegate onPress;
    UiDelegate onRelease;
    // A button that is not interactable still blocks the pointer but reacts to nothing.
    bool interactable = true;

    // True between a press that began on it and the matching release.
    bool isPressed() const;
    // True while keyboard or gamepad navigation has it focused (see UiSystem).
    bool isFocused() const;

    void OnDisable() override;
};

}  // namespace eng
