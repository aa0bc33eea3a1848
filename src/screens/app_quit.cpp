/*
 * Holds one process-wide quit function pointer and falls back to the engine's own quit while it is
 * null; the registered static reset clears it.
 */
#include "screens/app_quit.h"

#include "platform/app/engine.h"
#include "platform/core/log.h"
#include "platform/core/static_reset.h"

namespace {

AppQuit::Handler gHandler = nullptr;
void resetHandler() { gHandler = nullptr; }
ENG_RESET_STATICS(&resetHandler);

}  // namespace

namespace AppQuit {

void set(Handler handler) { gHandler = handler; }

void request() {
    eng::Log::info("menu: quitting");
    if (gHandler) {
        gHandler();
    } else {
        eng::Engine::quit();
    }
}

}  // namespace AppQuit
