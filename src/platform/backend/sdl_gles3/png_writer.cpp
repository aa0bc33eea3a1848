#include "platform/backend/sdl_gles3/png_writer.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <system_error>
#include <vector>

#include "platform/core/log.h"

namespace eng {
namespace {

// SDL_image's own file output drops write and close errors (a full disk "succeeds"), so the PNG
// is encoded into memory and written here, where every write and the close are checked.
struct Buffer {
    std::vector<uint8_t> bytes;
    std::size_t pos = 0;
};

Buffer& bufferOf(SDL_RWops* rw) { return *static_cast<Buffer*>(rw->hidden.unknown.data1); }

Sint64 bufferSize(SDL_RWops* rw) { return static_cast<Sint64>(bufferOf(rw).bytes.size()); }

Sint64 bufferSeek(SDL_RWops* rw, Sint64 offset, int whence) {
    Buffer& b = bufferOf(rw);
    const Sint64 base = whence == RW_SEEK_SET ? 0 : whence == RW_SEEK_CUR ? static_cast<Sint64>(b.pos)
                                                                           : static_cast<Sint64>(b.bytes.size());
    if (base + offset < 0) return SDL_SetError("seek before the start");
    b.pos = static_cast<std::size_t>(base + offset);
    return static_cast<Sint64>(b.pos);
}

size_t bufferRead(SDL_RWops*, void*, size_t, size_t) { return 0; }

size_t bufferWrite(SDL_RWops* rw, const void* data, size_t size, size_t count) {
    Buffer& b = bufferOf(rw);
    const std::size_t n = size * count;
    if (n == 0) return count;
    if (b.pos + n > b.bytes.size()) b.bytes.resize(b.pos + n);
    std::memcpy(b.bytes.data() + b.pos, data, n);
    b.pos += n;
    return count;
}

int bufferClose(SDL_RWops*) { return 0; }

bool encode(SDL_Surface* s, Buffer& out, std::string& why) {
    SDL_RWops* rw = SDL_AllocRW();
    if (!rw) {
        why = SDL_GetError();
        return false;
    }
    rw->size = bufferSize;
    rw->seek = bufferSeek;
    rw->read = bufferRead;
    rw->write = bufferWrite;
    rw->close = bufferClose;
    rw->hidden.unknown.data1 = &out;
    const bool ok = IMG_SavePNG_RW(s, rw, 0) == 0;
    if (!ok) why = IMG_GetError();
    SDL_FreeRW(rw);
    return ok;
}

// Writes all of `bytes` to `path`; false with the system's reason when any step fails.
bool writeFile(const std::string& path, const std::vector<uint8_t>& bytes, std::string& why) {
    std::FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) {
        why = std::strerror(errno);
        return false;
    }
    bool ok = std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
    if (ok && std::fflush(f) != 0) ok = false;
    if (!ok) why = std::strerror(errno);
    // The close can still report a failed write (quotas, network file systems).
    if (std::fclose(f) != 0 && ok) {
        why = std::strerror(errno);
        ok = false;
    }
    if (!ok) {
        // Only ever remove a plain file we wrote; never a device such as /dev/full.
        std::error_code ec;
        if (std::filesystem::is_regular_file(path, ec)) std::filesystem::remove(path, ec);
    }
    return ok;
}

}  // namespace

bool PngWriter::write(const std::string& path, int width, int height, std::span<const uint8_t> rgba, std::string* why) {
    std::string reason;
    auto fail = [&](const std::string& text) {
        Log::error(logText("screenshot: cannot write '", path, "': ", text));
        if (why) *why = text;
        return false;
    };
    if (path.empty()) return fail("no file name");
    if (width <= 0 || height <= 0 || rgba.size() < static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4)
        return fail("bad image");
    // SDL only reads the pixels here, the cast drops const for its C interface.
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint8_t*>(rgba.data()), width, height, 32, width * 4,
                                                        SDL_PIXELFORMAT_RGBA32);
    if (!s) return fail(SDL_GetError());
    Buffer png;
    const bool encoded = encode(s, png, reason);
    SDL_FreeSurface(s);
    if (!encoded) return fail(reason);
    if (!writeFile(path, png.bytes, reason)) return fail(reason);
    return true;
}

}  // namespace eng
