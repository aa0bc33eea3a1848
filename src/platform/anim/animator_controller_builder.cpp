/*
 * Collects declarations as loose lists and lets build() turn them into the packed arrays a
 * controller reads. States and parameters get their index when declared, while transitions and
 * events wait as pending entries in declaration order. Transition setup goes through a small
 * handle holding the builder and an index; after a rejected declaration the index is -1 and
 * chained calls change nothing. Condition names are resolved only in build(), so a parameter may
 * be declared after the transition that uses it. Bad lengths, speeds and times are replaced at
 * declaration, which lets build() copy them unchecked.
 */
#include "platform/anim/animator_controller_builder.h"

#include <algorithm>
#include <cmath>

#include "platform/anim/animator.h"
#include "platform/core/log.h"
#include "platform/core/math_util.h"

namespace eng {
namespace {

// A clip must have some length so normalized time stays finite.
constexpr float kMinLength = 0.001f;

const char* typeName(AnimParameterType type) {
    switch (type) {
        case AnimParameterType::Trigger: return "trigger";
        case AnimParameterType::Bool: return "bool";
        case AnimParameterType::Int: return "int";
        case AnimParameterType::Float: return "float";
    }
    return "?";
}

// Sorted (hash, index) pairs; a hash that two names share keeps the first and is reported.
template <typename Item>
std::vector<std::pair<uint32_t, int>> hashIndex(const std::vector<Item>& items, uint32_t Item::*hash,
                                                std::string Item::*name, const char* what) {
    std::vector<std::pair<uint32_t, int>> index;
    index.reserve(items.size());
    for (size_t i = 0; i < items.size(); ++i) index.emplace_back(items[i].*hash, static_cast<int>(i));
    // Stable, so entries with equal hashes stay in declaration order and the first declared one
    // leads its group.
    std::stable_sort(index.begin(), index.end(), [](auto& a, auto& b) { return a.first < b.first; });
    std::vector<std::pair<uint32_t, int>> unique;
    unique.reserve(index.size());
    for (const auto& entry : index) {
        // Compares with the last kept entry: if items 2, 5 and 7 share a hash, 2 is kept and both
        // 5 and 7 are reported against it.
        if (!unique.empty() && unique.back().first == entry.first) {
            Log::warning(logText("animator: ", what, " '", items[static_cast<size_t>(entry.second)].*name,
                                 "' has the same hash as '", items[static_cast<size_t>(unique.back().second)].*name,
                                 "'; lookups find the first"));
            continue;
        }
        unique.push_back(entry);
    }
    return unique;
}

}  // namespace

AnimTransitionBuilder& AnimTransitionBuilder::onTrigger(std::string_view parameter) {
    return addCondition(parameter, AnimParameterType::Trigger, AnimCompare::Equals, true, 0, 0.0f);
}

AnimTransitionBuilder& AnimTransitionBuilder::whenBool(std::string_view parameter, bool value) {
    return addCondition(parameter, AnimParameterType::Bool, AnimCompare::Equals, value, 0, 0.0f);
}

AnimTransitionBuilder& AnimTransitionBuilder::whenInt(std::string_view parameter, AnimCompare compare, int value) {
    return addCondition(parameter, AnimParameterType::Int, compare, false, value, 0.0f);
}

AnimTransitionBuilder& AnimTransitionBuilder::whenFloat(std::string_view parameter, AnimCompare compare,
                                                        float value) {
    if (compare != AnimCompare::Greater && compare != AnimCompare::Less) {
        Log::warning(logText("animator: float parameter '", parameter,
                             "' compares only with Greater or Less; the condition never holds"));
        // The empty name makes build() leave the parameter at -1 without a second warning. The
        // condition is still added, because dropping it would let the transition fire on its
        // remaining conditions.
        return addCondition("", AnimParameterType::Float, compare, false, 0, value);
    }
    return addCondition(parameter, AnimParameterType::Float, compare, false, 0, value);
}

AnimTransitionBuilder& AnimTransitionBuilder::addCondition(std::string_view parameter, AnimParameterType type,
                                                           AnimCompare compare, bool b, int i, float f) {
    if (mIndex < 0) return *this;
    AnimatorControllerBuilder::PendingCondition c;
    c.parameter = std::string(parameter);
    c.type = type;
    c.condition.compare = compare;
    c.condition.boolValue = b;
    c.condition.intValue = i;
    c.condition.floatValue = f;
    // Goes through the index on every call, since declaring more transitions can reallocate the
    // vector and would leave a stored pointer dangling.
    mOwner->mTransitions[static_cast<size_t>(mIndex)].conditions.push_back(std::move(c));
    return *this;
}

AnimTransitionBuilder& AnimTransitionBuilder::exitTime(float normalized) {
    if (mIndex < 0) return *this;
    // Negated so that NaN, which fails every ordered comparison, is caught too.
    if (!(normalized >= 0.0f) || !std::isfinite(normalized)) {
        Log::warning("animator: exit time must be a finite value of 0 or more; using 0");
        normalized = 0.0f;
    }
    AnimTransition& t = mOwner->mTransitions[static_cast<size_t>(mIndex)].settings;
    t.hasExitTime = true;
    t.exitTime = normalized;
    return *this;
}

AnimTransitionBuilder& AnimTransitionBuilder::duration(float seconds) {
    // The argument order matters: 0 is not less than NaN, so max returns its first argument and
    // NaN becomes 0 like a negative value.
    if (mIndex >= 0) mOwner->mTransitions[static_cast<size_t>(mIndex)].settings.duration = std::max(0.0f, seconds);
    return *this;
}

AnimTransitionBuilder& AnimTransitionBuilder::canTransitionToSelf(bool allowed) {
    if (mIndex >= 0) mOwner->mTransitions[static_cast<size_t>(mIndex)].settings.canTransitionToSelf = allowed;
    return *this;
}

void AnimatorControllerBuilder::trigger(std::string_view name) {
    addParameter(name, AnimParameterType::Trigger, false, 0, 0.0f);
}
void AnimatorControllerBuilder::boolParam(std::string_view name, bool defaultValue) {
    addParameter(name, AnimParameterType::Bool, defaultValue, 0, 0.0f);
}
void AnimatorControllerBuilder::intParam(std::string_view name, int defaultValue) {
    addParameter(name, AnimParameterType::Int, false, defaultValue, 0.0f);
}
void AnimatorControllerBuilder::floatParam(std::string_view name, float defaultValue) {
    addParameter(name, AnimParameterType::Float, false, 0, defaultValue);
}

void AnimatorControllerBuilder::addParameter(std::string_view name, AnimParameterType type, bool b, int i,
                                             float f) {
    // Duplicates are matched by text here; two different names with one hash both get in, and
    // build() reports them when it makes the index.
    for (const AnimParameter& p : mParameters) {
        if (p.name == name) {
            Log::warning(logText("animator: parameter '", name, "' declared twice; keeping the first (",
                                 typeName(p.type), ")"));
            return;
        }
    }
    AnimParameter p;
    p.name = std::string(name);
    p.hash = Animator::stringToHash(name);
    p.type = type;
    p.defaultBool = b;
    p.defaultInt = i;
    p.defaultFloat = f;
    mParameters.push_back(std::move(p));
}

AnimStateId AnimatorControllerBuilder::state(std::string_view layer, std::string_view name,
                                             const AnimStateDef& def) {
    std::string fullPath = std::string(layer) + "." + std::string(name);
    for (size_t i = 0; i < mStates.size(); ++i)
        if (mStates[i].fullPath == fullPath) {
            Log::warning(logText("animator: state '", fullPath, "' declared twice; keeping the first"));
            return {static_cast<int>(i)};
        }

    int layerIndex = -1;
    for (size_t i = 0; i < mLayers.size(); ++i)
        if (mLayers[i].name == layer) layerIndex = static_cast<int>(i);
    if (layerIndex < 0) {
        AnimLayer l;
        l.name = std::string(layer);
        l.nameHash = Animator::stringToHash(layer);
        // The size is the index the new state gets from the push_back below, so a layer has a
        // valid default from the start. That holds because nothing between here and there returns
        // or adds a state.
        l.defaultState = static_cast<int>(mStates.size());
        mLayers.push_back(std::move(l));
        layerIndex = static_cast<int>(mLayers.size()) - 1;
    }

    AnimState s;
    s.name = std::string(name);
    s.fullPath = std::move(fullPath);
    s.nameHash = Animator::stringToHash(name);
    // Hashes the member, as the local string was moved from above.
    s.fullPathHash = Animator::stringToHash(s.fullPath);
    s.layer = layerIndex;
    s.loop = def.loop;
    s.length = def.length;
    // The runtime divides by length, so 0 would give an infinite or NaN time. Lengths below the
    // minimum, such as 0.0005, are raised to 0.001; NaN and infinity end there too.
    if (!(def.length >= kMinLength) || !std::isfinite(def.length)) {
        Log::warning(logText("animator: state '", s.fullPath, "' needs a finite clip length above 0; using 1 ms"));
        s.length = kMinLength;
    }
    s.speed = def.speed;
    // Speed 0 is legal and holds the state at its current time. A negative speed becomes 1 rather
    // than 0, so the state still plays.
    if (!(def.speed >= 0.0f) || !std::isfinite(def.speed)) {
        Log::warning(logText("animator: state '", s.fullPath, "' needs a finite speed of 0 or more; using 1"));
        s.speed = 1.0f;
    }
    mStates.push_back(std::move(s));
    return {static_cast<int>(mStates.size()) - 1};
}

// A range test is enough, because no method removes a state and an accepted index therefore stays
// valid.
bool AnimatorControllerBuilder::checkState(AnimStateId state, const char* what) const {
    if (state.index >= 0 && state.index < static_cast<int>(mStates.size())) return true;
    Log::warning(logText("animator: ", what, " names a state that was never declared; ignored"));
    return false;
}

void AnimatorControllerBuilder::defaultState(AnimStateId state) {
    if (!checkState(state, "default state")) return;
    const AnimState& s = mStates[static_cast<size_t>(state.index)];
    mLayers[static_cast<size_t>(s.layer)].defaultState = state.index;
}

AnimTransitionBuilder AnimatorControllerBuilder::transition(AnimStateId from, AnimStateId to) {
    // The inert handle lets content code chain conditions after a rejected declaration without
    // testing the result.
    if (!checkState(from, "transition") || !checkState(to, "transition")) return {this, -1};
    const AnimState& a = mStates[static_cast<size_t>(from.index)];
    const AnimState& b = mStates[static_cast<size_t>(to.index)];
    // The runtime enters the target in the layer it is updating, so a target from another layer
    // would put a foreign state there.
    if (a.layer != b.layer) {
        Log::warning(logText("animator: transition '", a.fullPath, "' -> '", b.fullPath, "' crosses layers; ignored"));
        return {this, -1};
    }
    PendingTransition t;
    t.settings.from = from.index;
    t.settings.to = to.index;
    mTransitions.push_back(std::move(t));
    return {this, static_cast<int>(mTransitions.size()) - 1};
}

AnimTransitionBuilder AnimatorControllerBuilder::anyState(AnimStateId to) {
    if (!checkState(to, "any-state transition")) return {this, -1};
    PendingTransition t;
    // No source layer is stored: build() files the transition under the layer of its target.
    t.settings.from = -1;
    t.settings.to = to.index;
    mTransitions.push_back(std::move(t));
    return {this, static_cast<int>(mTransitions.size()) - 1};
}

void AnimatorControllerBuilder::event(AnimStateId state, float normalizedTime, std::string_view method) {
    if (!checkState(state, "event")) return;
    const std::string& path = mStates[static_cast<size_t>(state.index)].fullPath;
    if (method.empty()) {
        Log::warning(logText("animator: event on '", path, "' has no method name; ignored"));
        return;
    }
    if (!(normalizedTime >= 0.0f && normalizedTime <= 1.0f)) {
        Log::warning(logText("animator: event '", method, "' on '", path, "' needs a time in 0..1; clamped"));
        // NaN has no nearest bound, so it is sent to 0 before clamp01 is used.
        normalizedTime = std::isnan(normalizedTime) ? 0.0f : clamp01(normalizedTime);
    }
    mEvents.push_back({state.index, AnimEvent{normalizedTime, std::string(method)}});
}

// Indexes the target without a check, relying on transition() and anyState() to store only ids
// that passed checkState().
std::string AnimatorControllerBuilder::transitionLabel(const PendingTransition& t) const {
    const std::string from = t.settings.from < 0 ? "Any State" : mStates[static_cast<size_t>(t.settings.from)].fullPath;
    return "transition '" + from + "' -> '" + mStates[static_cast<size_t>(t.settings.to)].fullPath + "'";
}

// Copies the declarations and leaves the builder unchanged, so calling it again after more
// declarations gives a second, independent controller. Arrays and hash indexes come first, then
// any-state transitions by layer, then transitions and events by state.
std::shared_ptr<const AnimatorController> AnimatorControllerBuilder::build() const {
    auto c = std::make_shared<AnimatorController>();
    c->mParameters = mParameters;
    c->mLayers = mLayers;
    c->mStates = mStates;
    // Must be filled before a transition is appended, because append looks parameters up through
    // it.
    c->mParameterIndex = hashIndex(c->mParameters, &AnimParameter::hash, &AnimParameter::name, "parameter");
    c->mStateIndex = hashIndex(c->mStates, &AnimState::fullPathHash, &AnimState::fullPath, "state");
    c->mLayerIndex = hashIndex(c->mLayers, &AnimLayer::nameHash, &AnimLayer::name, "layer");

    // Resolves one transition's conditions and appends it, or drops it when it could never fire.
    auto append = [&](const PendingTransition& p) {
        if (p.conditions.empty() && !p.settings.hasExitTime) {
            Log::warning(
                logText("animator: ", transitionLabel(p), " has neither conditions nor an exit time; ignored"));
            return;
        }
        AnimTransition t = p.settings;
        // With 5 conditions stored and 2 pending, the range is start 5, count 2. The count can be
        // set in advance because the loop pushes one entry for each pending condition, resolved or
        // not.
        t.firstCondition = static_cast<uint32_t>(c->mConditions.size());
        t.conditionCount = static_cast<uint32_t>(p.conditions.size());
        for (const PendingCondition& pc : p.conditions) {
            AnimCondition cond = pc.condition;
            if (!pc.parameter.empty()) {
                const int index = c->findParameter(Animator::stringToHash(pc.parameter));
                if (index < 0) {
                    Log::warning(logText("animator: ", transitionLabel(p), " names no parameter '", pc.parameter,
                                         "'; it never fires"));
                } else if (c->mParameters[static_cast<size_t>(index)].type != pc.type) {
                    Log::warning(logText("animator: ", transitionLabel(p), " uses '", pc.parameter, "' as a ",
                                         typeName(pc.type), " but it is a ",
                                         typeName(c->mParameters[static_cast<size_t>(index)].type),
                                         "; it never fires"));
                } else {
                    cond.parameter = index;
                }
            }
            // An unresolved condition is stored with parameter -1, which the runtime treats as
            // false, so the transition stays in the list but cannot fire.
            c->mConditions.push_back(cond);
        }
        c->mTransitions.push_back(t);
    };

    // Grouped so each layer's any-state list and each state's own list are contiguous ranges,
    // declaration order kept inside each group.
    for (size_t li = 0; li < c->mLayers.size(); ++li) {
        AnimLayer& layer = c->mLayers[li];
        // If layer 0 keeps 2 any-state transitions and layer 1, the last, keeps 1, they start at 0
        // and 2, and the first state's own range starts at 3.
        layer.firstAnyTransition = static_cast<uint32_t>(c->mTransitions.size());
        for (const PendingTransition& p : mTransitions)
            if (p.settings.from < 0 && mStates[static_cast<size_t>(p.settings.to)].layer == static_cast<int>(li))
                append(p);
        // Taken from the growth of the array, not from the number of matches, since append may
        // drop an entry.
        layer.anyTransitionCount = static_cast<uint32_t>(c->mTransitions.size()) - layer.firstAnyTransition;
    }
    for (size_t si = 0; si < c->mStates.size(); ++si) {
        AnimState& state = c->mStates[si];
        state.firstTransition = static_cast<uint32_t>(c->mTransitions.size());
        for (const PendingTransition& p : mTransitions)
            if (p.settings.from == static_cast<int>(si)) append(p);
        state.transitionCount = static_cast<uint32_t>(c->mTransitions.size()) - state.firstTransition;

        state.firstEvent = static_cast<uint32_t>(c->mEvents.size());
        for (const auto& [index, e] : mEvents)
            if (index == static_cast<int>(si)) c->mEvents.push_back(e);
        state.eventCount = static_cast<uint32_t>(c->mEvents.size()) - state.firstEvent;
        // Sorts just the tail, which is this state's range because later states have not been
        // appended yet. Events at equal times keep declaration order, and the runtime fires them
        // in that order.
        std::stable_sort(c->mEvents.begin() + state.firstEvent, c->mEvents.end(),
                         [](const AnimEvent& a, const AnimEvent& b) { return a.time < b.time; });
    }
    return c;
}

}  // namespace eng
