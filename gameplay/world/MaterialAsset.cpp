/*
 * Builds the engine material from the authored data on the first call and returns that same one
 * afterwards.
 */
#include "gameplay/world/MaterialAsset.h"

#include <memory>

#include "engine/core/Debug.h"
#include "engine/render/Shader.h"

namespace Gameplay::Level {

const engine::MaterialPtr& MaterialAsset::material() const {
  if (_material) return _material;
  engine::Shader* found = engine::Shader::Find(shader);
  if (!found) {
    engine::Debug::LogError("MaterialAsset -> material : unknown shader '" + shader +
                            "' of material '" + name + "'");
  }
  // Made even when no shader was found, so later calls return it without logging the error again.
  _material = std::make_shared<engine::Material>(name, found);
  for (const ColorProperty& property : colors) _material->SetColor(property.name, property.value);
  for (const FloatProperty& property : floats) _material->SetFloat(property.name, property.value);
  return _material;
}

}  // namespace Gameplay::Level
