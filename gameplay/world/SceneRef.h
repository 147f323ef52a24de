#pragma once
// A reference to a scene by its path, as authored data holds it (a JSON string). The engine
// names scenes by the name they were registered under, so that name is the path.

#include <string>
#include <utility>

#include "engine/core/Json.h"

namespace Gameplay::Level {

class SceneRef {
 public:
  SceneRef() = default;
  explicit SceneRef(std::string path) : _scenePath(std::move(path)) {}

  const std::string& ScenePath() const { return _scenePath; }

  friend bool operator==(const SceneRef&, const SceneRef&) = default;
  friend void to_json(engine::Json& json, const SceneRef& reference) {
    json = reference._scenePath;
  }
  friend void from_json(const engine::Json& json, SceneRef& reference) {
    reference._scenePath = json.get<std::string>();
  }

 private:
  std::string _scenePath;
};

}  // namespace Gameplay::Level
