#pragma once
// Mesh: the geometry an object draws, as the headless renderer keeps it: vertices, and three
// vertex indices per triangle. An asset shared by reference (MeshPtr): every MeshFilter that
// holds the same mesh draws the same geometry, and a change to it shows in all of them.

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Object.h"
#include "engine/math/Vector3.h"

namespace engine {

class Mesh final : public Object {
 public:
  Mesh() = default;
  explicit Mesh(std::string name) : name_(std::move(name)) {}

  const std::string& name() const override { return name_; }
  void set_name(std::string name) override { name_ = std::move(name); }

  const std::vector<Vector3>& vertices() const { return vertices_; }
  void set_vertices(std::vector<Vector3> vertices) { vertices_ = std::move(vertices); }
  const std::vector<int>& triangles() const { return triangles_; }
  void set_triangles(std::vector<int> triangles) { triangles_ = std::move(triangles); }
  int vertexCount() const { return static_cast<int>(vertices_.size()); }

 private:
  std::string name_;
  std::vector<Vector3> vertices_;
  std::vector<int> triangles_;
};

using MeshPtr = std::shared_ptr<Mesh>;

}  // namespace engine
