#include "screens/pim_action.h"

#include <string_view>

#include "common/pim_events.h"
#include "common/pim_helper.h"
#include "platform/core/game_object.h"
#include "platform/physics/collider.h"

namespace {

bool contains(std::string_view text, std::string_view fragment) { return text.find(fragment) != std::string_view::npos; }

}  // namespace

PimAction::PimAction(const Settings& settings) {
    if (settings) settings(*this);
    validate();
}

// Listening follows activation even when the action's own task switches its object off (or back
// on) from inside these hooks: one subscription while active, none while not.
void PimAction::OnEnable() {
    if (SelectionState == ActionState::WhenEnabled) ProcessAction();
    unlisten(PimEvents::PimActionCall, &PimAction::OnPimEvent);
    if (isActiveAndEnabled()) listen(PimEvents::PimActionCall, &PimAction::OnPimEvent);
}

void PimAction::OnDisable() {
    if (SelectionState == ActionState::WhenDisabled) ProcessAction();
    if (!isActiveAndEnabled()) unlisten(PimEvents::PimActionCall, &PimAction::OnPimEvent);
}

void PimAction::OnTriggerEnter(eng::Collider* other) {
    contact(other ? other->gameObject() : nullptr, ActionState::WhenTriggerEnter);
}
void PimAction::OnTriggerExit(eng::Collider* other) {
    contact(other ? other->gameObject() : nullptr, ActionState::WhenTriggerExit);
}
void PimAction::OnCollisionEnter(const eng::Collision& collision) {
    contact(collision.gameObject, ActionState::WhenCollisionEnter);
}
void PimAction::OnCollisionExit(const eng::Collision& collision) {
    contact(collision.gameObject, ActionState::WhenCollisionExit);
}

bool PimAction::passesFilter(const eng::GameObject& partner) const {
    switch (SelectedObject) {
        case OtherObject::AnyOne: return true;
        case OtherObject::SpecifiedName: return contains(partner.name(), otherObjectName);
        case OtherObject::SpecifiedTag: return contains(partner.tag(), otherObjectName);
    }
    return false;
}

void PimAction::contact(eng::GameObject* partner, ActionState state) {
    if (!partner || !passesFilter(*partner)) return;
    // The partner becomes the target whatever this action waits for, so a later script call or
    // activation can act on whoever touched it last.
    Target = partner;
    if (SelectionState == state) ProcessAction();
}

void PimAction::OnPimEvent(void* sender, const eng::EventArgs&) {
    if (mRaising) return;
    if (SelectionState != ActionState::ScriptCall) return;
    if (!contains(ScriptName, PimEvents::actionCallName(sender))) return;
    ProcessAction();
}

void PimAction::ProcessAction() {
    if (DelayInAction != 0.0f) {
        // Fired while switching off (WhenDisabled): the wait would be dropped at once anyway.
        if (!gameObject()->activeInHierarchy()) return;
        startCoroutine(PimHelper::waitThenCallback(DelayInAction, [this] { act(); }));
        return;
    }
    act();
}

void PimAction::act() {
    if (SelectionActionType == ActionType::GameEvents) {
        PimEvent();
        return;
    }
    for (const std::function<void()>& call : BoundAction)
        if (call) call();
}

void PimAction::AssaginTarget() {
    switch (findMethod) {
        case TargetFindMedhtod::thisObject: Target = gameObject(); break;
        case TargetFindMedhtod::byTag: Target = eng::GameObject::findWithTag(value); break;
        case TargetFindMedhtod::byName: Target = eng::GameObject::find(value); break;
        case TargetFindMedhtod::byCollision:
        case TargetFindMedhtod::byTriggered: break;  // set by the last contact
    }
}

void PimAction::validate() {
    if (SelectionState == ActionState::ScriptCall && selectedTask == TaskType::PimActionScriptCall)
        ScriptName = kDualScriptCallName;
}

void PimAction::PimEvent() {
    switch (selectedTask) {
        case TaskType::PimActionScriptCall:
            // Deaf to its own call while it is out: an action that listens to the name it raises
            // would otherwise call itself without end. Every action in a chain of calls is busy
            // raising, so a chain ends when it runs out of actions.
            mRaising = true;
            PimEvents::raiseActionCall(ScriptName);
            mRaising = false;
            return;
        case TaskType::DestroyThisObject: eng::GameObject::destroy(gameObject()); return;
        case TaskType::PlaySingleShotSound:
        case TaskType::PlayLoopSound:
        case TaskType::StopLoopSound:
        case TaskType::AddCoins:
        case TaskType::AddScore: return;
        default: break;
    }

    // The remaining tasks act on Target.
    AssaginTarget();
    eng::GameObject* target = Target.get();
    if (!target) return;
    eng::Transform* t = target->transform();
    const eng::Space space = isLocal ? eng::Space::World : eng::Space::Self;
    switch (selectedTask) {
        case TaskType::Activate: target->setActive(true); break;
        case TaskType::Deactivate: target->setActive(false); break;
        case TaskType::SendMessage: target->sendMessage(eng::MethodName::fromData(functionName)); break;
        case TaskType::BroadCastMessage: target->broadcastMessage(eng::MethodName::fromData(functionName)); break;
        case TaskType::DestroyTarget: eng::GameObject::destroy(target); break;
        case TaskType::SetPosition:
            if (isLocal) t->setPosition(position);
            else t->setLocalPosition(position);
            break;
        case TaskType::SetRotation:
            if (isLocal) t->setEulerAngles(rotation);
            else t->setLocalEulerAngles(rotation);
            break;
        case TaskType::SetScale: t->setLocalScale(Scale); break;
        case TaskType::SetTransfrom:
            if (isLocal) {
                t->setPosition(position);
                t->setEulerAngles(rotation);
            } else {
                t->setLocalPosition(position);
                t->setLocalEulerAngles(rotation);
            }
            t->setLocalScale(Scale);
            break;
        case TaskType::Translate: t->translate(position, space); break;
        case TaskType::Rotate: t->rotate(rotation, space); break;
        default: break;
    }
}
