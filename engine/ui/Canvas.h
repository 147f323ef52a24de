#pragma once
// Canvas: the root of a tree of UI elements. Screen-space canvases cover the whole screen; a
// world-space canvas takes its rect from its own RectTransform (sizeDelta at anchoredPosition,
// in pixels). Enabled canvases on active objects are kept in a list the raycaster walks; canvases
// with a higher sort order are drawn, and hit, on top.

#include <span>

#include "engine/core/Component.h"
#include "engine/ui/Rect.h"

namespace engine {

enum class RenderMode { ScreenSpaceOverlay, ScreenSpaceCamera, WorldSpace };

class Canvas : public Behaviour {
 public:
  RenderMode renderMode = RenderMode::ScreenSpaceOverlay;
  int sortingOrder = 0;

  // Canvas units to pixels: the CanvasScaler on this object's factor, else 1. World-space
  // canvases are not scaled by the screen.
  float scaleFactor() const;
  // The canvas's own rect in screen pixels.
  Rect rootRect() const;

  // Every enabled canvas on an active object, in the order they were enabled.
  static std::span<Canvas* const> active();

  void OnEnable() override;
  void OnDisable() override;
};

namespace detail {
void ClearCanvases();
}  // namespace detail

}  // namespace engine
