// Plays a shared AnimatorController for one animated object: parameter values, the current
// state and normalized time of each layer, transitions and events. Switches states instantly
// (no blending, so never "in transition"). No heap allocation in update or parameter calls
// once constructed, except the first warning about a bad name.
#pragma once
#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "platform/anim/anim_event_sink.h"
#include "platform/anim/animator_controller.h"

namespace eng {

class AnimatorRuntime {
public:
    // Shares ownership of the controller; a null controller gives an inert runtime.
    explicit AnimatorRuntime(std::shared_ptr<const AnimatorController> controller = nullptr);

    // Switches to another controller and rebinds (allocates; not a per-frame call).
    void setController(std::shared_ptr<const AnimatorController> controller);
    // The shared controller, or null; owned jointly by every runtime playing it.
    const AnimatorController* controller() const noexcept { return mController.get(); }
    // Back to defaults: every parameter to its declared default, every layer to its default state at time 0.
    void rebind();

    // Triggers stay set until a transition that tests them fires. Unknown names warn once.
    void setTrigger(std::string_view name);
    void setTrigger(uint32_t hash);
    void resetTrigger(std::string_view name);
    void resetTrigger(uint32_t hash);
    void setBool(std::string_view name, bool value);
    void setBool(uint32_t hash, bool value);
    void setInteger(std::string_view name, int value);
    void setInteger(uint32_t hash, int value);
    void setFloat(std::string_view name, float value);
    void setFloat(uint32_t hash, float value);
    // getBool also reads whether a trigger is set. Unknown names return false / 0.
    bool getBool(std::string_view name) const;
    bool getBool(uint32_t hash) const;
    int getInteger(std::string_view name) const;
    int getInteger(uint32_t hash) const;
    float getFloat(std::string_view name) const;
    float getFloat(uint32_t hash) const;

    // Advances every layer by `dt` seconds of game time: time, events (through `sink`), then at
    // most one transition per layer, any-state ones first, each list in declaration order.
    void update(float dt, AnimEventSink& sink);

    // Forces a state by full path ("Base Layer.Run") at a normalized time; unknown paths warn.
    void play(std::string_view fullPath, float normalizedTime = 0.0f);
    void play(uint32_t fullPathHash, float normalizedTime = 0.0f);

    // Layers of the controller, 0 without one.
    int layerCount() const noexcept { return static_cast<int>(mLayers.size()); }
    // Index of a layer by name, -1 when absent.
    int layerIndex(std::string_view name) const;
    // Hash of "<Layer>.<State>" of the layer's current state; 0 for a bad layer.
    uint32_t currentStateFullPathHash(int layer = 0) const;
    // Hash of the bare state name ("Run"); 0 for a bad layer.
    uint32_t currentStateNameHash(int layer = 0) const;
    // Views into the controller's strings; empty for a bad layer.
    std::string_view currentStateName(int layer = 0) const;
    std::string_view currentStateFullPath(int layer = 0) const;
    // Passes of the current state so far: 1.25 is a quarter into the second loop; 0 for a bad layer.
    float normalizedTime(int layer = 0) const;
    // Always false: state switches are instant.
    bool isInTransition(int layer = 0) const;

private:
    struct LayerState {
        int state = -1;
        double time = 0.0;   // normalized; double so hours of looping keep their precision
        bool fresh = true;   // entered since the last advance: events at the entry time still fire
    };
    struct Value {
        bool b = false;
        int i = 0;
        float f = 0.0f;
    };

    int parameter(uint32_t hash, std::string_view name, AnimParameterType type, bool acceptTrigger) const;
    void set(uint32_t hash, std::string_view name, AnimParameterType type, Value value);
    const AnimState* currentState(int layer) const;
    void enter(LayerState& layer, int state, double time);
    void updateLayer(const AnimatorController& c, size_t index, double dt, AnimEventSink& sink);
    bool holds(const AnimatorController& c, const AnimTransition& t, const AnimState& s, double from, double to,
               bool inclusive) const;
    void warnOnce(uint32_t key, std::string_view name, const char* what, const char* suffix) const;

    std::shared_ptr<const AnimatorController> mController;
    std::vector<LayerState> mLayers;
    std::vector<Value> mValues;
    uint32_t mChanges = 0;  // bumped by play/rebind so update notices a sink that redirected it
    mutable std::vector<uint32_t> mWarned;
};

}  // namespace eng
