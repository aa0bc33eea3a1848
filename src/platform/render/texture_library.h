// Images that game code makes (procedural water, sign faces), registered by name and handed out as
// texture ids for materials. The window backend uploads each one on first use and again when its
// revision changes; headless runs only keep the pixels. Library ids carry the top bit, so they
// never meet the ids the renderer hands out for textures it is given directly. Main thread only.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/render/render_frame.h"

namespace eng {

struct TextureImage {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> rgba;  // width * height * 4 bytes, top row first
};

class TextureLibrary {
public:
    static constexpr TextureId kIdBit = 0x80000000u;
    static constexpr int kMaxSide = 4096;

    static bool isLibraryId(TextureId id) { return (id & kIdBit) != 0; }

    // Takes the image; returns its id (the old id, revision bumped, when the name exists). 0 and an
    // error line for an empty name or a bad size.
    TextureId add(std::string_view name, TextureImage image);
    // 0 (and one warning line) when no texture has that name.
    TextureId find(std::string_view name) const;
    // True without logging, for callers that probe.
    bool contains(std::string_view name) const;
    // Null for 0, renderer ids and unknown ids. The pointer lives until the next add().
    const TextureImage* get(TextureId id) const;
    // Starts at 1 and grows each time the id's image is replaced; 0 for an id it does not know.
    uint32_t revision(TextureId id) const;
    std::size_t size() const { return mEntries.size(); }
    void clear() { mEntries.clear(); }

private:
    struct Entry {
        std::string name;
        TextureImage image;
        uint32_t revision = 1;
    };
    TextureId lookup(std::string_view name) const;
    const Entry* entry(TextureId id) const;
    std::vector<Entry> mEntries;  // (id & ~kIdBit) - 1 indexes this
};

}  // namespace eng
