/*
 * Keeps the roots in a vector of slots while each object stores its own slot number in rootSlot_,
 * so membership tests and removals need no search. Between calls, slots_.size() equals live_ plus
 * gaps_, and a listed object's rootSlot_ is its position in the vector. Compact restores dense
 * numbering, and walking_ holds it back while ForEach is stepping through positions.
 */
#include "engine/core/SceneRoots.h"

#include <algorithm>

#include "engine/core/GameObject.h"

namespace engine {

void SceneRoots::Add(GameObject* go) {
  if (go->rootSlot_ != kNoSlot) return;
  go->rootSlot_ = static_cast<std::uint32_t>(slots_.size());
  slots_.push_back(go);
  ++live_;
}

void SceneRoots::Remove(GameObject* go) {
  const std::uint32_t slot = go->rootSlot_;
  // The pointer is compared as well as the range, because a root of another scene may carry a
  // number that also exists here; kNoSlot fails the range test.
  if (slot >= slots_.size() || slots_[slot] != go) return;
  slots_[slot] = nullptr;
  go->rootSlot_ = kNoSlot;
  --live_;
  if (slot + 1 == slots_.size() && walking_ == 0) {
    slots_.pop_back();  // the last root leaves no gap
    return;
  }
  ++gaps_;
  // With four roots, removing the first two leaves 2 gaps and 2 roots, so nothing moves; removing
  // the third makes it 3 against 1 and compacts.
  if (gaps_ > live_ && walking_ == 0) Compact();
}

void SceneRoots::Clear() {
  for (GameObject* go : slots_) {
    if (go) go->rootSlot_ = kNoSlot;
  }
  slots_.clear();
  live_ = 0;
  gaps_ = 0;
}

void SceneRoots::Compact() {
  if (gaps_ == 0) return;
  size_t kept = 0;
  for (GameObject* go : slots_) {
    if (!go) continue;
    go->rootSlot_ = static_cast<std::uint32_t>(kept);
    slots_[kept++] = go;
  }
  slots_.resize(kept);
  gaps_ = 0;
}

int SceneRoots::IndexOf(GameObject* go) {
  const std::uint32_t slot = go->rootSlot_;
  if (slot >= slots_.size() || slots_[slot] != go) return -1;
  if (walking_ == 0) {
    Compact();
    return static_cast<int>(go->rootSlot_);
  }
  // Mid-walk the gaps stay: count the roots before it.
  return static_cast<int>(
      std::count_if(slots_.begin(), slots_.begin() + slot, [](GameObject* g) { return g; }));
}

void SceneRoots::MoveTo(GameObject* go, int index) {
  if (IndexOf(go) < 0) return;
  if (walking_ == 0) Compact();
  // live_ still counts the erased root, hence the minus one in the clamp. Moving A to index 2 in
  // A, B, C leaves B, C; the scan passes both and A goes in at the end.
  slots_.erase(slots_.begin() + go->rootSlot_);
  // Before the root that has `index` others ahead of it (gaps left by a walk are skipped).
  const size_t target = static_cast<size_t>(std::clamp(index, 0, static_cast<int>(live_) - 1));
  size_t at = 0;
  for (size_t seen = 0; at < slots_.size() && seen < target; ++at) {
    if (slots_[at]) ++seen;
  }
  slots_.insert(slots_.begin() + static_cast<std::ptrdiff_t>(at), go);
  for (size_t i = 0; i < slots_.size(); ++i) {
    if (slots_[i]) slots_[i]->rootSlot_ = static_cast<std::uint32_t>(i);
  }
}

std::vector<GameObject*> SceneRoots::ToVector() const {
  std::vector<GameObject*> out;
  out.reserve(live_);
  AppendTo(out);
  return out;
}

}  // namespace engine
