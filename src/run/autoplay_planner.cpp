#include "run/autoplay_planner.h"

#include <algorithm>
#include <climits>
#include <cmath>

namespace autoplay {
namespace {

constexpr float kBoxMargin = 0.05f;    // around every thing: the controller's skin and our rounding
constexpr float kClearMargin = 0.08f;  // jumps and rolls aim to pass at least this far clear (height)
constexpr float kTimeMargin = 0.03f;   // a roll's low capsule starts and ends this long around a bar
constexpr float kClearCap = 1.0f;      // clearance beyond this is as good as any
constexpr float kOverhead = 0.3f;      // above the standing capsule by this, a thing is out of the way
// Later lane changes a plan may add, in fixed steps after the first keys act (0.06 s .. 1.2 s).
constexpr int kSecondSteps[] = {3, 5, 8, 11, 15, 20, 26, 33, 41, 50, 60};

// Plan scores: a crash outweighs everything, and a later one is less bad; then clearance, coins.
constexpr float kCrash = -10000.0f;
constexpr float kCrashPerSecond = 1000.0f;
constexpr float kClearWeight = 4.0f;
constexpr float kCoin = 1.0f;
constexpr float kPickup = 5.0f;
constexpr float kBreakableTouch = -60.0f;
constexpr float kLaneChange = -0.2f;
constexpr float kRefused = -20.0f;
// Ties go to what the reflex wants now, then to staying in the lane.
constexpr float kPreferReflex = 0.02f;
constexpr float kPreferStay = 0.01f;

enum Vertical { kNone = 0, kJump = 1, kRoll = 2 };

struct Span {
    float lo, hi;
};

float gap(Span a, Span b) { return std::max(a.lo - b.hi, b.lo - a.hi); }

// Rise of the capsule after n fixed steps of a jump that left the ground at `speed`: each step
// takes gravity off the upward speed, then moves by it (as the runner's physics step does).
float rise(int n, float speed, float gravity, float dt) {
    return dt * (static_cast<float>(n) * speed - gravity * dt * 0.5f * static_cast<float>(n) * static_cast<float>(n + 1));
}

int airSteps(float speed, float gravity, float dt) {
    int n = 1;
    while (n < 1000 && rise(n, speed, gravity, dt) > 0.0f) ++n;
    return n;
}

// The steps of a jump during which the capsule bottom stays above `height` over its rest: [first, last].
bool clearSteps(float height, float speed, float gravity, float dt, int& first, int& last) {
    first = -1;
    last = -1;
    const int air = airSteps(speed, gravity, dt);
    for (int n = 1; n < air; ++n) {
        if (rise(n, speed, gravity, dt) <= height) continue;
        if (first < 0) first = n;
        last = n;
    }
    return first > 0;
}

}  // namespace

// One plan played forward: the runner's state after `step` fixed steps.
struct Planner::Sim {
    float x = 0.0f, y = 0.0f, z = 0.0f, vy = 0.0f;
    int lane = 1;
    float targetX = 0.0f;
    bool grounded = true;
    float lowLeft = 0.0f;
    bool jumpPending = false;
    bool launchPending = false;
    int step = 0;

    static Sim from(const RunnerSnapshot& r) {
        Sim s;
        s.x = r.position.x;
        s.y = r.position.y;
        s.z = r.position.z;
        s.vy = r.verticalSpeed;
        s.lane = std::clamp(r.lane, 0, 2);
        s.targetX = r.lanes[s.lane];
        s.grounded = r.grounded || r.flying;
        s.lowLeft = r.lowLeft;
        s.jumpPending = r.jumpPending;
        s.launchPending = r.launchPending;
        return s;
    }

