#pragma once
// A material authored as a data asset (the sky materials of the render settings): its name, the
// name of its shader and its colour and float properties. The engine material is made on first
// use and kept, so every reader of the asset shares one instance.

#include <string>
#include <vector>

#include "engine/core/Json.h"
#include "engine/render/Material.h"
#include "gameplay/world/JsonColor.h"

namespace Gameplay::Level {

class MaterialAsset {
 public:
  struct ColorProperty {
    std::string name;
    JsonColor value;
    ENGINE_JSON_RECORD(ColorProperty, name, value)
  };
  struct FloatProperty {
    std::string name;
    float value = 0.0f;
    ENGINE_JSON_RECORD(FloatProperty, name, value)
  };

  std::string name;
  std::string shader;  // a shader registered with the renderer
  std::vector<ColorProperty> colors;
  std::vector<FloatProperty> floats;

  // The material with the authored values. An unknown shader is logged and the material has none.
  const engine::MaterialPtr& material() const;

  ENGINE_JSON_RECORD(MaterialAsset, name, shader, colors, floats)

 private:
  mutable engine::MaterialPtr _material;
};

}  // namespace Gameplay::Level
