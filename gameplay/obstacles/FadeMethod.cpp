/*
 * Collects materials once in Awake, then fades them with a tween that writes one shared alpha to
 * them. FadingObject needs Awake to have run, since it refuses to work without a first material.
 */
#include "gameplay/obstacles/FadeMethod.h"

#include <string>
#include <utility>

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/render/Renderer.h"
#include "engine/tween/Tweens.h"

namespace k3stor {

void FadeMethod::Awake() {
  // An authored renderer list is kept as it is; the children are searched only when it is empty.
  if (Renderers.empty()) Renderers = GetComponentsInChildren<engine::Renderer>();
  for (engine::Renderer* renderer : Renderers) {
    if (!renderer) continue;
    for (engine::MaterialPtr& material : renderer->materials()) Materials.push_back(material);
  }
}

void FadeMethod::FadingObject(float to, float duration, std::function<void()> OnFinish) {
  if (Materials.empty() || !Materials[0]) {
    engine::Debug::LogError(kNothingToFade + gameObject()->name());
    // OnFinish is not called on this path, so a caller that waits for it must check the materials
    // first.
    return;
  }
  // Read afresh for each fade: a revival begun at alpha 0.4 rises from 0.4, not from 0.
  InitialAlpha = Materials[0]->color().a;
  MakeTransparent();
  engine::Tweens::Value(InitialAlpha, to, duration, [this](float alpha) { SetAlpha(alpha); })
      .SetTarget(this)
      .OnComplete([finish = std::move(OnFinish)] {
        if (finish) finish();
      });
}

void FadeMethod::MakeTransparent() {
  for (const engine::MaterialPtr& m : Materials) {
    if (!m) continue;
    m->SetInt("_SrcBlend", 5);   // source alpha
    m->SetInt("_DstBlend", 10);  // one minus source alpha
    m->SetInt("_ZWrite", 0);
    m->SetInt("_Surface", 1);
    m->set_renderQueue(3000);
    m->SetShaderPassEnabled("DepthOnly", false);
    m->SetShaderPassEnabled("SHADOWCASTER", RetainShadows);
    m->SetOverrideTag("RenderType", "Transparent");
    m->EnableKeyword("_SURFACE_TYPE_TRANSPARENT");
    m->EnableKeyword("_ALPHAPREMULTIPLY_ON");
  }
}

void FadeMethod::SetAlpha(float alpha) {
  for (const engine::MaterialPtr& m : Materials) {
    // Materials without a _Color property keep their look during the fade.
    if (!m || !m->HasProperty("_Color")) continue;
    engine::Color c = m->color();
    c.a = alpha;
    m->set_color(c);
  }
}

}  // namespace k3stor
