#pragma once
// The root objects of one scene, in sibling order. A removal costs constant time: it leaves a
// gap, and the gaps are closed in one pass when the list next needs its positions (sibling
// indices, reordering) or when they outnumber the roots. Walks skip the gaps; while a walk runs,
// gaps are not closed, so removals during a walk are safe.

#include <cstddef>
#include <cstdint>
#include <vector>

namespace engine {

class GameObject;

class SceneRoots {
 public:
  void Add(GameObject* go);
  void Remove(GameObject* go);
  void Clear();

  size_t size() const { return live_; }
  bool empty() const { return live_ == 0; }
  // The position among the roots, or -1 for an object that is not one of them.
  int IndexOf(GameObject* go);
  // Moves a root to `index` (clamped), keeping the others in order.
  void MoveTo(GameObject* go, int index);
  // The roots in order, as a fresh list.
  std::vector<GameObject*> ToVector() const;
  // Appends the roots in order to `out`.
  template <class Container>
  void AppendTo(Container& out) const {
    for (GameObject* go : slots_) {
      if (go) out.push_back(go);
    }
  }

  // Calls `visit` on each root in order until it returns false; false when it did.
  template <class Visit>
  bool ForEach(Visit&& visit) {
    ++walking_;
    bool completed = true;
    // By position: roots added during the walk are visited too, as with a growing list.
    for (size_t i = 0; i < slots_.size(); ++i) {
      GameObject* go = slots_[i];
      if (go && !visit(go)) {
        completed = false;
        break;
      }
    }
    if (--walking_ == 0 && gaps_ > live_) Compact();
    return completed;
  }

 private:
  static constexpr std::uint32_t kNoSlot = UINT32_MAX;

  void Compact();

  std::vector<GameObject*> slots_;
  size_t live_ = 0;
  size_t gaps_ = 0;
  int walking_ = 0;
};

}  // namespace engine
