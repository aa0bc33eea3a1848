// A shared, immutable animation state machine: parameters, layers, states with clip length and
// loop flag, transitions with conditions and exit times, and events at normalized times.
// Built by AnimatorControllerBuilder; many AnimatorRuntime instances can play one controller.
// Holds no pose or clip data: states are timing only.
#pragma once
#include <cstdint>
#include <span>
#include <string>
#include <utility>
#include <vector>

namespace eng {

enum class AnimParameterType : uint8_t { Trigger, Bool, Int, Float };

// How a condition compares its parameter; ints take all four, floats only Greater and Less.
enum class AnimCompare : uint8_t { Equals, NotEqual, Greater, Less };

struct AnimParameter {
    std::string name;
    uint32_t hash = 0;
    AnimParameterType type = AnimParameterType::Trigger;
    bool defaultBool = false;
    int defaultInt = 0;
    float defaultFloat = 0.0f;
};

// A trigger holds when set; a bool when equal to boolValue; ints and floats by `compare`.
struct AnimCondition {
    int parameter = -1;  // index into parameters(); -1 never holds (content named a bad parameter)
    AnimCompare compare = AnimCompare::Equals;
    bool boolValue = true;
    int intValue = 0;
    float floatValue = 0.0f;
};

struct AnimTransition {
    int from = -1;  // state index, or -1 for an any-state transition
    int to = -1;
    uint32_t firstCondition = 0;
    uint32_t conditionCount = 0;
    bool hasExitTime = false;
    float exitTime = 0.0f;  // normalized time of the source state
    float duration = 0.0f;  // seconds; kept for blending, the runtime switches instantly
    bool canTransitionToSelf = false;  // any-state only: may restart the state it leads to
};

struct AnimEvent {
    float time = 0.0f;  // normalized, 0..1
    std::string method;
};

struct AnimState {
    std::string name;      // "Run"
    std::string fullPath;  // "Base Layer.Run"
    uint32_t nameHash = 0;
    uint32_t fullPathHash = 0;
    int layer = 0;
    float length = 1.0f;  // clip seconds, > 0
    bool loop = false;
    float speed = 1.0f;  // playback rate, >= 0
    uint32_t firstTransition = 0;
    uint32_t transitionCount = 0;
    uint32_t firstEvent = 0;  // events sorted by time
    uint32_t eventCount = 0;
};

struct AnimLayer {
    std::string name;
    uint32_t nameHash = 0;
    int defaultState = -1;
    uint32_t firstAnyTransition = 0;
    uint32_t anyTransitionCount = 0;
};

class AnimatorController {
public:
    // Declared parameters, layers and states, indexed as the runtime and transitions refer to them.
    std::span<const AnimParameter> parameters() const noexcept { return mParameters; }
    std::span<const AnimLayer> layers() const noexcept { return mLayers; }
    std::span<const AnimState> states() const noexcept { return mStates; }
    // Any-state transitions of a layer in declaration order; empty for a bad index.
    std::span<const AnimTransition> anyStateTransitions(int layer) const noexcept;
    // Transitions leaving a state in declaration order; empty for a bad index.
    std::span<const AnimTransition> transitionsFrom(int state) const noexcept;
    // Conditions of a transition of this controller; all must hold for it to fire.
    std::span<const AnimCondition> conditions(const AnimTransition& transition) const noexcept;
    // Events of a state sorted by normalized time; empty for a bad index.
    std::span<const AnimEvent> events(int state) const noexcept;

    // Index lookups by name hash; -1 when absent. No allocation.
    int findParameter(uint32_t hash) const noexcept;
    int findState(uint32_t fullPathHash) const noexcept;
    int findLayer(uint32_t nameHash) const noexcept;

private:
    friend class AnimatorControllerBuilder;
    using HashIndex = std::vector<std::pair<uint32_t, int>>;  // sorted by hash
    static int find(const HashIndex& index, uint32_t hash) noexcept;

    std::vector<AnimParameter> mParameters;
    std::vector<AnimLayer> mLayers;
    std::vector<AnimState> mStates;
    std::vector<AnimTransition> mTransitions;
    std::vector<AnimCondition> mConditions;
    std::vector<AnimEvent> mEvents;
    HashIndex mParameterIndex;
    HashIndex mStateIndex;
    HashIndex mLayerIndex;
};

}  // namespace eng
