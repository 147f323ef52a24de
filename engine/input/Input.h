#pragma once
// Input: the keys and touches of the current frame, fed by the runner or a test script through
// InputFeed. Main thread only.
//
// A change is seen from the moment it is fed: GetKey at once, GetKeyDown / GetKeyUp for the rest
// of the frame it was fed in. Between frames, feeds and reads belong to the next frame. Touches
// keep what was fed for that frame; in later frames, until the next feed, a touch that began or
// moved is stationary (no movement) and one that ended or was cancelled is gone, as a finger
// that does nothing new. Nothing has to be called at the end of a frame: the flags are stamped
// with their frame. An engine reset releases every key and lifts every finger.

#include <initializer_list>
#include <span>
#include <string_view>

#include "engine/input/KeyCode.h"
#include "engine/input/Touch.h"

namespace engine {

class Input {
 public:
  // The key is held.
  static bool GetKey(KeyCode key);
  // The key went down / up in this frame (both may be true when it was tapped within one frame).
  static bool GetKeyDown(KeyCode key);
  static bool GetKeyUp(KeyCode key);

  // "Horizontal": Right arrow or D +1, Left arrow or A -1; "Vertical": Up arrow or W +1, Down
  // arrow or S -1; opposite keys cancel. Values jump straight to -1, 0 or 1 (no smoothing), so
  // GetAxis and GetAxisRaw agree. Another name is a logged error and reads 0.
  static float GetAxis(std::string_view axisName);
  static float GetAxisRaw(std::string_view axisName);

  static int touchCount();
  // Throws ArgumentOutOfRangeException("index") outside 0 .. touchCount() - 1.
  static Touch GetTouch(int index);
  static std::span<const Touch> touches();
};

// Where keys and touches come from.
class InputFeed {
 public:
  // Pressing a held key or releasing a free one changes nothing.
  static void PressKey(KeyCode key);
  static void ReleaseKey(KeyCode key);
  static void ReleaseAllKeys();
  // The touches of this frame (or of the next one, between frames), replacing the last feed
  // (spans read from Input::touches() end here).
  static void SetTouches(std::span<const Touch> touches);
  static void SetTouches(std::initializer_list<Touch> touches) {
    SetTouches(std::span<const Touch>(touches.begin(), touches.size()));
  }
};

}  // namespace engine
