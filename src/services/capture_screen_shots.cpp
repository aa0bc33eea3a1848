/*
 * Start sets the frame rate and makes the folder once, and Update then asks for one picture per
 * frame while `mCapturing` is set.
 */
#include "services/capture_screen_shots.h"

#include <cstdio>

#include "platform/core/log.h"
#include "platform/core/time.h"
#include "platform/services/screen_capture.h"

std::string captureScreenShots::fileName(const std::string& folder, int frame) {
    char number[16];
    // Frame 7 gives "0007", and 12345 keeps its five digits.
    std::snprintf(number, sizeof number, "%04d", frame);
    return folder + "/" + number + " shot.png";
}

void captureScreenShots::Start() {
    eng::Time::setCaptureFramerate(frameRate);
    const auto path = eng::ScreenCapture::pathInFolder(folder, "frame capture");
    // `mCapturing` stays false here, which keeps Update idle, though the capture rate remains set.
    if (!path) return;
    mCapturing = eng::ScreenCapture::get().makeFolder(*path);
    if (mCapturing) eng::Log::info(eng::logText("screenshot: capturing every frame at ", frameRate, " frames a second into ", *path));
}

void captureScreenShots::Update() {
    if (!mCapturing) return;
    if (const auto path = eng::ScreenCapture::pathInFolder(fileName(folder, eng::Time::frameCount()), "frame capture"))
        eng::ScreenCapture::get().capture(*path, 1);
}
