// What the thrown ball needs of the run controller, which lives above the track: the broken
// barrel and broken pot pieces. The run controller implements it, calls registerPort(this) when
// it is created (Awake) and clearPort(this) at its tear-down (OnDestroy); the ball calls through
// current() only, and does without the piece when nothing is registered.
#pragma once

class BreakablesPort {
public:
    // One broken-barrel piece where the ball's last barrel stood (ShurikenController::brokenBarrrel).
    virtual void GenerateBrokenBarrel() = 0;
    // One broken-pot piece, above where the ball's last pot stood (ShurikenController::brokenPot).
    virtual void GenerateBrokenPots() = 0;

    // The registered implementer, or nullptr (no run controller yet, or a scene without one).
    static BreakablesPort* current() { return sCurrent; }
    static void registerPort(BreakablesPort* port) { sCurrent = port; }
    // Clears the slot if `port` still holds it, so a newer implementer is left in place.
    static void clearPort(const BreakablesPort* port) {
        if (sCurrent == port) sCurrent = nullptr;
    }
    static void reset() { sCurrent = nullptr; }

protected:
    ~BreakablesPort() = default;

private:
    static inline BreakablesPort* sCurrent = nullptr;
};
