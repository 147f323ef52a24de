#pragma once
// Storage of routine frames, kept for reuse: a routine started in a per-frame path (an effect's
// timed return to its pool, a respawn) takes the storage a finished routine of its size class
// left instead of going to the heap. Each thread keeps a few frames per size class of its own;
// larger frames come from the heap. Under the sanitizers every frame comes from the heap, so
// they see each frame's lifetime.

#include <cstddef>

namespace engine {

class RoutineFrameCache {
 public:
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
  static constexpr bool kEnabled = false;
#else
  static constexpr bool kEnabled = true;
#endif
  // Frames are kept in size classes of kGranule bytes, up to kLargestKept bytes.
  static constexpr std::size_t kGranule = 64;
  static constexpr std::size_t kLargestKept = 512;
  // Frames kept per size class and thread; more are given back to the heap.
  static constexpr int kKeptPerClass = 16;

  // Storage for a frame of `size` bytes; throws std::bad_alloc as operator new does.
  static void* Allocate(std::size_t size);
  // Takes back storage from Allocate(size), with the same size.
  static void Release(void* frame, std::size_t size) noexcept;
};

}  // namespace engine
