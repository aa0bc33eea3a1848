#include "platform/backend/sdl_gles3/png_writer.h"

#include <SDL.h>
#include <SDL_image.h>

#include "platform/core/log.h"

namespace eng {

bool PngWriter::write(const std::string& path, int width, int height, std::span<const uint8_t> rgba) {
    if (width <= 0 || height <= 0 || rgba.size() < static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4) {
        Log::error("screenshot: bad image for '" + path + "'");
        return false;
    }
    // SDL only reads the pixels here, the cast drops const for its C interface.
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint8_t*>(rgba.data()), width, height, 32, width * 4,
                                                        SDL_PIXELFORMAT_RGBA32);
    if (!s) {
        Log::error(std::string("screenshot: ") + SDL_GetError());
        return false;
    }
    const int rc = IMG_SavePNG(s, path.c_str());
    SDL_FreeSurface(s);
    if (rc != 0) {
        Log::error("screenshot: cannot write '" + path + "': " + IMG_GetError());
        return false;
    }
    return true;
}

}  // namespace eng
