/*
 * Answers where a canvas lies, how it scales and which of two is on top, and keeps the shared list
 * of enabled canvases that OnEnable and OnDisable maintain.
 */
#include "engine/ui/Canvas.h"

#include <algorithm>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Screen.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/RectTransform.h"

namespace engine {

namespace {
std::vector<Canvas*>& Canvases() {
  // Built on first use, so it is ready whichever caller comes first.
  static std::vector<Canvas*> canvases;
  return canvases;
}
}  // namespace

float Canvas::scaleFactor() const {
  if (renderMode == RenderMode::WorldSpace) return 1.0f;
  const auto* scaler = gameObject()->GetComponent<CanvasScaler>();
  return scaler != nullptr && scaler->enabled() ? scaler->EffectiveScaleFactor() : 1.0f;
}

Rect Canvas::rootRect() const {
  if (renderMode != RenderMode::WorldSpace) {
    return {0.0f, 0.0f, static_cast<float>(Screen::width()), static_cast<float>(Screen::height())};
  }
  const auto* own = gameObject()->GetComponent<RectTransform>();
  if (own == nullptr) return {};
  const Vector2 size = own->sizeDelta;
  // The anchored position is where the pivot sits, so the lower corner lies pivot * size before
  // it: size 200 by 100 at (300, 200) with a centred pivot starts at (200, 150).
  const Vector2 min = own->anchoredPosition - Vector2::Scale(size, own->pivot);
  return {min.x, min.y, size.x, size.y};
}

bool Canvas::drawsOverCameras() const {
  if (renderMode == RenderMode::ScreenSpaceOverlay) return true;
  if (renderMode == RenderMode::ScreenSpaceCamera) {
    const Camera* camera = worldCamera.Get();
    return camera == nullptr || !camera->isActiveAndEnabled();
  }
  return false;
}

bool Canvas::DrawsAbove(const Canvas& other) const {
  const bool over = drawsOverCameras();
  if (over != other.drawsOverCameras()) return over;
  // Equal orders give false both ways, so ties are left to the caller.
  return sortingOrder > other.sortingOrder;
}

// A view of the live list; enabling or disabling a canvas while walking it can invalidate the
// span.
std::span<Canvas* const> Canvas::active() { return Canvases(); }

void Canvas::OnEnable() { Canvases().push_back(this); }

void Canvas::OnDisable() {
  auto& canvases = Canvases();
  // Keeps the remaining canvases in order, and does nothing if this one is no longer listed.
  canvases.erase(std::remove(canvases.begin(), canvases.end(), this), canvases.end());
}

void detail::ClearCanvases() { Canvases().clear(); }

}  // namespace engine
