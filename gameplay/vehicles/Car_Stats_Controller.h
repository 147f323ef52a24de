#pragma once
// Base of the car's stats parts: the authored figures and the hub.

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

class CarReferent;

class Car_Stats_Controller : public engine::Behaviour {
 public:
  float fAcceleration = 0.0f;
  float fMaxSpeed = 0.0f;
  float fHandleability = 0.0f;
  float f_NOS_SpeedMultiper = 0.0f;
  float f_NOS_Acceleration = 0.0f;
  float f_NOS_Duration = 0.0f;
  float f_NOS_RecoverSpeed = 0.0f;
  engine::Ref<CarReferent> carReferent;

  void Awake() override;
};
