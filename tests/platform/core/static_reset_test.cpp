/*
 * Checks that static data does not outlive what it refers to. A component claims a static pointer
 * to itself, which is cleared when that instance is torn down, and plain statics are put back by
 * registered reset functions. Both kinds are also cleared by running the resets directly or by
 * resetting the engine.
 */
#include <gtest/gtest.h>

#include "platform/app/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/static_reset.h"
#include "support/engine_fixture.h"

using eng::GameObject;

namespace {

class Registry : public eng::Component {
public:
    ENG_STATIC_INSTANCE(Registry, Static)
    void Awake() override {
        if (claimOnAwake) registerInstance();
    }
    // Lets a test create an instance that leaves the current claim alone.
    static inline bool claimOnAwake = true;
};

int gCounter = 0;
void resetCounter() { gCounter = 0; }
ENG_RESET_STATICS(&resetCounter);
ENG_RESET_STATICS(&resetCounter);  // the same function again is one reset

class StaticInstance : public testsupport::EngineTest {
protected:
    void TearDown() override {
        // Put back by hand, since no reset is registered for it. A failed ASSERT can leave a test
        // while the flag is still false, and later tests would then make instances that claim
        // nothing.
        Registry::claimOnAwake = true;
        EngineTest::TearDown();
    }
    static Registry* make() { return GameObject::create("r")->addComponent<Registry>(); }
};

TEST_F(StaticInstance, TheClaimIsClearedWhenItsInstanceIsTornDown) {
    Registry* a = make();
    EXPECT_EQ(Registry::Static, a);
    GameObject::destroy(a->gameObject());
    EXPECT_EQ(Registry::Static, a) << "still there until the end of the frame";
    step();
    EXPECT_EQ(Registry::Static, nullptr);

    Registry* b = make();
    // Destroying just the component takes effect at once, so no step is needed before the claim
    // reads null.
    GameObject::destroy(b);  // the component alone
    EXPECT_EQ(Registry::Static, nullptr);
}

TEST_F(StaticInstance, AnotherInstancesTearDownLeavesTheClaimAlone) {
    Registry* first = make();
    Registry::claimOnAwake = false;
    Registry* second = make();
    ASSERT_EQ(Registry::Static, first);
    // The claim points at first, not at the instance going away, so it must stay.
    GameObject::destroy(second->gameObject());
    step();
    EXPECT_EQ(Registry::Static, first);

    // A later claim wins; the earlier claimant going does not clear it.
    Registry::claimOnAwake = true;
    Registry* third = make();
    EXPECT_EQ(Registry::Static, third);
    GameObject::destroy(first->gameObject());
    step();
    EXPECT_EQ(Registry::Static, third);
}

TEST_F(StaticInstance, ResetsClearClaimsAndRegisteredValuesWhateverHasRun) {
    Registry* live = make();
    gCounter = 5;
    const std::size_t registered = eng::StaticResets::count();
    // Registering a known function again leaves the count unchanged.
    eng::StaticResets::add(&resetCounter);
    EXPECT_EQ(eng::StaticResets::count(), registered);
    // The resets alone, with the instance still alive.
    eng::StaticResets::runAll();
    EXPECT_EQ(Registry::Static, nullptr);
    EXPECT_EQ(gCounter, 0);
    EXPECT_FALSE(live->isDestroyed());

    // The claim was cleared while the instance lived on, so it claims again to give the engine
    // reset something to clear.
    live->registerInstance();
    gCounter = 7;
    eng::Engine::reset();
    EXPECT_EQ(Registry::Static, nullptr);
    EXPECT_EQ(gCounter, 0);
}

}  // namespace
