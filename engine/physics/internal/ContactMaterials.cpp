/*
 * Gives Bullet's contact points their friction and restitution. An object is flagged when one of
 * its colliders has a material, and Bullet calls the installed global function for contacts where
 * either side is flagged. That function traces each side back to its collider, measures how fast
 * the surfaces slide and averages the two sides, using defaults for a side without a material.
 */
#include "engine/physics/internal/ContactMaterials.h"

#include <btBulletDynamicsCommon.h>

#include "engine/physics/Collider.h"
#include "engine/physics/PhysicMaterial.h"
#include "engine/physics/internal/PhysicsRecords.h"

namespace engine {
namespace {

// Below this sliding speed (metres per second) two surfaces count as at rest on each other.
constexpr btScalar kRestSpeed = 0.05f;

// The collider of a contact's side: for a compound, the child whose wrapper sits just below
// the compound's own (a mesh inside it numbers its triangles further down).
const ColliderRecord* ColliderOf(const btCollisionObjectWrapper* wrap) {
  const auto* object =
      static_cast<const ObjectRecord*>(wrap->getCollisionObject()->getUserPointer());
  if (!object) return nullptr;
  int child = -1;
  // Climbs until the parent is a compound, since m_index is the child number only at that level.
  // With no compound above, child stays -1, which ColliderAt accepts for an object with a single
  // collider.
  for (const btCollisionObjectWrapper* w = wrap; w->m_parent; w = w->m_parent) {
    if (w->m_parent->getCollisionShape()->isCompound()) {
      child = w->m_index;
      break;
    }
  }
  return object->ColliderAt(child);
}

const PhysicMaterial* MaterialOf(const ColliderRecord* record) {
  return record && record->collider ? record->collider->sharedMaterial().get() : nullptr;
}

float Friction(const PhysicMaterial* material, bool atRest) {
  if (!material) return PhysicMaterial::kDefaultFriction;
  return atRest ? material->staticFriction : material->dynamicFriction;
}

float Bounciness(const PhysicMaterial* material) {
  return material ? material->bounciness : PhysicMaterial::kDefaultBounciness;
}

btVector3 PointVelocity(const btCollisionObject* object, const btVector3& point) {
  const btRigidBody* rb = btRigidBody::upcast(object);
  // Static colliders are not rigid bodies, so upcast gives null and they count as still.
  if (!rb) return btVector3(0, 0, 0);
  return rb->getVelocityInLocalPoint(point - rb->getCenterOfMassPosition());
}

bool AtRest(const btManifoldPoint& cp, const btCollisionObject* a, const btCollisionObject* b) {
  const btVector3 relative =
      PointVelocity(a, cp.getPositionWorldOnA()) - PointVelocity(b, cp.getPositionWorldOnB());
  const btVector3& normal = cp.m_normalWorldOnB;
  // Removes the part along the normal, so that approach speed does not count as sliding: (0.03,
  // -2, 0) on normal (0, 1, 0) leaves 0.03, whose square 0.0009 is under 0.0025, so the surfaces
  // are at rest.
  const btVector3 sliding = relative - normal * relative.dot(normal);
  return sliding.length2() < kRestSpeed * kRestSpeed;
}

bool CombineMaterials(btManifoldPoint& cp, const btCollisionObjectWrapper* wrap0, int /*part0*/,
                      int /*index0*/, const btCollisionObjectWrapper* wrap1, int /*part1*/,
                      int /*index1*/) {
  const PhysicMaterial* m0 = MaterialOf(ColliderOf(wrap0));
  const PhysicMaterial* m1 = MaterialOf(ColliderOf(wrap1));
  const bool atRest = AtRest(cp, wrap0->getCollisionObject(), wrap1->getCollisionObject());
  cp.m_combinedFriction = 0.5f * (Friction(m0, atRest) + Friction(m1, atRest));
  cp.m_combinedRestitution = 0.5f * (Bounciness(m0) + Bounciness(m1));
  return true;
}

}  // namespace

void ContactMaterials::Install() { gContactAddedCallback = &CombineMaterials; }

int ContactMaterials::FlagsFor(std::span<ColliderRecord* const> colliders, int flags) {
  // Cleared first, so that an object whose colliders have all lost their materials stops asking
  // for the call.
  flags &= ~btCollisionObject::CF_CUSTOM_MATERIAL_CALLBACK;
  for (const ColliderRecord* c : colliders) {
    if (MaterialOf(c)) return flags | btCollisionObject::CF_CUSTOM_MATERIAL_CALLBACK;
  }
  return flags;
}

}  // namespace engine
