#include "content/worlds/catalogue/WorldCatalogue.h"

#include "engine/render/Shader.h"

namespace content {
namespace {

[[maybe_unused]] const bool kShadersRegistered = [] {
  engine::Shader::Register(kSkyProceduralShader);
  engine::Shader::Register(kSkySixSidedShader);
  return true;
}();

}  // namespace

std::shared_ptr<Gameplay::Level::SO::LevelGeneratorSO> WorldCatalogue() {
  return Gameplay::Level::SO::LevelGeneratorSO::Load(kWorldCatalogue);
}

}  // namespace content
