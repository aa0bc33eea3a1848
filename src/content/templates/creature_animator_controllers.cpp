#include "content/templates/creature_animator_controllers.h"

#include <initializer_list>

#include "platform/anim/animator_controller_builder.h"

namespace content {
namespace {

constexpr std::string_view kLayer = "Base Layer";

std::shared_ptr<const eng::AnimatorController> buildDog() {
    eng::AnimatorControllerBuilder b;
    b.trigger("attack");
    b.trigger("Run");
    // The attack plays once and holds its end (the dog snapping at the runner) until "Run".
    const eng::AnimStateId run = b.state(kLayer, "Run", {.length = 0.42f, .loop = true});
    const eng::AnimStateId attack = b.state(kLayer, "attack", {.length = 1.0f});
    b.defaultState(run);
    // Either trigger is taken from every state, itself included, so none is left over to fire later.
    b.anyState(attack).onTrigger("attack").canTransitionToSelf();
    b.anyState(run).onTrigger("Run").canTransitionToSelf();
    return b.build();
}

std::shared_ptr<const eng::AnimatorController> buildRoamingCat() {
    eng::AnimatorControllerBuilder b;
    b.intParam("pat");
    b.boolParam("walk");
    b.boolParam("run");
    b.boolParam("y_walk");
    auto state = [&](std::string_view name, float length, bool loop = false) {
        return b.state(kLayer, name, {.length = length, .loop = loop});
    };
    const eng::AnimStateId stand = state("Run 0", 2.0f);
    const eng::AnimStateId walk = state("Walk", 0.9f, true);
    const eng::AnimStateId run = state("Run", 0.5f, true);
    const eng::AnimStateId sit = state("Sit", 4.0f);
    const eng::AnimStateId groom = state("Groom", 3.0f);
    const eng::AnimStateId lie = state("Lie", 5.0f);
    const eng::AnimStateId look = state("LookAround", 2.5f);
    b.defaultState(stand);

    for (eng::AnimStateId from : {stand, sit, groom, lie, look, run}) b.transition(from, walk).whenBool("walk", true);
    for (eng::AnimStateId from : {stand, sit, groom, lie, look, walk}) b.transition(from, run).whenBool("run", true);
    for (eng::AnimStateId from : {walk, run}) b.transition(from, stand).whenBool("walk", false).whenBool("run", false);

    // A standing spell ends in the variant "pat" names at that moment (most often more standing);
    // every variant ends standing again.
    struct Variant {
        int pat;
        eng::AnimStateId to;
    };
    for (const Variant v : {Variant{6, look}, Variant{7, sit}, Variant{8, groom}, Variant{9, lie}})
        b.transition(stand, v.to).exitTime(1.0f).whenInt("pat", eng::AnimCompare::Equals, v.pat);
    b.transition(stand, stand).exitTime(1.0f);
    for (eng::AnimStateId from : {sit, groom, lie, look}) b.transition(from, stand).exitTime(1.0f);
    return b.build();
}

}  // namespace

std::shared_ptr<const eng::AnimatorController> dogAnimatorController() {
    static const std::shared_ptr<const eng::AnimatorController> controller = buildDog();
    return controller;
}

std::shared_ptr<const eng::AnimatorController> roamingCatAnimatorController() {
    static const std::shared_ptr<const eng::AnimatorController> controller = buildRoamingCat();
    return controller;
}

}  // namespace content
