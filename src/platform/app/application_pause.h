// The app going to the background or losing its focus, and coming back: every active, enabled
// component hears OnApplicationPause. The game reacts (a run pauses), so a replay tap sees the
// change first: a recorder keeps it for the replay, a player keeps live ones out of the replay.
#pragma once

namespace eng {

class ApplicationPause {
public:
    // Returns false to keep the change from the components.
    using Tap = bool (*)(bool paused);

    // What backends call: through the tap, then to every component.
    static void send(bool paused);
    // To every component, past the tap (a replay delivering a recorded change).
    static void deliver(bool paused);
    // Null for none.
    static void setTap(Tap tap) { sTap = tap; }

private:
    static inline Tap sTap = nullptr;
};

}  // namespace eng
