// The run scene of the contact, power-up and placement tests: the run fixture plus a fake HUD,
// the obstacle generator, an obstacle pool, a main camera, test templates for pickups and
// broken pieces, and coins built the way the coin template builds them.
#pragma once
#include <string>

#include <glm/glm.hpp>

#include "fake_hud.h"
#include "platform/core/game_object.h"
#include "platform/fx/particle_emitter.h"
#include "platform/physics/collider.h"
#include "platform/pool/object_pool.h"
#include "platform/pool/templates.h"
#include "platform/render/camera.h"
#include "platform/render/mesh_renderer.h"
#include "run/coin_control.h"
#include "run/player_camera.h"
#include "run/run_fixture.h"
#include "track/create_pool_terrains.h"
#include "track/obstacle_generator.h"

namespace runtest {

// The base SetUp makes the controller, so the pool builder goes into the buildBeforeController
// hook and whatever needs the game or the runner follows in SetUp. Tests then hand objects
// straight to the runner's callbacks with touch() or bump(), with no need for physics to bring
// them together.
class LifeTest : public RunTest {
protected:
    void buildBeforeController() override {
        eng::GameObject* builder = eng::GameObject::create("PoolBuilder");
        pools = builder->addComponent<CreatePoolTerrains>();
        pools->cancelInvoke();  // no scene load in a test
        eng::GameObject* holder = eng::GameObject::create("ObstaclePool", builder->transform());
        pools->obstanclePool = holder->addComponent<eng::ObjectPool>();
        eng::Templates::registerTemplate("TestObstacle", [] {
            eng::GameObject* root = eng::GameObject::create("TestObstacle");
            root->setTag("Destroy");
            eng::GameObject* body = eng::GameObject::create("Body", root->transform());
            body->setTag("Obstacle");
            // The box is 2 high around y 1, so it stands from 0 to 2, and it reaches half a unit
            // to either side of the root in z.
            body->addComponent<eng::BoxCollider>(eng::BoxColliderDef{.center = {0.0f, 1.0f, 0.0f}, .size = {2.0f, 2.0f, 1.0f}});
            return root;
        });
        pools->obstanclePool->addTemplate("TestObstacle");
    }

    void SetUp() override {
        RunTest::SetUp();
        // hud is a member of the fixture, so it still exists while TearDown runs; when the fixture
        // is destroyed after that, the HUD's own destructor clears the pointer.
        IngameHudPort::Static = &hud;
        generator = game->gameObject()->addComponent<ObstacleGenerator>();
        eng::GameObject* cam = eng::GameObject::create("Main Camera");
        cam->setTag("MainCamera");
        cam->transform()->setPosition({0.0f, 3.0f, -6.0f});
        camera = cam->addComponent<eng::Camera>();
        rig = cam->addComponent<PlayerCamera>();
        // Set by hand, as SetUp does not call GameReady, which sets it at the start of a real run.
        game->mainCameraTrans = cam->transform();
        // name + 4 skips the word Test, so TestMagnet is registered with the tag Magnet.
        for (const char* name : {"TestMagnet", "TestMultiplier", "TestJumpMode", "TestFlyMode"})
            registerPickup(name, name + 4);
        eng::Templates::registerTemplate("TestBroken", [] {
            eng::GameObject* o = eng::GameObject::create("TestBroken");
            // The yaw gives a broken piece a rotation of its own, by which a test can tell whether
            // a spawn kept or replaced it.
            o->transform()->setEulerAngles({0.0f, 30.0f, 0.0f});
            return o;
        });
        game->powerUps = {"TestMagnet", "TestMultiplier", "TestJumpMode", "TestFlyMode"};
        game->brokenBarrel = "TestBroken";
        game->brokenPot = "TestBroken";
        runner = makeRunner();
        eng::GameObject* ro = runner->gameObject();
        // In this loop prop is the new object and hides the method prop(), which the lines after
        // it use to fetch the same children by name into the runner's fields.
        for (const char* name : {"powerObj_Magnet", "powerObj_JetPack", "shoe1", "shoe2", "coinParticle"}) {
            eng::GameObject* prop = eng::GameObject::create(name, ro->transform());
            prop->addComponent<eng::MeshRenderer>();
        }
        runner->powerObj_Magnet = prop("powerObj_Magnet");
        runner->powerObj_JetPack = prop("powerObj_JetPack");
        runner->shoe1 = prop("shoe1");
        runner->shoe2 = prop("shoe2");
        runner->coinParticle = prop("coinParticle");
        runner->coinParticle->addComponent<eng::ParticleEmitter>();
        runner->coinParticle->setActive(false);
        sounds->coinSoundSource = sounds->audioSources[0];
        sounds->coinSound = sounds->Clips[0];
        fixedSteps(1);  // Start, and the first move onto the ground
        // Set after the first step, so that step still runs outside Playing. Making the runner
        // itself alive is left to run().
        game->currentGameState = GameState::Playing;
    }

