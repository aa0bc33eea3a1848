/*
 * Passes text shares and page requests to the installed sharer, or to an inert one that ignores
 * them. The desktop sharer works through whatever ShellHooks::get() returns and shows a notice for
 * success or failure, so with the recording hooks the success notices still appear. A refused
 * address is only logged.
 */
#include "platform/services/system_share.h"

#include <utility>

#include "platform/core/log.h"
#include "platform/core/static_reset.h"
#include "platform/services/json_text.h"
#include "platform/services/service_panels.h"
#include "platform/services/shell_hooks.h"

namespace eng {
namespace {

class InertSystemShare final : public SystemShare {
public:
    void shareText(std::string_view, std::string_view, std::string_view) override {}
    void openAddress(std::string_view) override {}
};

std::unique_ptr<SystemShare>& slot() {
    static std::unique_ptr<SystemShare> s;
    return s;
}

}  // namespace

SystemShare& SystemShare::get() {
    static InertSystemShare inert;
    // The slot is read on each call; a reference to an installed sharer ends with the next
    // install() or reset().
    return slot() ? *slot() : inert;
}

void SystemShare::install(std::unique_ptr<SystemShare> share) { slot() = std::move(share); }
void SystemShare::reset() { slot().reset(); }
ENG_RESET_STATICS(&SystemShare::reset);

// Only the message reaches the clipboard; the subject and the chooser title go to the log.
void DesktopSystemShare::shareText(std::string_view subject, std::string_view message, std::string_view chooserTitle) {
    // A desktop has no share sheet: the message goes on the clipboard, ready to paste anywhere.
    Log::info(logText("share: '", chooserTitle, "' (", subject, ")"));
    if (ShellHooks::get().setClipboardText(message)) {
        ServiceNotice::show("Copied to the clipboard");
    } else {
        Log::warning("share: the clipboard did not take the message");
        ServiceNotice::show("Could not reach the clipboard", "cross");
    }
}

void DesktopSystemShare::openAddress(std::string_view address) {
    // Must come before openUrl(), which is handed the address as it is. The refused text may hold
    // control characters, so it is logged through printable(); past this check none are left.
    if (!isWebAddress(address)) {
        Log::warning(logText("share: not opening '", printable(address), "': only http and https addresses are opened"));
        return;
    }
    if (ShellHooks::get().openUrl(address)) {
        ServiceNotice::show("Opening the page in your browser", "share");
    } else {
        Log::warning(logText("share: no browser opened ", address));
        ServiceNotice::show("Could not open the browser", "cross");
    }
}

}  // namespace eng
