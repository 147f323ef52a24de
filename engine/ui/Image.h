#pragma once
// Image: a sprite drawn in the element's rect, optionally filled only in part (fillAmount).

#include <algorithm>

#include "engine/render/Texture.h"
#include "engine/ui/Graphic.h"

namespace engine {

class Image : public Graphic {
 public:
  TexturePtr sprite;

  float fillAmount() const { return fillAmount_; }
  // Clamped to 0..1.
  void set_fillAmount(float value) { fillAmount_ = std::clamp(value, 0.0f, 1.0f); }

 private:
  float fillAmount_ = 1.0f;
};

}  // namespace engine
