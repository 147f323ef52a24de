/*
 * Builds a complete kart object from a plain car model. TryAutoFillReferences first picks the
 * wheels and wings out of the model by position; GenerateCarObj then creates a new root, adds
 * bodies, trigger box, wings, wheels and components, copies the settings of an existing kart and
 * finally wires the new parts together. The hub component on the root collects the references as
 * they are made, and an array of four wheel slots carries each wheel's model, collider and visible
 * copy from step to step. Missing inputs are mostly logged and skipped, so a partial model still
 * yields a car.
 */
#include "gameplay/vehicles/EditorCarSetup.h"

#include <array>
#include <string>

#include "drivemodels/KartAnimation.h"
#include "drivemodels/KartDriveModel.h"
#include "drivemodels/MobileInput.h"
#include "engine/core/Debug.h"
#include "engine/core/Template.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/WheelCollider.h"
#include "engine/render/Animator.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "gameplay/vehicles/CarParts.h"
#include "gameplay/vehicles/CarReferent_Kart.h"
#include "gameplay/vehicles/Car_Controller.h"
#include "gameplay/vehicles/Car_MobieInput.h"
#include "gameplay/vehicles/Car_WingsController.h"
#include "gameplay/vehicles/ColliderContacter3D.h"

namespace {

using engine::CreateChild;
using engine::GameObject;
using engine::Transform;
using engine::Vector3;

constexpr int kCapsuleAlongX = 0;

void LogError(const std::string& message) { engine::Debug::LogError("EditorCarSetup: " + message); }

// A copy of a model part under `parent`, keeping the part's local pose and scale there. A part
// that is not built from a template cannot be copied: the engine logs it and null comes back.
GameObject* CopyPart(const GameObject& part, GameObject& parent) {
  GameObject* copy = engine::Instantiate(part, parent.transform());
  if (!copy) return nullptr;
  const Transform* from = part.transform();
  Transform* to = copy->transform();
  // The pose is written explicitly, so the copy has the same local numbers under its new parent as
  // the part had under the old one.
  to->SetLocalPositionAndRotation(from->localPosition(), from->localRotation());
  to->set_localScale(from->localScale());
  return copy;
}

// A "Body" sharing the part's mesh and materials.
void AddBody(GameObject& root, const GameObject& part, float scale) {
  GameObject* body =
      CreateChild(root, EditorCarSetup::kBodyName, part.transform()->localPosition());
  // The size comes from the scale passed in, the model's own, and not from the part's local scale.
  body->transform()->set_localScale({scale, scale, scale});
  const auto* filter = part.GetComponent<engine::MeshFilter>();
  const auto* renderer = part.GetComponent<engine::MeshRenderer>();
  // This only reports the problem: the body is still made, with its mesh or materials left unset.
  if (!filter || !renderer) LogError("body part '" + part.name() + "' lacks a mesh or a renderer");
  body->AddComponent<engine::MeshFilter>([&](engine::MeshFilter& f) {
    if (filter) f.set_sharedMesh(filter->sharedMesh());
  });
  body->AddComponent<engine::MeshRenderer>([&](engine::MeshRenderer& r) {
    if (renderer) r.set_sharedMaterials(renderer->sharedMaterials());
  });
}

void AddTriggerBox(GameObject& root, CarReferent_Kart& hub) {
  GameObject* box = CreateChild(root, CarReferent_Kart::kTriggerBoxName);
  box->transform()->set_localScale(EditorCarSetup::kTriggerBoxScale);
  hub.colTrigger =
      box->AddComponent<engine::BoxCollider>([](engine::BoxCollider& b) { b.set_isTrigger(true); });
  // With a body of its own the box does not count among the colliders of the car's main body.
  // Being kinematic and free of gravity, it is moved by its transform and not by forces.
  box->AddComponent<engine::Rigidbody>([](engine::Rigidbody& rb) {
    rb.set_useGravity(false);
    rb.set_isKinematic(true);
  });
  hub.colliderTrigger = box->AddComponent<ColliderContacter3D>();
}

// The wing copy's animator (null when the wing could not be copied or has none).
engine::Animator* AddWing(const engine::Ref<GameObject>& wing, GameObject& parent,
                          const char* which) {
  if (!wing) {
    LogError(std::string("no ") + which + " wing to copy");
    return nullptr;
  }
  GameObject* copy = CopyPart(*wing, parent);
  // A wing that was copied but has no animator gives null without a message; the hub's wing
  // reference then stays empty.
  return copy ? copy->GetComponent<engine::Animator>() : nullptr;
}

// The model's wheel (nothing when unset) and the wheel collider standing in for it.
struct WheelSlot {
  GameObject* model = nullptr;
  engine::WheelCollider* collider = nullptr;
  // Filled by AddWheelCopies, and null for a wheel that had no model or could not be copied.
  Transform* mesh = nullptr;
};

void AddWheelColliders(GameObject& wheelParent, float scale, std::array<WheelSlot, 4>& wheels) {
  for (size_t i = 0; i < wheels.size(); ++i) {
    // The index ties name and slot together, so kWheelNames has to follow the front left, front
    // right, rear left, rear right order of the array.
    GameObject* object = CreateChild(wheelParent, EditorCarSetup::kWheelNames[i]);
    object->transform()->set_localScale({scale, scale, scale});
    wheels[i].collider = object->AddComponent<engine::WheelCollider>([](engine::WheelCollider& w) {
      w.set_radius(EditorCarSetup::kWheelRadius);
      w.set_suspensionSpring(EditorCarSetup::kWheelSpring);
    });
  }
  for (WheelSlot& wheel : wheels) {
    // World positions are used because the model's wheel and the new collider have different
    // parents. A slot without a model keeps its collider where it was created.
    if (wheel.model)
      wheel.collider->transform()->set_position(wheel.model->transform()->position());
  }
}

void AddWheelCopies(GameObject& wheelParent, const engine::PhysicMaterialPtr& material,
                    std::array<WheelSlot, 4>& wheels) {
  for (WheelSlot& wheel : wheels) {
    GameObject* copy = wheel.model ? CopyPart(*wheel.model, wheelParent) : nullptr;
    if (!copy) continue;
    Transform* t = copy->transform();
    // The copy is moved under its collider before its local position and scale are set, because
    // those values are relative to the parent. It then sits on the collider's centre and takes its
    // size from it: with a collider scale of 0.5, a local scale of 1 shows the wheel at 0.5.
    t->SetParent(wheel.collider->transform());
    t->set_localPosition(Vector3::zero());
    t->set_localScale(Vector3::one());
    wheel.mesh = t;
  }
  for (const WheelSlot& wheel : wheels) {
    // Only wheels that were really copied get a capsule; the wheel colliders exist for all four
    // slots either way.
    if (!wheel.mesh) continue;
    wheel.mesh->gameObject()->AddComponent<engine::CapsuleCollider>(
        [&](engine::CapsuleCollider& c) {
          c.set_radius(EditorCarSetup::kWheelCapsuleRadius);
          c.set_height(EditorCarSetup::kWheelCapsuleHeight);
          c.set_center(Vector3::zero());
          c.set_sharedMaterial(material);
          // The capsule's long axis is laid along the wheel's local X, the axle direction.
          c.set_direction(kCapsuleAlongX);
        });
  }
}

void AddBodyCollider(GameObject& wheelParent, CarReferent_Kart& hub) {
  GameObject* object = CreateChild(wheelParent, EditorCarSetup::kBodyColliderName,
                                   EditorCarSetup::kBodyColliderPosition);
  // The size is a fixed constant, so unlike the wheels this box does not follow the model's scale.
  object->transform()->set_localScale(EditorCarSetup::kBodyColliderScale);
  hub.col = object->AddComponent<engine::BoxCollider>();
}

// The drive model, its companions and the game's car parts, in the order the hub lists them.
void AddCarParts(GameObject& root, CarReferent_Kart& hub) {
  hub.kartDriveModel = root.AddComponent<KartDriveModel>();
  hub.kartAnimation = root.AddComponent<KartAnimation>();
  hub.keyboardInput = root.AddComponent<KeyboardInput>();
  // The hub is handed over directly, so Car_WingsController::Awake finds it set and skips its own
  // lookup.
  hub.wingsController =
      root.AddComponent<Car_WingsController>([&](Car_WingsController& w) { w.carReferent = &hub; });
  hub.mobileInput = root.AddComponent<MobileInput>();
  hub.car_mobieInput = root.AddComponent<Car_MobieInput>();
  hub.car_controller = root.AddComponent<Car_Controller>();
  hub.mobileInput->eInputType = EInputType::Mobile;
}

void WireDriveModel(KartDriveModel& model, GameObject& wheelParent,
                    const std::array<WheelSlot, 4>& wheels) {
  // The wheel parent serves as the centre of mass, so moving that object changes how the car
  // balances.
  model.centerOfMass = wheelParent.transform();
  // Whatever the settings copy may have left in the list is dropped, and the wheel parent becomes
  // the single entry.
  model.nozzles.clear();
  model.nozzles.push_back(&wheelParent);
  // The slot numbers repeat the order in which GenerateCarObj fills the array; changing one side
  // alone would swap wheels.
  model.frontLeftWheel = wheels[0].collider;
  model.frontRightWheel = wheels[1].collider;
  model.rearLeftWheel = wheels[2].collider;
  model.rearRightWheel = wheels[3].collider;
}

void WireAnimation(KartAnimation& animation, KartDriveModel& model,
                   const std::array<WheelSlot, 4>& wheels) {
  animation.kartController = &model;
  KartAnimation::Wheel* entries[4] = {&animation.frontLeftWheel, &animation.frontRightWheel,
                                      &animation.rearLeftWheel, &animation.rearRightWheel};
  for (size_t i = 0; i < wheels.size(); ++i) {
    // This is null for a wheel without a copy, while the collider beside it is always set.
    entries[i]->wheelTransform = wheels[i].mesh;
    entries[i]->wheelCollider = wheels[i].collider;
  }
}

}  // namespace

