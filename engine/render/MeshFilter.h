#pragma once
// MeshFilter: hands its object's mesh to the object's MeshRenderer. It holds the mesh by
// reference, so filters given the same mesh share it.

#include <utility>

#include "engine/core/Component.h"
#include "engine/render/Mesh.h"

namespace engine {

class MeshFilter final : public Component {
 public:
  const MeshPtr& sharedMesh() const { return mesh_; }
  void set_sharedMesh(MeshPtr mesh) { mesh_ = std::move(mesh); }

 private:
  MeshPtr mesh_;
};

}  // namespace engine
