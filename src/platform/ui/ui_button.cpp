/*
 * Answers pressed and focused queries from UiSystem's current buttons, and tells UiSystem when the
 * button is disabled.
 */
#include "platform/ui/ui_button.h"

#include "platform/ui/ui_system.h"

namespace eng {

bool UiButton::isPressed() const { return UiSystem::instance().pressedButton() == this; }

bool UiButton::isFocused() const { return UiSystem::instance().focusedButton() == this; }

void UiButton::OnDisable() { UiSystem::instance().buttonStopped(this); }

}  // namespace eng
