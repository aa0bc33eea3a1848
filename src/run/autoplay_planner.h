// The look-ahead player's judgement: a model of the runner at the fixed step (lane lerp, jumps,
// rolls, pads) played forward against the things ahead, to pick this frame's keys. Jumps and
// rolls come from a reflex that times each passing move to the middle of its window; lane
// changes come from comparing short plans (a move now, another one later) by how they end.
// Pure: it sees only the snapshots it is given, so a test can set up a situation and ask.
#pragma once
#include <cstdint>
#include <vector>

#include <glm/glm.hpp>

namespace autoplay {

enum class ThingKind { Deadly, Pad, Breakable, Coin, Pickup };

// Something the runner may meet, as a world box now and how it moves.
struct Thing {
    ThingKind kind = ThingKind::Deadly;
    glm::vec3 min{0.0f};
    glm::vec3 max{0.0f};
    glm::vec3 velocity{0.0f};     // world units per game second
    bool stopsSideProbe = false;  // tagged "Obstacle": the runner refuses a lane change beside it
};

// A capsule pose as its bottom and top relative to the runner's transform y.
struct CapsuleSpan {
    float bottom = -1.0f;
    float top = 0.6f;
};

// The runner as the planner sees it at the start of a frame.
struct RunnerSnapshot {
    glm::vec3 position{0.0f};  // transform
    float lanes[3] = {-2.5f, 0.0f, 2.5f};
    int lane = 1;              // the lane it is in or moving to
    float laneShift = 0.25f;   // fraction of the remaining lane distance covered per step
    float forwardSpeed = 20.0f;  // units per game second
    float verticalSpeed = 0.0f;  // upward, units per game second
    bool grounded = true;
    bool jumpPending = false;    // a jump asked for that the runner has not made yet (it waits for the ground)
    bool launchPending = false;  // a pad's launch, made at the next step on the ground
    float restY = 1.0f;          // transform y when standing on the ground
    float jumpSpeed = 8.0f;      // of the next jump (a power jump's while the jump shoe is on)
    float launchSpeed = 11.0f;   // a pad's launch
    float gravity = 20.0f;
    float radius = 0.35f;
    CapsuleSpan standing{};
    CapsuleSpan low{-1.0f, -0.2f};
    float rollLength = 0.8f;     // game seconds of low capsule per roll
    float lowLeft = 0.0f;        // of the roll playing now
    bool flying = false;
    float probeOffset = 0.45f;   // the side probe's rays start this far ahead and behind
    float probeLength = 8.0f;
    float fixedStep = 0.02f;     // game seconds
    int latencySteps = 1;        // fixed steps that still run before this frame's keys act
    float frameSteps = 1.0f;     // fixed steps per rendered frame (game time of a frame / step)
};

struct Keys {
    bool left = false;
    bool right = false;
    bool jump = false;
    bool roll = false;
    bool any() const { return left || right || jump || roll; }
};

struct Choice {
    Keys keys;
    bool crashAhead = false;  // every plan looked at runs into something
    float score = 0.0f;
};

class Planner {
public:
    Planner();
    ~Planner();
    Planner(const Planner&) = delete;
    Planner& operator=(const Planner&) = delete;

    // Game seconds played forward for every plan.
    float horizon = 1.6f;

    // This frame's keys for the runner among the things.
    Choice decide(const RunnerSnapshot& runner, const std::vector<Thing>& things);

    // What the reflex alone does now: 0 nothing, 1 jump, 2 roll (tests, and the tie-break).
    int reflexNow(const RunnerSnapshot& runner, const std::vector<Thing>& things) const;

    // Plans scored by the last decide() (for benchmarks and tests).
    int plansLastFrame() const { return mPlans; }

private:
    struct Sim;
    struct Run;
    struct Plan {
        int lateral = 0;       // -1 left, +1 right, at the first effect step
        int vertical = 0;      // 0 nothing, 1 jump, 2 roll, at the first effect step
        int secondStep = -1;   // a later lane change, at this step
        int secondLateral = 0;
    };
    // Plays `run` from step `from` to `to` under `plan`; with `checkpoints`, keeps a copy of the
    // run at the start of each step where a later lane change may come.
    void play(const RunnerSnapshot& r, Run& run, const Plan& plan, int from, int to, Run* checkpoints) const;
    void sideMove(const RunnerSnapshot& r, Run& run, int direction) const;
    float finalScore(const Run& run) const;

    std::vector<const Thing*> mNear;  // the things a plan can reach this frame
    std::vector<Run> mCheckpoints;    // one per step where a later lane change may come
    int mPlans = 0;
};

}  // namespace autoplay
