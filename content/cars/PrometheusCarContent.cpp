// The sample wheel-collider cars "Cars/Prometheus" and the starter "Cars/Car_0": a 1.3 t body on
// four sprung wheels, driven by WheelCarDriveModel through the game's adapter parts, each with
// its shop record taken from the car catalogue.

#include "content/cars/PrometheusCarContent.h"

#include <string>
#include <vector>

#include "content/ContentParts.h"
#include "content/cars/CarTemplateParts.h"
#include "content/physics/GroundLayer.h"
#include "content/pool/PoolContent.h"
#include "content/sound/SoundLibraryData.h"
#include "drivemodels/WheelCarDriveModel.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Template.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/WheelCollider.h"
#include "engine/render/Animator.h"
#include "game/data/ShopItemStaticData.h"
#include "gameplay/pool/RecycleObject.h"
#include "gameplay/vehicles/CarReferent_Prometheus.h"
#include "gameplay/vehicles/Car_Controller_Prometheus.h"
#include "gameplay/vehicles/Car_GroundedCheck.h"
#include "gameplay/vehicles/Car_MobileInput_Prometheus.h"
#include "gameplay/vehicles/Car_Sound_Controller.h"
#include "gameplay/vehicles/Car_Stats_Controller_Prometheus.h"
#include "gameplay/vehicles/Car_WingsController.h"
#include "gameplay/vehicles/ColliderContacter3D.h"

