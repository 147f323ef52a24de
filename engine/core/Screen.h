#pragma once
// Screen: the size of the display in pixels, set by the runner (or a test) and read by the UI
// layer to size its canvases. An engine reset restores the default 1080 x 1920 portrait screen.
// Main thread only.

namespace engine {

class Screen {
 public:
  static constexpr int kDefaultWidth = 1080;
  static constexpr int kDefaultHeight = 1920;

  static int width();
  static int height();
  // Sizes below 1 pixel are taken as 1, so the screen never has an empty rect.
  static void SetResolution(int width, int height);
  static void Reset();
};

}  // namespace engine
