#pragma once
// Canvas: the root of a tree of UI elements. Screen-space canvases cover the whole screen; a
// world-space canvas takes its rect from its own RectTransform (sizeDelta at anchoredPosition,
// in pixels). Enabled canvases on active objects are kept in a list the raycaster walks.
// Overlay canvases are drawn, and hit, over everything a camera draws (camera-space canvases
// with their camera, world-space ones); within each of the two layers a higher sort order is on
// top.

#include <span>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/render/Camera.h"
#include "engine/ui/Rect.h"

namespace engine {

enum class RenderMode { ScreenSpaceOverlay, ScreenSpaceCamera, WorldSpace };

class Canvas : public Behaviour {
 public:
  RenderMode renderMode = RenderMode::ScreenSpaceOverlay;
  int sortingOrder = 0;
  // The camera that draws a camera-space canvas (headless cameras fill the screen). Without one
  // the canvas is drawn as an overlay.
  Ref<Camera> worldCamera;
  float planeDistance = 100.0f;

  // Whether the canvas is drawn over what the cameras draw: overlay canvases, and camera-space
  // ones without a live camera.
  bool drawsOverCameras() const;
  // Whether this canvas is drawn on top of `other` where both cover a point.
  bool DrawsAbove(const Canvas& other) const;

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
