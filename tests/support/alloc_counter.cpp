// The benchmarks' counting operator new, once per test binary. The sanitizer build keeps the
// sanitizer's own, which checks new and delete pairs; allocation counts are for plain builds.
#include "support/alloc_count.h"

#if defined(__SANITIZE_ADDRESS__)

namespace testsupport {
bool countsAllocations() { return false; }
long long allocationCount() { return 0; }
}  // namespace testsupport

#else

#include "../bench/alloc_counter.h"

namespace testsupport {
bool countsAllocations() { return true; }
long long allocationCount() { return benchsupport::gAllocations.load(std::memory_order_relaxed); }
}  // namespace testsupport

#endif
