#include "content/replay/replay_check.h"

#include "content/replay/game_version.h"
#include "content/scenes/scene_builders.h"
#include "content/scenes/scenes.h"
#include "platform/app/engine.h"
#include "platform/app/frame_loop.h"
#include "platform/core/scene_manager.h"
#include "platform/core/world.h"
#include "platform/storage/save_store.h"

namespace content {
namespace {
// Frames of the boot and loading scenes before the run scene: about 1.2 s; far fewer than this.
constexpr int kFramesToRunScene = 600;
}  // namespace

int replayExitCode(eng::ReplayReadStatus status) {
    switch (status) {
        case eng::ReplayReadStatus::Ok: return ReplayExit::Ok;
        case eng::ReplayReadStatus::Unreadable: return ReplayExit::Unreadable;
        case eng::ReplayReadStatus::NotAReplay: return ReplayExit::NotAReplay;
        case eng::ReplayReadStatus::Damaged: return ReplayExit::Damaged;
        case eng::ReplayReadStatus::OtherVersion: return ReplayExit::OtherVersion;
    }
    return ReplayExit::Damaged;
}

eng::ReplayReadResult readReplay(const std::string& path, eng::ReplayData& out) {
    return eng::ReplayFile::read(path, gameVersion(), out);
}

ReplayOutcome verifyReplay(const eng::ReplayData& replay) {
    eng::Engine::reset();
    eng::SaveStore::openInMemory();
    eng::Engine::addStandardSystems();
    registerAll();
    const uint32_t frames = replay.frameCount();
    RunReplays::playBack(replay);
    eng::SceneManager::loadScene(kBootScene);
    // The tape sets each replayed frame's time; the boot's frames take 1/60 s, as headless ones do.
    for (int i = 0; i < kFramesToRunScene && !RunReplays::outcome().started; ++i) eng::FrameLoop::frame(1.0 / 60.0);
    for (uint32_t i = 0; i <= frames && !RunReplays::playbackDone(); ++i) eng::FrameLoop::frame(1.0 / 60.0);
    const ReplayOutcome outcome = RunReplays::outcome();
    eng::World::reset();
    eng::SaveStore::reset();
    eng::Engine::reset();
    return outcome;
}

}  // namespace content
