/*
 * Turns the keys held at the moment of the call into a driving record, keeping no state between
 * calls.
 */
#include "drivemodels/KartInputSource.h"

#include "engine/input/Input.h"
#include "engine/input/KeyCode.h"

KartInput KeyboardInput::GenerateInput() {
  using engine::Input;
  using engine::KeyCode;
  const bool left = Input::GetKey(KeyCode::A) || Input::GetKey(KeyCode::LeftArrow);
  const bool right = Input::GetKey(KeyCode::D) || Input::GetKey(KeyCode::RightArrow);
  // Opposite turn keys cancel out: both held give 1 - 1 = 0.
  return {Input::GetKey(KeyCode::W) || Input::GetKey(KeyCode::UpArrow),
          Input::GetKey(KeyCode::S) || Input::GetKey(KeyCode::DownArrow),
          float(int(right) - int(left))};
}
