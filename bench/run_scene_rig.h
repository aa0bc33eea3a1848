// Shared by the run-scene benchmarks: the real game from its boot scene on a fixed 60 Hz clock,
// played by the scripted player, and the frame statistics they report. Header only: every
// bench/*.cpp is its own binary.
#pragma once
#include <algorithm>
#include <cstdint>
#include <vector>

#include "content/scenes/scenes.h"
#include "platform/app/app_backend.h"
#include "platform/app/engine.h"
#include "platform/app/frame_loop.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/random.h"
#include "platform/core/scene_manager.h"
#include "platform/core/transform.h"
#include "platform/core/world.h"
#include "platform/physics/physics.h"
#include "platform/storage/save_store.h"
#include "run/game_controller.h"
#include "run/player_controller.h"
#include "support/menu_play.h"

namespace benchsupport {

constexpr double kFrame = 1.0 / 60.0;

// Boots the game (pool builder, loading, run scene), presses the main menu's play button and runs
// frames until the run is Playing.
// `addSystems` adds the backend's own frame systems after the engine's. False when the run
// never starts within 20 s.
template <class AddSystems>
bool startRunScene(eng::AppBackend* backend, uint64_t seed, AddSystems addSystems) {
    eng::Engine::reset();
    eng::Log::setMinimumLevel(eng::LogLevel::Error);
    eng::SaveStore::openInMemory();
    eng::Random::initState(seed);
    eng::Engine::addStandardSystems();
    addSystems();
    content::registerAll();
    eng::SceneManager::loadScene(0);
    testsupport::PlayPresser play;  // the run scene opens in its main menu
    for (int i = 0; i < 60 * 20; ++i) {
        if (backend) backend->pumpEvents();
        play.beforeFrame();
        eng::FrameLoop::frame(kFrame);
        if (GameController::Static && GameController::Static->currentGameState == GameState::Playing) return true;
    }
    return false;
}
inline bool startRunScene(eng::AppBackend* backend, uint64_t seed = 7) {
    return startRunScene(backend, seed, [] {});
}

// The scripted player does not dodge; with obstacles on a layer the runner never meets (see
// switchOffObstacles), a run streams on for kilometres instead of standing at the first wall.
constexpr int kObstacleLayer = 9;

inline void ignoreObstacleLayer() { eng::Physics::ignoreLayerCollision(0, kObstacleLayer); }

// Moves every obstacle part (pooled ones too, whatever their state) onto kObstacleLayer.
inline void switchOffObstacles() {
    for (eng::GameObject* o : eng::World::objects())
        if (o->compareTag("Obstacle") || o->compareTag("Destroy") || o->compareTag("Barrel") || o->compareTag("Pots") ||
            o->compareTag("Car") || o->compareTag("DoubleJump"))
            if (o->layer() != kObstacleLayer) o->setLayer(kObstacleLayer);
}

// How far the runner has come, or 0 without a run.
inline double runnerDistance() {
    return GameController::Static && GameController::Static->playerTransform
               ? GameController::Static->playerTransform->position().z
               : 0.0;
}

// The value at fraction `p` (0..1) of the sorted samples.
inline double percentile(std::vector<double> v, double p) {
    if (v.empty()) return 0.0;
    std::sort(v.begin(), v.end());
    return v[std::min(v.size() - 1, static_cast<std::size_t>(p * static_cast<double>(v.size())))];
}

}  // namespace benchsupport
