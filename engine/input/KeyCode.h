#pragma once
// Keyboard keys. Printable keys take their ASCII code (letters in lower case), the others
// values above the ASCII range.

#include <cstdint>

#include "engine/core/EnumNames.h"

namespace engine {

enum class KeyCode : std::int32_t {
  None = 0,
  Backspace = 8,
  Tab = 9,
  Return = 13,
  Escape = 27,
  Space = 32,
  Alpha0 = 48,
  Alpha1,
  Alpha2,
  Alpha3,
  Alpha4,
  Alpha5,
  Alpha6,
  Alpha7,
  Alpha8,
  Alpha9,
  A = 97,
  B,
  C,
  D,
  E,
  F,
  G,
  H,
  I,
  J,
  K,
  L,
  M,
  N,
  O,
  P,
  Q,
  R,
  S,
  T,
  U,
  V,
  W,
  X,
  Y,
  Z,
  UpArrow = 273,
  DownArrow,
  RightArrow,
  LeftArrow,
  RightShift = 303,
  LeftShift,
  RightControl,
  LeftControl,
};
ENGINE_ENUM_NAMES(KeyCode, None, Backspace, Tab, Return, Escape, Space, Alpha0, Alpha1, Alpha2,
                  Alpha3, Alpha4, Alpha5, Alpha6, Alpha7, Alpha8, Alpha9, A, B, C, D, E, F, G, H, I,
                  J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z, UpArrow, DownArrow, RightArrow,
                  LeftArrow, RightShift, LeftShift, RightControl, LeftControl)

}  // namespace engine
