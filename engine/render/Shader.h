#pragma once
// Shader: a named shader known to the renderer, with its level of detail. Shaders are registered
// by content (Register) and looked up by name (Find answers null for an unknown name, as the
// real lookup does). Also the table of shader property ids (PropertyToID), which materials use.
//
// The registry outlives engine resets (content registers shaders once); a reset puts every
// shader's maximumLOD and the global level back to their registered values.

#include <string>
#include <string_view>
#include <utility>

namespace engine {

class Shader {
 public:
  // A level of detail that lets every sub-shader run.
  static constexpr int kUnlimitedLOD = -1;
  // The queue of opaque geometry, where materials draw unless they say otherwise.
  static constexpr int kGeometryQueue = 2000;

  // Registers the shader, or returns the one already registered under the name.
  static Shader* Register(std::string name, int maximumLOD = kUnlimitedLOD,
                          int renderQueue = kGeometryQueue);
  static Shader* Find(std::string_view name);

  // The level applied to shaders whose own maximumLOD is unlimited.
  static int globalMaximumLOD();
  static void set_globalMaximumLOD(int lod);

  // A stable id for a property name ("_Color", "_MainTex"), the same for the whole run.
  static int PropertyToID(std::string_view name);
  // The name behind an id (empty for an id never handed out).
  static const std::string& PropertyName(int id);

  const std::string& name() const { return name_; }
  int maximumLOD() const { return maximumLOD_; }
  void set_maximumLOD(int lod) { maximumLOD_ = lod; }
  int renderQueue() const { return renderQueue_; }

  Shader(const Shader&) = delete;
  Shader& operator=(const Shader&) = delete;

 private:
  friend class ShaderRegistry;
  Shader(std::string name, int maximumLOD, int renderQueue)
      : name_(std::move(name)),
        maximumLOD_(maximumLOD),
        registeredLOD_(maximumLOD),
        renderQueue_(renderQueue) {}

  std::string name_;
  int maximumLOD_;
  int registeredLOD_;
  int renderQueue_;
};

}  // namespace engine
