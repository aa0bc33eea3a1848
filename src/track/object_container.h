// The obstacle catalogue of a run scene: template names indexed by the group rows (entry 0
// means "no object") and the x of the three lanes. One per scene, reached through Static.
// It also pools the lane objects the groups take from it: a group hands its objects back when
// it is retired, and they wait, inactive, under the catalogue for the next group.
#pragma once
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "platform/core/component.h"
#include "platform/core/handle.h"
#include "platform/core/static_reset.h"

namespace eng {
class GameObject;
class ObjectPool;
class Transform;
}  // namespace eng

class ObjectContainer : public eng::Component {
public:
    ENG_STATIC_INSTANCE(ObjectContainer, Static)

    std::vector<std::string> AllObjects;  // template names; entry 0 stands for an empty lane
    glm::vec3 lanePositions{-2.5f, 0.0f, 2.5f};  // x of lanes 1, 2, 3
    // Copies of each catalogue object made when the catalogue wakes, so the pool seldom grows
    // during a run (it still grows when the groups out at once need more of one kind).
    int preloadEach = 0;

    // An active copy of the template `name` under `parent` at `localPosition`, reused when one is
    // free; nullptr (and an error line) when no template has that name.
    eng::GameObject* spawnLaneObject(const std::string& name, eng::Transform* parent, const glm::vec3& localPosition);
    // Takes back an object spawnLaneObject handed out (inactive, under the catalogue again);
    // false, leaving it alone, for any other object.
    bool despawnLaneObject(eng::GameObject* o);

    void Awake() override;

private:
    eng::Handle<eng::ObjectPool> mLanePool;
};
