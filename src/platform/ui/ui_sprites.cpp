/*
 * Maps sprite names to atlas ids through one replaceable function and warns once per unknown name;
 * each change of resolver raises the generation that cached ids are compared with.
 */
#include "platform/ui/ui_sprites.h"

#include <algorithm>
#include <string>

#include "platform/app/engine.h"
#include "platform/core/log.h"
#include "platform/core/static_reset.h"

namespace eng {

ENG_RESET_STATICS(&UiSprites::reset);

void UiSprites::setResolver(Resolver resolver) {
    // The resolver captures the backend's atlas; it must not outlive an engine reset.
    sResolver = std::move(resolver);
    ++sGeneration;
}

int UiSprites::resolve(std::string_view name) {
    if (name.empty() || !sResolver) return -1;
    const int id = sResolver(name);
    if (id >= 0) return id;
    if (std::find(sWarned.begin(), sWarned.end(), name) == sWarned.end()) {
        sWarned.emplace_back(name);
        Log::warning(logText("ui: no sprite '", name, "'"));
    }
    return -1;
}

void UiSprites::reset() {
    sResolver = nullptr;
    // Counts on instead of restarting at 1, so an id cached under an earlier resolver does not
    // pass as current.
    ++sGeneration;
    sWarned.clear();
}

}  // namespace eng
