/*
 * Holds the screen size in two file-level variables; Reset goes through SetResolution, so later
 * writes pass the same lower limit of 1.
 */
#include "engine/core/Screen.h"

#include <algorithm>

namespace engine {

namespace {
int width_ = Screen::kDefaultWidth;
int height_ = Screen::kDefaultHeight;
}  // namespace

int Screen::width() { return width_; }
int Screen::height() { return height_; }

void Screen::SetResolution(int width, int height) {
  width_ = std::max(width, 1);
  height_ = std::max(height, 1);
}

void Screen::Reset() { SetResolution(kDefaultWidth, kDefaultHeight); }

}  // namespace engine
