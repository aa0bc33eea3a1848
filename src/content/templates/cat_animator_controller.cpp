#include "content/templates/cat_animator_controller.h"

#include <initializer_list>

#include "platform/anim/animator_controller_builder.h"

namespace content {
namespace {

constexpr std::string_view kLayer = "Base Layer";

std::shared_ptr<const eng::AnimatorController> build() {
    eng::AnimatorControllerBuilder b;
    for (std::string_view t : kCatTriggers) b.trigger(t);

    auto state = [&](std::string_view name, float length, bool loop = false) {
        return b.state(kLayer, name, {.length = length, .loop = loop});
    };
    const eng::AnimStateId idle = state("Run 0", 2.0f, true);
    const eng::AnimStateId run = state("Run", 0.45f, true);
    const eng::AnimStateId jump = state("Jump", 0.8f);
    const eng::AnimStateId doubleJump = state("Double_Jump", 1.1f);
    const eng::AnimStateId roll = state("Roll", 0.8f);
    const eng::AnimStateId slide = state("Slide", 0.8f);
    const eng::AnimStateId leftTurn = state("LeftTurn", 0.3f);
    const eng::AnimStateId rightTurn = state("RightTurn", 0.3f);
    const eng::AnimStateId leftSideHit = state("LeftSideHit", 0.4f);
    const eng::AnimStateId rightSideHit = state("RightSideHit", 0.4f);
    const eng::AnimStateId hitLeft = state("HitLeft", 0.5f);
    const eng::AnimStateId hitRight = state("HitRight", 0.5f);
    const eng::AnimStateId fall = state("Fall", 0.6f);
    const eng::AnimStateId crashBack = state("CrashBack", 1.0f);
    const eng::AnimStateId carCrash = state("zhuangfei", 1.2f);
    const eng::AnimStateId jetPackJump = state("JetPackJump", 0.3f);
    const eng::AnimStateId jetPackFly = state("JetPackFly", 0.6f, true);
    const eng::AnimStateId jetPackLand = state("JetPackLand", 1.0f);
    b.defaultState(idle);

    // NOTE: a trigger stays set until a transition takes it, and one left over would fire later
    // from an unrelated state. So every trigger leads somewhere from every state it can be fired
    // in (to itself too), and the two crashes are declared last: when several triggers arrive in
    // one step the crash is taken last and its pose is the one that stays.
    struct AnyTrigger {
        std::string_view trigger;
        eng::AnimStateId to;
    };
    const AnyTrigger anyState[] = {
        {"Run", run},
        {"IdleToRun", run},
        {"Jump", jump},
        {"JumpPower", doubleJump},
        {"Down", fall},
        {"LeftTurn", leftTurn},
        {"RightTurn", rightTurn},
        {"LeftSideHit", leftSideHit},
        {"RightSideHit", rightSideHit},
        {"HitLeft", hitLeft},
        {"HitRight", hitRight},
        {"JetPackJump", jetPackJump},
        {"JetPackLand", jetPackLand},
        {"CrashBack", crashBack},
        {"zhuangfei", carCrash},
    };
    for (const AnyTrigger& a : anyState) b.anyState(a.to).onTrigger(a.trigger).canTransitionToSelf();

    // Rolling from the air is a slide down; from the ground a tucked roll. A crashed cat does not roll.
    for (eng::AnimStateId from : {jump, doubleJump, fall, jetPackLand, slide}) b.transition(from, slide).onTrigger("Roll");
    for (eng::AnimStateId from : {idle, run, roll, leftTurn, rightTurn, leftSideHit, rightSideHit, hitLeft, hitRight})
        b.transition(from, roll).onTrigger("Roll");

    // The lift-off plays to its end before the flight takes over, then takes the flight trigger the
    // flying runner keeps firing (the plain exit is a fallback so it can never stick).
    b.transition(jetPackJump, jetPackFly).exitTime(1.0f).onTrigger("JetPackFly");
    b.transition(jetPackJump, jetPackFly).exitTime(1.0f);
    for (eng::AnimStateId from : {idle, run, jump, doubleJump, roll, slide, leftTurn, rightTurn, leftSideHit,
                                  rightSideHit, hitLeft, hitRight, fall, jetPackFly, jetPackLand})
        b.transition(from, jetPackFly).onTrigger("JetPackFly");
    // A crash in flight keeps its pose: a flight trigger of that step is used up where it lies.
    for (eng::AnimStateId from : {crashBack, carCrash}) b.transition(from, from).onTrigger("JetPackFly");

    // One-shot moves run back into the run cycle when their clip ends.
    for (eng::AnimStateId from : {jump, doubleJump, roll, slide, leftTurn, rightTurn, leftSideHit, rightSideHit, hitLeft,
                                  hitRight, fall, jetPackLand})
        b.transition(from, run).exitTime(1.0f);

    b.event(roll, 0.9f, kOutOfBendDownEvent);
    b.event(slide, 0.9f, kOutOfBendDownEvent);
    return b.build();
}

}  // namespace

std::shared_ptr<const eng::AnimatorController> catAnimatorController() {
    static const std::shared_ptr<const eng::AnimatorController> controller = build();
    return controller;
}

}  // namespace content
