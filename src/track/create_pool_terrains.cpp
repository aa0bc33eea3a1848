#include "track/create_pool_terrains.h"

#include <string>

#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/scene_manager.h"
#include "platform/pool/object_pool.h"
#include "platform/pool/templates.h"

namespace {
constexpr std::size_t kSegmentPools = 4;
constexpr float kLoadNextSceneDelay = 1.0f;
constexpr int kNextSceneIndex = 1;
constexpr int kBootSceneIndex = 0;
}  // namespace

void CreatePoolTerrains::Awake() {
    eng::GameObject::dontDestroyOnLoad(gameObject());
    CallStart();
    invoke(ENG_SELF(LoadNextScene), kLoadNextSceneDelay);
}

void CreatePoolTerrains::CallStart() {
    for (std::size_t i = 0; i < kSegmentPools; ++i) {
        eng::ObjectPool* pool = nullptr;
        if (i >= listTypeTerrain.size()) {
            eng::Log::warning("CreatePoolTerrains: no pool holder " + std::to_string(i));
        } else if (eng::GameObject* holder = eng::Templates::instantiate(listTypeTerrain[i], transform())) {
            pool = holder->getComponent<eng::ObjectPool>();
            if (!pool) eng::Log::warning("CreatePoolTerrains: holder '" + listTypeTerrain[i] + "' has no pool");
        }
        listTerrainPool.push_back(pool);
    }
}

void CreatePoolTerrains::LoadNextScene() {
    // A touch on the splash may have moved on already; loading the loading screen again would
    // restart it (the builder survives scene loads, so its delayed call still comes).
    if (eng::SceneManager::activeSceneIndex() > kBootSceneIndex) return;
    eng::SceneManager::loadSceneAsync(kNextSceneIndex);
}
