// Money is written through: banking a run's coins, buying a cat or an upgrade, a mission's
// payment, a continue's charge and a video's reward each end with Saved::commitEconomy, which
// puts every pending change on the disk with a full sync before it returns; everything else in
// the save keeps its per-frame batching. A reporter (the --report-economy option) gets one line
// before the sync and one once it returned, so a test that kills the game can tell what was saved.
#pragma once
#include <string_view>

enum class EconomyKind { Bank, Cat, Upgrade, Mission, Continue, Reward };

namespace Saved {
// Syncs the save now. `amount`: the coins banked, paid, charged or credited; `item`: the saved key
// the write changed besides the coins, if any, and `itemValue` its new value. True when the write
// is on the disk; false when it failed (the store keeps it and retries, synced) or this session
// has no save file.
bool commitEconomy(EconomyKind kind, int amount, std::string_view item = {}, int itemValue = 0);
}  // namespace Saved

namespace EconomyReport {
// Receives "economy-pending <kind> <amount> <balance> [<key>=<value>]" before the sync and the
// same line starting "economy " once the write is on the disk ("economy-unsaved " when it is
// not); balance is the saved coin count. Null stops the reports. Main thread only.
using Sink = void (*)(std::string_view line);
void setSink(Sink sink);
// "bank", "cat", "upgrade", "mission", "continue", "reward".
std::string_view kindName(EconomyKind kind);
}  // namespace EconomyReport
