/*
 * Finds names by scanning the used part of the fixed table; a write overwrites its entry or
 * appends one, and entries keep their slot until clear().
 */
#include "platform/render/shader_globals.h"

#include <algorithm>
#include <string>

#include "platform/core/log.h"

namespace eng {

int ShaderGlobals::indexOf(std::string_view name) const {
    for (std::size_t i = 0; i < mCount; ++i) {
        const Entry& e = mEntries[i];
        if (std::string_view(e.name.data(), e.length) == name) return static_cast<int>(i);
    }
    return -1;
}

void ShaderGlobals::setVector(std::string_view name, glm::vec4 value) {
    // Known names are handled before the limits are checked, so a full table still accepts updates
    // to them.
    if (int i = indexOf(name); i >= 0) {
        mEntries[static_cast<std::size_t>(i)].value = value;
        return;
    }
    if (name.empty() || name.size() > maxNameLength) {
        Log::warning("shader globals: bad name '" + std::string(name) + "'");
        return;
    }
    if (mCount == capacity) {
        Log::warning("shader globals: table full, '" + std::string(name) + "' dropped");
        return;
    }
    Entry& e = mEntries[mCount++];
    std::copy(name.begin(), name.end(), e.name.begin());
    // At most 31 characters get here, so the terminator fits the 32-character array.
    e.name[name.size()] = '\0';
    e.length = name.size();
    e.value = value;
}

glm::vec4 ShaderGlobals::getVector(std::string_view name) const {
    const int i = indexOf(name);
    return i >= 0 ? mEntries[static_cast<std::size_t>(i)].value : glm::vec4(0.0f);
}

}  // namespace eng
