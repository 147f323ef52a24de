/*
 * Replaces the global operator new and delete so that each allocation through them bumps one
 * process-wide counter, which callers read before and after a stretch of code to get the
 * difference. Frees never lower it, and direct malloc calls are not counted. In builds with the
 * address or thread sanitizer macros defined, the operators stay as they are and the count remains
 * zero, which AllocationsCounted reports.
 */
#include "bench/support/AllocationCounter.h"

#include <malloc.h>

#include <atomic>
#include <cstddef>
#include <cstdlib>
#include <new>

namespace {
std::atomic<int64_t> gAllocations{0};
}  // namespace

namespace bench {
int64_t AllocationCount() { return gAllocations.load(std::memory_order_relaxed); }

int64_t HeapBytesInUse() {
  const struct mallinfo2 info = mallinfo2();
  // Large blocks that malloc maps on their own appear only in hblkhd, so both fields are needed.
  return static_cast<int64_t>(info.uordblks + info.hblkhd);
}
}  // namespace bench

#if !defined(__SANITIZE_ADDRESS__) && !defined(__SANITIZE_THREAD__)

namespace bench {
bool AllocationsCounted() { return true; }
}  // namespace bench

namespace {

// Out of line, so the compiler does not pair the replaced operators with malloc and free.
[[gnu::noinline]] void* Allocate(std::size_t size, std::size_t align) {
  gAllocations.fetch_add(1, std::memory_order_relaxed);
  // malloc(0) may return null, which would look like a failure, hence one byte. aligned_alloc gets
  // a multiple of the alignment: 100 bytes at 64 become 128.
  void* p = align <= alignof(std::max_align_t)
                ? std::malloc(size ? size : 1)
                : std::aligned_alloc(align, (size + align - 1) / align * align);
  if (!p) throw std::bad_alloc();
  return p;
}
// free accepts blocks from both malloc and aligned_alloc, so every delete form below can ignore
// size and alignment.
[[gnu::noinline]] void Release(void* p) noexcept { std::free(p); }

}  // namespace

// The library's default nothrow forms call these operators, so they are counted too.
void* operator new(std::size_t size) { return Allocate(size, 0); }
void* operator new[](std::size_t size) { return Allocate(size, 0); }
void* operator new(std::size_t size, std::align_val_t align) {
  return Allocate(size, static_cast<std::size_t>(align));
}
void* operator new[](std::size_t size, std::align_val_t align) {
  return Allocate(size, static_cast<std::size_t>(align));
}
void operator delete(void* p) noexcept { Release(p); }
void operator delete[](void* p) noexcept { Release(p); }
void operator delete(void* p, std::size_t) noexcept { Release(p); }
void operator delete[](void* p, std::size_t) noexcept { Release(p); }
void operator delete(void* p, std::align_val_t) noexcept { Release(p); }
void operator delete[](void* p, std::align_val_t) noexcept { Release(p); }
void operator delete(void* p, std::size_t, std::align_val_t) noexcept { Release(p); }
void operator delete[](void* p, std::size_t, std::align_val_t) noexcept { Release(p); }

#else

namespace bench {
bool AllocationsCounted() { return false; }
}  // namespace bench

#endif
