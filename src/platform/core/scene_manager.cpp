/*
 * Keeps the table of scene builders and switches between them. Both kinds of request look the
 * scene up first and return false with an error when it is not registered. An immediate load goes
 * straight to load(); an asynchronous one only stores an index, which processPendingLoad() later
 * sends down the same path.
 */
#include "platform/core/scene_manager.h"

#include <string>

#include "platform/core/log.h"
#include "platform/core/time.h"
#include "platform/core/world.h"

namespace eng {

void SceneManager::registerScene(int buildIndex, std::string_view name, Builder builder) {
    for (Entry& e : sScenes)
        if (e.index == buildIndex) {
            // Registering an index again replaces its name and builder in place, so the table
            // holds one entry per index.
            e.name = name;
            e.builder = std::move(builder);
            return;
        }
    sScenes.push_back(Entry{buildIndex, std::string(name), std::move(builder)});
}

// The pointer goes into sScenes, so a later registerScene() or reset() can leave it dangling.
const SceneManager::Entry* SceneManager::findEntry(int index) {
    for (const Entry& e : sScenes)
        if (e.index == index) return &e;
    return nullptr;
}

const SceneManager::Entry* SceneManager::findEntry(std::string_view name) {
    for (const Entry& e : sScenes)
        if (e.name == name) return &e;
    return nullptr;
}

bool SceneManager::hasScene(int buildIndex) { return findEntry(buildIndex) != nullptr; }
bool SceneManager::hasScene(std::string_view name) { return findEntry(name) != nullptr; }

const std::string& SceneManager::activeSceneName() {
    static const std::string none;
    const Entry* e = findEntry(sActive);
    return e ? e->name : none;
}

void SceneManager::load(const Entry& e) {
    // Copy: the builder may register scenes and move the table.
    const Entry entry = e;
    World::unloadScene();
    // The hook gets the new index while sActive and sLoads still show the previous load.
    if (sLoadHook) sLoadHook(entry.index);
    sActive = entry.index;
    ++sLoads;
    Time::sLevelLoadTime = Time::sTime;
    // Lives until the builder has returned, so the batch spans the whole build.
    World::Batch batch;
    if (entry.builder) entry.builder();
}

bool SceneManager::loadScene(int buildIndex) {
    const Entry* e = findEntry(buildIndex);
    if (!e) {
        Log::error(logText("scene: no scene with build index ", buildIndex));
        return false;
    }
    load(*e);
    return true;
}

bool SceneManager::loadScene(std::string_view name) {
    const Entry* e = findEntry(name);
    if (!e) {
        Log::error(logText("scene: no scene named '", name, "'"));
        return false;
    }
    load(*e);
    return true;
}

bool SceneManager::loadSceneAsync(int buildIndex) {
    if (!findEntry(buildIndex)) {
        Log::error(logText("scene: no scene with build index ", buildIndex));
        return false;
    }
    sPending = buildIndex;
    return true;
}

bool SceneManager::loadSceneAsync(std::string_view name) {
    const Entry* e = findEntry(name);
    if (!e) {
        Log::error(logText("scene: no scene named '", name, "'"));
        return false;
    }
    sPending = e->index;
    return true;
}

void SceneManager::reloadActiveScene(bool async) {
    if (sActive < 0) return;
    if (async) {
        sPending = sActive;
    } else {
        loadScene(sActive);
    }
}

void SceneManager::processPendingLoad() {
    if (sPending < 0) return;
    const int index = sPending;
    // Cleared before loading, so an asynchronous request made by the builder is kept for the next
    // call instead of being wiped.
    sPending = -1;
    loadScene(index);
}

void SceneManager::reset() {
    sScenes.clear();
    sActive = -1;
    sPending = -1;
    sLoads = 0;
    sLoadHook = nullptr;
}

}  // namespace eng
