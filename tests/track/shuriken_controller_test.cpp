// The thrown ball: its flight and spin, the 5-unit look-ahead and the break rule, the obstacle
// hit with its effect, and the three other ways it goes (2.0 s, out of view).
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_source.h"
#include "platform/audio/mixer.h"
#include "platform/core/game_object.h"
#include "platform/core/handle.h"
#include "platform/physics/collider.h"
#include "platform/pool/templates.h"
#include "platform/render/camera.h"
#include "platform/render/mesh_renderer.h"
#include "platform/storage/save_store.h"
#include "common/saved_keys.h"
#include "common/sound_controller.h"
#include "support/engine_fixture.h"
#include "track/breakables_port.h"
#include "track/shuriken_controller.h"

namespace {

using eng::GameObject;

// Stands in for the run controller's broken-piece placement.
struct PortRecorder : BreakablesPort {
    // Both calls go into one list, so tests can check their order as well as their number.
    void GenerateBrokenBarrel() override { calls.push_back("barrel"); }
    void GenerateBrokenPots() override { calls.push_back("pots"); }
    std::vector<std::string> calls;
};

class Ball : public testsupport::EngineTest {
protected:
    // The in-memory store starts without saved counts, so the mission counters read zero before
    // the first break. The port is registered before any ball exists, since a ball reaches the
    // broken-piece placement through it.
    void SetUp() override {
        EngineTest::SetUp();
        eng::SaveStore::openInMemory();
        BreakablesPort::registerPort(&port);
        GameObject* sound = GameObject::create("SoundController");
        sounds = sound->addComponent<SoundController>();
        sounds->audioSources[0] = sound->addComponent<eng::AudioSource>();
        sounds->audioSources[1] = sound->addComponent<eng::AudioSource>();
        pot.name = "Pot";
        pot.samples.assign(441, 0);
        // Names and clips are matched by index, so both lists must keep the same order and length.
        sounds->ClipsName = {"Pot"};
        sounds->Clips = {&pot};
        eng::Templates::registerTemplate("Effect", [] { return GameObject::create("Effect"); });
        step();  // the sound player registers itself
    }
    void TearDown() override {
        // The registration outlives a single test while the recorder is a member of this fixture,
        // so it has to be withdrawn before the fixture is destroyed.
        BreakablesPort::clearPort(&port);
        EngineTest::TearDown();
    }

    // A ball at `at` flying along +z; the look-ahead starts at the ball itself.
    ShurikenController* ball(glm::vec3 at, float speed) {
        GameObject* o = GameObject::create("Projectile20");
        o->transform()->setPosition(at);
        // The ball's collider is dynamic so that it can report contact with the solid targets,
        // which are fixed.
        o->addComponent<eng::SphereCollider>(eng::SphereColliderDef{.radius = 0.25f, .isDynamic = true});
        auto* s = o->addComponent<ShurikenController>();
        s->speed = speed;
        s->particalEffect = "Effect";
        return s;
    }
    // A thin breakable (or not) volume whose near face is `at` - 0.05.
    GameObject* target(const char* tag, glm::vec3 at, bool trigger = true) {
        GameObject* o = GameObject::create(tag);
        o->setTag(tag);
        o->transform()->setPosition(at);
        o->addComponent<eng::BoxCollider>(eng::BoxColliderDef{.size = {1.0f, 1.0f, 0.1f}, .isTrigger = trigger});
        return o;
    }
    // Gives the total number of plays, but only if the pot clip was the latest one; any other last
    // sound makes it zero. It relies on the silent mixer being the current one.
    int playedPots() const {
        const auto& m = static_cast<const eng::NullMixer&>(eng::Mixer::current());
        return m.lastPlayed() == &pot ? m.counts().plays : 0;
    }

