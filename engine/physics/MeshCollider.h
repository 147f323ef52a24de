#pragma once
// A mesh collider: triangles over vertices in the object's local space. A convex collider uses
// the hull of the vertices (the only kind a moving, non-kinematic body can carry: a concave
// mesh on such a body is used as its hull, with a warning); a concave one uses the triangles
// as they are.

#include <vector>

#include "engine/physics/Collider.h"

namespace engine {

class MeshCollider final : public Collider {
 public:
  bool convex() const { return convex_; }
  void set_convex(bool value);

  // `triangles` holds three vertex indices per triangle; a convex collider reads the vertices
  // only. Triangles with an index outside the vertices are skipped, with an error log.
  void SetMesh(std::vector<Vector3> vertices, std::vector<int> triangles);
  const std::vector<Vector3>& vertices() const { return vertices_; }
  const std::vector<int>& triangles() const { return triangles_; }

  // Convex: the closest point of the hull (the point itself inside). Concave: the closest point
  // of the surface.
  Vector3 ClosestPoint(const Vector3& position) const override;
  Bounds bounds() const override;
  // The volume and centre of the bounds (an estimate, used only to place a body's centre of
  // mass).
  float Volume() const override;
  Vector3 WorldCenter() const override;

 private:
  bool convex_ = false;
  std::vector<Vector3> vertices_;
  std::vector<int> triangles_;
};

}  // namespace engine
