/*
 * Runs a small state machine per finger. Press, Release, Tap and TapElement only change the wanted
 * state; Feed is the one place that moves a finger on and reports it, one phase per finger and
 * frame. Calls made between two feeds therefore merge, and a press released before the next Feed
 * is not reported.
 */
#include "app/TouchPad.h"

#include <span>

#include "engine/core/GameObject.h"
#include "engine/input/Input.h"

namespace app {

int TouchPad::IndexOf(std::string_view area) {
  for (size_t i = 0; i < kAreas.size(); ++i) {
    if (area == kAreas[i]) return static_cast<int>(i);
  }
  return -1;
}

void TouchPad::Press(std::string_view area) {
  const int i = IndexOf(area);
  if (i < 0) return;
  Finger& f = fingers_[static_cast<size_t>(i)];
  if (f.state == State::Up) f.state = State::Wanted;
  // A finger still lifting goes down again once it is up.
  f.again = f.state == State::Lifting;
  // Turns a tap still waiting into a plain press; Tap sets the flag again after calling this.
  f.tap = false;
}

void TouchPad::Release(std::string_view area) {
  const int i = IndexOf(area);
  if (i < 0) return;
  Finger& f = fingers_[static_cast<size_t>(i)];
  if (f.state == State::Wanted) f.state = State::Up;  // never reached the screen
  if (f.state == State::Down) f.state = State::Lifting;
  f.again = false;
}

void TouchPad::Tap(std::string_view area) {
  Press(area);
  const int i = IndexOf(area);
  if (i >= 0) fingers_[static_cast<size_t>(i)].tap = true;
}

void TouchPad::Hold(std::string_view area, bool held) {
  if (held == IsHeld(area)) return;
  if (held) {
    Press(area);
  } else {
    Release(area);
  }
}

void TouchPad::ReleaseAll() {
  for (const char* area : kAreas) Release(area);
}

bool TouchPad::IsHeld(std::string_view area) const {
  const int i = IndexOf(area);
  if (i < 0) return false;
  const Finger& f = fingers_[static_cast<size_t>(i)];
  return f.state == State::Wanted || f.state == State::Down || f.again;
}

bool TouchPad::TapElement(engine::RectTransform& element) {
  Finger& f = fingers_[kAreas.size()];
  if (f.state != State::Up) return false;
  f.area = &element;
  f.state = State::Wanted;
  f.tap = true;
  return true;
}

engine::RectTransform* TouchPad::Area(int index) {
  Finger& f = fingers_[static_cast<size_t>(index)];
  if (engine::RectTransform* kept = f.area.Get()) return kept;
  // The last finger has no name to look up: its element comes from TapElement alone.
  if (static_cast<size_t>(index) >= kAreas.size()) return nullptr;
  engine::GameObject* object = engine::GameObject::Find(kAreas[static_cast<size_t>(index)]);
  f.area = object ? object->GetComponent<engine::RectTransform>() : nullptr;
  return f.area.Get();
}

void TouchPad::Feed() {
  size_t count = 0;
  for (size_t i = 0; i < fingers_.size(); ++i) {
    Finger& f = fingers_[i];
    engine::TouchPhase phase = engine::TouchPhase::Began;
    switch (f.state) {
      case State::Up:
        continue;
      case State::Wanted: {
        const engine::RectTransform* area = Area(static_cast<int>(i));
        // The finger stays Wanted, so the next Feed tries again.
        if (!area || !area->gameObject()->activeInHierarchy()) continue;
        // Taken once, at Began; the later phases repeat this spot even if the area moves or hides.
        f.at = area->rect().center();
        phase = engine::TouchPhase::Began;
        // A tap goes straight to Lifting: Began in this feed, Ended in the next.
        f.state = f.tap ? State::Lifting : State::Down;
        f.tap = false;
        break;
      }
      case State::Down:
        phase = engine::TouchPhase::Stationary;
        break;
      case State::Lifting:
        phase = engine::TouchPhase::Ended;
        // A finger pressed again while lifting sends Ended now and Began in the next feed at the
        // earliest.
        f.state = f.again ? State::Wanted : State::Up;
        f.again = false;
        break;
    }
    // The list is packed but the id stays the finger's index: "Left" held alone is id 2 in slot 0.
    touches_[count++] = engine::Touch{static_cast<int>(i), f.at, {}, phase};
  }
  engine::InputFeed::SetTouches(std::span<const engine::Touch>(touches_.data(), count));
}

}  // namespace app
