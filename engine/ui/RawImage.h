#pragma once
// RawImage: a texture drawn as it is in the element's rect.

#include "engine/render/Texture.h"
#include "engine/ui/Graphic.h"

namespace engine {

class RawImage : public Graphic {
 public:
  TexturePtr texture;
};

}  // namespace engine