    PortRecorder port;
    SoundController* sounds = nullptr;
    eng::AudioClip pot;
};

// Speed 30 at 0.02 s a frame: 0.6 a frame, moved before each look.
TEST_F(Ball, ABarrelBreaksOnceItIsWithinFiveUnitsOfTheRayStart) {
    // With the barrel 4 ahead, its near face is at 3.95 and at 3.35 after the first move, within
    // reach at once. With 6 ahead, the face is at 5.95, then 5.35 after one frame, still too far,
    // and 4.75 after two.
    const struct {
        float ahead;
        int frame;  // the frame it breaks in
    } cases[] = {{4.0f, 1}, {6.0f, 2}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.ahead);
        // Handles turn empty when their object is destroyed, so both can be tested after the
        // break, where a plain pointer would dangle.
        eng::Handle<GameObject> barrel = target("Barrel", {0.0f, 0.5f, 100.0f + c.ahead});
        eng::Handle<ShurikenController> flying = ball({0.0f, 0.5f, 100.0f}, 30.0f);
        for (int f = 1; f <= 3; ++f) {
            step(1, 0.02);
            EXPECT_EQ(!barrel, f >= c.frame) << "frame " << f;
            EXPECT_EQ(!flying, f >= c.frame) << "frame " << f;
        }
        port.calls.clear();
    }
}

TEST_F(Ball, TheBreakRuleTestsTagsForBarrelFirstThenPots) {
    // The rows show that a tag only has to contain the word, that case counts, and that barrel
    // wins wherever it stands: "PotsBarrel" asks for a barrel piece although it starts with the
    // other word.
    const struct {
        const char* tag;
        const char* piece;  // what the port is asked for; "" for nothing
    } cases[] = {
        {"Barrel", "barrel"}, {"Pots", "pots"}, {"PotsBarrel", "barrel"}, {"BarrelPots", "barrel"},
        {"barrel", ""},       {"POTS", ""},     {"Coin", ""},
    };
    float z = 0.0f;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.tag);
        // Cases lie 100 apart, far beyond the 5-unit reach, so a ball cannot find another case's
        // target. With speed 0 the distance stays at 2.95 to the near face.
        z += 100.0f;
        port.calls.clear();
        eng::Handle<GameObject> hit = target(c.tag, {0.0f, 0.5f, z + 3.0f});
        eng::Handle<ShurikenController> flying = ball({0.0f, 0.5f, z}, 0.0f);
        step();
        const bool breaks = c.piece[0] != '\0';
        EXPECT_EQ(port.calls, breaks ? std::vector<std::string>{c.piece} : std::vector<std::string>{});
        EXPECT_EQ(!hit, breaks);
        EXPECT_EQ(!flying, breaks) << "a ball that breaks nothing flies on";
        // In the rows where nothing breaks, ball and target are still there and are removed by
        // hand. The extra step lets the removal finish before the next row.
        if (flying) GameObject::destroy(flying->gameObject());
        if (hit) GameObject::destroy(hit.get());
        step();
    }
}

TEST_F(Ball, BreakingRecordsWhereItStoodPlaysPotAndCountsDownBelowZero) {
    eng::Handle<GameObject> barrel = target("Barrel", {2.5f, 0.4f, 13.0f});
    ball({2.5f, 0.5f, 10.0f}, 0.0f);
    step();
    // The recorded point is the barrel's own position. The place where the ray meets it would be y
    // 0.5 and z 12.95 instead.
    EXPECT_EQ(ShurikenController::brokenBarrrel, glm::vec3(2.5f, 0.4f, 13.0f));
    EXPECT_FALSE(barrel);
    EXPECT_EQ(playedPots(), 1);
    // The counter goes from an unset zero to -1, so it is not held at zero.
    EXPECT_EQ(Saved::get(Keys::DailyMissionDestroyBarrelCount), -1);

    // Both pairs break in the same step. They differ in x and z, so neither ball can reach the
    // other's target, and each tag lowers its own counter.
    target("Barrel", {0.0f, 0.4f, 53.0f});
    ball({0.0f, 0.5f, 50.0f}, 0.0f);
    target("Pots", {-2.5f, 0.4f, 33.0f});
    ball({-2.5f, 0.5f, 30.0f}, 0.0f);
    step();
    EXPECT_EQ(Saved::get(Keys::DailyMissionDestroyBarrelCount), -2);
    EXPECT_EQ(Saved::get(Keys::DailyMissionDestroyPotsCount), -1);
    EXPECT_EQ(ShurikenController::brokenPot, glm::vec3(-2.5f, 0.4f, 33.0f));
    EXPECT_EQ(ShurikenController::brokenBarrrel, glm::vec3(0.0f, 0.4f, 53.0f));
    EXPECT_EQ(port.calls, (std::vector<std::string>{"barrel", "barrel", "pots"}));
}

