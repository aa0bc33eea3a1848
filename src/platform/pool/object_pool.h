// An object pool on a holder object: hands out instances of its templates by name and takes
// them back. Instances are children of the holder (so they survive scene loads when it does)
// and are recycled by activation; spawning and despawning run OnEnable and OnDisable. One handed
// out under another parent comes back under the holder when it is despawned.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "platform/core/component.h"

namespace eng {

class GameObject;
class Transform;

class ObjectPool : public Component {
public:
    // When on, an instance that comes back with parts removed or switched off since it was first
    // handed out (a broken barrel, a spent jump pad) is destroyed instead of kept, so every spawn
    // gives an object as its template makes it. Off by default: segments come back with their
    // coins as they left them and show them again themselves.
    bool discardChanged = false;

    // Adds a template (registered with Templates) to this pool, creating `preload` inactive instances.
    void addTemplate(std::string_view templateName, int preload = 0);
    bool hasTemplate(std::string_view templateName) const;
    const std::vector<std::string>& templateNames() const { return mNames; }

    // An active instance: a reused one comes at the origin with identity rotation, a new one with
    // the template's own pose. nullptr (and an error line) for a name this pool does not hold.
    GameObject* spawn(std::string_view templateName);
    // An active instance under `parent` at `localPosition`, placed before it activates so its
    // OnEnable sees where it stands: a reused one with no local rotation, a new one with the
    // template's own (Awake then comes with that first activation).
    GameObject* spawn(std::string_view templateName, Transform* parent, const glm::vec3& localPosition);
    // Makes the instance inactive and available again; harmless for instances not handed out here.
    void despawn(GameObject* instance);
    // The same after `delay` game seconds.
    void despawn(GameObject* instance, float delay);
    void despawnAll();
    bool isSpawned(const GameObject* instance) const;
    int spawnedCount() const;
    int instanceCount() const;

    void Update() override;
    void OnDestroy() override;

    // Internal: an instance destroyed by other means leaves the pool.
    void forget(GameObject* instance);

private:
    struct Instance {
        GameObject* object;
        int group;
        bool spawned;
        uint64_t shape = 0;  // its parts when it was first handed out (with discardChanged)
        bool shaped = false;
    };
    struct Delayed {
        GameObject* object;
        double due;
    };
    int groupOf(std::string_view name) const;
    Instance* findInstance(const GameObject* o);
    const Instance* findInstance(const GameObject* o) const;
    // A free instance of `group`, marked handed out, or nullptr when all are out.
    Instance* takeFree(int group);
    GameObject* create(int group, bool active);
    // Records the parts of an instance handed out for the first time (with discardChanged).
    void noteShape(GameObject* o);

    std::vector<std::string> mNames;
    std::vector<Instance> mInstances;
    std::vector<Delayed> mDelayed;
};

}  // namespace eng
