/*
 * Maps names to builder functions in one static list and runs a builder each time an instance is
 * asked for. Both instantiate overloads look the name up and pass the entry to build, which adds
 * parent and pose. An unknown name or a builder that returns nothing gives an error line and
 * nullptr.
 */
#include "platform/pool/templates.h"

#include <string>

#include "platform/core/game_object.h"
#include "platform/core/log.h"

namespace eng {

// Registering a name again replaces its builder; objects already built stay as they are.
void Templates::registerTemplate(std::string_view name, Builder builder) {
    for (Entry& e : sEntries)
        if (e.name == name) {
            e.builder = std::move(builder);
            return;
        }
    sEntries.push_back(Entry{std::string(name), std::move(builder)});
}

// The pointer refers into sEntries and holds only until the list is changed or reset.
const Templates::Entry* Templates::find(std::string_view name) {
    for (const Entry& e : sEntries)
        if (e.name == name) return &e;
    return nullptr;
}

bool Templates::has(std::string_view name) { return find(name) != nullptr; }

GameObject* Templates::build(const Entry& e, Transform* parent, const glm::vec3* position, const glm::quat* rotation) {
    // Stays open until build returns, so Awake and OnEnable find the parent and pose in place.
    World::Batch batch;
    // Calling an empty std::function would throw, so it is treated like a builder that made
    // nothing.
    GameObject* root = e.builder ? e.builder() : nullptr;
    if (!root) {
        Log::error(logText("templates: builder of '", e.name, "' made nothing"));
        return nullptr;
    }
    if (parent) root->transform()->setParent(parent, true);
    // Applied after parenting, so the requested pose has the last word; a null pointer keeps the
    // builder's own.
    if (position) root->transform()->setPosition(*position);
    if (rotation) root->transform()->setRotation(*rotation);
    return root;
}

GameObject* Templates::instantiate(std::string_view name, Transform* parent) {
    const Entry* e = find(name);
    if (!e) {
        Log::error(logText("templates: no template '", name, "'"));
        return nullptr;
    }
    return build(*e, parent, nullptr, nullptr);
}

GameObject* Templates::instantiate(std::string_view name, const glm::vec3& position, const glm::quat& rotation,
                                   Transform* parent) {
    const Entry* e = find(name);
    if (!e) {
        Log::error(logText("templates: no template '", name, "'"));
        return nullptr;
    }
    return build(*e, parent, &position, &rotation);
}

void Templates::reset() { sEntries.clear(); }

}  // namespace eng
