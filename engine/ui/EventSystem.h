#pragma once
// EventSystem: turns the frame's touches into pointer events for the UI, in the PointerEvents
// phase (before Update). Each touch is raycast against every enabled canvas with a
// GraphicRaycaster, the higher sort order on top (on a tie, the canvas enabled later); the
// top-most target gets, bubbling to the nearest handler:
//   - enter / exit as the object under the finger changes, and exit when the finger lifts;
//   - down when the finger touches, up on the object that took the down when it lifts, and a
//     click when it lifts over the same clickable object it went down on;
//   - begin drag once the finger has moved dragThreshold pixels from where it went down, drag on
//     each later move, and end drag when it lifts.
// The first enabled EventSystem is the current one; with none, touches reach no UI. Nothing is
// allocated per frame: pointers live in a fixed table.

#include <array>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/input/Touch.h"
#include "engine/ui/EventHandlers.h"

namespace engine {

class GameObject;

class EventSystem : public Behaviour {
 public:
  static constexpr int kMaxPointers = 10;

  float dragThreshold = 10.0f;  // pixels

  static EventSystem* current();

  // The top-most raycast target's object under position over all canvases, or nullptr.
  static GameObject* RaycastTop(const Vector2& position);
  // Runs one touch through the pointer events (the PointerEvents phase calls it per touch).
  void ProcessTouch(const Touch& touch);

  void OnEnable() override;
  void OnDisable() override;

 private:
  struct Pointer {
    bool inUse = false;
    PointerEventData data;
    Ref<GameObject> enter, press, click, drag;
  };

  Pointer* PointerFor(int fingerId, bool create);
  void Press(Pointer& pointer, GameObject* hit);
  void Move(Pointer& pointer);
  void Release(Pointer& pointer, GameObject* hit);
  void Hover(Pointer& pointer, GameObject* hit);
  void Sync(Pointer& pointer);

  std::array<Pointer, kMaxPointers> pointers_{};
};

namespace detail {
void ClearEventSystems();
void ProcessPointerEvents(void*);
}  // namespace detail

}  // namespace engine
