/*
 * Holds the process-wide table of shaders and property names behind Shader's static methods.
 * Register and Find work on the shader list, while PropertyToID hands out ids that index the list
 * of names. An engine reset restores only the LOD limits; shaders and ids stay, so pointers and
 * ids kept elsewhere remain valid.
 */
#include "engine/render/Shader.h"

#include <functional>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/EngineModules.h"
#include "engine/core/RuntimeModules.h"

namespace engine {
namespace {

// Lets the id table be searched with a string_view, so a lookup allocates nothing.
struct NameHash {
  using is_transparent = void;
  size_t operator()(std::string_view name) const { return std::hash<std::string_view>{}(name); }
};

}  // namespace

// Shaders and property names for the whole run; main thread only.
class ShaderRegistry {
 public:
  static ShaderRegistry& Get() {
    static ShaderRegistry registry;
    return registry;
  }

  Shader* Register(std::string name, int maximumLOD, int renderQueue) {
    // The first registration of a name wins: a later one gets the existing shader, and its LOD and
    // queue arguments are ignored.
    if (Shader* known = Find(name)) return known;
    shaders_.push_back(
        std::unique_ptr<Shader>(new Shader(std::move(name), maximumLOD, renderQueue)));
    // The pointer stays valid as the list grows, because the vector moves only the unique_ptrs,
    // not the shaders.
    return shaders_.back().get();
  }

  Shader* Find(std::string_view name) const {
    for (const auto& shader : shaders_) {
      if (shader->name_ == name) return shader.get();
    }
    return nullptr;
  }

  int PropertyToID(std::string_view name) {
    auto found = ids_.find(name);
    if (found != ids_.end()) return found->second;
    // Ids count up from 0 in order of first use, so the next id is the current size: with three
    // names stored, a new one gets 3.
    const int id = static_cast<int>(names_.size());
    names_.emplace_back(name);
    ids_.emplace(names_.back(), id);
    return id;
  }

  const std::string& PropertyName(int id) const {
    static const std::string none;
    // Ids that were never handed out, negative ones included, give an empty name.
    return id >= 0 && id < static_cast<int>(names_.size()) ? names_[id] : none;
  }

  void Reset() {
    // Each shader returns to the limit it was registered with, not to a common default.
    for (auto& shader : shaders_) shader->maximumLOD_ = shader->registeredLOD_;
    globalMaximumLOD = Shader::kUnlimitedLOD;
  }

  int globalMaximumLOD = Shader::kUnlimitedLOD;

 private:
  std::vector<std::unique_ptr<Shader>> shaders_;
  std::unordered_map<std::string, int, NameHash, std::equal_to<>> ids_;
  std::vector<std::string> names_;
};

Shader* Shader::Register(std::string name, int maximumLOD, int renderQueue) {
  return ShaderRegistry::Get().Register(std::move(name), maximumLOD, renderQueue);
}

Shader* Shader::Find(std::string_view name) { return ShaderRegistry::Get().Find(name); }

int Shader::globalMaximumLOD() { return ShaderRegistry::Get().globalMaximumLOD; }

void Shader::set_globalMaximumLOD(int lod) { ShaderRegistry::Get().globalMaximumLOD = lod; }

int Shader::PropertyToID(std::string_view name) { return ShaderRegistry::Get().PropertyToID(name); }

const std::string& Shader::PropertyName(int id) { return ShaderRegistry::Get().PropertyName(id); }

void detail::RegisterShaderModule() {
  RuntimeModules::AddResetHandler({[](void*) { ShaderRegistry::Get().Reset(); }});
}

}  // namespace engine
