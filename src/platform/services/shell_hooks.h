// What the device's shell does for the services: the clipboard and opening an address in the
// browser. The window backend installs the SDL hooks; headless runs and tests keep the default,
// which only records what it was asked (and logs it), so nothing leaves the process.
#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace eng {

class ShellHooks {
public:
    virtual ~ShellHooks() = default;
    // False when the text could not be put on the clipboard.
    virtual bool setClipboardText(std::string_view text) = 0;
    virtual std::string clipboardText() const = 0;
    // False when no browser could be asked to open it.
    virtual bool openUrl(std::string_view address) = 0;

    static ShellHooks& get();
    // Null puts the recorder back.
    static void install(std::unique_ptr<ShellHooks> hooks);
    static void reset();
};

// The default hooks: keeps the clipboard text and every address asked for.
class RecordingShellHooks final : public ShellHooks {
public:
    bool setClipboardText(std::string_view text) override;
    std::string clipboardText() const override { return clipboard; }
    bool openUrl(std::string_view address) override;

    std::string clipboard;
    std::vector<std::string> opened;
};

// The recorder in use when no other hooks are installed (tests read it); null otherwise.
RecordingShellHooks* recordingShellHooks();

// Only http and https addresses are handed to a browser: a settings file or an answer cannot
// make the shell open local files or other programs' schemes.
bool isWebAddress(std::string_view address);

}  // namespace eng
