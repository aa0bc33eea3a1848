/*
 * Holds one table that ties a name to each of the game's process-wide start values, and uses it in
 * both directions. collectRunSetup reads the whole table into named values for a replay, and
 * applyRunSetup looks each stored name up again and writes its value back. Values travel as
 * integers or floats, with flags and enums stored as integers. The names are the only link between
 * a replay and the table, so entries can be reordered freely, but a renamed one no longer matches
 * older replays.
 */
#include "content/replay/run_setup.h"

#include <functional>
#include <string_view>

#include "common/menu_state.h"
#include "common/run_types.h"
#include "content/scenes/hud_scene_events.h"
#include "platform/core/log.h"
#include "progress/buy_pop_up.h"
#include "progress/playerselection.h"
#include "run/coin_control.h"
#include "run/ingame_hud_port.h"
#include "run/player_controller.h"
#include "run/random_power_up_select.h"
#include "track/shuriken_controller.h"

namespace content {
namespace {

// The getter receives the name to put on the value it returns; the setter accepts either stored
// type and converts it itself.
struct Field {
    const char* name;
    std::function<eng::ReplayValue(const char*)> get;
    std::function<void(const eng::SaveValue&)> set;
};

// A stored float is cut towards zero, so 2.9 becomes 2.
int asInt(const eng::SaveValue& v) {
    return v.type == eng::SaveValueType::Int ? v.intValue : static_cast<int>(v.floatValue);
}
float asFloat(const eng::SaveValue& v) {
    return v.type == eng::SaveValueType::Float ? v.floatValue : static_cast<float>(v.intValue);
}

// The closures refer to the variable itself, not to a copy, so get reads its value at the time of
// the call. The variable must therefore outlive the table, which stays until the process ends.
Field of(const char* name, int& v) {
    return {name, [&v](const char* n) { return eng::ReplayValue::integer(n, v); }, [&v](const eng::SaveValue& x) { v = asInt(x); }};
}
// Written as 1 or 0; on the way back any non-zero integer is true, while a float of 0.5 is first
// cut to 0 and gives false.
Field of(const char* name, bool& v) {
    return {name, [&v](const char* n) { return eng::ReplayValue::integer(n, v ? 1 : 0); },
            [&v](const eng::SaveValue& x) { v = asInt(x) != 0; }};
}
Field of(const char* name, float& v) {
    return {name, [&v](const char* n) { return eng::ReplayValue::number(n, v); }, [&v](const eng::SaveValue& x) { v = asFloat(x); }};
}
// The enumerator's number is what gets stored, so inserting one ahead of others changes what
// existing replays mean.
template <class Enum>
Field ofEnum(const char* name, Enum& v) {
    return {name, [&v](const char* n) { return eng::ReplayValue::integer(n, static_cast<int>(v)); },
            [&v](const eng::SaveValue& x) { v = static_cast<Enum>(asInt(x)); }};
}

// Built once, on the first call, and shared by both directions. Each name must be unique, because
// applyRunSetup finds an entry by its name alone.
const std::vector<Field>& fields() {
    static const std::vector<Field> list = [] {
        std::vector<Field> f = {
            of(kSetupCat, GameData::CurrentScenePlayer),
            of(kSetupOpeningSection, GameData::CurrentStartWorld),
            of("playAgain", GameData::PlayAgain),
            of("restartGameNum", GameData::restartGameNum),
            of("continuePrice", GameData::Coin_relive),
            of("soundState", GameData::Sound_state),
            of("musicState", GameData::Music_state),
            of("hasNotification", GameData::hasNotification),
            ofEnum("menuScreen", MenuShared::currentScreen),
            of("runner.x", RunShared::thisPosition.x),
            of("runner.y", RunShared::thisPosition.y),
            of("runner.z", RunShared::thisPosition.z),
            of("runnerDead", RunShared::isPlayerDead),
            of("doubleJump", PlayerController::doubleJump),
            of("powerJump", PlayerController::powerJump),
            of("barrelBroken", PlayerController::isBarrelBroken),
            of("potBroken", PlayerController::isPotBroken),
            of("brokenBarrel.x", ShurikenController::brokenBarrrel.x),
            of("brokenBarrel.y", ShurikenController::brokenBarrrel.y),
            of("brokenBarrel.z", ShurikenController::brokenBarrrel.z),
            of("brokenPot.x", ShurikenController::brokenPot.x),
            of("brokenPot.y", ShurikenController::brokenPot.y),
            of("brokenPot.z", ShurikenController::brokenPot.z),
            of("coinSpin", coinControl::turnCount),
            of("coinMagnet", coinControl::isONMagetPower),
            of("coinExit.x", coinControl::newOffset.x),
            of("coinExit.y", coinControl::newOffset.y),
            of("coinExit.z", coinControl::newOffset.z),
            of("powerUpCount", RandomPowerUpSelect::ObjectCount),
            of("gameEnd", IngameHudPort::isGameEnd),
            of("canShowVideo", IngameHudPort::canShowVideo),
            of("rosterIndex", Playerselection::PlayerIndex),
            of("catPrice", buyPopUP::PlayerCost),
        };
        // The screen a --debug-screen run walks to is part of how it plays.
        f.push_back({"debugScreen", [](const char* n) { return eng::ReplayValue::integer(n, static_cast<int>(debugScreen())); },
                     [](const eng::SaveValue& x) {
                         // This value is reached through a pair of functions, so it has its own
                         // closures. A number outside the enum, such as -1 or Count itself, turns
                         // into None.
                         const int s = asInt(x);
                         const bool known = s >= 0 && s < static_cast<int>(DebugScreen::Count);
                         setDebugScreen(known ? static_cast<DebugScreen>(s) : DebugScreen::None);
                     }});
        return f;
    }();
    return list;
}

}  // namespace

// The values come out in table order, one per entry, including those that still have their
// defaults.
std::vector<eng::ReplayValue> collectRunSetup() {
    std::vector<eng::ReplayValue> out;
    out.reserve(fields().size());
    for (const Field& f : fields()) out.push_back(f.get(f.name));
    return out;
}

// Values are applied in the order given, so if a name occurs twice the later one stays.
void applyRunSetup(const std::vector<eng::ReplayValue>& values) {
    for (const eng::ReplayValue& v : values) {
        const Field* field = nullptr;
        for (const Field& f : fields())
            if (std::string_view(f.name) == v.name) field = &f;
        if (!field) {
            // An unknown name costs only its own value; the loop goes on to the rest.
            eng::Log::warning("replay: the game has no start value '" + v.name + "'; left out");
            continue;
        }
        // The setter converts to the variable's type: an integer 3 stored for "runner.x" is
        // written as 3.0.
        field->set(v.value);
    }
}

}  // namespace content
