// The window's screen capture hook: captures go to the GL renderer, written when it draws this
// frame (a multiple of the window size is drawn again offscreen at that size); window sizes go
// to the window backend, which applies them after the frame is drawn. The window backend
// installs it while it lives.
#pragma once
#include "platform/services/screen_capture.h"

namespace eng {

class SdlAppBackend;

class SdlScreenCapture final : public ScreenCapture {
public:
    explicit SdlScreenCapture(SdlAppBackend& app) : mApp(app) {}

    void capture(const std::string& path, int scale) override;
    void setWindowSize(int width, int height) override;
    bool makeFolder(const std::string& path) override;

private:
    SdlAppBackend& mApp;
};

}  // namespace eng
