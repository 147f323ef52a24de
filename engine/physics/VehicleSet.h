#pragma once
// The world's wheel colliders and the vehicles made of them: one VehicleRig per body that has
// wheels below it. Wheels and bodies joining or leaving mark the set for a rebuild, done
// before the next step or query; a rig whose body and wheels are unchanged is kept. Internal
// to engine/physics; main thread only.

#include <memory>
#include <vector>

#include "engine/core/Object.h"

namespace engine {

class PhysicsWorld;
class VehicleRig;
class WheelCollider;
struct BodyRecord;

class VehicleSet {
 public:
  VehicleSet();
  ~VehicleSet();
  VehicleSet(const VehicleSet&) = delete;
  VehicleSet& operator=(const VehicleSet&) = delete;

  void AddWheel(WheelCollider* wheel);
  void RemoveWheel(WheelCollider* wheel);
  // A body joined (it may own wheels now) or is leaving (its rig goes at once).
  void BodyJoined() { dirty_ = true; }
  void BodyLeft(const BodyRecord* body);

  void Rebuild(PhysicsWorld& world);
  // Before the world steps: wheels that moved to another body regroup, then every rig steps.
  void Step(PhysicsWorld& world, float dt);
  // The world is going away: live wheels forget it.
  void Forget();

 private:
  struct Entry {
    WheelCollider* wheel;
    ObjectHandle handle;
  };

  void DropRig(size_t index);

  std::vector<Entry> wheels_;  // in joining order
  std::vector<std::unique_ptr<VehicleRig>> rigs_;
  bool dirty_ = false;
};

}  // namespace engine
