#include "platform/ui/ui_button.h"

#include "platform/ui/ui_system.h"

namespace eng {

bool UiButton::isPressed() const { return UiSystem::instance().pressedButton() == this; }

void UiButton::OnDisable() { UiSystem::instance().buttonStopped(this); }

}  // namespace eng
