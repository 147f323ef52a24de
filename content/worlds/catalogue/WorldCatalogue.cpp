/*
 * Fetches the world list through its fixed resource path; the two sky shaders are registered by
 * name in a separate call.
 */
#include "content/worlds/catalogue/WorldCatalogue.h"

#include "content/ContentParts.h"
#include "engine/render/Shader.h"

namespace content {
std::shared_ptr<Gameplay::Level::SO::LevelGeneratorSO> WorldCatalogue() {
  return Gameplay::Level::SO::LevelGeneratorSO::Load(kWorldCatalogue);
}

void detail::RegisterWorldShaders() {
  engine::Shader::Register(kSkyProceduralShader);
  engine::Shader::Register(kSkySixSidedShader);
}

}  // namespace content
