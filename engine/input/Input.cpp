/*
 * Holds the process-wide key and touch state behind Input and InputFeed. Feeds stamp each change
 * with InputFrame() and reads compare that stamp with the current frame, so key-down and key-up
 * flags expire by themselves when the frame number moves on. Touches age lazily instead: the first
 * read in a later frame rewrites the stored list through Settle. Nothing here takes a lock.
 */
#include "engine/input/Input.h"

#include <algorithm>
#include <array>
#include <functional>
#include <vector>

#include "engine/EngineModules.h"
#include "engine/core/Debug.h"
#include "engine/core/Exceptions.h"
#include "engine/core/Format.h"
#include "engine/core/RuntimeModules.h"
#include "engine/core/Time.h"

namespace engine {
namespace {

// Every KeyCode value lies below this.
constexpr int kKeySlots = 512;
// Stamp for something that has not happened; it must differ from every value InputFrame() can
// return, or untouched keys would read as just pressed.
constexpr int kNever = -1;

struct KeyState {
  bool held = false;
  int downFrame = kNever;
  int upFrame = kNever;
};

struct InputState {
  std::array<KeyState, kKeySlots> keys{};
  std::vector<Touch> touches;
  int touchesFrame = kNever;

  // Wipes the stamps too, so after a reset GetKeyUp is false even for keys that were held, unlike
  // after ReleaseAllKeys.
  void Clear() {
    keys.fill(KeyState{});
    touches.clear();
    touchesFrame = kNever;
  }
};

InputState& State() {
  static InputState* const state = new InputState();  // never destroyed, like the engine
  return *state;
}

// The frame that reads and feeds refer to: the running one, or between frames the next one.
int InputFrame() { return Time::frameCount() + (RuntimeModules::InFrame() ? 0 : 1); }

// Null for None, negative codes and codes from 512 up; reads then give false and feeds do nothing.
KeyState* Key(KeyCode key) {
  const int index = static_cast<int>(key);
  if (index <= 0 || index >= kKeySlots) return nullptr;
  return &State().keys[index];
}

// Touches fed for an earlier frame, as they stand now: fingers that did nothing new.
void Settle(InputState& state) {
  const int frame = InputFrame();
  // The aging below runs at most once per frame, so a touch fed as ended stays readable for its
  // whole frame.
  if (state.touchesFrame == frame) return;
  state.touchesFrame = frame;
  std::erase_if(state.touches, [](const Touch& t) {
    return t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled;
  });
  for (Touch& t : state.touches) {
    t.phase = TouchPhase::Stationary;
    t.deltaPosition = Vector2::zero();
  }
}

int Held(KeyCode a, KeyCode b) { return Input::GetKey(a) || Input::GetKey(b) ? 1 : 0; }

}  // namespace

bool Input::GetKey(KeyCode key) {
  const KeyState* state = Key(key);
  return state && state->held;
}

bool Input::GetKeyDown(KeyCode key) {
  const KeyState* state = Key(key);
  return state && state->downFrame == InputFrame();
}

bool Input::GetKeyUp(KeyCode key) {
  const KeyState* state = Key(key);
  return state && state->upFrame == InputFrame();
}

float Input::GetAxis(std::string_view axisName) { return GetAxisRaw(axisName); }

float Input::GetAxisRaw(std::string_view axisName) {
  if (axisName == "Horizontal") {
    // Either key of a side counts once: D with Right arrow is 1 - 0 = 1, D with Left arrow is 1 -
    // 1 = 0.
    return static_cast<float>(Held(KeyCode::RightArrow, KeyCode::D) -
                              Held(KeyCode::LeftArrow, KeyCode::A));
  }
  if (axisName == "Vertical") {
    return static_cast<float>(Held(KeyCode::UpArrow, KeyCode::W) -
                              Held(KeyCode::DownArrow, KeyCode::S));
  }
  Debug::LogError(Format("Input axis \"{0}\" is not set up", std::string(axisName)));
  return 0.0f;
}

int Input::touchCount() { return static_cast<int>(touches().size()); }

Touch Input::GetTouch(int index) {
  const std::span<const Touch> all = touches();
  if (index < 0 || index >= static_cast<int>(all.size())) {
    throw ArgumentOutOfRangeException("index");
  }
  return all[index];
}

// The span points into the shared vector, so it also goes stale when a read in a later frame
// erases ended touches.
std::span<const Touch> Input::touches() {
  InputState& state = State();
  Settle(state);
  return state.touches;
}

void InputFeed::PressKey(KeyCode key) {
  KeyState* state = Key(key);
  // Repeated presses keep the first stamp, so GetKeyDown does not fire again while the key stays
  // held.
  if (!state || state->held) return;
  state->held = true;
  state->downFrame = InputFrame();
}

void InputFeed::ReleaseKey(KeyCode key) {
  KeyState* state = Key(key);
  if (!state || !state->held) return;
  state->held = false;
  state->upFrame = InputFrame();
}

void InputFeed::ReleaseAllKeys() {
  for (int i = 1; i < kKeySlots; ++i) ReleaseKey(static_cast<KeyCode>(i));
}

void InputFeed::SetTouches(std::span<const Touch> touches) {
  InputState& state = State();
  const Touch* begin = state.touches.data();
  const std::less<const Touch*> before;
  // Assigning a vector from a range inside itself is undefined, so such a span is copied first;
  // std::less orders pointers into unrelated arrays, which plain < does not guarantee.
  const bool aliased =
      !before(touches.data(), begin) && before(touches.data(), begin + state.touches.size());
  if (aliased) {
    // A script may feed back what it read (Input::touches()).
    const std::vector<Touch> copy(touches.begin(), touches.end());
    state.touches.assign(copy.begin(), copy.end());
  } else {
    state.touches.assign(touches.begin(), touches.end());
  }
  state.touchesFrame = InputFrame();
}

void detail::RegisterInputModule() {
  RuntimeModules::AddResetHandler({[](void*) { State().Clear(); }});
}

}  // namespace engine
