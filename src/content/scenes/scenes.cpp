/*
 * Registers the templates and the scene builders; the run scene's builder instantiates templates,
 * so they must be registered before that scene is built.
 */
#include "content/scenes/scenes.h"

#include "content/scenes/scene_builders.h"
#include "content/templates/cat_templates.h"
#include "content/templates/pickup_templates.h"
#include "content/templates/creature_templates.h"
#include "content/templates/track_templates.h"
#include "platform/core/scene_manager.h"

namespace content {

void registerAll() {
    registerTrackTemplates();
    registerCatTemplates();
    registerPickupTemplates();
    registerCreatureTemplates();
    // Only the builder functions are handed over here; registering calls none of them directly.
    eng::SceneManager::registerScene(kBootScene, "Boot", buildBootScene);
    eng::SceneManager::registerScene(kLoadingScene, "Loading", buildLoadingScene);
    eng::SceneManager::registerScene(kRunScene, kRunSceneName, buildRunScene);
}

}  // namespace content
