/*
 * Picks between installed shell hooks and a built-in recorder, both kept in one static slot. get()
 * prefers the installed hooks, and recordingShellHooks() gives the recorder only while none are
 * installed. isWebAddress() is a separate test that a caller makes before openUrl(), because the
 * recorder's openUrl() accepts whatever it is given.
 */
#include "platform/services/shell_hooks.h"

#include <utility>

#include "platform/core/log.h"
#include "platform/core/static_reset.h"

namespace eng {
namespace {

struct Slot {
    std::unique_ptr<ShellHooks> installed;
    RecordingShellHooks recorder;
};

Slot& slot() {
    static Slot s;
    return s;
}

}  // namespace

bool RecordingShellHooks::setClipboardText(std::string_view text) {
    clipboard.assign(text);
    return true;
}

bool RecordingShellHooks::openUrl(std::string_view address) {
    opened.emplace_back(address);
    Log::info(logText("shell: would open ", address));
    return true;
}

ShellHooks& ShellHooks::get() {
    Slot& s = slot();
    return s.installed ? *s.installed : static_cast<ShellHooks&>(s.recorder);
}

// Destroys the previous hooks, so a reference kept from get() may dangle. What the recorder holds
// is kept; only reset() clears it.
void ShellHooks::install(std::unique_ptr<ShellHooks> hooks) { slot().installed = std::move(hooks); }

void ShellHooks::reset() {
    Slot& s = slot();
    s.installed.reset();
    s.recorder = RecordingShellHooks{};
}

RecordingShellHooks* recordingShellHooks() {
    Slot& s = slot();
    return s.installed ? nullptr : &s.recorder;
}

bool isWebAddress(std::string_view address) {
    auto startsWith = [&](std::string_view prefix) {
        if (address.size() <= prefix.size()) return false;
        for (std::size_t i = 0; i < prefix.size(); ++i) {
            char c = address[i];
            if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
            if (c != prefix[i]) return false;
        }
        return true;
    };
    if (!startsWith("https://") && !startsWith("http://")) return false;
    for (const char c : address) {
        const auto u = static_cast<unsigned char>(c);
        if (u <= 0x20 || u == 0x7f) return false;  // no spaces or control characters
    }
    return true;
}

ENG_RESET_STATICS(&ShellHooks::reset);

}  // namespace eng
