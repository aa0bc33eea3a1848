// A small run scene for the run tests: a flat ground box (top at y = 0), the run controller, the
// gesture input, a sound table of silent clips on the null mixer, and test runners with a
// character controller, a small animator, a side probe and a "CameraTarget" child.
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "common/sound_controller.h"
#include "platform/anim/animator.h"
#include "platform/anim/animator_controller_builder.h"
#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_source.h"
#include "platform/audio/mixer.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/time.h"
#include "platform/physics/character_controller.h"
#include "platform/physics/collider.h"
#include "run/game_controller.h"
#include "run/input_controller.h"
#include "run/play_game_manager.h"
#include "run/player_controller.h"
#include "run/player_obstacle_check.h"
#include "support/engine_fixture.h"
#include "track/curver_setter.h"

namespace runtest {

// Idle "Run 0" → "Run"; jumps, a roll that returns to running, crash and flight states.
inline std::shared_ptr<const eng::AnimatorController> catController() {
    eng::AnimatorControllerBuilder b;
    // Triggers such as LeftTurn or JetPackLand lead to no transition here. They are declared so
    // that the runner can set them and a test can see them set.
    for (const char* t : {"Run", "Jump", "JumpPower", "Roll", "Down", "LeftTurn", "RightTurn", "LeftSideHit",
                          "RightSideHit", "JetPackFly", "IdleToRun", "CrashBack", "HitLeft", "HitRight", "zhuangfei",
                          "JetPackJump", "JetPackLand"})
        b.trigger(t);
    const auto idle = b.state("Base Layer", "Run 0", {.length = 1.0f, .loop = true});
    const auto run = b.state("Base Layer", "Run", {.length = 0.5f, .loop = true});
    const auto jump = b.state("Base Layer", "Jump", {.length = 0.8f});
    const auto doubleJump = b.state("Base Layer", "Double_Jump", {.length = 1.1f});
    const auto roll = b.state("Base Layer", "Roll", {.length = 0.8f});
    const auto crash = b.state("Base Layer", "CrashBack", {.length = 1.0f, .loop = true});
    const auto fly = b.state("Base Layer", "JetPackFly", {.length = 1.0f, .loop = true});
    // Two triggers lead out of idle, so either one starts the run.
    b.transition(idle, run).onTrigger("IdleToRun");
    b.transition(idle, run).onTrigger("Run");
    b.transition(run, jump).onTrigger("Jump");
    b.transition(run, doubleJump).onTrigger("JumpPower");
    b.transition(run, roll).onTrigger("Roll");
    // No trigger on these three: the jumps and the roll go back to Run on exit time alone, which
    // is why their clips do not loop.
    b.transition(jump, run).exitTime(1.0f);
    b.transition(doubleJump, run).exitTime(1.0f);
    b.transition(roll, run).exitTime(1.0f);
    // The crash loops until Run is triggered, so a crashed runner stays down until something
    // brings it back.
    b.transition(crash, run).onTrigger("Run");
    // Crash and flight can begin from any state, including the middle of a jump or roll. Flight
    // has no transition back to Run; the only other state it can reach is the crash.
    b.anyState(crash).onTrigger("CrashBack");
    b.anyState(fly).onTrigger("JetPackFly");
    return b.build();
}

// Base for tests that need a run scene. SetUp builds everything but the runner, which a test adds
// with makeRunner. The object pointers are borrowed from the scene; only the sound clips belong to
// the fixture.
class RunTest : public testsupport::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // Lets informational lines through, so that logged() can find them.
        eng::Log::setMinimumLevel(eng::LogLevel::Info);
        // Centred at y -0.5 and 1 thick, so the top is at 0. It reaches from z -2000 to 2000, far
        // enough for long runs without falling off.
        ground = box("Ground", {0.0f, -0.5f, 0.0f}, {20.0f, 1.0f, 4000.0f});
        // Has to come before the controller is added, because the controller looks for its scene
        // objects when it is created.
        buildBeforeController();
        eng::GameObject* holder = eng::GameObject::create("GameController");
        holder->setTag("GameController");
        game = holder->addComponent<GameController>();
        bend = holder->addComponent<curverSetter>();
        eng::GameObject* inputHolder = eng::GameObject::create("Input");
        gestures = inputHolder->addComponent<PlayGameManager>();
        buttons = inputHolder->addComponent<InputController>();
        // Comes before the step, so the sound controller gets its Start in the same frame as the
        // others.
        makeSounds();
        step();  // Start: the singletons set themselves
    }

    // Scene objects the run controller finds when it is created.
    virtual void buildBeforeController() {}

    // Makes a solid box collider without a visible mesh; the position is its centre and the size
    // its full extent.
    eng::GameObject* box(const char* name, glm::vec3 position, glm::vec3 size, const char* tag = "Untagged") {
        eng::GameObject* o = eng::GameObject::create(name);
        o->setTag(tag);
        o->transform()->setPosition(position);
        o->addComponent<eng::BoxCollider>(eng::BoxColliderDef{.size = size});
        return o;
    }

    // A runner at `position` in the middle lane, standing on the ground when y = 1.0.
    PlayerController* makeRunner(glm::vec3 position = {0.0f, 1.0f, 0.0f}, const char* name = "Runner") {
        eng::GameObject* o = eng::GameObject::create(name);
        o->setTag("Player");
        o->transform()->setPosition(position);
        // The capsule's centre is 0.2 below the object and its half height is 0.8, so at y = 1.0
        // its lowest point is 1.0 - 0.2 - 0.8 = 0, the top of the ground.
        o->addComponent<eng::CharacterController>(
            eng::CharacterControllerDef{.center = {0.0f, -0.2f, 0.0f}, .height = 1.6f, .radius = 0.35f});
        auto* animator = o->addComponent<eng::Animator>(catController());
        auto* probe = o->addComponent<PlayerObstacleCheck>();
        probe->charPositionOffset = {0.0f, 0.0f, 0.5f};
        auto* runner = o->addComponent<PlayerController>();
        // These fields are filled in before the next frame, so the runner already has them when
        // its Start runs.
        runner->playerAnimator = animator;
        runner->ObstacleCheck = probe;
        runner->laneShiftSpeed = 0.25f;
        runner->currentLane = PlayerController::PlayerLane::two;
        // Position and target are equal, so no lane change is under way at first. The lane stays
        // two even if the runner is placed off centre.
        runner->lanePosition = position.x;
        runner->targetLanePosition = position.x;
        eng::GameObject* target = eng::GameObject::create("CameraTarget", o->transform());
        target->transform()->setLocalPosition({0.0f, 2.0f, -5.5f});
        // The input objects hold a single runner, so after a second call they drive the newest
        // one.
        gestures->playerScript = runner;
        buttons->playerScript = runner;
        return runner;
    }

    // The sound names the run plays, each a distinct silent clip.
    void makeSounds() {
        eng::GameObject* o = eng::GameObject::create("SoundController");
        sounds = o->addComponent<SoundController>();
        sounds->audioSources[0] = o->addComponent<eng::AudioSource>();
        sounds->audioSources[1] = o->addComponent<eng::AudioSource>();
        sounds->bgSound = o->addComponent<eng::AudioSource>(eng::AudioSourceDef{.loop = true, .music = true});
        // ClipsName and Clips are matched by index, so both must be extended together and in the
        // same order.
        for (const char* name : {"Jump", "roll", "swipe", "jumpTrigger", "GameOver", "Shuriken", "PickUp", "Pot", "hit",
                                 "Cat", "yun"}) {
            auto clip = std::make_unique<eng::AudioClip>();
            clip->name = name;
            clip->samples.assign(441, 0);
            sounds->ClipsName.emplace_back(name);
            // The raw pointer stays good after the move below, since moving a unique_ptr hands
            // over ownership without moving the clip itself.
            sounds->Clips.push_back(clip.get());
            clips.push_back(std::move(clip));
        }
    }
    // The cast is unchecked and holds only while the null mixer is the current one.
    eng::NullMixer& mixer() { return static_cast<eng::NullMixer&>(eng::Mixer::current()); }
    // A running total, so a test should compare the values before and after an action.
    int soundsPlayed() { return mixer().counts().plays; }
    // Gives an empty string when nothing has been played yet.
    std::string lastSound() { return mixer().lastPlayed() ? mixer().lastPlayed()->name : std::string(); }

    // Matches a whole captured line, not part of one.
    bool logged(const std::string& line) const {
        for (const eng::LogLine& l : eng::Log::captured())
            if (l.text == line) return true;
        return false;
    }

    // Fixed steps of game time, one per frame at time scale 1.
    void fixedSteps(int n) { step(n, 0.02); }

    eng::GameObject* ground = nullptr;
    GameController* game = nullptr;
    curverSetter* bend = nullptr;
    PlayGameManager* gestures = nullptr;
    InputController* buttons = nullptr;
    SoundController* sounds = nullptr;
    // Owns the clips whose raw pointers the sound controller keeps, so entries must not be removed
    // while sounds can still play.
    std::vector<std::unique_ptr<eng::AudioClip>> clips;
};

}  // namespace runtest
