// The window's shell hooks: SDL's clipboard holds what the share sheet puts on it, and only web
// addresses are handed to the browser.
#include "platform/backend/sdl_gles3/sdl_shell_hooks.h"

#include <SDL.h>

#include <gtest/gtest.h>

namespace {

TEST(SdlShellHooks, TheClipboardKeepsTheTextAndOnlyWebAddressesAreOpened) {
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
    eng::SdlShellHooks hooks;
    const char* message = "I find a cool Runner Game, the link is https://example.com/x . Wish play with you. Come join me! ";
    ASSERT_TRUE(hooks.setClipboardText(message));
    EXPECT_EQ(hooks.clipboardText(), message);
    EXPECT_FALSE(hooks.openUrl("file:///etc/passwd"));
    EXPECT_FALSE(hooks.openUrl("https://a b"));
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

}  // namespace
