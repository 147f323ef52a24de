#pragma once
// RenderSettings: the renderer's global scene settings (sky material, ambient light, fog), kept
// headless for the code that applies them and the tests that read them. They persist across
// scene loads; an engine reset puts back the defaults.

#include "engine/core/EnumNames.h"
#include "engine/math/Color.h"
#include "engine/render/Material.h"

namespace engine {

// The values the usual renderer gives its fog modes, so authored data keeps its numbers.
enum class FogMode { Linear = 1, Exponential = 2, ExponentialSquared = 3 };
ENGINE_ENUM_NAMES(FogMode, Linear, Exponential, ExponentialSquared)

class RenderSettings {
 public:
  static MaterialPtr skybox();
  static void set_skybox(MaterialPtr material);
  static Color ambientLight();
  static void set_ambientLight(const Color& color);

  static bool fog();
  static void set_fog(bool enabled);
  static Color fogColor();
  static void set_fogColor(const Color& color);
  static FogMode fogMode();
  static void set_fogMode(FogMode mode);
  // Linear fog: where it begins and where it is full.
  static float fogStartDistance();
  static void set_fogStartDistance(float distance);
  static float fogEndDistance();
  static void set_fogEndDistance(float distance);
  // Exponential fogs.
  static float fogDensity();
  static void set_fogDensity(float density);

  // Back to the defaults (the engine reset does this).
  static void Reset();
};

}  // namespace engine
