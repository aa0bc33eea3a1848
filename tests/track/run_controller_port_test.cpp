#include <gtest/gtest.h>

#include "platform/core/game_object.h"
#include "platform/pool/object_pool.h"
#include "track/ground_destroyer.h"
#include "track/run_controller_port.h"
#include "track_fixture.h"

namespace {

using tracktest::TrackTest;

// The track reaches the run controller only through its port; a segment that outlives the
// controller must find the slot empty, not a freed controller.
TEST_F(TrackTest, ThePortIsTheLiveRunControllerAndEmptiesAtItsTearDown) {
    CreatePoolTerrains* pools = makePools();
    makeController(0);
    RunControllerPort* port = RunControllerPort::current();
    ASSERT_EQ(port, static_cast<RunControllerPort*>(controller));
    EXPECT_EQ(port->poolBuilder(), pools);
    EXPECT_EQ(port->runState(), GameState::Playing);
    controller->isGamePaused = true;
    EXPECT_TRUE(port->runPaused());

    runnerAt(controller->lastObjPosition.z);
    controller->CreateNewWay();
    eng::GameObject* segment = controller->CreatedObj.get();
    ASSERT_NE(segment, nullptr);
    eng::ObjectPool* pool = controller->newBlockPool.get();

    eng::GameObject::destroy(controller->gameObject());
    step();
    EXPECT_EQ(RunControllerPort::current(), nullptr);
    EXPECT_EQ(GameController::Static, nullptr);

    runnerAt(1000.0f);
    advance(2.1);  // the segment's first retirement check, with no controller to hand it to
    EXPECT_TRUE(pool->isSpawned(segment));
    EXPECT_FALSE(segment->getComponent<groundDestroyer>()->canBeDestroyed);
}

}  // namespace