void EditorCarSetup::TryAutoFillReferences() {
  // Wheels and wings are found by their place in this list, so adding, removing or reordering
  // parts of the model changes what an index refers to.
  std::vector<Transform*> parts = GetComponentsInChildren<Transform>(true);
  auto at = [&](int index) -> GameObject* {
    // An index past the end is logged and gives null, which empties that one reference while the
    // others are still filled.
    if (index < static_cast<int>(parts.size()))
      return parts[static_cast<size_t>(index)]->gameObject();
    LogError("'" + gameObject()->name() + "' has no part " + std::to_string(index) +
             " of the fixed layout");
    return nullptr;
  };
  // The body parts, the wheel material and the kart to copy from are not filled here and have to
  // be assigned separately.
  _objCar = gameObject();
  _objWheelBL = at(kWheelBLIndex);
  _objWheelBR = at(kWheelBRIndex);
  _objWheelFL = at(kWheelFLIndex);
  _objWheelFR = at(kWheelFRIndex);
  _objWingLeft = at(kWingLeftIndex);
  _objWingRight = at(kWingRightIndex);
}

void EditorCarSetup::GenerateCarObj() {
  GameObject* model = _objCar.Get();
  // The model is the one input that stops the build; this check comes before anything is created.
  if (!model) {
    LogError("no car model to build from");
    return;
  }
  // Only x is read and used for all three axes, so the model is expected to be scaled evenly:
  // (0.5, 0.5, 0.5) gives 0.5.
  const float s = model->transform()->localScale().x;

  GameObject* root = GameObject::Create(kRootPrefix + model->name());
  // The root stays inactive until the end, so the car is switched on only when its parts, settings
  // and references are in place.
  root->SetActive(false);
  // The new car appears at the position of this setup object, not at that of the model.
  root->transform()->set_position(transform()->position());
  auto* hub = root->AddComponent<CarReferent_Kart>();

  for (const engine::Ref<GameObject>& part : _arrObjBody) {
    if (part) AddBody(*root, *part, s);
  }
  AddTriggerBox(*root, *hub);

  GameObject* wingsParent = CreateChild(*root, kWingsParentName);
  // The parent carries the model's scale, so the wing copies can keep their own local scale below
  // it.
  wingsParent->transform()->set_localScale({s, s, s});
  engine::Animator* wingLeft = AddWing(_objWingLeft, *wingsParent, "left");
  engine::Animator* wingRight = AddWing(_objWingRight, *wingsParent, "right");

  GameObject* wheelParent = CreateChild(*root, kWheelParentName);
  // This order, front left, front right, rear left, rear right, is what the wheel names and both
  // wiring functions index by.
  std::array<WheelSlot, 4> wheels{WheelSlot{_objWheelFL.Get()}, WheelSlot{_objWheelFR.Get()},
                                  WheelSlot{_objWheelBL.Get()}, WheelSlot{_objWheelBR.Get()}};
  // The colliders have to come first, since AddWheelCopies hangs each copy under its slot's
  // collider.
  AddWheelColliders(*wheelParent, s, wheels);
  AddWheelCopies(*wheelParent, _physicMaterial, wheels);
  AddBodyCollider(*wheelParent, *hub);

  // The body must be on the hub before the settings are copied, or its mass and collision mode
  // would be skipped.
  hub->rb = root->AddComponent<engine::Rigidbody>();
  hub->animWingLeft = wingLeft;
  hub->animWingRight = wingRight;
  AddCarParts(*root, *hub);

  if (const CarReferent_Kart* source = _carReferent.Get()) {
    // Copying waits until the components exist, because it works only on parts present on both
    // karts.
    CopyValueReflection(*source, *hub);
  } else {
    LogError("no kart to copy the settings from; the new car keeps the defaults");
  }
  // The wiring follows the copy, so the new car's own wheels and objects replace any references
  // the copy brought over from the source kart.
  WireDriveModel(*hub->kartDriveModel, *wheelParent, wheels);
  WireAnimation(*hub->kartAnimation, *hub->kartDriveModel, wheels);

  // By now the last child has been made, so the tagging has the finished hierarchy to work on.
  car_parts::TagActive(*root, kPlayerTag);
  root->SetActive(true);
}

void EditorCarSetup::CopyValueReflection(const CarReferent_Kart& source, CarReferent_Kart& target) {
  // Just these three figures are taken over; the body's other properties stay as they were
  // created.
  if (const engine::Rigidbody* from = source.rb.Get(); from && target.rb) {
    engine::Rigidbody& to = *target.rb;
    to.set_mass(from->mass());
    to.set_interpolation(from->interpolation());
    to.set_collisionDetectionMode(from->collisionDetectionMode());
  }
  // Each pair is handled alone, and one that is incomplete on either side is passed over without a
  // message. The touch input is not among them, so the input type set in AddCarParts stays.
  if (source.kartDriveModel && target.kartDriveModel)
    CopyValuesUsingReflection(*source.kartDriveModel, *target.kartDriveModel);
  if (source.kartAnimation && target.kartAnimation)
    CopyValuesUsingReflection(*source.kartAnimation, *target.kartAnimation);
  if (source.keyboardInput && target.keyboardInput)
    CopyValuesUsingReflection(*source.keyboardInput, *target.keyboardInput);
}
