/*
 * Keeps two sets of GL textures: those made by create(), numbered by slot, and those copied from
 * the texture library when first asked for. glName() is the lookup for drawing; it tries the
 * library, then the slots, then settles for white. Both kinds pass through upload(), which binds
 * to the active texture unit, so even glName() can change that binding.
 */
#include "platform/backend/sdl_gles3/gl_texture_store.h"

#include <algorithm>
#include <string>

#include "platform/core/log.h"

namespace eng {

GlTextureStore::GlTextureStore(const TextureLibrary* library) : mLibrary(library) {
    const uint8_t white[4] = {255, 255, 255, 255};
    glGenTextures(1, &mWhite);
    glBindTexture(GL_TEXTURE_2D, mWhite);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, white);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
}

GlTextureStore::~GlTextureStore() {
    for (GLuint n : mNames)
        if (n) glDeleteTextures(1, &n);
    for (const Uploaded& u : mLibraryNames)
        if (u.name) glDeleteTextures(1, &u.name);
    glDeleteTextures(1, &mWhite);
}

bool GlTextureStore::upload(GLuint name, int width, int height, std::span<const uint8_t> rgba) {
    // The size limits are tested before the product, which is thus at most 8192 * 8192 * 4 =
    // 268,435,456 bytes. A refused image leaves the texture as it was.
    if (width <= 0 || height <= 0 || width > 8192 || height > 8192 ||
        rgba.size() < static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4) {
        Log::error(logText("textures: bad image ", width, "x", height, " with ", rgba.size(), " bytes"));
        return false;
    }
    glBindTexture(GL_TEXTURE_2D, name);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
    glGenerateMipmap(GL_TEXTURE_2D);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
    return true;
}

TextureId GlTextureStore::create(int width, int height, std::span<const uint8_t> rgba) {
    GLuint name = 0;
    glGenTextures(1, &name);
    if (!upload(name, width, height, rgba)) {
        glDeleteTextures(1, &name);
        return 0;
    }
    // Freed slots are used again: with ids 1, 2, 3 and 2 destroyed, the next create() returns 2,
    // and an old copy of that id then shows the new image.
    auto freeSlot = std::find(mNames.begin(), mNames.end(), 0u);
    if (freeSlot != mNames.end()) {
        *freeSlot = name;
        return static_cast<TextureId>(freeSlot - mNames.begin() + 1);
    }
    mNames.push_back(name);
    return static_cast<TextureId>(mNames.size());
}

// Id 0 is ruled out first, as id - 1 would not be a slot.
bool GlTextureStore::exists(TextureId id) const { return id > 0 && id <= mNames.size() && mNames[id - 1] != 0; }

bool GlTextureStore::update(TextureId id, int width, int height, std::span<const uint8_t> rgba) {
    ENG_CHECK(exists(id), false, "textures: no texture ", id, " to update");
    return upload(mNames[id - 1], width, height, rgba);
}

void GlTextureStore::destroy(TextureId id) {
    if (!exists(id)) return;
    glDeleteTextures(1, &mNames[id - 1]);
    // The slot stays in place, since erasing it would shift the ids after it.
    mNames[id - 1] = 0;
}

GLuint GlTextureStore::libraryName(TextureId id) {
    const TextureImage* image = mLibrary ? mLibrary->get(id) : nullptr;
    if (!image) return 0;
    const std::size_t index = (id & ~TextureLibrary::kIdBit) - 1;
    if (mLibraryNames.size() <= index) mLibraryNames.resize(index + 1);
    Uploaded& u = mLibraryNames[index];
    const uint32_t revision = mLibrary->revision(id);
    // A new entry starts with revision 0 and no name. The revision is stored only after a
    // successful upload, so a bad image is tried again at the next use.
    if (u.revision != revision) {
        if (!u.name) glGenTextures(1, &u.name);
        if (!upload(u.name, image->width, image->height, image->rgba)) return 0;
        u.revision = revision;
    }
    return u.name;
}

GLuint GlTextureStore::glName(TextureId id) {
    if (id == 0) return mWhite;
    if (TextureLibrary::isLibraryId(id))
        if (const GLuint name = libraryName(id)) return name;
    if (exists(id)) return mNames[id - 1];
    if (std::find(mWarned.begin(), mWarned.end(), id) == mWarned.end()) {
        mWarned.push_back(id);
        Log::warning(logText("textures: no texture ", id, ", drawing white"));
    }
    return mWhite;
}

}  // namespace eng
