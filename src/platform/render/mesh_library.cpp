/*
 * Stores meshes in a growing list where an id is the position plus one. Names are resolved by a
 * linear scan, while access by id is a direct index, so callers do best to look a name up once and
 * keep the id.
 */
#include "platform/render/mesh_library.h"

#include <utility>

#include "platform/core/log.h"

namespace eng {

MeshId MeshLibrary::lookup(std::string_view name) const {
    for (std::size_t i = 0; i < mEntries.size(); ++i)
        if (mEntries[i].name == name) return static_cast<MeshId>(i + 1);
    return 0;
}

MeshId MeshLibrary::add(std::string_view name, MeshData mesh) {
    const std::string label(name);
    if (name.empty()) {
        Log::error("mesh library: a mesh needs a name");
        return 0;
    }
    if (!mesh.validate(label.c_str())) return 0;
    // Bounds supplied by the caller are overwritten here, also when replacing a mesh.
    mesh.computeBounds();
    if (MeshId id = lookup(name)) {
        // Replacing in place keeps ids already handed out pointing at the new data.
        Entry& e = mEntries[id - 1];
        e.mesh = std::move(mesh);
        ++e.revision;
        return id;
    }
    mEntries.push_back({label, std::move(mesh), 1});
    return static_cast<MeshId>(mEntries.size());
}

MeshId MeshLibrary::find(std::string_view name) const {
    MeshId id = lookup(name);
    if (id == 0) Log::warning("mesh library: no mesh '" + std::string(name) + "'");
    return id;
}

bool MeshLibrary::contains(std::string_view name) const { return lookup(name) != 0; }

const MeshData* MeshLibrary::get(MeshId id) const {
    if (id == 0 || id > mEntries.size()) return nullptr;
    return &mEntries[id - 1].mesh;
}

uint32_t MeshLibrary::revision(MeshId id) const {
    if (id == 0 || id > mEntries.size()) return 0;
    return mEntries[id - 1].revision;
}

std::string_view MeshLibrary::name(MeshId id) const {
    if (id == 0 || id > mEntries.size()) return {};
    // This views the stored string, so a later add() that grows the list can invalidate it.
    return mEntries[id - 1].name;
}

}  // namespace eng