    // Where the lane lerp puts x `ahead` game seconds from now.
    float xAfter(const RunnerSnapshot& r, float ahead) const {
        if (ahead <= 0.0f || std::fabs(x - targetX) < 1e-4f) return x;
        const float keep = std::pow(1.0f - std::clamp(r.laneShift, 0.0f, 1.0f), ahead / r.fixedStep);
        return targetX + (x - targetX) * keep;
    }
};

namespace {

struct ReflexPlan {
    int action = kNone;
    int effectStep = -1;      // the step the action acts in
    int recheckStep = INT_MAX;  // look again here even if nothing changes
};

// The reflex: the next deadly or breakable thing in the runner's way, and the jump or roll that
// passes it with the most room, timed to the middle of its window. Decided at the end of step
// `s0`, acting no sooner than `minWait` steps later; `half` is half the decision interval in steps.
template <class SimT>
ReflexPlan planReflex(const RunnerSnapshot& r, const SimT& st, int s0, int minWait, float half,
                      const std::vector<const Thing*>& things) {
    ReflexPlan out;
    if (r.flying) return out;
    const float dt = r.fixedStep;
    const float t0 = static_cast<float>(s0) * dt;
    const float v = r.forwardSpeed;
    const float standBottom = r.restY + r.standing.bottom;
    const float standTop = r.restY + r.standing.top;
    const Thing* best = nullptr;
    float bestIn = 1e9f, bestOut = 0.0f;
    for (const Thing* th : things) {
        if (th->kind != ThingKind::Deadly && th->kind != ThingKind::Breakable) continue;
        const float closing = v - th->velocity.z;
        if (closing < 0.5f) continue;
        const float minZ = th->min.z + th->velocity.z * t0 - kBoxMargin;
        const float maxZ = th->max.z + th->velocity.z * t0 + kBoxMargin;
        const float tIn = (minZ - (st.z + r.radius)) / closing;
        const float tOut = (maxZ - (st.z - r.radius)) / closing;
        if (tOut <= 0.0f || tIn >= bestIn) continue;
        if (th->min.y >= standTop + kOverhead || th->max.y <= standBottom) continue;
        bool inWay = false;
        for (float t : {std::max(tIn, 0.0f), tOut}) {
            const float rx = st.xAfter(r, t);
            const float shift = th->velocity.x * (t0 + t);
            const Span body{rx - r.radius, rx + r.radius};
            inWay |= gap(body, {th->min.x + shift - kBoxMargin, th->max.x + shift + kBoxMargin}) < 0.0f;
        }
        if (!inWay) continue;
        best = th;
        bestIn = tIn;
        bestOut = tOut;
    }
    if (!best) return out;
    out.recheckStep = s0 + static_cast<int>(std::ceil(bestOut / dt)) + 1;

    int kMin = 1, kMax = 0, action = kNone;
    const float top = best->max.y + kBoxMargin;
    const float bottom = best->min.y - kBoxMargin;
    int first = 0, last = 0;
    if (clearSteps(top + kClearMargin - standBottom, r.jumpSpeed, r.gravity, dt, first, last)) {
        // Waiting K steps puts the end of jump step n at (K + n) steps from now.
        kMin = static_cast<int>(std::ceil(bestOut / dt - static_cast<float>(last)));
        kMax = static_cast<int>(std::floor(bestIn / dt - static_cast<float>(first)));
        action = kJump;
        if (!st.grounded || st.jumpPending || st.launchPending) kMax = kMin - 1;  // no jump until it lands; landing asks again
    }
    if (kMin > kMax && bottom >= r.restY + r.low.top + kClearMargin) {
        if (st.lowLeft >= bestOut + kTimeMargin) return out;  // the roll playing now gets under it
        const float lowSteps = r.rollLength / dt;
        kMin = static_cast<int>(std::ceil((bestOut + kTimeMargin) / dt - lowSteps));
        kMax = static_cast<int>(std::floor((bestIn - kTimeMargin) / dt));
        action = kRoll;
    }
    const int lo = std::max(kMin, minWait);
    if (lo > kMax) return out;  // no passing move fits (any more): a lane change has to do
    const float ideal = 0.5f * static_cast<float>(kMin + kMax);
    const int k = std::max(lo, static_cast<int>(std::ceil(ideal - half)));
    out.action = action;
    out.effectStep = s0 + 1 + std::min(k, kMax);
    return out;
}

}  // namespace

int Planner::reflexNow(const RunnerSnapshot& r, const std::vector<Thing>& things) const {
    std::vector<const Thing*> all;
    all.reserve(things.size());
    for (const Thing& t : things) all.push_back(&t);
    const Sim st = Sim::from(r);
    const ReflexPlan p = planReflex(r, st, 0, r.latencySteps, 0.5f * r.frameSteps, all);
    return p.effectStep == r.latencySteps + 1 ? p.action : kNone;
}

// One plan being played forward: the runner's model and what the plan has scored so far. Plans
// that share a start share its play: a later lane change continues from a copy made at its step.
struct Planner::Run {
    static constexpr std::size_t kMaxThings = 96;
    Sim st;
    float total = 0.0f;
    bool crashed = false;
    ReflexPlan reflex;
    bool dirty = false;
    float clear[kMaxThings];
    bool taken[kMaxThings];
};

Planner::Planner() : mCheckpoints(std::size(kSecondSteps)) { mNear.reserve(Run::kMaxThings); }
Planner::~Planner() = default;

void Planner::sideMove(const RunnerSnapshot& r, Run& run, int direction) const {
    Sim& st = run.st;
    const int to = st.lane + direction;
    if (to < 0 || to > 2) return;
    // The side probe: rays at the runner's height from its z +/- the offset, sideways.
    const float t = static_cast<float>(st.step) * r.fixedStep;
    const std::size_t count = std::min(mNear.size(), Run::kMaxThings);
    for (std::size_t i = 0; i < count; ++i) {
        const Thing& th = *mNear[i];
        if (!th.stopsSideProbe) continue;
        const glm::vec3 shift = th.velocity * t;
        if (st.y < th.min.y + shift.y || st.y > th.max.y + shift.y) continue;
        const float z0 = th.min.z + shift.z, z1 = th.max.z + shift.z;
        const bool ahead = st.z + r.probeOffset >= z0 && st.z + r.probeOffset <= z1;
        const bool behind = st.z - r.probeOffset >= z0 && st.z - r.probeOffset <= z1;
        if (!ahead && !behind) continue;
        const Span ray = direction < 0 ? Span{st.x - r.probeLength, st.x} : Span{st.x, st.x + r.probeLength};
        if (gap(ray, {th.min.x + shift.x, th.max.x + shift.x}) < 0.0f) {
            run.total += kRefused;
            return;
        }
    }
    st.lane = to;
    st.targetX = r.lanes[to];
    run.total += kLaneChange;
    run.dirty = true;
}

void Planner::play(const RunnerSnapshot& r, Run& run, const Plan& plan, int from, int to, Run* checkpoints) const {
    const float dt = r.fixedStep;
    const int firstEffect = r.latencySteps + 1;
    const std::size_t count = std::min(mNear.size(), Run::kMaxThings);
    const float shift = std::clamp(r.laneShift, 0.0f, 1.0f);
    Sim& st = run.st;

    auto vertical = [&](int action) {
        if (action == kJump && st.grounded && !r.flying) {
            st.vy = r.jumpSpeed;
            st.grounded = false;
            st.lowLeft = 0.0f;
            run.dirty = true;
        } else if (action == kRoll && !r.flying) {
            st.lowLeft = r.rollLength;
            run.dirty = true;
        }
    };

    for (int s = from; s <= to && !run.crashed; ++s) {
        if (checkpoints) {
            for (std::size_t k = 0; k < std::size(kSecondSteps); ++k)
                if (s == firstEffect + kSecondSteps[k]) checkpoints[k] = run;
        }
        // Keys and reflex moves act at the start of their step, from the state the step begins in.
        if (s == firstEffect) {
            if (plan.lateral != 0) sideMove(r, run, plan.lateral);
            vertical(plan.vertical);
            run.dirty = true;
        }
        if (s == plan.secondStep) sideMove(r, run, plan.secondLateral);
        if (s > firstEffect && s == run.reflex.effectStep) {
            vertical(run.reflex.action);
            run.reflex = {};
        }

        const float tPrev = static_cast<float>(st.step) * dt;
        const float zPrev = st.z;
        st.x += (st.targetX - st.x) * shift;
        if (!r.flying) {
            if (st.grounded && (st.jumpPending || st.launchPending)) {
                // A pad's launch wins over a plain jump asked for at the same time.
                if (st.launchPending) {
                    st.vy = r.launchSpeed;
                    st.grounded = false;
                    st.lowLeft = 0.0f;
                    run.dirty = true;
                } else {
                    vertical(kJump);
                }
                st.jumpPending = st.launchPending = false;
            }
            // Pads launch once: run into one, or pass over it (the ground probe finds it below
            // and the launch follows on landing).
            for (std::size_t i = 0; i < count; ++i) {
                const Thing& th = *mNear[i];
                if (th.kind != ThingKind::Pad || run.taken[i]) continue;
                const glm::vec3 shift = th.velocity * tPrev;
                if (st.x < th.min.x + shift.x || st.x > th.max.x + shift.x) continue;
                const float front = st.grounded ? st.z + r.radius : st.z;
                if (front < th.min.z + shift.z || st.z > th.max.z + shift.z) continue;
                run.taken[i] = true;
                if (!st.grounded) {
                    st.launchPending = true;
                    break;
                }
                st.vy = r.launchSpeed;
                st.grounded = false;
                st.lowLeft = 0.0f;
                run.dirty = true;
                break;
            }
            if (!st.grounded) {
                st.vy -= r.gravity * dt;
                st.y += st.vy * dt;
                if (st.y <= r.restY) {
                    st.y = r.restY;
                    st.vy = 0.0f;
                    st.grounded = true;
                    run.dirty = true;
                }
            }
        }
        st.z += r.forwardSpeed * dt;
        const bool low = st.lowLeft > 0.0f;
        st.lowLeft = std::max(0.0f, st.lowLeft - dt);
        st.step = s;
        const float t = static_cast<float>(s) * dt;

        // Contacts over the step: the capsule swept from its last z, each thing from its last place.
        const CapsuleSpan& cap = low ? r.low : r.standing;
        const Span bx{st.x - r.radius, st.x + r.radius};
        const Span by{st.y + cap.bottom, st.y + cap.top};
        const Span bz{std::min(zPrev, st.z) - r.radius, std::max(zPrev, st.z) + r.radius};
        for (std::size_t i = 0; i < count; ++i) {
            const Thing& th = *mNear[i];
            if (th.kind == ThingKind::Pad) continue;
            const float moveBefore = th.velocity.z * tPrev, moveNow = th.velocity.z * t;
            const float gz = gap(bz, {th.min.z + std::min(moveBefore, moveNow) - kBoxMargin,
                                      th.max.z + std::max(moveBefore, moveNow) + kBoxMargin});
            if (gz >= kClearCap) continue;
            const glm::vec3 shift = th.velocity * t;
            const float gx = gap(bx, {th.min.x + shift.x - kBoxMargin, th.max.x + shift.x + kBoxMargin});
            const float gy = gap(by, {th.min.y + shift.y - kBoxMargin, th.max.y + shift.y + kBoxMargin});
            const float d = std::max({gx, gy, gz});
            // NOTE: the double jump's pass-through spares the runner a crash, but the controller
            // still stops against what it meets, so deadly things are avoided in the air too.
            if (th.kind == ThingKind::Deadly) {
                if (d < 0.0f) {
                    run.crashed = true;
                    run.total += kCrash + kCrashPerSecond * t;
                    return;
                }
                run.clear[i] = std::min(run.clear[i], d);
            } else if (d < 0.0f && !run.taken[i]) {
                run.taken[i] = true;
                run.total += th.kind == ThingKind::Coin ? kCoin : th.kind == ThingKind::Pickup ? kPickup : kBreakableTouch;
            }
        }

        if (s >= firstEffect && (run.dirty || s >= run.reflex.recheckStep)) {
            run.reflex = planReflex(r, st, s, 0, 0.5f, mNear);
            run.dirty = false;
        }
    }
}

float Planner::finalScore(const Run& run) const {
    float total = run.total;
    if (run.crashed) return total;
    const std::size_t count = std::min(mNear.size(), Run::kMaxThings);
    for (std::size_t i = 0; i < count; ++i)
        if (mNear[i]->kind == ThingKind::Deadly) total += kClearWeight * run.clear[i];
    return total;
}

Choice Planner::decide(const RunnerSnapshot& r, const std::vector<Thing>& things) {
    // The things any plan can reach: ahead within the horizon at the closing speed, or beside.
    mNear.clear();
    const float reach = r.forwardSpeed * horizon + 3.0f;
    for (const Thing& t : things) {
        const float zLo = std::min(t.min.z, t.min.z + t.velocity.z * horizon);
        const float zHi = std::max(t.max.z, t.max.z + t.velocity.z * horizon);
        if (zHi < r.position.z - r.probeOffset - 2.0f || zLo > r.position.z + reach) continue;
        if (mNear.size() < Run::kMaxThings) mNear.push_back(&t);
    }

    const Sim start = Sim::from(r);
    const ReflexPlan now = planReflex(r, start, 0, r.latencySteps, 0.5f * r.frameSteps, mNear);
    const int wanted = now.effectStep == r.latencySteps + 1 ? now.action : kNone;
    const int firstEffect = r.latencySteps + 1;
    const int steps = static_cast<int>(std::ceil(horizon / r.fixedStep));

    Choice best;
    bool haveBest = false;
    auto consider = [&](const Plan& plan, const Run& run) {
        float s = finalScore(run);
        ++mPlans;
        if (plan.vertical == wanted) s += kPreferReflex;
        if (plan.lateral == 0) s += kPreferStay;
        if (haveBest && s <= best.score) return;
        haveBest = true;
        best.keys = Keys{plan.lateral < 0, plan.lateral > 0, plan.vertical == kJump, plan.vertical == kRoll};
        best.crashAhead = run.crashed;
        best.score = s;
    };

    mPlans = 0;
    Run base;
    base.st = start;
    const std::size_t count = std::min(mNear.size(), Run::kMaxThings);
    for (std::size_t i = 0; i < count; ++i) {
        base.clear[i] = kClearCap;
        base.taken[i] = false;
    }
    for (int lateral : {0, -1, 1}) {
        const int lane = start.lane + lateral;
        if (lane < 0 || lane > 2) continue;
        for (int vert : {kNone, kJump, kRoll}) {
            if (r.flying && vert != kNone) continue;
            if (vert == kJump && (!r.grounded || r.jumpPending || r.launchPending)) continue;
            // The plan without a later lane change, keeping a copy of its play at each step where
            // one may come; each later change then plays on from its copy.
            const Plan plan{lateral, vert, -1, 0};
            Run run = base;
            for (Run& c : mCheckpoints) c.crashed = true;  // a step the play never reaches branches nothing
            play(r, run, plan, 1, steps, mCheckpoints.data());
            consider(plan, run);
            for (std::size_t k = 0; k < std::size(kSecondSteps); ++k) {
                const int at = firstEffect + kSecondSteps[k];
                if (at > steps) break;
                const Run& from = mCheckpoints[k];
                if (from.crashed) break;  // crashed (or ended) before this change could come
                for (int second : {-1, 1}) {
                    if (lane + second < 0 || lane + second > 2) continue;
                    const Plan later{lateral, vert, at, second};
                    Run branch = from;
                    play(r, branch, later, at, steps, nullptr);
                    consider(later, branch);
                }
            }
        }
    }
    return best;
}

}  // namespace autoplay
