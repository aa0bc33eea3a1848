// RGBA8 textures by id for the world pass. Id 0 and unknown ids bind a 1x1 white texture, so
// a bad id draws untextured instead of failing. Textures repeat and are mipmapped. Ids of the
// game's texture library are uploaded from it on first use and again when their revision changes.
#pragma once
#include <GLES3/gl3.h>

#include <cstdint>
#include <span>
#include <vector>

#include "platform/render/render_frame.h"
#include "platform/render/texture_library.h"

namespace eng {

class GlTextureStore {
public:
    // Needs a current GL context. `library` (may be null) must outlive the store.
    explicit GlTextureStore(const TextureLibrary* library = nullptr);
    ~GlTextureStore();
    GlTextureStore(const GlTextureStore&) = delete;
    GlTextureStore& operator=(const GlTextureStore&) = delete;

    // width * height * 4 bytes, top row first. 0 (and a log line) on bad sizes.
    TextureId create(int width, int height, std::span<const uint8_t> rgba);
    // Replaces the contents (the size may change); every draw using the id sees the new image.
    bool update(TextureId id, int width, int height, std::span<const uint8_t> rgba);
    void destroy(TextureId id);
    bool exists(TextureId id) const;
    // GL name to bind; the white texture for 0 and unknown ids (one warning per id).
    GLuint glName(TextureId id);

private:
    bool upload(GLuint name, int width, int height, std::span<const uint8_t> rgba);
    GLuint libraryName(TextureId id);
    struct Uploaded {
        GLuint name = 0;
        uint32_t revision = 0;
    };
    const TextureLibrary* mLibrary = nullptr;
    std::vector<Uploaded> mLibraryNames;  // (id & ~kIdBit) - 1 indexes this
    GLuint mWhite = 0;
    std::vector<GLuint> mNames;       // id - 1 indexes this; 0 marks a free slot
    std::vector<TextureId> mWarned;
};

}  // namespace eng
