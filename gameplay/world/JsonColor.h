#pragma once
// An RGBA colour as authored data stores it: {"r": .., "g": .., "b": .., "a": ..}. It is an
// engine::Color in every other respect, so the render settings take it as it is.

#include "engine/core/Json.h"
#include "engine/math/Color.h"

namespace Gameplay::Level {

struct JsonColor : engine::Color {
  constexpr JsonColor() = default;
  constexpr JsonColor(const engine::Color& color) : engine::Color(color) {}  // NOLINT: a colour
  constexpr JsonColor(float r_, float g_, float b_, float a_ = 1.0f)
      : engine::Color(r_, g_, b_, a_) {}

  ENGINE_JSON_RECORD(JsonColor, r, g, b, a)
};

}  // namespace Gameplay::Level
