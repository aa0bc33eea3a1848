/*
 * Checks when a handle to an object, its transform or its component stops giving a pointer back. A
 * helper builds an object and keeps both raw pointers and handles to its parts, so a test can
 * compare the two while the object lives and read the handles alone once it is gone. Frames are
 * run by hand with step and advance, because destroying an object takes effect only when a frame
 * ends.
 */
#include <gtest/gtest.h>

#include "platform/core/game_object.h"
#include "platform/core/handle.h"
#include "platform/core/scene_manager.h"
#include "support/engine_fixture.h"
#include "support/hook_recorder.h"

using eng::GameObject;
using eng::Handle;
using testsupport::HookRecorder;

namespace {

class Marker : public eng::Component {};

class HandleTest : public testsupport::EngineTest {
protected:
    // An object with a component, and handles to all three of its parts.
    struct Target {
        GameObject* object;
        HookRecorder* component;
        Handle<GameObject> hObject;
        Handle<eng::Transform> hTransform;
        Handle<HookRecorder> hComponent;
    };
    // The raw pointers convert implicitly to handles in the returned Target, so both views start
    // out naming the same three parts.
    static Target make(const char* name, eng::Transform* parent = nullptr) {
        GameObject* o = GameObject::create(name, parent);
        auto* c = o->addComponent<HookRecorder>();
        return Target{o, c, o, o->transform(), c};
    }
    // The order matters: an emptied hObject already differs from t.object, so && stops before
    // t.object, by then dangling, is dereferenced.
    static bool allLive(const Target& t) {
        return t.hObject.get() == t.object && t.hTransform.get() == t.object->transform() &&
               t.hComponent.get() == t.component;
    }
    // Reads the handles only, which keeps it usable after the raw pointers have gone stale.
    static bool allEmpty(const Target& t) { return !t.hObject && !t.hTransform && !t.hComponent; }
};

TEST_F(HandleTest, EmptyAndNullHandlesReadAsNothing) {
    Handle<GameObject> none;
    Handle<Marker> fromNull = static_cast<Marker*>(nullptr);
    EXPECT_FALSE(none);
    EXPECT_EQ(none.get(), nullptr);
    EXPECT_EQ(fromNull.get(), nullptr);
    EXPECT_TRUE(none == Handle<GameObject>(nullptr));
    Target t = make("a");
    t.hObject.reset();
    EXPECT_FALSE(t.hObject);
    EXPECT_TRUE(t.hComponent);
}

TEST_F(HandleTest, ObjectTransformAndComponentHandlesEmptyWhenTheObjectIsDestroyed) {
    Target root = make("root");
    Target child = make("child", root.object->transform());
    EXPECT_TRUE(allLive(root));
    GameObject::destroy(root.object);
    // Destruction is deferred: the object is still there until the frame ends.
    EXPECT_TRUE(allLive(root));
    step();
    EXPECT_TRUE(allEmpty(root));
    EXPECT_TRUE(allEmpty(child)) << "children go with their parent";
}

TEST_F(HandleTest, ARemovedComponentEmptiesAtOnceWhileItsObjectStays) {
    Target t = make("a");
    Handle<Marker> other = t.object->addComponent<Marker>();
    GameObject::destroy(t.component);
    EXPECT_FALSE(t.hComponent);
    EXPECT_EQ(t.hObject.get(), t.object);
    EXPECT_EQ(t.hTransform.get(), t.object->transform());
    EXPECT_TRUE(other);
    step();
    EXPECT_FALSE(t.hComponent);
    EXPECT_TRUE(other);
}

TEST_F(HandleTest, ADelayedDestroyEmptiesTheHandleWhenItIsDue) {
    Target t = make("a");
    GameObject::destroy(t.object, 0.5f);
    // 0.4 s is short of the 0.5 s delay; the next 0.2 s brings the total to 0.6 s and passes it.
    advance(0.4);
    EXPECT_TRUE(allLive(t));
    advance(0.2);
    EXPECT_TRUE(allEmpty(t));
}

TEST_F(HandleTest, AReusedSlotDoesNotReviveAnOldHandle) {
    Target old = make("old");
    // Copied now, because old.object must not be dereferenced after the step below.
    const eng::HandleId oldId = old.object->handleId();
    GameObject::destroy(old.object);
    step();
    // Freed slots are handed out again; find the object that got the old one.
    GameObject* reuser = nullptr;
    // The objects made here stay alive, so each pass has to take a different slot, until one
    // matches or eight have been tried.
    for (int i = 0; i < 8 && !reuser; ++i) {
        GameObject* o = GameObject::create("next");
        if (o->handleId().index == oldId.index) reuser = o;
    }
    ASSERT_NE(reuser, nullptr) << "no slot was reused";
    EXPECT_NE(reuser->handleId().generation, oldId.generation);
    EXPECT_TRUE(allEmpty(old));
    Handle<GameObject> fresh = reuser;
    EXPECT_EQ(fresh.get(), reuser);
    EXPECT_FALSE(old.hObject == fresh);
}

TEST_F(HandleTest, SceneLoadsEmptyHandlesToTheSceneButNotToSurvivors) {
    // Declared outside the builders, which fill them by reference when scene 0 is loaded.
    Target kept{};
    Target scene{};
    eng::SceneManager::registerScene(0, "one", [&] {
        kept = make("kept");
        GameObject::dontDestroyOnLoad(kept.object);
        scene = make("scene");
    });
    eng::SceneManager::registerScene(1, "two", [] {});
    ASSERT_TRUE(eng::SceneManager::loadScene(0));
    step();
    ASSERT_TRUE(eng::SceneManager::loadScene(1));
    step();
    EXPECT_TRUE(allEmpty(scene));
    EXPECT_TRUE(allLive(kept));
    eng::Engine::reset();
    EXPECT_TRUE(allEmpty(kept)) << "a reset ends every object";
}

}  // namespace
