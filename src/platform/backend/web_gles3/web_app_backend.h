// The app in a browser page: DOM events into the input model (keys, mouse, touches, the
// accelerometer), the page clock, pausing when the page loses focus or is hidden (sound paused,
// save flushed, OnApplicationPause sent, the hidden time left out of the next frame), the canvas
// kept fitted to the page as a phone turns, and each built frame drawn with the GL renderer.
// The browser owns the loop: the host calls frameDue() and then Engine::step() once per
// animation frame; nothing here blocks.
#pragma once
#include <memory>
#include <string>

#include "platform/app/app_backend.h"
#include "platform/app/frame_system.h"
#include "platform/backend/web_gles3/web_window.h"

namespace eng {

class GlRenderer;
class OpenAlMixer;

struct WebAppBackendDef {
    WebWindowDef window;
    std::string fontPath = "/fonts/DejaVuSans-Bold.ttf";
    bool sound = true;
    // Frames run per second at most: the HUD's distance and the results' count-ups advance per
    // frame, so a 120 Hz phone must not make them faster.
    int maxFramesPerSecond = 60;
};

class WebAppBackend : public AppBackend, public FrameSystem {
public:
    // Null (and a log line with the reason) when the page gives no WebGL2 context.
    static std::unique_ptr<WebAppBackend> create(const WebAppBackendDef& def);
    ~WebAppBackend() override;

    bool pumpEvents() override;
    double now() override;
    // Never waits (the browser stops calling while the page is hidden): the seconds spent hidden
    // since the last call.
    double waitWhileHidden() override;
    bool headless() const override { return false; }

    void render() override;

    // Whether a frame should run at this animation frame: at most maxFramesPerSecond, keeping
    // the cadence on displays faster than that.
    bool frameDue();
    // Sends OnApplicationPause to every component and pauses or resumes sound; flushes the save.
    void setPaused(bool paused);
    bool paused() const { return mPaused; }
    GlRenderer& renderer() { return *mRenderer; }
    WebWindow& window() { return *mWindow; }

    // DOM events (the callbacks are free functions that land here).
    void onKey(const char* code, bool down, bool repeat);
    void onMouseButton(int button, bool down, glm::vec2 css);
    void onMouseMove(glm::vec2 css);
    void onTouch(int id, int phase, glm::vec2 css);
    void onVisibility(bool hidden);
    void onFocus(bool focused);
    void onMotion(glm::vec3 accelerationWithGravity);

private:
    WebAppBackend() = default;
    glm::vec2 toPixels(glm::vec2 css) const;

    WebAppBackendDef mDef;
    std::unique_ptr<WebWindow> mWindow;
    std::unique_ptr<GlRenderer> mRenderer;
    std::unique_ptr<OpenAlMixer> mMixer;
    bool mHidden = false;
    bool mPaused = false;
    double mHiddenSince = 0.0;
    double mHiddenSeconds = 0.0;
    double mInterval = 0.0;
    double mLastFrame = -1.0;
    glm::vec2 mLastMouse{0.0f};
};

}  // namespace eng
