// Heap allocations made through operator new so far in this test binary; a steady-frame test
// reads it before and after a run of frames. alloc_counter.cpp replaces operator new for that.
#pragma once

namespace testsupport {

long long allocationCount();

}  // namespace testsupport
