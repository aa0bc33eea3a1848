// The developer tools and small services of the run scene: manual screenshots (G; Shift+S for
// the repeating capture, since S rolls the cat), the analytics start, the log console (back-quote
// or its button) with the frame-rate label in its header, the notice that shows a delivered
// come-back reminder, and, when asked for on the command line, frame capture.
#pragma once
#include <string>

namespace content {

// Adds them to the run scene being built.
void addServiceDiagnostics();

// Frame capture into this folder (inside the screenshot folder) in every run scene of the
// process; empty (the default): none. It fixes the game clock to the capture rate.
void setFrameCaptureFolder(std::string folder);
const std::string& frameCaptureFolder();

}  // namespace content
