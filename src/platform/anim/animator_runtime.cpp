/*
 * Plays one controller: keeps the parameter values and, for each layer, the current state and its
 * normalized time. update() walks the layers in order; each one advances its time, fires the
 * events passed, then takes at most one transition, trying any-state ones before the state's own.
 * Setters only store values, so a change has its effect at the next transition test. Event
 * receivers may call back into this object, so play() and rebind() raise a shared change counter
 * that tells a running layer step to stop.
 */
#include "platform/anim/animator_runtime.h"

#include <cmath>
#include <cstdio>
#include <string>

#include "platform/anim/animator.h"
#include "platform/core/log.h"

namespace eng {
namespace {

// True when some pass k (k >= 0, only k = 0 without looping) puts k + mark inside from..to.
// The span includes `from` only right after entering a state, so a mark fires once per pass.
bool crosses(double mark, double from, double to, bool inclusive, bool loop) {
    if (!loop) return (inclusive ? mark >= from : mark > from) && mark <= to;
    // Picks the first pass that can still hold the mark. For mark 0.25, from 0.9 and to 1.3,
    // floor(0.65) + 1 gives pass 1, and 1.25 is inside the span. If from is exactly 0.25, the
    // exclusive form gives 1 and the inclusive one 0. A span covering several passes still gives a
    // single true.
    double k = inclusive ? std::ceil(from - mark) : std::floor(from - mark) + 1.0;
    // An inclusive start at 0 with mark 1 gives ceil(-1) = -1, a pass that does not exist.
    if (k < 0.0) k = 0.0;
    return k + mark <= to;
}

template <typename T>
bool compare(AnimCompare op, T value, T threshold) {
    switch (op) {
        case AnimCompare::Equals: return value == threshold;
        case AnimCompare::NotEqual: return value != threshold;
        case AnimCompare::Greater: return value > threshold;
        case AnimCompare::Less: return value < threshold;
    }
    return false;
}

}  // namespace

AnimatorRuntime::AnimatorRuntime(std::shared_ptr<const AnimatorController> controller) {
    setController(std::move(controller));
}

void AnimatorRuntime::setController(std::shared_ptr<const AnimatorController> controller) {
    mController = std::move(controller);
    // Sized before rebind(), which writes to both lists by index. Without a controller both become
    // empty, and the layer bounds checks then reject every index.
    mLayers.assign(mController ? mController->layers().size() : 0, LayerState{});
    mValues.assign(mController ? mController->parameters().size() : 0, Value{});
    rebind();
}

void AnimatorRuntime::rebind() {
    ++mChanges;
    if (!mController) return;
    const auto params = mController->parameters();
    for (size_t i = 0; i < params.size(); ++i)
        mValues[i] = Value{params[i].defaultBool, params[i].defaultInt, params[i].defaultFloat};
    const auto layers = mController->layers();
    for (size_t i = 0; i < layers.size(); ++i) enter(mLayers[i], layers[i].defaultState, 0.0);
}

// Leaves the change counter alone: play() and rebind() raise it themselves, and a transition comes
// last in its layer's step, so nothing after it can be stale.
void AnimatorRuntime::enter(LayerState& layer, int state, double time) {
    layer.state = state;
    layer.time = time;
    // Makes the next step include its start point, so an event exactly at the entry time, such as
    // 0, is not skipped.
    layer.fresh = true;
}

void AnimatorRuntime::warnOnce(uint32_t key, std::string_view name, const char* what, const char* suffix) const {
    // Keyed by hash alone, so after one warning about a name no other kind of warning is logged
    // for it, even under a new controller.
    for (uint32_t k : mWarned)
        if (k == key) return;
    mWarned.push_back(key);
    if (name.empty()) {
        // The text takes 13 characters plus 8 digits and the terminator, 22 in all.
        char hash[24];
        std::snprintf(hash, sizeof hash, " with hash 0x%08x", static_cast<unsigned>(key));
        Log::warning(logText("animator: ", what, hash, suffix));
    } else {
        Log::warning(logText("animator: ", what, " '", name, "'", suffix));
    }
}

int AnimatorRuntime::parameter(uint32_t hash, std::string_view name, AnimParameterType type,
                               bool acceptTrigger) const {
    if (!mController) return -1;
    const int index = mController->findParameter(hash);
    if (index < 0) {
        warnOnce(hash, name, "no parameter", "");
        return -1;
    }
    const AnimParameterType actual = mController->parameters()[static_cast<size_t>(index)].type;
    // Lets getBool() read a pending trigger without consuming it; setters pass false and need the
    // exact type.
    if (actual != type && !(acceptTrigger && actual == AnimParameterType::Trigger)) {
        warnOnce(hash, name, "parameter", type == AnimParameterType::Trigger ? " is not a trigger"
                                          : type == AnimParameterType::Bool  ? " is not a bool"
                                          : type == AnimParameterType::Int   ? " is not an int"
                                                                             : " is not a float");
        return -1;
    }
    return index;
}

void AnimatorRuntime::set(uint32_t hash, std::string_view name, AnimParameterType type, Value value) {
    const int index = parameter(hash, name, type, false);
    if (index >= 0) mValues[static_cast<size_t>(index)] = value;
}

void AnimatorRuntime::setTrigger(std::string_view name) {
    set(Animator::stringToHash(name), name, AnimParameterType::Trigger, Value{.b = true});
}
void AnimatorRuntime::setTrigger(uint32_t hash) { set(hash, {}, AnimParameterType::Trigger, Value{.b = true}); }
void AnimatorRuntime::resetTrigger(std::string_view name) {
    set(Animator::stringToHash(name), name, AnimParameterType::Trigger, Value{.b = false});
}
void AnimatorRuntime::resetTrigger(uint32_t hash) { set(hash, {}, AnimParameterType::Trigger, Value{.b = false}); }
void AnimatorRuntime::setBool(std::string_view name, bool value) {
    set(Animator::stringToHash(name), name, AnimParameterType::Bool, Value{.b = value});
}
void AnimatorRuntime::setBool(uint32_t hash, bool value) { set(hash, {}, AnimParameterType::Bool, Value{.b = value}); }
void AnimatorRuntime::setInteger(std::string_view name, int value) {
    set(Animator::stringToHash(name), name, AnimParameterType::Int, Value{.i = value});
}
void AnimatorRuntime::setInteger(uint32_t hash, int value) {
    set(hash, {}, AnimParameterType::Int, Value{.i = value});
}
void AnimatorRuntime::setFloat(std::string_view name, float value) {
    set(Animator::stringToHash(name), name, AnimParameterType::Float, Value{.f = value});
}
void AnimatorRuntime::setFloat(uint32_t hash, float value) {
    set(hash, {}, AnimParameterType::Float, Value{.f = value});
}

bool AnimatorRuntime::getBool(std::string_view name) const {
    const int i = parameter(Animator::stringToHash(name), name, AnimParameterType::Bool, true);
    return i >= 0 && mValues[static_cast<size_t>(i)].b;
}
bool AnimatorRuntime::getBool(uint32_t hash) const {
    const int i = parameter(hash, {}, AnimParameterType::Bool, true);
    return i >= 0 && mValues[static_cast<size_t>(i)].b;
}
int AnimatorRuntime::getInteger(std::string_view name) const {
    const int i = parameter(Animator::stringToHash(name), name, AnimParameterType::Int, false);
    return i >= 0 ? mValues[static_cast<size_t>(i)].i : 0;
}
int AnimatorRuntime::getInteger(uint32_t hash) const {
    const int i = parameter(hash, {}, AnimParameterType::Int, false);
    return i >= 0 ? mValues[static_cast<size_t>(i)].i : 0;
}
float AnimatorRuntime::getFloat(std::string_view name) const {
    const int i = parameter(Animator::stringToHash(name), name, AnimParameterType::Float, false);
    return i >= 0 ? mValues[static_cast<size_t>(i)].f : 0.0f;
}
float AnimatorRuntime::getFloat(uint32_t hash) const {
    const int i = parameter(hash, {}, AnimParameterType::Float, false);
    return i >= 0 ? mValues[static_cast<size_t>(i)].f : 0.0f;
}

void AnimatorRuntime::update(float dt, AnimEventSink& sink) {
    if (!mController) return;
    if (!std::isfinite(dt) || dt < 0.0f) {
        ENG_WARN_ONCE("animator: time step must be finite and not negative; using 0");
        dt = 0.0f;
    }
    // Held here so a sink that swaps the controller cannot free it under this loop.
    const std::shared_ptr<const AnimatorController> keep = mController;
    // Ends the loop when a receiver swaps the controller, since mLayers then belongs to the new
    // one. A play() or rebind() on the same controller stops just the layer being updated, and the
    // later layers still run.
    for (size_t i = 0; i < mLayers.size() && mController == keep; ++i) updateLayer(*keep, i, dt, sink);
}

void AnimatorRuntime::updateLayer(const AnimatorController& c, size_t index, double dt, AnimEventSink& sink) {
    const int current = mLayers[index].state;
    if (current < 0) return;
    const AnimState& s = c.states()[static_cast<size_t>(current)];
    const double from = mLayers[index].time;
    // With dt 0.5, speed 2 and length 4 the time moves by 0.25. It is not wrapped, so 2.25 means a
    // quarter into the third pass of a looping state.
    const double to = from + dt * s.speed / s.length;
    const bool inclusive = mLayers[index].fresh;
    // Stored before events fire, so a play() made by a receiver is not overwritten afterwards.
    mLayers[index].time = to;
    mLayers[index].fresh = false;

    // A receiver may play another state or rebind; the rest of this layer's step is then stale.
    const uint32_t changes = mChanges;
    auto fire = [&](const AnimEvent& e) {
        sink.onAnimationEvent(e.method);
        return mChanges == changes && mController.get() == &c;
    };
    const auto events = c.events(current);
    if (!s.loop) {
        for (const AnimEvent& e : events)
            if (crosses(e.time, from, to, inclusive, false) && !fire(e)) return;
    } else {
        // Events later in this pass come before those reached after wrapping into the next.
        const double phase = from - std::floor(from);
        // From 0.8 to 1.3 with events at 0.1 and 0.9, the first round fires 0.9 and the second
        // fires 0.1, reached at 1.1. Each event belongs to one round, so it fires at most once per
        // update.
        for (int wrapped = 0; wrapped < 2; ++wrapped)
            for (const AnimEvent& e : events) {
                const bool inThisPass = inclusive ? e.time >= phase : e.time > phase;
                if (inThisPass == (wrapped == 0) && crosses(e.time, from, to, inclusive, true) && !fire(e)) return;
            }
    }

    const AnimTransition* chosen = nullptr;
    // The first transition that holds wins, so declaration order is priority.
    for (const AnimTransition& t : c.anyStateTransitions(s.layer)) {
        if (t.to == current && !t.canTransitionToSelf) continue;
        if (holds(c, t, s, from, to, inclusive)) {
            chosen = &t;
            break;
        }
    }
    if (!chosen)
        for (const AnimTransition& t : c.transitionsFrom(current))
            if (holds(c, t, s, from, to, inclusive)) {
                chosen = &t;
                break;
            }
    if (!chosen) return;

    // No condition has parameter -1 here, as holds() rejects those. Only the chosen transition's
    // triggers are cleared; layers share the values, so a trigger used by layer 0 is already gone
    // when layer 1 is tested in the same update.
    for (const AnimCondition& cond : c.conditions(*chosen))
        if (c.parameters()[static_cast<size_t>(cond.parameter)].type == AnimParameterType::Trigger)
            mValues[static_cast<size_t>(cond.parameter)].b = false;
    // Time left over from this step is discarded, and events at 0 of the new state wait for the
    // next update.
    enter(mLayers[index], chosen->to, 0.0);
}

bool AnimatorRuntime::holds(const AnimatorController& c, const AnimTransition& t, const AnimState& s, double from,
                            double to, bool inclusive) const {
    // With exit time 0.75, a looping state is offered the exit at 0.75, 1.75 and so on; if the
    // conditions fail at that step, it waits for the next pass. With an exit time of 1 or more, or
    // without looping, the test stays true once reached.
    if (t.hasExitTime) {
        // A looping state offers an exit below 1 once per pass; otherwise the time just has to get there.
        const bool reached = (s.loop && t.exitTime < 1.0f) ? crosses(t.exitTime, from, to, inclusive, true)
                                                           : to >= t.exitTime;
        if (!reached) return false;
    }
    const auto params = c.parameters();
    for (const AnimCondition& cond : c.conditions(t)) {
        if (cond.parameter < 0) return false;
        const Value& v = mValues[static_cast<size_t>(cond.parameter)];
        bool ok = false;
        switch (params[static_cast<size_t>(cond.parameter)].type) {
            case AnimParameterType::Trigger: ok = v.b; break;
            case AnimParameterType::Bool: ok = v.b == cond.boolValue; break;
            case AnimParameterType::Int: ok = compare(cond.compare, v.i, cond.intValue); break;
            case AnimParameterType::Float:
                ok = (cond.compare == AnimCompare::Greater || cond.compare == AnimCompare::Less) &&
                     compare(cond.compare, v.f, cond.floatValue);
                break;
        }
        if (!ok) return false;
    }
    return true;
}

void AnimatorRuntime::play(std::string_view fullPath, float normalizedTime) {
    if (!mController) return;
    const uint32_t hash = Animator::stringToHash(fullPath);
    // Looked up here first so that the warning can show the name; the hash overload would print
    // only the hash.
    if (mController->findState(hash) < 0) {
        warnOnce(hash, fullPath, "no state", "");
        return;
    }
    play(hash, normalizedTime);
}

void AnimatorRuntime::play(uint32_t fullPathHash, float normalizedTime) {
    if (!mController) return;
    const int state = mController->findState(fullPathHash);
    if (state < 0) {
        warnOnce(fullPathHash, {}, "no state", "");
        return;
    }
    // Values of 1 and above are kept: 2.5 starts a looping state halfway through its third pass,
    // and puts a non-looping one past its events.
    if (!(normalizedTime >= 0.0f) || !std::isfinite(normalizedTime)) normalizedTime = 0.0f;
    // One counter serves all layers, so a call from a receiver ends the running step even when the
    // state played is in another layer.
    ++mChanges;
    const int layer = mController->states()[static_cast<size_t>(state)].layer;
    enter(mLayers[static_cast<size_t>(layer)], state, normalizedTime);
}

int AnimatorRuntime::layerIndex(std::string_view name) const {
    return mController ? mController->findLayer(Animator::stringToHash(name)) : -1;
}

const AnimState* AnimatorRuntime::currentState(int layer) const {
    // Without a controller mLayers is empty, so this test also guards the dereference below.
    ENG_CHECK(layer >= 0 && layer < static_cast<int>(mLayers.size()) && mLayers[static_cast<size_t>(layer)].state >= 0,
              nullptr, "animator: no layer ", layer);
    return &mController->states()[static_cast<size_t>(mLayers[static_cast<size_t>(layer)].state)];
}

uint32_t AnimatorRuntime::currentStateFullPathHash(int layer) const {
    const AnimState* s = currentState(layer);
    return s ? s->fullPathHash : 0;
}

uint32_t AnimatorRuntime::currentStateNameHash(int layer) const {
    const AnimState* s = currentState(layer);
    return s ? s->nameHash : 0;
}

std::string_view AnimatorRuntime::currentStateName(int layer) const {
    const AnimState* s = currentState(layer);
    // The view points into the controller's string and must not outlive the controller.
    return s ? std::string_view(s->name) : std::string_view();
}

std::string_view AnimatorRuntime::currentStateFullPath(int layer) const {
    const AnimState* s = currentState(layer);
    return s ? std::string_view(s->fullPath) : std::string_view();
}

float AnimatorRuntime::normalizedTime(int layer) const {
    return currentState(layer) ? static_cast<float>(mLayers[static_cast<size_t>(layer)].time) : 0.0f;
}

bool AnimatorRuntime::isInTransition(int layer) const {
    // Called just for its index check; transitions switch at once, so the answer is the same for
    // any layer.
    currentState(layer);
    return false;
}

}  // namespace eng
