// The chaser dog's and the roaming cat's templates: wiring, and what their state machines do with
// the triggers and parameters their code sets.
#include <gtest/gtest.h>

#include "content/art/dog_poser.h"
#include "content/templates/creature_animator_controllers.h"
#include "content/templates/creature_templates.h"
#include "platform/anim/animator.h"
#include "platform/core/game_object.h"
#include "platform/physics/character_controller.h"
#include "platform/physics/collider.h"
#include "platform/pool/templates.h"
#include "platform/render/mesh_renderer.h"
#include "run/player_enemy_controller.h"
#include "support/engine_fixture.h"
#include "track/cat5_ai.h"
#include "track/runner_follower.h"

namespace {

using eng::Animator;
using eng::GameObject;

class CreatureTemplates : public testsupport::EngineTest {
protected:
    void SetUp() override {
        // The base fixture must be up before the templates are registered, since the tests find
        // what they build by template name alone.
        EngineTest::SetUp();
        content::registerCreatureTemplates();
    }
};

// Takes the dog through run, attack and run again by writing currentEnemyState and then calling
// ResetToChase. The wiring is asserted first, because the later steps dereference what it finds.
TEST_F(CreatureTemplates, TheChaserIsADogTenBehindItsRigThatLungesOnAttackAndRunsAgainOnRun) {
    GameObject* rig = eng::Templates::instantiate(content::kChaserTemplate);
    ASSERT_NE(rig, nullptr);
    EXPECT_NE(rig->getComponent<RunnerFollower>(), nullptr);
    auto* chaser = rig->getComponent<PlayerEnemyController>();
    ASSERT_NE(chaser, nullptr);
    ASSERT_TRUE(chaser->enemy);
    EXPECT_EQ(chaser->enemy->parent(), rig->transform());
    EXPECT_EQ(chaser->enemy->localPosition(), glm::vec3(0.0f, 0.0f, -10.0f));
    Animator* anims = chaser->enemyAnims.get();
    ASSERT_NE(anims, nullptr);
    std::vector<eng::MeshRenderer*> renderers;
    chaser->enemy->gameObject()->getComponentsInChildren(renderers);
    EXPECT_GE(renderers.size(), 8u) << "a jointed dog";
    const auto* poser = chaser->enemy->gameObject()->getComponent<content::DogPoser>();
    ASSERT_NE(poser, nullptr);
    step();
    EXPECT_TRUE(anims->isInState(content::kDogRunState));

    // The attack plays through and holds; the dog ends beside its target, turned in.
    chaser->currentEnemyState = PlayerEnemyStates::attack;
    advance(3.0);
    EXPECT_TRUE(anims->isInState(content::kDogAttackState));
    // Read from the poser's model in its own local space, so the ten-unit offset of the enemy
    // above it does not enter.
    EXPECT_GT(poser->model->localPosition().x, 0.8f);
    // Turns the forward axis, +z, by the model's rotation. A model that has not turned gives x =
    // 0; the negative x asked for below points from the dog's place at x > 0.8 back to the middle.
    const glm::vec3 facing = poser->model->localRotation() * glm::vec3(0.0f, 0.0f, 1.0f);
    EXPECT_LT(facing.x, -0.3f) << "turned in towards the runner at its left";

    chaser->ResetToChase();
    advance(1.0);
    EXPECT_TRUE(anims->isInState(content::kDogRunState));
    EXPECT_NEAR(poser->model->localPosition().x, 0.0f, 0.01f) << "back behind the runner";
    // getBool on a trigger tells whether it is still pending; one left over could switch the dog's
    // state later without being asked.
    EXPECT_FALSE(anims->getBool("attack") || anims->getBool("Run")) << "no trigger left over";
}

// The roaming cat's machine: the gaits the code sets take it at once, and a standing spell ends
// in the idle variant "pat" names.
TEST_F(CreatureTemplates, TheRoamingCatsMachineFollowsItsGaitsAndIdleVariants) {
    GameObject* root = eng::Templates::instantiate(content::kRoamingCatTemplate);
    ASSERT_NE(root, nullptr);
    auto* ai = root->getComponent<Cat5_AI>();
    ASSERT_NE(ai, nullptr);
    ASSERT_TRUE(ai->P_Cat && ai->MoveTarget && ai->MoveArea);
    EXPECT_NE(ai->MoveArea->getComponent<eng::BoxCollider>(), nullptr) << "the area is its floor";
    ai->setEnabled(false);  // the test drives the parameters
    step();
    auto* anims = ai->P_Cat->getComponent<Animator>();
    ASSERT_NE(anims, nullptr);
    EXPECT_NE(ai->P_Cat->getComponent<eng::CharacterController>(), nullptr);

    struct Case {
        bool walk, run;
        const char* state;
    };
    // The cases run in order on one animator, so each starts where the last one ended: walk to
    // run, run straight to walk, walk to standing. Both flags false means standing, "Run 0".
    for (const Case c : {Case{true, false, content::kCatWalkState}, Case{false, true, "Base Layer.Run"},
                         Case{true, false, content::kCatWalkState}, Case{false, false, "Base Layer.Run 0"}}) {
        anims->setBool("walk", c.walk);
        anims->setBool("run", c.run);
        step();
        EXPECT_TRUE(anims->isInState(c.state)) << c.state;
    }

    struct Variant {
        int pat;
        const char* state;
    };
    // 7, 8, 9 and 6 each pick a variant; 3 picks none, so after the same wait the cat must still
    // be in "Run 0".
    for (const Variant v : {Variant{7, content::kCatSitState}, Variant{8, content::kCatGroomState},
                            Variant{9, content::kCatLieState}, Variant{6, content::kCatLookAroundState},
                            Variant{3, "Base Layer.Run 0"}}) {
        // Playing the state anew puts its clock at zero, so 2.1 s covers a whole spell whatever
        // the last round left.
        anims->play("Base Layer.Run 0");
        anims->setInteger("pat", v.pat);
        advance(2.1);  // one standing spell
        EXPECT_TRUE(anims->isInState(v.state)) << "pat " << v.pat;
        anims->setBool("walk", true);
        step();
        EXPECT_TRUE(anims->isInState(content::kCatWalkState)) << "walking interrupts " << v.state;
        // Takes the cat out of its walk before the next round; a flag left set would carry it
        // straight out of the standing state again.
        anims->setBool("walk", false);
        step();
    }
}

}  // namespace
