// The shell hooks of a windowed run: SDL's clipboard and its URL opener (the desktop's browser).
// Installed by the window backend while its window lives.
#pragma once
#include "platform/services/shell_hooks.h"

namespace eng {

class SdlShellHooks final : public ShellHooks {
public:
    bool setClipboardText(std::string_view text) override;
    std::string clipboardText() const override;
    bool openUrl(std::string_view address) override;
};

}  // namespace eng
