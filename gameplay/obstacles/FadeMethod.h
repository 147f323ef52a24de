#pragma once
// Fades every material of an object (its renderers' own instances) to an alpha. The first fade
// switches the materials to transparent rendering for good; a new fade does not stop one still
// running.

#include <functional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/render/Material.h"

namespace engine {
class Renderer;
}  // namespace engine

namespace k3stor {

class FadeMethod : public engine::Behaviour {
 public:
  static constexpr const char* kNothingToFade = "FadeMethod has no renderer to fade on ";

  bool RetainShadows = true;
  float FadeSpeed = 1.0f;
  std::vector<engine::Renderer*> Renderers;
  std::vector<engine::MaterialPtr> Materials;
  float InitialAlpha = 0.0f;

  void Awake() override;

  // Tweens the alpha of every material from the first one's alpha to `to` over `duration`
  // seconds, then calls `OnFinish`. Without materials it logs and does nothing.
  void FadingObject(float to, float duration, std::function<void()> OnFinish = {});
  void StartFade() { FadingObject(0.0f, FadeSpeed); }
  void Revive() { FadingObject(1.0f, FadeSpeed); }

 private:
  void MakeTransparent();
  void SetAlpha(float alpha);
};

}  // namespace k3stor
