#include "content/scenes/throw_pulse.h"

#include "platform/core/game_object.h"
#include "screens/pim_action.h"
#include "screens/pim_tweener.h"

namespace content {

void addThrowPulse(eng::GameObject* counter, eng::GameObject* icon) {
    // Fixed ends rather than a fraction of the current scale: the HUD can be hidden mid-pop, and
    // the next showing must not take the swollen size for the resting one.
    auto* pop = icon->addComponent<PimTweener>();
    pop->selectedType = TweenerType::Scale;
    pop->tweenBegin = {1.45f, 1.45f, 1.0f};
    pop->tweenFinish = {1.0f, 1.0f, 1.0f};
    pop->timetoFinishTween = 0.3f;
    pop->ease = Ease::EaseOutBack;

    counter->addComponent<PimAction>([](PimAction& a) {
        a.SelectionState = ActionState::ScriptCall;
        a.ScriptName = kThrowCallName;
        a.selectedTask = TaskType::BroadCastMessage;
        a.findMethod = TargetFindMedhtod::thisObject;
        a.functionName = "beginTween";
    });
}

}  // namespace content
