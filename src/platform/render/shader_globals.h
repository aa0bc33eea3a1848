// Global shader values shared by every material ("_CurvatureX", "_Offset", ...): a flat, fixed
// table of named vec4s (floats live in .x), so writing them each frame never allocates.
// At most `capacity` names (31 characters each); a write past that logs and is dropped.
#pragma once
#include <array>
#include <cstddef>
#include <string_view>

#include <glm/glm.hpp>

namespace eng {

class ShaderGlobals {
public:
    static constexpr std::size_t capacity = 16;
    static constexpr std::size_t maxNameLength = 31;

    void setFloat(std::string_view name, float value) { setVector(name, {value, 0.0f, 0.0f, 0.0f}); }
    void setVector(std::string_view name, glm::vec4 value);
    // Unset names read as zero.
    float getFloat(std::string_view name) const { return getVector(name).x; }
    glm::vec4 getVector(std::string_view name) const;
    bool has(std::string_view name) const { return indexOf(name) >= 0; }
    std::size_t size() const { return mCount; }
    void clear() { mCount = 0; }

private:
    struct Entry {
        std::array<char, maxNameLength + 1> name{};
        std::size_t length = 0;
        glm::vec4 value{0.0f};
    };
    int indexOf(std::string_view name) const;
    std::array<Entry, capacity> mEntries{};
    std::size_t mCount = 0;
};

}  // namespace eng
