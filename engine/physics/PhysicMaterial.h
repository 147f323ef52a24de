#pragma once
// PhysicMaterial: how a collider's surface rubs and bounces. An asset shared by reference
// (PhysicMaterialPtr): colliders that carry the same material follow its values.
//
// In a contact the two surfaces' values are averaged; a collider without a material counts as
// friction 0.6 and bounciness 0. Static friction acts while the two surfaces rest on each other
// (a box placed on a slope), dynamic friction once they slide.

#include <memory>
#include <string>
#include <utility>

#include "engine/core/Object.h"

namespace engine {

class PhysicMaterial final : public Object {
 public:
  // What a collider without a material has.
  static constexpr float kDefaultFriction = 0.6f;
  static constexpr float kDefaultBounciness = 0.0f;

  PhysicMaterial() = default;
  explicit PhysicMaterial(std::string name) : name_(std::move(name)) {}

  const std::string& name() const override { return name_; }
  void set_name(std::string name) override { name_ = std::move(name); }

  float dynamicFriction = kDefaultFriction;
  float staticFriction = kDefaultFriction;
  // 0: no bounce, 1: bounces back at the speed it came.
  float bounciness = kDefaultBounciness;

 private:
  std::string name_;
};

using PhysicMaterialPtr = std::shared_ptr<PhysicMaterial>;

}  // namespace engine
