// Builds an AnimatorController from table-like content code: declare parameters, states per
// layer, transitions with conditions, and events. Mistakes in content (unknown parameters,
// states from another layer, transitions that could never fire) are logged and left out;
// build() always returns a usable controller.
#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/anim/animator_controller.h"

namespace eng {

struct AnimStateDef {
    float length = 1.0f;  // clip seconds
    bool loop = false;
    float speed = 1.0f;   // playback rate
};

// Handle to a declared state; index -1 when the declaration failed (using it is then a no-op).
struct AnimStateId {
    int index = -1;
    bool valid() const noexcept { return index >= 0; }
};

class AnimatorControllerBuilder;

// Fluent setup of one transition; refers back to its builder, so use it while the builder lives.
class AnimTransitionBuilder {
public:
    // All conditions must hold; parameters are resolved by name when the controller is built.
    AnimTransitionBuilder& onTrigger(std::string_view parameter);
    AnimTransitionBuilder& whenBool(std::string_view parameter, bool value);
    AnimTransitionBuilder& whenInt(std::string_view parameter, AnimCompare compare, int value);
    // Floats compare only with Greater or Less.
    AnimTransitionBuilder& whenFloat(std::string_view parameter, AnimCompare compare, float value);
    // Normalized time of the source state; with no conditions the transition fires on it alone.
    AnimTransitionBuilder& exitTime(float normalized);
    // Blend seconds; recorded only, the runtime switches instantly.
    AnimTransitionBuilder& duration(float seconds);
    // Any-state transitions skip their own target unless allowed here.
    AnimTransitionBuilder& canTransitionToSelf(bool allowed = true);

private:
    friend class AnimatorControllerBuilder;
    AnimTransitionBuilder(AnimatorControllerBuilder* owner, int index) : mOwner(owner), mIndex(index) {}
    AnimTransitionBuilder& addCondition(std::string_view parameter, AnimParameterType type, AnimCompare compare,
                                        bool b, int i, float f);

    AnimatorControllerBuilder* mOwner;
    int mIndex;  // -1: inert
};

class AnimatorControllerBuilder {
public:
    // Parameters; a repeated name logs a warning and keeps the first declaration.
    void trigger(std::string_view name);
    void boolParam(std::string_view name, bool defaultValue = false);
    void intParam(std::string_view name, int defaultValue = 0);
    void floatParam(std::string_view name, float defaultValue = 0.0f);

    // Declares "<layer>.<name>"; a layer's first state is its default. Repeats return the first id.
    AnimStateId state(std::string_view layer, std::string_view name, const AnimStateDef& def = {});
    void defaultState(AnimStateId state);

    // A transition between two states of the same layer.
    AnimTransitionBuilder transition(AnimStateId from, AnimStateId to);
    // A transition checked from every state of the target's layer, before the state's own ones.
    AnimTransitionBuilder anyState(AnimStateId to);
    // Calls `method` on the receiver when the state's normalized time crosses `normalizedTime` (0..1).
    void event(AnimStateId state, float normalizedTime, std::string_view method);

    // A new immutable controller from everything declared so far; the builder can keep going.
    std::shared_ptr<const AnimatorController> build() const;

private:
    friend class AnimTransitionBuilder;
    struct PendingCondition {
        std::string parameter;
        AnimParameterType type = AnimParameterType::Trigger;
        AnimCondition condition;
    };
    struct PendingTransition {
        AnimTransition settings;
        std::vector<PendingCondition> conditions;
    };

    void addParameter(std::string_view name, AnimParameterType type, bool b, int i, float f);
    bool checkState(AnimStateId state, const char* what) const;
    std::string transitionLabel(const PendingTransition& t) const;

    std::vector<AnimParameter> mParameters;
    std::vector<AnimLayer> mLayers;
    std::vector<AnimState> mStates;
    std::vector<PendingTransition> mTransitions;
    std::vector<std::pair<int, AnimEvent>> mEvents;  // state index, event
};

}  // namespace eng
