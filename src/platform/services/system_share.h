// The device's share chooser and its opener of web pages. The desktop one puts the message on
// the clipboard and says so in a short notice, and opens web addresses in the browser (other
// schemes are refused and logged). Nothing installed: an inert one that does nothing.
#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace eng {

class SystemShare {
public:
    virtual ~SystemShare() = default;
    // The system's share sheet with a subject, a message and the chooser's title.
    virtual void shareText(std::string_view subject, std::string_view message, std::string_view chooserTitle) = 0;
    // Opens a web page (a store page) in the browser.
    virtual void openAddress(std::string_view address) = 0;

    static SystemShare& get();
    static void install(std::unique_ptr<SystemShare> share);
    static void reset();
};

class DesktopSystemShare final : public SystemShare {
public:
    void shareText(std::string_view subject, std::string_view message, std::string_view chooserTitle) override;
    void openAddress(std::string_view address) override;
};

// Keeps what it was asked, for tests.
class RecordingSystemShare final : public SystemShare {
public:
    struct Shared {
        std::string subject, message, chooserTitle;
    };
    void shareText(std::string_view subject, std::string_view message, std::string_view chooserTitle) override {
        shares.push_back({std::string(subject), std::string(message), std::string(chooserTitle)});
    }
    void openAddress(std::string_view address) override { opened.emplace_back(address); }

    std::vector<Shared> shares;
    std::vector<std::string> opened;
};

}  // namespace eng
