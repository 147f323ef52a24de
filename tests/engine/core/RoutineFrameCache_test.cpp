// Routine frames are reused: a routine's frame is kept storage, the next routine takes it again
// once the first ended, and kept storage serves only frames of its own size class.

#include "engine/core/RoutineFrameCache.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstddef>
#include <vector>

#include "engine/core/Routine.h"

namespace {

using engine::Routine;
using engine::RoutineFrameCache;
using ::testing::Contains;

Routine Finishes() { co_return; }

class RoutineFrames : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!RoutineFrameCache::kEnabled) GTEST_SKIP() << "frames come from the heap in this build";
  }
};

TEST_F(RoutineFrames, ARoutinesFrameIsKeptStorageAndTheNextRoutineTakesItAgain) {
  // Kept storage on top of every size class: a frame from the cache is one of these.
  std::vector<void*> kept;
  for (std::size_t size = RoutineFrameCache::kGranule; size <= RoutineFrameCache::kLargestKept;
       size += RoutineFrameCache::kGranule) {
    kept.push_back(RoutineFrameCache::Allocate(size));
    RoutineFrameCache::Release(kept.back(), size);
  }
  Routine::Handle first = Finishes().Release();
  void* const storage = first.address();
  EXPECT_THAT(kept, Contains(storage));
  first.resume();
  ASSERT_TRUE(first.done());
  first.destroy();
  Routine::Handle second = Finishes().Release();
  EXPECT_EQ(second.address(), storage);
  second.destroy();
}

TEST_F(RoutineFrames, KeptStorageServesItsOwnSizeClassOnly) {
  constexpr std::size_t kGranule = RoutineFrameCache::kGranule;
  void* const kept = RoutineFrameCache::Allocate(kGranule + 8);
  RoutineFrameCache::Release(kept, kGranule + 8);
  // Other classes, and frames too large to keep, get other storage.
  void* const smaller = RoutineFrameCache::Allocate(kGranule);
  void* const larger = RoutineFrameCache::Allocate(2 * kGranule + 1);
  void* const huge = RoutineFrameCache::Allocate(RoutineFrameCache::kLargestKept + 1);
  EXPECT_NE(smaller, kept);
  EXPECT_NE(larger, kept);
  EXPECT_NE(huge, kept);
  // Any size of the class, up to its top, gets the kept storage, and may fill all of it.
  void* const sameClass = RoutineFrameCache::Allocate(2 * kGranule);
  EXPECT_EQ(sameClass, kept);
  static_cast<char*>(sameClass)[2 * kGranule - 1] = 1;
  RoutineFrameCache::Release(sameClass, 2 * kGranule);
  RoutineFrameCache::Release(smaller, kGranule);
  RoutineFrameCache::Release(larger, 2 * kGranule + 1);
  RoutineFrameCache::Release(huge, RoutineFrameCache::kLargestKept + 1);
}

}  // namespace
