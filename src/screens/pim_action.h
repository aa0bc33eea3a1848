// A configurable trigger-and-task behaviour: scene objects react to their activation, trigger
// volumes, collisions or named script calls by running one task (activate, message, destroy,
// move...) or the calls bound to them, now or after a delay of game time.
#pragma once
#include <functional>
#include <string>
#include <vector>

#include <glm/vec3.hpp>

#include "platform/core/component.h"
#include "platform/core/handle.h"

namespace eng {
class GameObject;
}

// When the action fires.
enum class ActionState {
    WhenEnabled,
    WhenDisabled,
    WhenTriggerEnter,
    WhenTriggerExit,
    WhenCollisionEnter,
    WhenCollisionExit,
    ScriptCall,
};

// What firing does: run selectedTask, or invoke BoundAction.
enum class ActionType { GameEvents, BoundEvents };

// Which trigger and collision partners count.
enum class OtherObject { AnyOne, SpecifiedName, SpecifiedTag };

// How Target is found before a task.
enum class TargetFindMedhtod { thisObject, byCollision, byTriggered, byTag, byName };

enum class TaskType {
    Activate,
    Deactivate,
    SendMessage,
    BroadCastMessage,
    PimActionScriptCall,
    DestroyThisObject,
    DestroyTarget,
    PlaySingleShotSound,
    PlayLoopSound,
    StopLoopSound,
    AddCoins,
    AddScore,
    SetPosition,
    SetRotation,
    SetScale,
    SetTransfrom,
    Translate,
    Rotate,
};

class PimAction : public eng::Component {
public:
    // What a listener that raises script calls itself is renamed to by validate().
    static constexpr const char* kDualScriptCallName = "Dual Script Call Wont Work";

    // The scene's settings for one action, applied before it first runs.
    using Settings = std::function<void(PimAction&)>;
    PimAction() = default;
    // Applies `settings` and checks them: addComponent<PimAction>([](PimAction& a) { ... }).
    explicit PimAction(const Settings& settings);

    // The object the task acts on: found by findMethod, or the partner of the last contact.
    eng::Handle<eng::GameObject> Target;
    ActionState SelectionState = ActionState::WhenEnabled;
    ActionType SelectionActionType = ActionType::GameEvents;
    OtherObject SelectedObject = OtherObject::AnyOne;
    // This action's script-call name: what it raises, and what it answers to (by containment).
    std::string ScriptName = "Empty";
    TaskType selectedTask = TaskType::Activate;
    // Seconds of game time between firing and doing.
    float DelayInAction = 0.0f;
    TargetFindMedhtod findMethod = TargetFindMedhtod::thisObject;
    // Tag or object name for findMethod byTag / byName.
    std::string value;
    // Method called by the message tasks.
    std::string functionName;
    // Name or tag fragment a contact partner must contain.
    std::string otherObjectName;
    // Calls set up per object, invoked for BoundEvents.
    std::vector<std::function<void()>> BoundAction;
    // The transform tasks' space: set means world space, cleared means local (own) space.
    bool isLocal = false;
    glm::vec3 position{0.0f};
    glm::vec3 rotation{0.0f};
    glm::vec3 Scale{0.0f};

    // Fires: acts now, or after DelayInAction on a routine of this component.
    void ProcessAction();
    // Runs selectedTask now.
    void PimEvent();
    // Finds Target by findMethod.
    void AssaginTarget();
    // PimEvents::PimActionCall: fires when ScriptName contains the caller's name.
    void OnPimEvent(void* sender, const eng::EventArgs& args);
    // Checks the settings once they are applied: a listener that also raises script calls
    // would hear itself, so its name is replaced.
    void validate();

    void OnEnable() override;
    void OnDisable() override;
    void OnTriggerEnter(eng::Collider* other) override;
    void OnTriggerExit(eng::Collider* other) override;
    void OnCollisionEnter(const eng::Collision& collision) override;
    void OnCollisionExit(const eng::Collision& collision) override;

    ENG_METHODS(PimAction, eng::Component, ENG_METHOD(PimAction, ProcessAction), ENG_METHOD(PimAction, PimEvent),
                ENG_METHOD(PimAction, AssaginTarget))

private:
    void act();
    // A contact with `partner`: the filter, then Target and maybe firing.
    void contact(eng::GameObject* partner, ActionState state);
    bool passesFilter(const eng::GameObject& partner) const;

    bool mRaising = false;  // raising PimActionCall: the call it hears is its own
};
