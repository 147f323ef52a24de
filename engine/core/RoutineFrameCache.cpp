#include "engine/core/RoutineFrameCache.h"

#include <new>

namespace engine {
namespace {

constexpr std::size_t kClasses = RoutineFrameCache::kLargestKept / RoutineFrameCache::kGranule;

struct FreeFrame {
  FreeFrame* next;
};

// One thread's kept frames, a list per size class; given back to the heap when the thread ends.
struct Shelf {
  FreeFrame* frames[kClasses] = {};
  int counts[kClasses] = {};

  ~Shelf();
};

// Set once the thread's shelf is gone: frames released after that (by objects destroyed later
// in the thread's exit) go straight back to the heap.
thread_local bool tShelfGone = false;
thread_local Shelf tShelf;

Shelf::~Shelf() {
  for (FreeFrame*& list : frames) {
    while (FreeFrame* frame = list) {
      list = frame->next;
      ::operator delete(frame);
    }
  }
  tShelfGone = true;
}

bool Kept(std::size_t size) {
  return RoutineFrameCache::kEnabled && size > 0 && size <= RoutineFrameCache::kLargestKept;
}

std::size_t ClassOf(std::size_t size) { return (size - 1) / RoutineFrameCache::kGranule; }

}  // namespace

void* RoutineFrameCache::Allocate(std::size_t size) {
  if (!Kept(size)) return ::operator new(size);
  const std::size_t sizeClass = ClassOf(size);
  if (!tShelfGone) {
    Shelf& shelf = tShelf;
    if (FreeFrame* frame = shelf.frames[sizeClass]) {
      shelf.frames[sizeClass] = frame->next;
      --shelf.counts[sizeClass];
      return frame;
    }
  }
  // The whole class's size, so the storage serves any frame of the class when it comes back.
  return ::operator new((sizeClass + 1) * kGranule);
}

void RoutineFrameCache::Release(void* frame, std::size_t size) noexcept {
  if (!frame) return;
  if (Kept(size) && !tShelfGone) {
    Shelf& shelf = tShelf;
    const std::size_t sizeClass = ClassOf(size);
    if (shelf.counts[sizeClass] < kKeptPerClass) {
      shelf.frames[sizeClass] = new (frame) FreeFrame{shelf.frames[sizeClass]};
      ++shelf.counts[sizeClass];
      return;
    }
  }
  ::operator delete(frame);
}

}  // namespace engine
