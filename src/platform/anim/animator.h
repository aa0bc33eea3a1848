// The Animator component: plays a shared state machine (AnimatorController) on its object, once
// per frame after Update, and sends its animation events as messages to the object's components.
// Names (states, layers, parameters) compare as 32-bit FNV-1a hashes: stable across platforms
// and constexpr, so game code can keep state hashes as constants.
#pragma once
#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "platform/anim/anim_event_sink.h"
#include "platform/anim/animator_runtime.h"
#include "platform/app/frame_system.h"
#include "platform/core/component.h"

namespace eng {

class Animator : public Component, private AnimEventSink {
public:
    // FNV-1a 32-bit hash of `text`; the value game code compares with a state's full-path hash.
    static constexpr uint32_t stringToHash(std::string_view text) noexcept {
        uint32_t hash = 2166136261u;
        for (char c : text) {
            hash ^= static_cast<uint8_t>(c);
            hash *= 16777619u;
        }
        return hash;
    }

    Animator() = default;
    explicit Animator(std::shared_ptr<const AnimatorController> controller) : mRuntime(std::move(controller)) {}

    float speed = 1.0f;
    bool unscaledTime = false;  // advance on real time (menus that animate while paused)

    void setController(std::shared_ptr<const AnimatorController> c) { mRuntime.setController(std::move(c)); }
    AnimatorRuntime& runtime() { return mRuntime; }
    const AnimatorRuntime& runtime() const { return mRuntime; }

    void setTrigger(std::string_view name) { mRuntime.setTrigger(name); }
    void resetTrigger(std::string_view name) { mRuntime.resetTrigger(name); }
    void setBool(std::string_view name, bool v) { mRuntime.setBool(name, v); }
    void setInteger(std::string_view name, int v) { mRuntime.setInteger(name, v); }
    void setFloat(std::string_view name, float v) { mRuntime.setFloat(name, v); }
    bool getBool(std::string_view name) const { return mRuntime.getBool(name); }
    int getInteger(std::string_view name) const { return mRuntime.getInteger(name); }
    float getFloat(std::string_view name) const { return mRuntime.getFloat(name); }
    void play(std::string_view fullPath, float normalizedTime = 0.0f) { mRuntime.play(fullPath, normalizedTime); }
    uint32_t currentStateFullPathHash(int layer = 0) const { return mRuntime.currentStateFullPathHash(layer); }
    float normalizedTime(int layer = 0) const { return mRuntime.normalizedTime(layer); }
    std::string_view currentStateName(int layer = 0) const { return mRuntime.currentStateName(layer); }
    // Returns true when the current state of `layer` is the full path `fullPath`.
    bool isInState(std::string_view fullPath, int layer = 0) const {
        return mRuntime.currentStateFullPathHash(layer) == stringToHash(fullPath);
    }

    // Advances by `dt` seconds (the animation system calls this once a frame).
    void advance(float dt) { mRuntime.update(dt * speed, *this); }

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void onAnimationEvent(std::string_view method) override;
    AnimatorRuntime mRuntime;
    int mIndex = -1;
    friend class AnimationSystem;
};

// Advances every enabled Animator on an active object, in enable order.
class AnimationSystem : public FrameSystem {
public:
    static AnimationSystem& instance();
    void animate() override;
    void add(Animator* a);
    void remove(Animator* a);
    std::size_t count() const { return mAnimators.size(); }
    static void reset();

private:
    std::vector<Animator*> mAnimators;
};

}  // namespace eng
