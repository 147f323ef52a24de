#pragma once
// Counts the program's heap allocations, for benchmarks that check a path allocates nothing.
// Linking a program that calls AllocationCount() replaces the global operator new and delete.
// Sanitizer runtimes bring their own allocator: there the count stays at zero.

#include <cstdint>

namespace bench {

// Allocations made so far by the whole program.
int64_t AllocationCount();
// Whether allocations are counted in this build.
bool AllocationsCounted();
// Heap bytes in use now, as the C allocator counts them: everything allocated through
// operator new and malloc, ours, the standard library's and Bullet's alike (0 where the
// allocator does not tell, as under the sanitizers).
int64_t HeapBytesInUse();

}  // namespace bench
