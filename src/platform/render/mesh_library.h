// Meshes registered by name, handed out as small ids so the scene and the frame description
// refer to meshes without owning them. Id 0 means "no mesh". Re-registering a name replaces its
// data and bumps its revision so the renderer uploads it again. Main thread only.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/render/mesh_data.h"

namespace eng {

using MeshId = uint32_t;

class MeshLibrary {
public:
    // Takes the mesh; returns its id (the old id when the name exists), 0 when the mesh is invalid.
    MeshId add(std::string_view name, MeshData mesh);
    // 0 (and one warning line) when no mesh has that name.
    MeshId find(std::string_view name) const;
    // True without logging, for callers that probe.
    bool contains(std::string_view name) const;
    // Null for 0 or an unknown id. The pointer lives until the next add().
    const MeshData* get(MeshId id) const;
    // Starts at 1 and grows each time the id's data is replaced; 0 for an unknown id.
    uint32_t revision(MeshId id) const;
    std::string_view name(MeshId id) const;
    // Highest id handed out so far.
    MeshId lastId() const { return static_cast<MeshId>(mEntries.size()); }
    void clear() { mEntries.clear(); }

private:
    struct Entry {
        std::string name;
        MeshData mesh;
        uint32_t revision = 1;
    };
    MeshId lookup(std::string_view name) const;
    std::vector<Entry> mEntries;  // id - 1 indexes this
};

}  // namespace eng
