/*
 * Groups the registered wheels into one rig per body and steps those rigs. Joins, departures and
 * wheels found outside their rig's body set a dirty flag, and Rebuild regroups everything in one
 * pass, while a leaving wheel or body drops its rig immediately. Each wheel's rig_ is a plain
 * pointer to a rig owned here, so code that destroys a rig must also clear or reassign it.
 */
#include "engine/physics/VehicleSet.h"

#include <algorithm>
#include <utility>

#include "engine/physics/WheelCollider.h"
#include "engine/physics/internal/PhysicsRecords.h"
#include "engine/physics/internal/PhysicsWorld.h"
#include "engine/physics/internal/VehicleRig.h"

namespace engine {

VehicleSet::VehicleSet() = default;
VehicleSet::~VehicleSet() = default;

void VehicleSet::AddWheel(WheelCollider* wheel) {
  if (wheel->registered_) return;
  wheel->registered_ = true;
  wheels_.push_back({wheel, wheel->handle()});
  dirty_ = true;
}

void VehicleSet::RemoveWheel(WheelCollider* wheel) {
  if (!wheel->registered_) return;
  // The wheel's rig goes now: it must not outlive one of its wheels.
  for (size_t i = 0; i < rigs_.size(); ++i) {
    if (rigs_[i].get() == wheel->rig_) {
      // This also lifts the car's other wheels and clears their rig_; they stay in wheels_, so the
      // next rebuild can group them again.
      DropRig(i);
      break;
    }
  }
  std::erase_if(wheels_, [&](const Entry& e) { return e.wheel == wheel; });
  wheel->registered_ = false;
  wheel->rig_ = nullptr;
  dirty_ = true;
}

void VehicleSet::BodyLeft(const BodyRecord* body) {
  // Runs backwards so that erasing entry i does not shift entries still to be visited.
  for (size_t i = rigs_.size(); i-- > 0;) {
    if (rigs_[i]->body() == body) DropRig(i);
  }
  dirty_ = true;
}

void VehicleSet::DropRig(size_t index) {
  for (WheelCollider* wheel : rigs_[index]->wheels()) {
    wheel->rig_ = nullptr;
    wheel->Lift();
  }
  rigs_.erase(rigs_.begin() + static_cast<std::ptrdiff_t>(index));
}

void VehicleSet::Rebuild(PhysicsWorld& world) {
  if (!dirty_) return;
  dirty_ = false;
  // The wheels under each body, bodies in the order of their first wheel.
  std::vector<std::pair<BodyRecord*, std::vector<WheelCollider*>>> cars;
  for (const Entry& entry : wheels_) {
    BodyRecord* body = world.BodyAbove(entry.wheel->transform());
    if (!body) continue;
    auto car =
        std::find_if(cars.begin(), cars.end(), [&](const auto& c) { return c.first == body; });
    if (car == cars.end()) {
      cars.emplace_back(body, std::vector<WheelCollider*>{});
      car = cars.end() - 1;
    }
    car->second.push_back(entry.wheel);
  }
  std::vector<std::unique_ptr<VehicleRig>> rigs;
  for (auto& [body, wheels] : cars) {
    // Named captures: a structured binding cannot be captured as such by every compiler.
    auto same =
        std::find_if(rigs_.begin(), rigs_.end(), [body = body, &wheels = wheels](const auto& rig) {
          // A rig already moved into the new list leaves a null slot behind, so test it before
          // dereferencing.
          return rig && rig->body() == body && rig->wheels() == wheels;
        });
    if (same != rigs_.end()) {
      rigs.push_back(std::move(*same));
    } else {
      rigs.push_back(std::make_unique<VehicleRig>(world.dynamics(), *body, std::move(wheels)));
    }
  }
  // Destroys the rigs that found no match. The loops below clear every registered wheel's rig_ and
  // then reassign it, so none keeps pointing at a destroyed rig.
  rigs_ = std::move(rigs);
  for (const Entry& entry : wheels_) {
    entry.wheel->rig_ = nullptr;
  }
  for (const auto& rig : rigs_) {
    for (WheelCollider* wheel : rig->wheels()) wheel->rig_ = rig.get();
  }
  for (const Entry& entry : wheels_) {
    // Wheels with no body above them end up here without a rig and must not keep an old ground
    // contact.
    if (!entry.wheel->rig_) entry.wheel->Lift();
  }
}

void VehicleSet::Step(PhysicsWorld& world, float dt) {
  for (const auto& rig : rigs_) {
    // Catches a wheel moved out from under its rig's body, so regrouping happens before the rigs
    // step.
    if (!rig->WheelsBelowBody()) dirty_ = true;
  }
  Rebuild(world);
  for (const auto& rig : rigs_) rig->Step(dt);
}

void VehicleSet::Forget() {
  rigs_.clear();
  for (const Entry& entry : wheels_) {
    // The wheel may already be destroyed, so its handle is checked before the pointer is
    // dereferenced.
    if (ObjectTable::Resolve(entry.handle) != entry.wheel) continue;
    entry.wheel->registered_ = false;
    entry.wheel->rig_ = nullptr;
  }
  wheels_.clear();
}

}  // namespace engine