namespace content {
namespace {

using car_template::AddBox;
using car_template::AddEngineSource;
using car_template::ShopRecord;
using engine::CreateChild;
using engine::GameObject;
using engine::Vector3;

// Suspension: the car's weight takes about 9 cm of the 30 cm travel; the damper is about two
// thirds of critical, so the car settles in a bounce or two.
constexpr float kSuspensionDistance = 0.3f;
constexpr engine::JointSpring kSuspensionSpring{35000.0f, 4500.0f, 0.5f};
// The wheels' sideways grip pushes the body this high above the ground, close to the centre of
// mass, so the car leans little in turns.
constexpr float kForceAppPointDistance = 0.3f;

// The trigger box wraps the body a little, clear of flat ground.
constexpr Vector3 kTriggerBoxSize{2.0f, 0.8f, 4.2f};
constexpr Vector3 kWingOffset{1.0f, 0.45f, -0.4f};

struct Wheels {
  GameObject* parent = nullptr;
  engine::WheelCollider* frontLeft = nullptr;
  engine::WheelCollider* frontRight = nullptr;
  engine::WheelCollider* rearLeft = nullptr;
  engine::WheelCollider* rearRight = nullptr;
};

engine::WheelCollider* AddWheel(GameObject& parent, const char* name, float x, float z) {
  return CreateChild(parent, name, {x, 0.0f, z})
      ->AddComponent<engine::WheelCollider>([](engine::WheelCollider& w) {
        w.set_radius(kPrometheusWheelRadius);
        w.set_suspensionDistance(kSuspensionDistance);
        w.set_suspensionSpring(kSuspensionSpring);
        w.set_forceAppPointDistance(kForceAppPointDistance);
      });
}

Wheels AddWheels(GameObject& root) {
  Wheels wheels;
  wheels.parent = CreateChild(root, "Wheels");
  const float x = kPrometheusHalfTrack, z = kPrometheusHalfWheelbase;
  wheels.frontLeft = AddWheel(*wheels.parent, "FrontLeftWheel", -x, z);
  wheels.frontRight = AddWheel(*wheels.parent, "FrontRightWheel", x, z);
  wheels.rearLeft = AddWheel(*wheels.parent, "RearLeftWheel", -x, -z);
  wheels.rearRight = AddWheel(*wheels.parent, "RearRightWheel", x, -z);
  return wheels;
}

void BuildWheelCar(GameObject& root, const char* templateName) {
  auto* body = root.AddComponent<engine::Rigidbody>([](engine::Rigidbody& rb) {
    rb.set_mass(kPrometheusMass);
    rb.set_drag(0.05f);
    rb.set_angularDrag(0.3f);
  });
  engine::BoxCollider* col = AddBox(root, kPrometheusBodyCenter, kPrometheusBodySize, false);

  GameObject* triggerBox = CreateChild(root, "[Cube] Trigger Box");
  engine::BoxCollider* colTrigger =
      AddBox(*triggerBox, kPrometheusBodyCenter, kTriggerBoxSize, true);
  auto* relay = triggerBox->AddComponent<ColliderContacter3D>();

  const Wheels wheels = AddWheels(root);
  engine::Animator* wingLeft =
      car_template::AddWing(root, "Wing_Left", {-kWingOffset.x, kWingOffset.y, kWingOffset.z});
  engine::Animator* wingRight = car_template::AddWing(root, "Wing_Right", kWingOffset);
  const auto sounds = car_template::SoundTable();
  engine::AudioSource* idle =
      AddEngineSource(root, "EngineIdle", EAudioSound::SFX_EngineIdle, sounds);
  engine::AudioSource* run = AddEngineSource(root, "EngineRun", EAudioSound::SFX_EngineRev, sounds);

  auto* hub = root.AddComponent<CarReferent_Prometheus>([&](CarReferent_Prometheus& h) {
    h.eCarPack = ECarPack::Prometheus;
    h.shopItemStaticData = ShopRecord(templateName);
    h.rb = body;
    h.animWingLeft = wingLeft;
    h.animWingRight = wingRight;
    h.colTrigger = colTrigger;
    h.colliderTrigger = relay;
    h.col = col;
    h.objWheelsParent = wheels.parent;
  });
  hub->wheelCarDriveModel = root.AddComponent<WheelCarDriveModel>([&](WheelCarDriveModel& m) {
    m.frontLeftCollider = wheels.frontLeft;
    m.frontRightCollider = wheels.frontRight;
    m.rearLeftCollider = wheels.rearLeft;
    m.rearRightCollider = wheels.rearRight;
    // km/h, the unit of the model's speed estimate.
    m.maxReverseSpeed = 20;
    // Each deceleration call keeps 1 / 1.25 of the speed: from top speed to rest in about 2 s.
    m.decelerationMultiplier = 10;
  });
  auto* probes = root.AddComponent<Car_GroundedCheck>(
      [](Car_GroundedCheck& g) { g._layerMaskGround = kGroundLayerMask; });
  root.AddComponent<Car_Controller_Prometheus>([](Car_Controller_Prometheus& c) {
    c._fGravityBoosterTime = 5.0f;
    c._iCameraOffsetIndex = 1;  // the middle follow offset
    c._recyclePrefabContactVFX = PooledTemplate(kContactVFXTemplate);
    c._bForceBalance = true;
    c._fBalanceForceX = 2.0f;
    c._fBalanceForceZ = 3.0f;
    c._fDelayBalanceZ = 0.5f;
    // 0.15 m/s per physics step: with gravity the car falls at about 1.75 g while a wheel is off
    // the ground.
    c._fGravityScale = 0.15f;
  });
  root.AddComponent<Car_MobileInput_Prometheus>();
  root.AddComponent<Car_Stats_Controller_Prometheus>();
  root.AddComponent<Car_WingsController>();
  root.AddComponent<Car_Sound_Controller>([&](Car_Sound_Controller& s) {
    s._audioSourceCarIdle = idle;
    s._audioSourceCarRun = run;
  });
  // The authoring fills: the probes' wheels and down axis, then the hub's core parts and tags.
  probes->TryFillWheels();
  hub->TryFillReferences();
}
}  // namespace

void detail::RegisterPrometheusCarContent() {
  engine::Templates::Register(kPrometheusCarTemplate, [](GameObject& root) {
    BuildWheelCar(root, kPrometheusCarTemplate);
  });
  engine::Templates::Register(kStarterCarTemplate,
                              [](GameObject& root) { BuildWheelCar(root, kStarterCarTemplate); });
  for (const char* name : kShopCarTemplates) {
    engine::Templates::Register(name, [name](GameObject& root) { BuildWheelCar(root, name); });
  }
}

}  // namespace content
