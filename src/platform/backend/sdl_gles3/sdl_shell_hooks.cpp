#include "platform/backend/sdl_gles3/sdl_shell_hooks.h"

#include <SDL.h>

#include <string>

#include "platform/core/log.h"

namespace eng {

bool SdlShellHooks::setClipboardText(std::string_view text) {
    const std::string copy(text);
    if (SDL_SetClipboardText(copy.c_str()) == 0) return true;
    Log::warning(logText("shell: the clipboard refused the text (", SDL_GetError(), ")"));
    return false;
}

std::string SdlShellHooks::clipboardText() const {
    char* text = SDL_GetClipboardText();
    std::string out = text ? text : "";
    SDL_free(text);
    return out;
}

bool SdlShellHooks::openUrl(std::string_view address) {
    // Only web pages: the caller checked, and this checks again so no other scheme reaches the shell.
    if (!isWebAddress(address)) return false;
    const std::string copy(address);
    if (SDL_OpenURL(copy.c_str()) == 0) {
        Log::info(logText("shell: opened ", copy));
        return true;
    }
    Log::warning(logText("shell: could not open ", copy, " (", SDL_GetError(), ")"));
    return false;
}

}  // namespace eng
