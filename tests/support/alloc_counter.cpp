// The benchmarks' counting operator new, once per test binary.
#include "../bench/alloc_counter.h"
#include "support/alloc_count.h"

namespace testsupport {

long long allocationCount() { return benchsupport::gAllocations.load(std::memory_order_relaxed); }

}  // namespace testsupport
