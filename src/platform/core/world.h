// The set of live scene objects and the per-frame passes over their components. The frame loop
// (platform/app) decides when each pass runs; this module decides how. Process-wide: one world.
#pragma once
#include <cstddef>
#include <vector>

namespace eng {

class GameObject;
class Component;

class World {
public:
    // Every live object (roots and children), in creation order.
    static const std::vector<GameObject*>& objects() { return sObjects; }
    static std::size_t objectCount() { return sObjects.size(); }
    static std::size_t componentCount();
    // Objects created since the last reset: benchmarks tell frames that build something from
    // frames that do not.
    static std::size_t createdCount() { return sCreated; }

    // Objects created between begin and end (a template or scene build) get Awake and OnEnable
    // only at the end, after the builder has set their fields. Nests.
    static void beginBatch();
    static void endBatch();
    struct Batch {
        Batch() { beginBatch(); }
        ~Batch() { endBatch(); }
        Batch(const Batch&) = delete;
        Batch& operator=(const Batch&) = delete;
    };

    // Frame passes.
    static void runStarts();
    static void fixedUpdate();
    static void update();
    static void lateUpdate();
    // Due delayed destructions, then frees everything destroyed this frame.
    static void endOfFrame();

    // Tears down every object that does not survive scene loads (hooks run now, memory freed at
    // the end of the frame).
    static void unloadScene();
    // Destroys every object at once, survivors included, and frees them (tests and exit).
    static void reset();

    // Internal: used by GameObject and Component.
    static void registerObject(GameObject* o);
    static void registerComponent(Component* c, unsigned hooks);
    static void queueStart(Component* c);
    static void scheduleDestroy(GameObject* o, double dueGameTime);
    static void destroyNow(GameObject* o);
    static void destroyComponentNow(Component* c);
    static bool batching() { return sBatchDepth > 0; }
    static void addToBatch(GameObject* o) { sBatchObjects.push_back(o); }
    static void awakeAndEnable(Component* c);

private:
    static void sweep();
    // Disable, drop pending calls and routines, OnDestroy: the common half of both destroy paths.
    static void tearDown(Component* c);
    static inline std::vector<GameObject*> sObjects;
    static inline std::vector<Component*> sUpdate;
    static inline std::vector<Component*> sFixed;
    static inline std::vector<Component*> sLate;
    static inline std::vector<Component*> sStarts;
    static inline std::vector<Component*> sStartsRunning;
    static inline std::vector<GameObject*> sBatchObjects;
    struct PendingDestroy {
        GameObject* object;
        double due;
    };
    static inline std::vector<PendingDestroy> sPendingDestroy;
    static inline std::vector<GameObject*> sDead;
    static inline std::vector<GameObject*> sFreeing;
    static inline std::vector<Component*> sDeadComponents;
    static inline int sBatchDepth = 0;
    static inline std::size_t sComponentCount = 0;
    static inline std::size_t sCreated = 0;
};

}  // namespace eng