TEST_F(Ball, WithoutARunControllerTheBreakStillHappensAndSaysSoOnce) {
    BreakablesPort::clearPort(&port);
    for (float z : {10.0f, 30.0f}) {
        target("Barrel", {0.0f, 0.4f, z + 2.0f});
        ball({0.0f, 0.5f, z}, 0.0f);
    }
    step();
    // Both barrels count although there is no port, while the warning below is expected once for
    // the two of them.
    EXPECT_EQ(Saved::get(Keys::DailyMissionDestroyBarrelCount), -2);
    int warnings = 0;
    for (const eng::LogLine& l : eng::Log::captured())
        warnings += l.text == "ShurikenController: no breakables port; the barrel leaves no piece" ? 1 : 0;
    EXPECT_EQ(warnings, 1);
}

TEST_F(Ball, ItFliesStraightWhileSpinningSixtyDegreesAFrame) {
    ShurikenController* s = ball({1.0f, 0.5f, 0.0f}, 60.0f);
    // Uneven frames separate the two motions. Flight follows time: 0.02 + 0.05 + 0.01 is 0.08 s,
    // or 4.8 units at speed 60. Spin follows frames: three turns of 60 make 180 degrees, so up
    // points down. The turn is about the flight axis, which leaves forward unchanged.
    step(1, 0.02);
    step(1, 0.05);
    step(1, 0.01);
    const eng::Transform* t = s->transform();
    EXPECT_NEAR(t->position().z, 60.0f * 0.08f, 1e-4f);
    EXPECT_NEAR(t->position().x, 1.0f, 1e-5f);
    EXPECT_NEAR(t->position().y, 0.5f, 1e-5f);
    EXPECT_NEAR(t->up().y, -1.0f, 1e-4f) << "three turns of 60 degrees, per frame whatever its length";
    EXPECT_NEAR(t->forward().z, 1.0f, 1e-5f);
    EXPECT_EQ(s->rotationDirection, glm::vec3(0, 0, 60));
    EXPECT_EQ(s->thisTransform, t);
}

TEST_F(Ball, ABallThatHitsNothingIsGoneAfterTwoSeconds) {
    eng::Handle<ShurikenController> s = ball({0.0f, 0.5f, 0.0f}, 60.0f);
    // The checks fall at 1.98 s and 2.02 s. There is no camera and no target in this test, so the
    // age of the ball is what ends it.
    advance(1.98);
    EXPECT_TRUE(s);
    advance(0.04);
    EXPECT_FALSE(s);
}

TEST_F(Ball, TouchingAnObstacleShowsTheEffectBehindTheBallForHalfASecond) {
    // Both targets are solid, not triggers, and differ only in tag. The ball rests inside the
    // first for three frames and survives, then is moved into the second.
    target("Car", {0.0f, 0.5f, 20.0f}, false);
    target("Obstacle", {0.0f, 0.5f, 40.0f}, false);
    eng::Handle<ShurikenController> s = ball({0.0f, 0.5f, 20.0f}, 0.0f);
    step(3);
    EXPECT_TRUE(s) << "only obstacles stop it";
    s->transform()->setPosition({0.0f, 0.5f, 40.0f});
    step();
    EXPECT_FALSE(s);
    eng::Handle<GameObject> effect = GameObject::find("Effect");
    ASSERT_TRUE(effect);
    // The effect appears 2.5 units back along the flight direction: 40 - 2.5 gives z 37.5. It
    // outlives the ball, and the waits that follow end at 0.46 s and 0.52 s, around its half
    // second.
    EXPECT_EQ(effect->transform()->position(), glm::vec3(0.0f, 0.5f, 37.5f));
    advance(0.46);
    EXPECT_TRUE(effect);
    advance(0.06);
    EXPECT_FALSE(effect);
}

TEST_F(Ball, LeavingTheViewEndsIt) {
    GameObject* view = GameObject::create("Main Camera");
    view->setTag("MainCamera");
    view->addComponent<eng::Camera>();
    eng::Handle<ShurikenController> s = ball({0.0f, 0.5f, 10.0f}, 0.0f);
    s->gameObject()->addComponent<eng::MeshRenderer>()->setLocalBounds({glm::vec3(-0.25f), glm::vec3(0.25f)});
    // The ball is first held in view for two frames, so its removal after the move behind the
    // camera comes from a change from seen to unseen.
    step(2);
    ASSERT_TRUE(s);
    s->transform()->setPosition({0.0f, 0.5f, -10.0f});
    step();
    EXPECT_FALSE(s);
}

}  // namespace
