// The sample kart "Cars/Kart": a 150 kg body on four sprung wheels, driven by KartDriveModel
// through the game's kart parts, with its shop record taken from the car catalogue.

#include "content/cars/KartCarContent.h"

#include <string>

#include "content/ContentParts.h"
#include "content/cars/CarTemplateParts.h"
#include "content/pool/PoolContent.h"
#include "drivemodels/KartAnimation.h"
#include "drivemodels/KartDriveModel.h"
#include "drivemodels/MobileInput.h"
#include "engine/core/GameObject.h"
#include "engine/core/Template.h"
#include "engine/core/Transform.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/WheelCollider.h"
#include "gameplay/pool/RecycleObject.h"
#include "gameplay/vehicles/CarReferent_Kart.h"
#include "gameplay/vehicles/Car_Controller_Kart.h"
#include "gameplay/vehicles/Car_MobileInput_Kart.h"
#include "gameplay/vehicles/Car_Sound_Controller.h"
#include "gameplay/vehicles/Car_WingsController.h"
#include "gameplay/vehicles/ColliderContacter3D.h"

namespace content {
namespace {

using car_template::AddBox;
using engine::CreateChild;
using engine::GameObject;
using engine::Vector3;

// The kart's weight takes about 5 cm of the 20 cm travel; the damper is close to two thirds of
// critical.
constexpr float kSuspensionDistance = 0.2f;
// Spring, damper and target position. At rest each wheel carries about 150 * 9.81 / 4 = 368 N, and
// 368 / 8000 gives 0.046 m of sag. Critical damping for 37.5 kg per wheel is 2 * sqrt(8000 *
// 37.5), about 1095, so 700 is 0.64 of it. A change of mass shifts both figures.
constexpr engine::JointSpring kSuspensionSpring{8000.0f, 700.0f, 0.5f};
// Shares its centre with the solid box and is larger on every axis: it stands out 0.1 at each
// side, front and back, and 0.125 above and below. Keep it larger, so that it reaches things
// before the solid box does.
constexpr Vector3 kTriggerBoxSize{1.4f, 0.6f, 2.0f};
// The right wing's place; the left wing uses the same figures with x negated.
constexpr Vector3 kWingOffset{0.7f, 0.4f, -0.3f};
// Low and a little forward of the middle: the kart does not tip in tight turns.
constexpr Vector3 kCenterOfMass{0.0f, 0.05f, 0.1f};
constexpr float kSteerSmoothSeconds = 0.2f;

// Makes the collider and its mesh as siblings at the same point, not as parent and child, so
// moving or spinning the mesh leaves the collider where it is. The pair is returned together for
// KartAnimation, while the drive model takes only the collider.
KartAnimation::Wheel AddWheel(GameObject& parent, const char* name, float x, float z) {
  GameObject* wheel = CreateChild(parent, name, {x, kKartWheelMount, z});
  auto* collider = wheel->AddComponent<engine::WheelCollider>([](engine::WheelCollider& w) {
    w.set_radius(kKartWheelRadius);
    w.set_suspensionDistance(kSuspensionDistance);
    w.set_suspensionSpring(kSuspensionSpring);
  });
  GameObject* mesh = CreateChild(parent, std::string(name) + "Mesh", {x, kKartWheelMount, z});
  return {mesh->transform(), collider};
}

// Works from the parts up to the components that refer to them: colliders, wheels, wings and
// sounds first, then the drive model and animation, then the hub that gathers them, then the
// controller that needs the hub. The initializers copy pointers from locals, so a part has to be
// created before the component that uses it.
void BuildKart(GameObject& root) {
  auto* body = root.AddComponent<engine::Rigidbody>([](engine::Rigidbody& rb) {
    rb.set_mass(kKartMass);
    rb.set_angularDrag(0.5f);
  });
  engine::BoxCollider* col = AddBox(root, kKartBodyCenter, kKartBodySize, false);
  // Named by the hub's own constant, so keep using it if the hub's name for the box changes.
  GameObject* triggerBox = CreateChild(root, CarReferent_Kart::kTriggerBoxName);
  engine::BoxCollider* colTrigger = AddBox(*triggerBox, kKartBodyCenter, kTriggerBoxSize, true);
  auto* relay = triggerBox->AddComponent<ColliderContacter3D>();

  GameObject* wheels = CreateChild(root, "Wheels");
  // Left is negative x and front is positive z, so the front left wheel sits at (-0.55, 0.1,
  // 0.65). The full track is 1.1 and the wheelbase 1.3.
  const float x = kKartHalfTrack, z = kKartHalfWheelbase;
  const KartAnimation::Wheel frontLeft = AddWheel(*wheels, "FrontLeftWheel", -x, z);
  const KartAnimation::Wheel frontRight = AddWheel(*wheels, "FrontRightWheel", x, z);
  const KartAnimation::Wheel rearLeft = AddWheel(*wheels, "RearLeftWheel", -x, -z);
  const KartAnimation::Wheel rearRight = AddWheel(*wheels, "RearRightWheel", x, -z);
  GameObject* centerOfMass = CreateChild(root, "CenterOfMass", kCenterOfMass);
  // The solid box ends at z = -0.9, so both nozzles sit 0.05 behind its rear face.
  GameObject* nozzleLeft = CreateChild(root, "Nozzle_Left", {-0.25f, 0.3f, -0.95f});
  GameObject* nozzleRight = CreateChild(root, "Nozzle_Right", {0.25f, 0.3f, -0.95f});

  engine::Animator* wingLeft =
      car_template::AddWing(root, "Wing_Left", {-kWingOffset.x, kWingOffset.y, kWingOffset.z});
  engine::Animator* wingRight = car_template::AddWing(root, "Wing_Right", kWingOffset);
  const auto sounds = car_template::SoundTable();
  engine::AudioSource* idle =
      car_template::AddEngineSource(root, "EngineIdle", EAudioSound::SFX_EngineIdle, sounds);
  engine::AudioSource* run =
      car_template::AddEngineSource(root, "EngineRun", EAudioSound::SFX_EngineRev, sounds);

  auto* keyboard = root.AddComponent<KeyboardInput>();
  auto* mobile = root.AddComponent<MobileInput>();
  // Gets the same four colliders that KartAnimation receives below; the two must stay matched, or
  // the meshes would show wheels other than the driven ones.
  auto* model = root.AddComponent<KartDriveModel>([&](KartDriveModel& m) {
    m.centerOfMass = centerOfMass->transform();
    m.nozzles = {nozzleLeft, nozzleRight};
    m.frontLeftWheel = frontLeft.wheelCollider;
    m.frontRightWheel = frontRight.wheelCollider;
    m.rearLeftWheel = rearLeft.wheelCollider;
    m.rearRightWheel = rearRight.wheelCollider;
  });
  auto* animation = root.AddComponent<KartAnimation>([&](KartAnimation& a) {
    a.frontLeftWheel = frontLeft;
    a.frontRightWheel = frontRight;
    a.rearLeftWheel = rearLeft;
    a.rearRightWheel = rearRight;
  });
  auto* hub = root.AddComponent<CarReferent_Kart>([&](CarReferent_Kart& h) {
    h.eCarPack = ECarPack::Kart;
    // Matches on the template's name, so renaming kKartCarTemplate also means changing objPrefab
    // in the catalogue, or the kart is built with an empty record.
    h.shopItemStaticData = car_template::ShopRecord(kKartCarTemplate);
    h.rb = body;
    h.animWingLeft = wingLeft;
    h.animWingRight = wingRight;
    h.colTrigger = colTrigger;
    h.colliderTrigger = relay;
    h.col = col;
    h.kartDriveModel = model;
    h.kartAnimation = animation;
    h.keyboardInput = keyboard;
    h.mobileInput = mobile;
  });
  root.AddComponent<Car_Controller_Kart>([&](Car_Controller_Kart& c) {
    c._carReferent_Kart = hub;
    c._fGravityBoosterTime = 5.0f;
    c._iCameraOffsetIndex = 0;  // the nearest follow offset: the kart is small
    c._recyclePrefabContactVFX = PooledTemplate(kContactVFXTemplate);
  });
  // Set from outside the hub's initializer because the touch adapter is created only now, after
  // the hub.
  hub->car_mobieInput = root.AddComponent<Car_MobileInput_Kart>(
      [](Car_MobileInput_Kart& i) { i._fSmooth = kSteerSmoothSeconds; });
  root.AddComponent<Car_WingsController>();
  root.AddComponent<Car_Sound_Controller>([&](Car_Sound_Controller& s) {
    s._audioSourceCarIdle = idle;
    s._audioSourceCarRun = run;
  });
  // Called last, when every child and component above exists and the hub's fields have been
  // assigned.
  hub->TryFillReferences();
}

}  // namespace

void detail::RegisterKartCarContent() {
  // The shop row and the sound table are read inside BuildKart, each time the builder runs, and
  // not captured here.
  engine::Templates::Register(kKartCarTemplate, [](GameObject& root) { BuildKart(root); });
}

}  // namespace content
