// Heap allocations made through operator new so far in this test binary; a steady-frame test
// reads it before and after a run of frames. alloc_counter.cpp replaces operator new for that,
// except under the address sanitizer, which brings its own (countsAllocations() is then false).
#pragma once

namespace testsupport {

bool countsAllocations();
long long allocationCount();

}  // namespace testsupport
