/*
 * Keeps a model as an ordered list of parts, turns it into a tree of game objects and poses that
 * tree. Parents come before their children; add enforces this and createArtObject depends on it.
 * Parts, joints and pose entries share one index, which is how applyArtPose matches them.
 */
#include "content/art/art_model.h"

#include <string>

#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/transform.h"
#include "platform/render/mesh_renderer.h"

namespace content::art {

int ArtModel::add(const ArtPart& part) {
    if (count >= kMaxParts) {
        eng::Log::error(eng::logText("art: no room for part '", part.name, "'"));
        return -1;
    }
    // Also refuses a part that names itself, and a first part with parent 0.
    if (part.parent >= count) {
        eng::Log::error(eng::logText("art: part '", part.name, "' names a later parent"));
        return -1;
    }
    parts[static_cast<std::size_t>(count)] = part;
    return count++;
}

int ArtModel::find(std::string_view name) const {
    for (int i = 0; i < count; ++i)
        if (name == parts[static_cast<std::size_t>(i)].name) return i;
    return -1;
}

eng::GameObject* createArtObject(const ArtModel& model, std::string_view name, eng::Transform* parent, ArtJoints* joints,
                                 glm::vec4 colour) {
    eng::GameObject* root = eng::GameObject::create(std::string(name), parent);
    ArtJoints made{};
    for (int i = 0; i < model.count; ++i) {
        const ArtPart& p = model[i];
        // The parent's joint is already filled in, as its index is lower; a negative parent means
        // the root.
        eng::Transform* up = p.parent >= 0 ? made[static_cast<std::size_t>(p.parent)] : root->transform();
        eng::GameObject* o = eng::GameObject::create(p.name, up);
        o->transform()->setLocalPosition(p.position);
        o->transform()->setLocalEulerAngles(p.rotation);
        if (p.mesh != 0) o->addComponent<eng::MeshRenderer>(eng::MeshRendererDef{.mesh = p.mesh, .colour = colour});
        made[static_cast<std::size_t>(i)] = o->transform();
    }
    if (joints) *joints = made;
    return root;
}

void applyArtPose(const ArtModel& model, const ArtPose& pose, const ArtJoints& joints) {
    for (int i = 0; i < model.count; ++i) {
        eng::Transform* t = joints[static_cast<std::size_t>(i)];
        if (!t) continue;
        const std::size_t k = static_cast<std::size_t>(i);
        // Starts from the rest position each time, so repeated poses do not accumulate.
        t->setLocalPosition(model[i].position + pose.move[k]);
        t->setLocalEulerAngles(model[i].rotation + pose.turn[k]);
    }
}

}  // namespace content::art
