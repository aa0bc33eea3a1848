/*
 * Encodes the whole PNG in memory, then writes it to disk in one go, so an encoding failure never
 * creates a file. Each failure goes through one lambda that logs it and fills `why`.
 */
#include "platform/backend/web_gles3/stb_png_writer.h"

#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb/stb_image_write.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <vector>

#include "platform/core/log.h"

namespace eng {
namespace {

void append(void* context, void* data, int size) {
    auto* bytes = static_cast<std::vector<uint8_t>*>(context);
    const auto* from = static_cast<const uint8_t*>(data);
    bytes->insert(bytes->end(), from, from + size);
}

}  // namespace

bool StbPngWriter::write(const std::string& path, int width, int height, std::span<const uint8_t> rgba, std::string* why) {
    auto fail = [&](const std::string& text) {
        Log::error(logText("screenshot: cannot write '", path, "': ", text));
        if (why) *why = text;
        return false;
    };
    if (path.empty()) return fail("no file name");
    // A 640 by 480 image needs 1228800 bytes; a longer span is accepted and its tail ignored.
    if (width <= 0 || height <= 0 || rgba.size() < static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4)
        return fail("bad image");
    std::vector<uint8_t> png;
    if (!stbi_write_png_to_func(append, &png, width, height, 4, rgba.data(), width * 4)) return fail("PNG encoding failed");
    std::FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) return fail(std::strerror(errno));
    // Flushing here brings out write errors that stdio's buffer would otherwise hide until the
    // close.
    bool ok = std::fwrite(png.data(), 1, png.size(), f) == png.size() && std::fflush(f) == 0;
    // errno is read before fclose, which may overwrite it.
    std::string reason = ok ? "" : std::strerror(errno);
    // The file is closed either way, but a close error is reported only when nothing failed
    // earlier.
    if (std::fclose(f) != 0 && ok) {
        ok = false;
        reason = std::strerror(errno);
    }
    if (!ok) {
        std::remove(path.c_str());
        return fail(reason);
    }
    return true;
}

}  // namespace eng
