// Templates: named builder functions that create an object tree and return its root, the way an
// editor's saved objects would be copied. Instantiating runs the builder inside a batch, so the
// new objects get Awake and OnEnable after their fields are set.
#pragma once
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace eng {

class GameObject;
class Transform;

class Templates {
public:
    using Builder = std::function<GameObject*()>;

    static void registerTemplate(std::string_view name, Builder builder);
    static bool has(std::string_view name);
    // A new instance with the template's own pose; nullptr (and an error line) for unknown names.
    static GameObject* instantiate(std::string_view name, Transform* parent = nullptr);
    static GameObject* instantiate(std::string_view name, const glm::vec3& position, const glm::quat& rotation,
                                   Transform* parent = nullptr);
    static std::size_t count() { return sEntries.size(); }
    static void reset();

private:
    struct Entry {
        std::string name;
        Builder builder;
    };
    static const Entry* find(std::string_view name);
    static GameObject* build(const Entry& e, Transform* parent, const glm::vec3* position, const glm::quat* rotation);
    static inline std::vector<Entry> sEntries;
};

}  // namespace eng
