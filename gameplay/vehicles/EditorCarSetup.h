#pragma once
// The car set-up tool: turns an imported car model into a complete kart car next to it (hub,
// body meshes, trigger box, wings, sprung wheel colliders, wheel meshes with small colliders,
// the body collider, the kart drive model and its companions, the game's car parts and the
// "Player" tag), with the body and drive settings taken from an existing kart. An authoring
// program calls it; nothing calls it while the game runs.
//
// The new car never shares anything with the kart it copies from: only the models' plain
// settings records are copied, and every reference of the new car points into the new car.

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"
#include "engine/physics/JointSpring.h"
#include "engine/physics/PhysicMaterial.h"

class CarReferent_Kart;

class EditorCarSetup : public engine::Behaviour {
 public:
  // What the parts are named and sized to.
  static constexpr const char* kRootPrefix = "Car_";
  static constexpr const char* kBodyName = "Body";
  static constexpr const char* kWingsParentName = "WingsParent";
  static constexpr const char* kWheelParentName = "Wheel and Col parent";
  static constexpr const char* kBodyColliderName = "Collider";
  static constexpr const char* kWheelNames[4] = {"Wheel Front Left", "Wheel Front Right",
                                                 "Wheel Back Left", "Wheel Back Right"};
  static constexpr engine::Vector3 kTriggerBoxScale{1.5f, 1.0f, 3.0f};
  static constexpr float kWheelRadius = 0.5f;
  static constexpr engine::JointSpring kWheelSpring{35000.0f, 4500.0f, 1.0f};
  static constexpr float kWheelCapsuleRadius = 0.05f;
  static constexpr float kWheelCapsuleHeight = 0.3f;
  static constexpr engine::Vector3 kBodyColliderPosition{0.0f, 0.4f, 0.0f};
  static constexpr engine::Vector3 kBodyColliderScale{1.7f, 0.5f, 3.0f};
  // Depth-first places of the parts in a model of the fixed layout (the model itself is 0).
  static constexpr int kWheelBLIndex = 2;
  static constexpr int kWheelBRIndex = 3;
  static constexpr int kWheelFLIndex = 4;
  static constexpr int kWheelFRIndex = 5;
  static constexpr int kWingLeftIndex = 7;
  static constexpr int kWingRightIndex = 9;

  engine::Ref<CarReferent_Kart> _carReferent;
  engine::Ref<engine::GameObject> _objCar;
  std::vector<engine::Ref<engine::GameObject>> _arrObjBody;
  engine::Ref<engine::GameObject> _objWingLeft;
  engine::Ref<engine::GameObject> _objWingRight;
  engine::Ref<engine::GameObject> _objWheelFL;
  engine::Ref<engine::GameObject> _objWheelFR;
  engine::Ref<engine::GameObject> _objWheelBL;
  engine::Ref<engine::GameObject> _objWheelBR;
  engine::PhysicMaterialPtr _physicMaterial;

  // Fills the model fields from this object's own hierarchy, by the fixed layout.
  void TryAutoFillReferences();
  // Builds "Car_<model name>" at this component's position; it wakes once it is whole.
  void GenerateCarObj();

  // The body's mass, interpolation and collision detection, then the settings of the drive
  // model, its wheel animation and its keyboard input, from `source` to `target`.
  static void CopyValueReflection(const CarReferent_Kart& source, CarReferent_Kart& target);
  // A model part's settings record, from `source` to `target`; references and lists stay.
  template <class Part>
  static void CopyValuesUsingReflection(const Part& source, Part& target) {
    target.set_settings(source.settings());
  }
};
