/*
 * Keeps named images in a growing array and turns positions in it into tagged ids. Names go
 * through the silent linear search in lookup, ids through the checks in entry, and the public
 * calls add logging or defaults on top. Replacing an image keeps its slot, so ids already handed
 * out stay good.
 */
#include "platform/render/texture_library.h"

#include <utility>

#include "platform/core/log.h"

namespace eng {

TextureId TextureLibrary::lookup(std::string_view name) const {
    // Positions are stored plus one: the first entry gets 0x80000001, and the bare top bit names
    // nothing.
    for (std::size_t i = 0; i < mEntries.size(); ++i)
        if (mEntries[i].name == name) return kIdBit | static_cast<TextureId>(i + 1);
    return 0;
}

const TextureLibrary::Entry* TextureLibrary::entry(TextureId id) const {
    if (!isLibraryId(id)) return nullptr;
    const TextureId index = id & ~kIdBit;
    if (index == 0 || index > mEntries.size()) return nullptr;
    return &mEntries[index - 1];
}

TextureId TextureLibrary::add(std::string_view name, TextureImage image) {
    if (name.empty()) {
        Log::error("texture library: a texture needs a name");
        return 0;
    }
    const bool sized = image.width > 0 && image.height > 0 && image.width <= kMaxSide && image.height <= kMaxSide;
    // The range test comes first, so negative sides never reach the casts. A rejected image leaves
    // an existing entry of that name untouched.
    if (!sized || image.rgba.size() != static_cast<std::size_t>(image.width) * static_cast<std::size_t>(image.height) * 4) {
        Log::error(logText("texture library: '", name, "' is ", image.width, "x", image.height, " with ",
                           image.rgba.size(), " bytes"));
        return 0;
    }
    if (TextureId id = lookup(name)) {
        Entry& e = mEntries[(id & ~kIdBit) - 1];
        e.image = std::move(image);
        // The id stays the same, so the revision is what tells a holder that the pixels changed.
        ++e.revision;
        return id;
    }
    mEntries.push_back({std::string(name), std::move(image), 1});
    return kIdBit | static_cast<TextureId>(mEntries.size());
}

TextureId TextureLibrary::find(std::string_view name) const {
    const TextureId id = lookup(name);
    if (id == 0) Log::warning(logText("texture library: no texture '", name, "'"));
    return id;
}

bool TextureLibrary::contains(std::string_view name) const { return lookup(name) != 0; }

const TextureImage* TextureLibrary::get(TextureId id) const {
    const Entry* e = entry(id);
    return e ? &e->image : nullptr;
}

uint32_t TextureLibrary::revision(TextureId id) const {
    const Entry* e = entry(id);
    return e ? e->revision : 0;
}

}  // namespace eng
