// Lays out one obstacle group, row by row across the three lanes, from the scene's obstacle
// catalogue (ObjectContainer), once before the group's first frame. Randomised groups re-roll
// every row; a row is never left closed by three blockers; the end marker is pushed past the
// farthest object. Layout faults are logged and end the layout. Lane objects come from the
// catalogue's pool; a pooled group hands them back and lays itself out afresh on its next use.
#pragma once
#include <vector>

#include <glm/glm.hpp>

#include "platform/core/component.h"

namespace eng {
class GameObject;
class Transform;
}  // namespace eng

class ObjectGroupCreator : public eng::Component {
public:
    bool isRandomized = true;
    std::vector<glm::vec4> Objects;  // per row: catalogue index for lanes 1..3 (x, y, z), height w
    std::vector<glm::vec3> offSetZ;  // per row: local z of the object in lanes 1..3
    eng::GameObject* Lane1 = nullptr;
    eng::GameObject* Lane2 = nullptr;
    eng::GameObject* Lane3 = nullptr;
    int Stage = 0;
    int blockerCount = 0;
    eng::Transform* End = nullptr;  // the direct child "End"; its local z is where the group ends
    int destroyedBlockerCount = 0;
    // The template builds the same group every time (no draws, nothing read from the run) and
    // its parts besides the lane objects keep no state, so a retired copy may be laid out again
    // instead of built anew. Off by default: a group with a moving hazard is built fresh each time.
    bool reusable = false;

    // The blocker rule for one row, lane objects in lane order (null for an empty lane): with
    // three objects named "Blocker"/"BLOCKER", one of them at random is removed (handed back to
    // the catalogue's pool when it came from there, destroyed otherwise).
    void checkBlockers(eng::GameObject* lane1, eng::GameObject* lane2, eng::GameObject* lane3);
    // Hands the lane objects that came from the catalogue back to it (a retired group's).
    void HandBackLaneObjects();
    // For a reusable group going back to its pool, while it is inactive: hands the lane objects
    // back and puts counters and end marker back as they were before the first layout, so the
    // next activation lays the group out before its first frame exactly as a new copy would.
    void ClearLayout();

    void Awake() override;
    void Start() override;

private:
    eng::GameObject* createLaneObject(float catalogueIndex, float laneX, float height, float offset);
    void removeLaneObject(eng::GameObject* o);

    // What the template set, kept at the first layout for the next uses. The rows need no copy:
    // a randomised row is re-rolled before anything reads it, and a fixed one is never written.
    struct Layout {
        glm::vec3 end{0.0f};
        int stage = 0;
        int blockerCount = 0;
        int destroyedBlockerCount = 0;
    };
    Layout mTemplate;
    bool mTemplateKept = false;
};
