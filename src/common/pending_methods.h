// Method names that are wired into calls by name before their methods are written. Each entry
// is checked only at run time (a missing method logs a warning); when the method lands, the call
// switches to ENG_SELF / ENG_NAME and its entry goes.
#pragma once
#include "platform/core/method_table.h"

namespace pending {
// GameController's power-up production, started with every run.
inline constexpr eng::MethodName GeneratePowerUps = eng::MethodName::fromData("GeneratePowerUps");
// GameController's ball throw, asked for by the throw control.
inline constexpr eng::MethodName GenerateWeapon = eng::MethodName::fromData("GenerateWeapon");
// GameController's bonus jet pack, asked for by the HUD at each coin boost.
inline constexpr eng::MethodName GenerateJetPackPower = eng::MethodName::fromData("GenerateJetPackPower");
// GameController's coin production: wired to be cancelled, never started.
inline constexpr eng::MethodName GenerateCoins = eng::MethodName::fromData("GenerateCoins");
}  // namespace pending
