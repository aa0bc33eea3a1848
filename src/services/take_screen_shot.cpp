/*
 * Turns key presses into numbered captures. The single shot and the repeating one both end in
 * shoot(), differ only in scale and share one saved counter.
 */
#include "services/take_screen_shot.h"

#include <string>

#include "common/saved_keys.h"
#include "platform/core/log.h"
#include "platform/input/input.h"
#include "platform/services/screen_capture.h"

using eng::Input;
using eng::Key;

void takeScreenShot::Update() {
    if (Input::getKeyDown(Key::G)) shoot(kSuperSize);
    if (Input::getKeyDown(Key::S) && (!repeatNeedsShift || Input::getKey(Key::Shift)))
        invokeRepeating(ENG_SELF(ScreeShorts), kRepeatDelay, kRepeatRate);
}

void takeScreenShot::ScreeShorts() { shoot(1); }

void takeScreenShot::shoot(int scale) {
    eng::ScreenCapture& capture = eng::ScreenCapture::get();
    capture.setWindowSize(kShotWidth, kShotHeight);
    // The size the frame has now; the switch above shows from the next frame.
    resolution = std::to_string(Input::screenWidth()) + "X" + std::to_string(Input::screenHeight());
    const int number = Saved::get(Keys::number);
    // With the screen at 1920 x 1080 and number 7 this gives "ScreenShot-1920X1080-7.png"; the
    // first shot after a size switch can still carry the old size.
    const std::string name = "ScreenShot-" + resolution + "-" + std::to_string(number) + ".png";
    if (const auto path = eng::ScreenCapture::pathInFolder(name)) {
        capture.capture(*path, scale);
        eng::Log::info("screenshot: " + *path + (scale > 1 ? " at " + std::to_string(scale) + "x" : ""));
    }
    // Advances even when no path came back, so file numbers can have gaps.
    Saved::set(Keys::number, number + 1);
}
