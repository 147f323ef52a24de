#pragma once
// Fingers on the HUD's named touch areas, fed to the input every frame the way a player's
// touches arrive: a press puts a finger down on the middle of the area (Began, then Stationary
// while held), a release lifts it (Ended, then gone), a tap is a press lifted in the next frame.
// Each area has its own finger. An area not on screen when pressed gets its finger as soon as it
// shows. The areas are found by name once and kept while they live.

#include <array>
#include <string_view>

#include "engine/core/Ref.h"
#include "engine/input/Touch.h"
#include "engine/ui/RectTransform.h"

namespace app {

class TouchPad {
 public:
  // The areas, in finger-id order.
  static constexpr std::array<const char*, 6> kAreas = {"Up",    "Down", "Left",
                                                        "Right", "NOS",  "BtnTapToStart"};

  // Unknown names change nothing. Pressing a held area or releasing a free one changes nothing.
  void Press(std::string_view area);
  void Release(std::string_view area);
  void Tap(std::string_view area);
  // Sets the area held or free.
  void Hold(std::string_view area, bool held);
  void ReleaseAll();
  // A tap on the middle of any on-screen element (an ad's close button), with a finger of its
  // own; false (and ignored) while that finger is still busy.
  bool TapElement(engine::RectTransform& element);
  bool IsHeld(std::string_view area) const;

  // Hands this frame's fingers to engine::InputFeed; call once before each frame.
  void Feed();

 private:
  enum class State { Up, Wanted, Down, Lifting };
  struct Finger {
    State state = State::Up;
    bool tap = false;
    bool again = false;
    engine::Ref<engine::RectTransform> area;
    engine::Vector2 at;
  };

  static int IndexOf(std::string_view area);
  // The area's on-screen rect transform, looked up when not kept.
  engine::RectTransform* Area(int index);

  // The named areas' fingers, then the free finger of TapElement.
  std::array<Finger, kAreas.size() + 1> fingers_{};
  std::array<engine::Touch, kAreas.size() + 1> touches_{};
};

}  // namespace app
