#pragma once
// Scene: a value handle to a loaded (or once loaded) scene.

#include <string>
#include <vector>

namespace engine {

class GameObject;

class Scene {
 public:
  Scene() = default;
  explicit Scene(int id) : id_(id) {}

  int handle() const { return id_; }
  bool IsValid() const;
  bool isLoaded() const;
  const std::string& name() const;
  int buildIndex() const;
  int rootCount() const;
  std::vector<GameObject*> GetRootGameObjects() const;

  friend bool operator==(Scene a, Scene b) { return a.id_ == b.id_; }

 private:
  int id_ = 0;
};

}  // namespace engine
