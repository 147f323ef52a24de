#pragma once
// CompactCarDriveModel: the compact car-controller model. The game only references its parts
// through the car's hub and resets them on a respawn: the player component on the car's root,
// its effects, the body, and each wheel's moving objects. The model has no driving logic here.

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

// The model's driver on the car's root.
class TCCAPlayer : public engine::Behaviour {};

// The model's visual effects (skid marks, smoke).
class TCCABasicEffects : public engine::Behaviour {};

// The model's sprung body, below the root.
class TCCABody : public engine::Behaviour {};

// One wheel: the objects that move with its suspension, axle and steering.
class TCCAWheel : public engine::Behaviour {
 public:
  engine::Ref<engine::GameObject> wheelRoot;
  engine::Ref<engine::GameObject> spring;
  engine::Ref<engine::GameObject> axle;
  engine::Ref<engine::GameObject> steering;
};
