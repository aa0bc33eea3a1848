/*
 * Waits out a delay, then asks the scene manager for one scene.
 */
#include "content/scenes/scene_loader.h"

#include <string>

#include "platform/core/log.h"
#include "platform/core/scene_manager.h"

namespace content {

void SceneLoader::Start() { invoke(ENG_SELF(Load), delay); }

void SceneLoader::Load() {
    if (mLoaded) return;
    // Set before the request, so a failed load is logged and not retried.
    mLoaded = true;
    const bool ok = async ? eng::SceneManager::loadSceneAsync(buildIndex) : eng::SceneManager::loadScene(buildIndex);
    if (!ok) eng::Log::error("scenes: cannot load scene " + std::to_string(buildIndex));
}

}  // namespace content