    // Needs runner to be set. Gives null when the runner has no child of that name.
    eng::GameObject* prop(const char* name) const {
        eng::Transform* t = runner->transform()->find(name);
        return t ? t->gameObject() : nullptr;
    }

    static void registerPickup(const std::string& name, const std::string& tag) {
        // The factory runs later, when the parameters are gone, so it holds its own copies of name
        // and tag.
        eng::Templates::registerTemplate(name, [name, tag] {
            eng::GameObject* o = eng::GameObject::create(name);
            o->setTag(tag);
            o->addComponent<eng::BoxCollider>(eng::BoxColliderDef{.size = glm::vec3(1.0f), .isTrigger = true});
            return o;
        });
    }

    // A coin as the coin template lays it out: the trigger volume and the visibility bounds on
    // the root, the visible model as a child.
    coinControl* makeCoin(glm::vec3 position, eng::Transform* parent = nullptr) {
        eng::GameObject* root = eng::GameObject::create("Coin", parent);
        root->setTag("Coin");
        // Local, so with a parent the position is relative to it; without one it is the world
        // position.
        root->transform()->setLocalPosition(position);
        auto* box = root->addComponent<eng::BoxCollider>(eng::BoxColliderDef{.size = coinControl::kNormalSize, .isTrigger = true});
        root->addComponent<eng::MeshRenderer>()->setLocalBounds({glm::vec3(-0.3f), glm::vec3(0.3f)});
        eng::GameObject* model = eng::GameObject::create("Model", root->transform());
        auto* coin = root->addComponent<coinControl>();
        coin->coinObj = model;
        coin->coinTrans = model->transform();
        coin->box = box;
        return coin;
    }

    // The engine's trigger and contact callbacks, delivered directly.
    void touch(eng::GameObject* o) { runner->OnTriggerEnter(o->getComponent<eng::Collider>()); }
    // The hit carries the object and its collider and nothing else is filled in. Use touch() for a
    // trigger and bump() for a solid thing, as the two end in different handlers.
    void bump(eng::GameObject* o) {
        eng::ControllerColliderHit hit;
        hit.gameObject = o;
        hit.collider = o->getComponent<eng::Collider>();
        runner->OnControllerColliderHit(hit);
    }
    // Makes a trigger by default, to go with touch(); pass false to get the solid box that bump()
    // stands for.
    eng::GameObject* tagged(const char* tag, glm::vec3 position = {0.0f, 1.0f, 30.0f}, const char* name = "Thing",
                            bool trigger = true) {
        eng::GameObject* o = eng::GameObject::create(name);
        o->setTag(tag);
        o->transform()->setPosition(position);
        o->addComponent<eng::BoxCollider>(eng::BoxColliderDef{.size = glm::vec3(1.0f), .isTrigger = trigger});
        return o;
    }

    void run() {
        runner->CurrentState = PlayerStates::PlayerAlive;
        runner->playerAnimator->play("Base Layer.Run");
    }
    bool triggerSet(const char* name) const { return runner->playerAnimator->getBool(name); }
    // An active object with a stopped emitter does not count, nor does a hidden one.
    bool sparkling() const {
        return runner->coinParticle->activeSelf() && runner->coinParticle->getComponent<eng::ParticleEmitter>()->isPlaying();
    }

    CreatePoolTerrains* pools = nullptr;
    ObstacleGenerator* generator = nullptr;
    eng::Camera* camera = nullptr;
    PlayerCamera* rig = nullptr;
    PlayerController* runner = nullptr;
    FakeHud hud;
};

}  // namespace runtest
