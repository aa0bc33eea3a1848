// Scenes: builder functions registered by build index and name. Loading tears down every object
// that does not survive scene loads and runs the builder; asynchronous loads happen at the end
// of the frame. Process-wide statics are untouched by loads.
#pragma once
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace eng {

class SceneManager {
public:
    using Builder = std::function<void()>;

    static void registerScene(int buildIndex, std::string_view name, Builder builder);
    static bool hasScene(int buildIndex);
    static bool hasScene(std::string_view name);

    // Loads now: hooks of the old objects run at once, their memory is freed at the end of the frame.
    static bool loadScene(int buildIndex);
    static bool loadScene(std::string_view name);
    // Loads at the end of this frame (the last request of a frame wins).
    static bool loadSceneAsync(int buildIndex);
    static bool loadSceneAsync(std::string_view name);
    static void reloadActiveScene(bool async = false);

    // Called on every load once the old objects are gone and before the builder runs (a replay
    // recorder starts there, a player puts its recorded start back). Null for none.
    using LoadHook = void (*)(int buildIndex);
    static void setLoadHook(LoadHook hook) { sLoadHook = hook; }

    static int activeSceneIndex() { return sActive; }
    static const std::string& activeSceneName();
    static int loadCount() { return sLoads; }

    // Frame loop: performs a pending asynchronous load.
    static void processPendingLoad();
    static void reset();

private:
    struct Entry {
        int index;
        std::string name;
        Builder builder;
    };
    static const Entry* findEntry(int index);
    static const Entry* findEntry(std::string_view name);
    static void load(const Entry& e);
    static inline std::vector<Entry> sScenes;
    static inline int sActive = -1;
    static inline int sPending = -1;
    static inline int sLoads = 0;
    static inline LoadHook sLoadHook = nullptr;
};

}  // namespace eng
