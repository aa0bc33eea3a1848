// Counts heap allocations made through operator new in a benchmark binary. Include in exactly
// one translation unit per binary (it replaces the global operator new).
#pragma once
// NOTE: g++ sees malloc/free behind our operator new/delete and warns at every inlined delete.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
#include <malloc.h>

#include <atomic>
#include <cstddef>
#include <cstdlib>
#include <new>

namespace benchsupport {
inline std::atomic<long long> gAllocations{0};
inline std::atomic<long long> gBytes{0};
// Bytes allocated through operator new and not yet freed.
inline std::atomic<long long> gLiveBytes{0};
}  // namespace benchsupport

void* operator new(std::size_t n) {
    benchsupport::gAllocations.fetch_add(1, std::memory_order_relaxed);
    benchsupport::gBytes.fetch_add(static_cast<long long>(n), std::memory_order_relaxed);
    if (void* p = std::malloc(n ? n : 1)) {
        benchsupport::gLiveBytes.fetch_add(static_cast<long long>(malloc_usable_size(p)), std::memory_order_relaxed);
        return p;
    }
#if defined(__cpp_exceptions)
    throw std::bad_alloc();
#else
    std::abort();  // the browser build has no exceptions: out of memory ends it either way
#endif
}
void* operator new[](std::size_t n) { return operator new(n); }
inline void countedFree(void* p) noexcept {
    if (!p) return;
    benchsupport::gLiveBytes.fetch_sub(static_cast<long long>(malloc_usable_size(p)), std::memory_order_relaxed);
    std::free(p);
}
void operator delete(void* p) noexcept { countedFree(p); }
void operator delete[](void* p) noexcept { countedFree(p); }
void operator delete(void* p, std::size_t) noexcept { countedFree(p); }
void operator delete[](void* p, std::size_t) noexcept { countedFree(p); }
