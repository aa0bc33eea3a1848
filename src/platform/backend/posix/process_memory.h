// What the process holds in memory right now, for the soak reports: the heap in use (bytes the
// allocator handed out and not yet got back; under the address sanitizer, its own count) and the
// resident set from /proc/self/statm. Linux only; zero where a figure cannot be read.
#pragma once
#include <cstddef>

namespace eng {

struct ProcessMemory {
    std::size_t heapBytes = 0;
    std::size_t residentBytes = 0;
};

ProcessMemory readProcessMemory();

}  // namespace eng
