// A component that writes every lifecycle hook it receives to a shared list, as "name:Hook".
#pragma once
#include <string>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/game_object.h"

namespace testsupport {

// One list serves the whole test binary and nothing here empties it, so a test that compares the
// full list has to clear it first through the returned reference.
inline std::vector<std::string>& hookLog() {
    static std::vector<std::string> v;
    return v;
}

class HookRecorder : public eng::Component {
public:
    explicit HookRecorder(std::string label = "") : label(std::move(label)) {}
    void Awake() override { note("Awake"); }
    void OnEnable() override { note("OnEnable"); }
    void Start() override { note("Start"); }
    void FixedUpdate() override { ++fixedUpdates; }
    void Update() override {
        ++updates;
        // Off by default, so stepping many frames adds to the counter without filling the list.
        if (recordUpdates) note("Update");
    }
    void LateUpdate() override { ++lateUpdates; }
    void OnDisable() override { note("OnDisable"); }
    void OnDestroy() override { note("OnDestroy"); }
    void Ping() { note("Ping"); }
    void Pong() { note("Pong"); }

    ENG_METHODS(HookRecorder, eng::Component, ENG_METHOD(HookRecorder, Ping), ENG_METHOD(HookRecorder, Pong))

    std::string label;
    bool recordUpdates = false;
    int updates = 0;
    int fixedUpdates = 0;
    int lateUpdates = 0;

private:
    // The object's name is looked up at each call: without a label, Awake on an object named "Box"
    // gives "Box:Awake".
    void note(const char* hook) { hookLog().push_back((label.empty() ? gameObject()->name() : label) + ":" + hook); }
};

}  // namespace testsupport
