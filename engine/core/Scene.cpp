/*
 * Answers questions about a scene from its id: name and build index are taken when the handle is
 * made, while load state and roots are looked up in the runtime at each call, giving false, zero
 * or an empty list when no record is found.
 */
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

Scene::Scene(int id) : id_(id) {
  if (const SceneData* data = Data(id)) {
    buildIndex_ = data->buildIndex;
    name_ = data->name;
  }
}

bool Scene::isLoaded() const {
  const SceneData* data = Data(id_);
  // A scene still marked as building counts as not loaded, although its record can be found.
  return data && data->loaded && !data->building;
}
const std::string& Scene::name() const { return name_ ? *name_ : EmptyName(); }
int Scene::rootCount() const {
  const SceneData* data = Data(id_);
  return data ? static_cast<int>(data->roots.size()) : 0;
}
std::vector<GameObject*> Scene::GetRootGameObjects() const {
  const SceneData* data = Data(id_);
  return data ? data->roots.ToVector() : std::vector<GameObject*>{};
}

}  // namespace engine
