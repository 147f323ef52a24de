/*
 * Turns a collider and its lossy scale into a Bullet shape plus the offset of that shape's centre.
 * The entry point picks a builder by the collider's dynamic type. Boxes, spheres and capsules are
 * built around their own origin and report their centre as the offset, while the mesh builders
 * bake the scale into each vertex and leave the offset at zero. A null shape in the result means
 * there is nothing to collide, so callers must test for it. Nothing is cached: a new scale needs a
 * new shape.
 */
#include "engine/physics/internal/ShapeFactory.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Debug.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/SphereCollider.h"
#include "engine/physics/internal/BulletConversion.h"

namespace engine {
namespace {

// Bullet's narrow phase needs some thickness; a flat collider becomes a very thin one.
constexpr float kMinimumDimension = 1e-4f;
// Hull shapes grow by their margin; keep it near the contact offset.
constexpr float kHullMargin = 0.01f;

Vector3 AtLeast(const Vector3& v, float minimum) {
  return {std::max(v.x, minimum), std::max(v.y, minimum), std::max(v.z, minimum)};
}

ShapeFactory::Result Box(const BoxCollider& box, const Vector3& scale) {
  ShapeFactory::Result out;
  const Vector3 half = AtLeast(box.ScaledHalfExtents(scale), kMinimumDimension);
  out.shape = std::make_unique<btBoxShape>(BulletConversion::MagnitudesToBullet(half));
  out.offset = Vector3::Scale(box.center(), scale);
  return out;
}

ShapeFactory::Result Sphere(const SphereCollider& sphere, const Vector3& scale) {
  ShapeFactory::Result out;
  out.shape =
      std::make_unique<btSphereShape>(std::max(sphere.ScaledRadius(scale), kMinimumDimension));
  out.offset = Vector3::Scale(sphere.center(), scale);
  return out;
}

// Bullet's capsule height counts just the cylinder between the caps, so both radii come off the
// full height: height 2 with radius 0.5 leaves 1. Height 0.8 with radius 0.5 would give -0.2, is
// held at 0, and the capsule becomes a sphere.
ShapeFactory::Result Capsule(const CapsuleCollider& capsule, const Vector3& scale) {
  ShapeFactory::Result out;
  const float radius = std::max(capsule.ScaledRadius(scale), kMinimumDimension);
  const float cylinder = std::max(0.0f, capsule.ScaledHeight(scale) - 2.0f * radius);
  switch (capsule.direction()) {
    case 0:
      out.shape = std::make_unique<btCapsuleShapeX>(radius, cylinder);
      break;
    case 2:
      out.shape = std::make_unique<btCapsuleShapeZ>(radius, cylinder);
      break;
    default:
      out.shape = std::make_unique<btCapsuleShape>(radius, cylinder);
      break;
  }
  out.offset = Vector3::Scale(capsule.center(), scale);
  return out;
}

ShapeFactory::Result Hull(const MeshCollider& mesh, const Vector3& scale) {
  ShapeFactory::Result out;
  if (mesh.vertices().empty()) return out;
  auto hull = std::make_unique<btConvexHullShape>();
  for (const Vector3& v : mesh.vertices()) {
    // False postpones the bounds update, which would otherwise run for every point; the single
    // recalculation after the loop is therefore required.
    hull->addPoint(BulletConversion::ToBullet(Vector3::Scale(v, scale)), false);
  }
  hull->recalcLocalAabb();
  hull->setMargin(kHullMargin);
  out.shape = std::move(hull);
  return out;
}

ShapeFactory::Result TriangleSoup(const MeshCollider& mesh, const Vector3& scale) {
  ShapeFactory::Result out;
  const auto& vertices = mesh.vertices();
  const auto& triangles = mesh.triangles();
  const int vertexCount = static_cast<int>(vertices.size());
  auto soup = std::make_unique<btTriangleMesh>(true, false);
  int skipped = 0;
  // A trailing incomplete triangle is dropped: seven indices yield two triangles.
  for (size_t t = 0; t + 2 < triangles.size(); t += 3) {
    int i0 = triangles[t], i1 = triangles[t + 1], i2 = triangles[t + 2];
    // Checked before any vertex is read, since one bad index would read outside the array.
    if (i0 < 0 || i1 < 0 || i2 < 0 || i0 >= vertexCount || i1 >= vertexCount || i2 >= vertexCount) {
      ++skipped;
      continue;
    }
    BulletConversion::TriangleToBullet(i0, i1, i2);
    auto corner = [&](int i) {
      return BulletConversion::ToBullet(Vector3::Scale(vertices[static_cast<size_t>(i)], scale));
    };
    soup->addTriangle(corner(i0), corner(i1), corner(i2));
  }
  if (skipped > 0) {
    Debug::LogError("MeshCollider on " + mesh.name() + ": " + std::to_string(skipped) +
                    " triangle(s) with a vertex index out of range were skipped.");
  }
  // Reached with no triangles or with all of them skipped; the shape stays null instead of
  // building a tree over nothing.
  if (soup->getNumTriangles() == 0) return out;
  out.shape = std::make_unique<btBvhTriangleMeshShape>(soup.get(), true);
  // The shape keeps a plain pointer to this triangle data, so the result owns both and the mesh
  // must live as long as the shape.
  out.mesh = std::move(soup);
  return out;
}

}  // namespace

ShapeFactory::Result ShapeFactory::Create(const Collider& collider, const Vector3& scale,
                                          bool asHull) {
  // Dimensions use the scale's magnitude; centres keep its sign.
  if (const auto* box = dynamic_cast<const BoxCollider*>(&collider)) return Box(*box, scale);
  if (const auto* sphere = dynamic_cast<const SphereCollider*>(&collider)) {
    return Sphere(*sphere, scale);
  }
  if (const auto* capsule = dynamic_cast<const CapsuleCollider*>(&collider)) {
    return Capsule(*capsule, scale);
  }
  if (const auto* mesh = dynamic_cast<const MeshCollider*>(&collider)) {
    if (mesh->convex() || asHull) return Hull(*mesh, scale);
    return TriangleSoup(*mesh, scale);
  }
  return {};
}

}  // namespace engine
