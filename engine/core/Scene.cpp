#include "engine/core/Scene.h"

#include "engine/core/Runtime.h"

namespace engine {
namespace {
const SceneData* Data(int id) { return id ? Runtime::Get().FindScene(id) : nullptr; }
const std::string& EmptyName() {
  static const std::string empty;
  return empty;
}
}  // namespace

bool Scene::IsValid() const { return Data(id_) != nullptr; }
bool Scene::isLoaded() const {
  const SceneData* data = Data(id_);
  return data && data->loaded && !data->building;
}
const std::string& Scene::name() const {
  const SceneData* data = Data(id_);
  return data ? data->name : EmptyName();
}
int Scene::buildIndex() const {
  const SceneData* data = Data(id_);
  return data ? data->buildIndex : -1;
}
int Scene::rootCount() const {
  const SceneData* data = Data(id_);
  return data ? static_cast<int>(data->roots.size()) : 0;
}
std::vector<GameObject*> Scene::GetRootGameObjects() const {
  const SceneData* data = Data(id_);
  return data ? data->roots : std::vector<GameObject*>{};
}

}  // namespace engine
