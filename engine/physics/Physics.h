#pragma once
// Physics: the world's settings (gravity, the layer collision matrix) and its queries: rays,
// sphere casts and overlap tests, filtered by a layer mask (bit n stands for layer n, tested
// against each collider's object layer) and by whether triggers count.
//
// Queries see the world as of the last fixed step, plus colliders and bodies added or changed
// since (those are built at the query). Transforms moved since the last step are seen after
// SyncTransforms(), or at once when autoSyncTransforms is on. Rays and casts do not report
// colliders they start inside (a sphere cast: colliders the sphere starts overlapping).

#include <span>
#include <vector>

#include "engine/math/Mathf.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/physics/QueryTriggerInteraction.h"
#include "engine/physics/RaycastHit.h"

namespace engine {

class Collider;

// One sphere cast of a batch (Physics::SphereCasts).
struct SphereCastQuery {
  Vector3 origin;
  float radius = 0.0f;
  Vector3 direction;
  float maxDistance = Mathf::Infinity;
};

class Physics {
 public:
  static constexpr int IgnoreRaycastLayer = 1 << 2;
  static constexpr int DefaultRaycastLayers = ~IgnoreRaycastLayer;
  static constexpr int AllLayers = ~0;

  // (0, -9.81, 0) by default.
  static Vector3 gravity();
  static void set_gravity(const Vector3& value);
  // Whether queries with QueryTriggerInteraction::UseGlobal report triggers (default true).
  static bool queriesHitTriggers();
  static void set_queriesHitTriggers(bool value);
  static bool autoSyncTransforms();
  static void set_autoSyncTransforms(bool value);
  // Brings the world up to every transform now (the fixed step does this by itself).
  static void SyncTransforms();

  // Layers whose colliders pass through each other, with no contact calls. Layers outside
  // 0..31 are refused with an error log (and read as colliding).
  static void IgnoreLayerCollision(int layer1, int layer2, bool ignore = true);
  static bool GetIgnoreLayerCollision(int layer1, int layer2);

  static bool Raycast(const Vector3& origin, const Vector3& direction,
                      float maxDistance = Mathf::Infinity, int layerMask = DefaultRaycastLayers,
                      QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
  static bool Raycast(const Vector3& origin, const Vector3& direction, RaycastHit& hitInfo,
                      float maxDistance = Mathf::Infinity, int layerMask = DefaultRaycastLayers,
                      QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
  static bool Linecast(const Vector3& start, const Vector3& end,
                       int layerMask = DefaultRaycastLayers,
                       QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
  static bool Linecast(const Vector3& start, const Vector3& end, RaycastHit& hitInfo,
                       int layerMask = DefaultRaycastLayers,
                       QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
  // Every collider the ray crosses (its nearest hit on each), nearest first.
  static std::vector<RaycastHit> RaycastAll(
      const Vector3& origin, const Vector3& direction, float maxDistance = Mathf::Infinity,
      int layerMask = DefaultRaycastLayers,
      QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
  // The nearest results.size() hits of RaycastAll; returns how many were written.
  static int RaycastNonAlloc(const Vector3& origin, const Vector3& direction,
                             std::span<RaycastHit> results, float maxDistance = Mathf::Infinity,
                             int layerMask = DefaultRaycastLayers,
                             QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);

  // A sphere of `radius` swept from `origin` along `direction`.
  static bool SphereCast(const Vector3& origin, float radius, const Vector3& direction,
                         RaycastHit& hitInfo, float maxDistance = Mathf::Infinity,
                         int layerMask = DefaultRaycastLayers,
                         QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
  static std::vector<RaycastHit> SphereCastAll(
      const Vector3& origin, float radius, const Vector3& direction,
      float maxDistance = Mathf::Infinity, int layerMask = DefaultRaycastLayers,
      QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);

  // Several sphere casts at once, each answered as SphereCast would answer it alone (hits[i]
  // for casts[i], its collider null on a miss), with one gathering of what they may reach.
  // Returns how many hit.
  static int SphereCasts(std::span<const SphereCastQuery> casts, std::span<RaycastHit> hits,
                         int layerMask = DefaultRaycastLayers,
                         QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);

  // Colliders touching or inside the sphere / box (each once).
  static std::vector<Collider*> OverlapSphere(
      const Vector3& position, float radius, int layerMask = AllLayers,
      QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
  static int OverlapSphereNonAlloc(
      const Vector3& position, float radius, std::span<Collider*> results,
      int layerMask = AllLayers,
      QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
  static std::vector<Collider*> OverlapBox(
      const Vector3& center, const Vector3& halfExtents,
      const Quaternion& orientation = Quaternion::identity(), int layerMask = AllLayers,
      QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
  static int OverlapBoxNonAlloc(
      const Vector3& center, const Vector3& halfExtents, std::span<Collider*> results,
      const Quaternion& orientation = Quaternion::identity(), int layerMask = AllLayers,
      QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
  static bool CheckSphere(const Vector3& position, float radius,
                          int layerMask = DefaultRaycastLayers,
                          QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
  static bool CheckBox(const Vector3& center, const Vector3& halfExtents,
                       const Quaternion& orientation = Quaternion::identity(),
                       int layerMask = DefaultRaycastLayers,
                       QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
};

}  // namespace engine
