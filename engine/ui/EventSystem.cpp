/*
 * Feeds the frame's touches to the current system, where ProcessTouch looks up the finger's
 * Pointer slot, raycasts its position and goes on to Hover, Press, Move or Release by phase. The
 * slot carries state between frames: Press chooses the press, click and drag targets that Move and
 * Release rely on later. Targets are held as Ref and copied into the event data by Sync before
 * handlers are called.
 */
#include "engine/ui/EventSystem.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/ExecuteEvents.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/GraphicRaycaster.h"

namespace engine {

namespace {
EventSystem* current_ = nullptr;
}  // namespace

EventSystem* EventSystem::current() { return current_; }

void EventSystem::OnEnable() {
  if (current_ == nullptr) current_ = this;
}

void EventSystem::OnDisable() {
  if (current_ == this) current_ = nullptr;
  // Drops held presses and drags without raising up, end drag or exit. A finger still down is then
  // ignored until its next Began, because ProcessTouch creates slots only for that phase.
  for (Pointer& pointer : pointers_) pointer = Pointer{};
}

GameObject* EventSystem::RaycastTop(const Vector2& position) {
  const Canvas* bestCanvas = nullptr;
  Graphic* best = nullptr;
  for (const Canvas* canvas : Canvas::active()) {
    // Of two canvases drawn at the same level, the later one is on top.
    if (bestCanvas != nullptr && bestCanvas->DrawsAbove(*canvas)) continue;
    const auto* raycaster = canvas->gameObject()->GetComponent<GraphicRaycaster>();
    if (raycaster == nullptr || !raycaster->isActiveAndEnabled()) continue;
    // A canvas becomes the best only when it is hit, so a miss on an upper canvas leaves the hit
    // found on a lower one in place.
    if (Graphic* hit = raycaster->Raycast(position)) {
      best = hit;
      bestCanvas = canvas;
    }
  }
  return best != nullptr ? best->gameObject() : nullptr;
}

// Searches the whole table for the finger before taking a free slot, so one finger never holds
// two. With kMaxPointers fingers tracked, a further one gets nullptr, and its later phases find no
// slot either.
EventSystem::Pointer* EventSystem::PointerFor(int fingerId, bool create) {
  Pointer* free = nullptr;
  for (Pointer& pointer : pointers_) {
    if (pointer.inUse && pointer.data.pointerId == fingerId) return &pointer;
    if (!pointer.inUse && free == nullptr) free = &pointer;
  }
  if (!create || free == nullptr) return nullptr;
  *free = Pointer{};
  free->inUse = true;
  free->data.pointerId = fingerId;
  return free;
}

void EventSystem::ProcessTouch(const Touch& touch) {
  const bool begins = touch.phase == TouchPhase::Began;
  Pointer* pointer = PointerFor(touch.fingerId, begins);
  if (pointer == nullptr) return;
  pointer->data.position = touch.position;
  pointer->data.delta = touch.deltaPosition;
  GameObject* hit = RaycastTop(touch.position);
  if (begins) {
    // Hover comes first, so enter handlers run before down handlers.
    Hover(*pointer, hit);
    Press(*pointer, hit);
  } else if (touch.phase == TouchPhase::Ended || touch.phase == TouchPhase::Canceled) {
    Release(*pointer, hit);
  } else {
    Hover(*pointer, hit);
    Move(*pointer);
  }
}

// Copies the live targets into the event data, so handlers see them (or nullptr once gone).
void EventSystem::Sync(Pointer& pointer) {
  pointer.data.pointerEnter = pointer.enter.Get();
  pointer.data.pointerPress = pointer.press.Get();
  pointer.data.pointerDrag = pointer.drag.Get();
}

void EventSystem::Hover(Pointer& pointer, GameObject* hit) {
  if (pointer.enter.Get() == hit) return;
  Sync(pointer);
  ExecuteEvents::ExecuteHierarchy<IPointerExitHandler>(
      pointer.enter.Get(), [&](IPointerExitHandler& h) { h.OnPointerExit(pointer.data); });
  // Changed between the two Sync calls, so exit handlers see the old object in pointerEnter and
  // enter handlers see the new one.
  pointer.enter = hit;
  Sync(pointer);
  ExecuteEvents::ExecuteHierarchy<IPointerEnterHandler>(
      hit, [&](IPointerEnterHandler& h) { h.OnPointerEnter(pointer.data); });
}

void EventSystem::Press(Pointer& pointer, GameObject* hit) {
  pointer.data.pressPosition = pointer.data.position;
  pointer.data.dragging = false;
  Sync(pointer);
  GameObject* down = ExecuteEvents::ExecuteHierarchy<IPointerDownHandler>(
      hit, [&](IPointerDownHandler& h) { h.OnPointerDown(pointer.data); });
  GameObject* click = ExecuteEvents::FindHandlerObject<IPointerClickHandler>(hit);
  // Without a down handler the clickable object counts as pressed, so Release still has an object
  // from which to look for an up handler.
  pointer.press = down != nullptr ? down : click;
  pointer.click = click;
  pointer.drag = ExecuteEvents::FindHandlerObject<IDragHandler>(hit);
  Sync(pointer);
}

void EventSystem::Move(Pointer& pointer) {
  GameObject* drag = pointer.drag.Get();
  if (drag == nullptr) return;
  Sync(pointer);
  if (!pointer.data.dragging) {
    const float moved = Vector2::Distance(pointer.data.position, pointer.data.pressPosition);
    // Measured in a straight line from the press point, not along the path: at the default
    // threshold of 10, a finger 9 pixels away waits and one exactly 10 away starts the drag. The
    // same call then goes on to the first OnDrag.
    if (moved < dragThreshold) return;
    pointer.data.dragging = true;
    ExecuteEvents::ExecuteHierarchy<IBeginDragHandler>(
        drag, [&](IBeginDragHandler& h) { h.OnBeginDrag(pointer.data); });
  }
  if (pointer.data.delta.x == 0.0f && pointer.data.delta.y == 0.0f) return;
  ExecuteEvents::ExecuteHierarchy<IDragHandler>(drag,
                                                [&](IDragHandler& h) { h.OnDrag(pointer.data); });
}

// Order matters here: up, click, end drag, exit, and only then is the slot freed, since each step
// reads the targets stored in it.
void EventSystem::Release(Pointer& pointer, GameObject* hit) {
  Sync(pointer);
  ExecuteEvents::ExecuteHierarchy<IPointerUpHandler>(
      pointer.press.Get(), [&](IPointerUpHandler& h) { h.OnPointerUp(pointer.data); });
  GameObject* click = pointer.click.Get();
  // Compares handler objects rather than hit objects, so going down on a button's label and
  // lifting on its background still clicks the button.
  if (click != nullptr && ExecuteEvents::FindHandlerObject<IPointerClickHandler>(hit) == click) {
    ExecuteEvents::ExecuteHierarchy<IPointerClickHandler>(
        click, [&](IPointerClickHandler& h) { h.OnPointerClick(pointer.data); });
  }
  if (pointer.data.dragging) {
    ExecuteEvents::ExecuteHierarchy<IEndDragHandler>(
        pointer.drag.Get(), [&](IEndDragHandler& h) { h.OnEndDrag(pointer.data); });
  }
  Hover(pointer, nullptr);  // a lifted finger is over nothing
  pointer = Pointer{};
}

void detail::ClearEventSystems() { current_ = nullptr; }

void detail::ProcessPointerEvents(void*) {
  EventSystem* system = current_;
  if (system == nullptr) return;
  for (const Touch& touch : Input::touches()) {
    if (current_ != system) return;  // disabled by a handler
    system->ProcessTouch(touch);
  }
}

}  // namespace engine
