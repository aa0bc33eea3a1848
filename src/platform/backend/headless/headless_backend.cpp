#include "platform/backend/headless/headless_backend.h"

#include <csignal>
#include <string>

#include "platform/core/log.h"

namespace eng {
namespace {

// Written by the signal handler, read by the frame loop: the only state a handler may touch.
volatile std::sig_atomic_t gStopSignal = 0;

extern "C" void onStopSignal(int signal) { gStopSignal = signal; }

}  // namespace

void HeadlessBackend::catchStopSignals() {
    struct sigaction action {};
    action.sa_handler = onStopSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESETHAND;
    sigaction(SIGINT, &action, nullptr);
    sigaction(SIGTERM, &action, nullptr);
}

bool HeadlessBackend::pumpEvents() {
    if (const int signal = gStopSignal; signal != 0) {
        gStopSignal = 0;
        mQuit = true;
        Log::info(logText("headless: ", signal == SIGINT ? "SIGINT" : "SIGTERM", ", stopping"));
    }
    return !mQuit;
}

}  // namespace eng
