/*
 * Puts a full sync of the save between two report lines, so a sink hears of a money change before
 * and after the disk write. Both lines read the coin balance back from the store, so callers must
 * set the coins and the item's key before calling commitEconomy.
 */
#include "common/economy_write.h"

#include <string>

#include "common/saved_keys.h"
#include "platform/storage/save_store.h"

namespace {

EconomyReport::Sink gSink = nullptr;

void report(std::string_view status, EconomyKind kind, int amount, std::string_view item, int itemValue) {
    if (!gSink) return;
    std::string line(status);
    line += ' ';
    line += EconomyReport::kindName(kind);
    line += ' ' + std::to_string(amount) + ' ' + std::to_string(Saved::get(Keys::TotalCoins));
    if (!item.empty()) {
        line += ' ';
        line += item;
        line += '=' + std::to_string(itemValue);
    }
    // The view points into a local string, so a sink that keeps the line must copy it.
    gSink(line);
}

}  // namespace

bool Saved::commitEconomy(EconomyKind kind, int amount, std::string_view item, int itemValue) {
    report("economy-pending", kind, amount, item, itemValue);
    const bool saved = eng::SaveStore::flushDurable();
    report(saved ? "economy" : "economy-unsaved", kind, amount, item, itemValue);
    return saved;
}

void EconomyReport::setSink(Sink sink) { gSink = sink; }

std::string_view EconomyReport::kindName(EconomyKind kind) {
    switch (kind) {
        case EconomyKind::Bank: return "bank";
        case EconomyKind::Cat: return "cat";
        case EconomyKind::Upgrade: return "upgrade";
        case EconomyKind::Mission: return "mission";
        case EconomyKind::Continue: return "continue";
        case EconomyKind::Reward: return "reward";
    }
    return "unknown";
}
