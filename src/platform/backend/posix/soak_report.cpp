/*
 * Counts frames and, once the steady clock reaches the next due time, logs one line of object and
 * memory figures; other frames cost a counter and a clock read.
 */
#include "platform/backend/posix/soak_report.h"

#include "platform/backend/posix/process_memory.h"
#include "platform/core/log.h"
#include "platform/core/world.h"

namespace eng {

void SoakReport::endFrame() {
    ++mFrames;
    const Clock::time_point now = Clock::now();
    if (now < mNext) return;
    // Stepping from the due time avoids drift: at a 10 s interval, a report made at 10.02 s is
    // followed by one due at 20 s.
    mNext += std::chrono::duration_cast<Clock::duration>(mInterval);
    // A frame that took longer than the interval skips the reports it missed.
    if (mNext <= now) mNext = now + std::chrono::duration_cast<Clock::duration>(mInterval);
    const ProcessMemory m = readProcessMemory();
    const long long seconds = std::chrono::duration_cast<std::chrono::seconds>(now - mStart).count();
    Log::info(logText("soak: report ", ++mReports, " at ", seconds, " s objects ", World::objectCount(), " components ",
                      World::componentCount(), " heap ", m.heapBytes / 1024, " KiB rss ", m.residentBytes / 1024,
                      " KiB frames ", mFrames));
}

}  // namespace eng
