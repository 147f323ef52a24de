#pragma once
// Scene: a value handle to a loaded (or once loaded) scene. The handle keeps the scene's name and
// build index, so it still answers them once the scene is unloaded and the runtime has dropped
// its record.

#include <string>
#include <vector>

namespace engine {

class GameObject;

class Scene {
 public:
  Scene() = default;
  // The handle of the scene with this id; of no scene (not valid) when none is loaded under it.
  explicit Scene(int id);

  int handle() const { return id_; }
  // True for a handle taken of a scene, loaded or not since.
  bool IsValid() const { return name_ != nullptr; }
  bool isLoaded() const;
  const std::string& name() const;
  int buildIndex() const { return buildIndex_; }
  int rootCount() const;
  std::vector<GameObject*> GetRootGameObjects() const;

  friend bool operator==(Scene a, Scene b) { return a.id_ == b.id_; }

 private:
  int id_ = 0;
  int buildIndex_ = -1;
  // One text per distinct scene name for the whole run (never freed).
  const std::string* name_ = nullptr;
};

}  // namespace engine
