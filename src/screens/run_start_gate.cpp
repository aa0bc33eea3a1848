#include "screens/run_start_gate.h"

#include "common/saved_keys.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"

namespace {

// The tutorial shows while the saved count is at most this (its own test).
constexpr int kLastTutorialRun = 1;

}  // namespace

void RunStartGate::Awake() { registerInstance(); }

void RunStartGate::OpenGate() {
    if (mOpened) return;
    mOpened = true;
    const bool tutorial = Saved::get(Keys::tutorials) <= kLastTutorialRun;
    eng::GameObject* gate = tutorial ? tutorialObject : countDownObject;
    if (!gate) {
        eng::Log::error(tutorial ? "gate: no tutorial to open the run" : "gate: no countdown to open the run");
        return;
    }
    eng::Log::info(tutorial ? "gate: the tutorial opens the run" : "gate: the countdown opens the run");
    gate->setActive(true);
}
