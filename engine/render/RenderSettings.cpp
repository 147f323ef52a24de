/*
 * Keeps the global sky, ambient and fog settings in one Settings object that every accessor
 * reaches through State(). The values are only stored and handed back, with no range checks or
 * link between them. The default member values of Settings double as the reset state, and the
 * registered handler restores them on an engine reset.
 */
#include "engine/render/RenderSettings.h"

#include <utility>

#include "engine/EngineModules.h"
#include "engine/core/RuntimeModules.h"

namespace engine {
namespace {

struct Settings {
  MaterialPtr skybox;
  Color ambientLight{0.212f, 0.227f, 0.259f, 1.0f};
  bool fog = false;
  Color fogColor{0.5f, 0.5f, 0.5f, 1.0f};
  FogMode fogMode = FogMode::ExponentialSquared;
  float fogStartDistance = 0.0f;
  float fogEndDistance = 300.0f;
  float fogDensity = 0.01f;
};

Settings& State() {
  // Built on first use, so the settings are ready even for a caller that runs during static
  // initialization.
  static Settings settings;
  return settings;
}

}  // namespace

MaterialPtr RenderSettings::skybox() { return State().skybox; }
void RenderSettings::set_skybox(MaterialPtr material) { State().skybox = std::move(material); }
Color RenderSettings::ambientLight() { return State().ambientLight; }
void RenderSettings::set_ambientLight(const Color& color) { State().ambientLight = color; }

bool RenderSettings::fog() { return State().fog; }
void RenderSettings::set_fog(bool enabled) { State().fog = enabled; }
Color RenderSettings::fogColor() { return State().fogColor; }
void RenderSettings::set_fogColor(const Color& color) { State().fogColor = color; }
FogMode RenderSettings::fogMode() { return State().fogMode; }
void RenderSettings::set_fogMode(FogMode mode) { State().fogMode = mode; }
float RenderSettings::fogStartDistance() { return State().fogStartDistance; }
void RenderSettings::set_fogStartDistance(float distance) { State().fogStartDistance = distance; }
float RenderSettings::fogEndDistance() { return State().fogEndDistance; }
void RenderSettings::set_fogEndDistance(float distance) { State().fogEndDistance = distance; }
float RenderSettings::fogDensity() { return State().fogDensity; }
void RenderSettings::set_fogDensity(float density) { State().fogDensity = density; }

// Assigning a fresh Settings restores every field, including ones added later, and lets go of the
// skybox material.
void RenderSettings::Reset() { State() = Settings(); }

void detail::RegisterRenderSettingsModule() {
  // The handler needs no context pointer because the settings are static.
  RuntimeModules::AddResetHandler({[](void*) { RenderSettings::Reset(); }});
}

}  // namespace engine
