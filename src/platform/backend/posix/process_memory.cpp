#include "platform/backend/posix/process_memory.h"

#include <malloc.h>
#include <unistd.h>

#include <cstddef>
#include <cstdio>

#if defined(__SANITIZE_ADDRESS__)
#define LC_ASAN_HEAP 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define LC_ASAN_HEAP 1
#endif
#endif

#ifdef LC_ASAN_HEAP
// The sanitizer runtime's own count; GCC does not ship the header that declares it.
extern "C" std::size_t __sanitizer_get_current_allocated_bytes();
#endif

namespace eng {

ProcessMemory readProcessMemory() {
    ProcessMemory m;
#ifdef LC_ASAN_HEAP
    // The sanitizer's allocator replaces malloc's, so mallinfo would see nothing.
    m.heapBytes = __sanitizer_get_current_allocated_bytes();
#else
    const struct mallinfo2 info = mallinfo2();
    m.heapBytes = info.uordblks + info.hblkhd;
#endif
    if (std::FILE* f = std::fopen("/proc/self/statm", "r")) {
        unsigned long size = 0, resident = 0;
        if (std::fscanf(f, "%lu %lu", &size, &resident) == 2)
            m.residentBytes = static_cast<std::size_t>(resident) * static_cast<std::size_t>(sysconf(_SC_PAGESIZE));
        std::fclose(f);
    }
    return m;
}

}  // namespace eng
