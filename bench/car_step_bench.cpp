// One wheel-collider car driving on flat ground: the cost of one fixed step of the whole engine
// (frame, ground probes, controller pushes and balance, touch input, drive model, wheel rig and
// Bullet step, write-back and contacts) against the same vehicle built straight in Bullet.
//
// The car: a 1.6 x 0.5 x 3 m box chassis of 1200 kg, four wheel colliders of radius 0.4 m at
// (+-0.8, 0, +-1.2) with 0.3 m of suspension and the default spring (35000 N/m, 4500 N s/m,
// rest at half travel), the first car of the shop (speed 30, acceleration 25, handling 40). Up
// is held through the game's input event, so the model drives with full motor torque every step.
//
// Both cars run in laps of one second: after each, with the timer paused, the car is put back
// at its settled start pose at rest, so it always drives on the slab with its motor on (the
// engine car would reach the model's top speed, where the motor goes off, after about 1.3 s).
// Each lap end also checks that all four wheels are on the ground, the body is awake and the
// motor is on; a car that left that state fails the benchmark rather than report something else.
//
// Benchmarks:
// - BM_BareBulletCarStep: stepSimulation(dt, 0) of the Bullet-only car.
// - BM_EngineCarStep: engine::Runner::Step(fixedDeltaTime), one frame with one fixed step.
// - BM_CarStepEngineVsBare: the ratio. Both cars in one run, alternating a lap of each under
//   manual timing, so both see the same machine load: on a shared machine whose speed drifts
//   by tens of percent between runs, a ratio of two separate runs is mostly noise. Its time
//   column is the engine's laps of one iteration, its CPU column both cars' laps; the counters
//   give both per-step times and their ratio.
// Heap allocations per step are counted in the timed steps only (bench/support).

#include <BulletCollision/NarrowPhaseCollision/btRaycastCallback.h>
#include <BulletDynamics/Vehicle/btRaycastVehicle.h>
#include <benchmark/benchmark.h>
#include <btBulletDynamicsCommon.h>

#include <array>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <memory>
#include <string>
#include <string_view>

#include "bench/support/AllocationCounter.h"
#include "drivemodels/WheelCarDriveModel.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runner.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/JointSpring.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/WheelCollider.h"
#include "game/GM.h"
#include "game/GM_Action.h"
#include "game/data/GameEnums.h"
#include "gameplay/vehicles/CarReferent_Prometheus.h"
#include "gameplay/vehicles/Car_Controller_Prometheus.h"
#include "gameplay/vehicles/Car_GroundedCheck.h"
#include "gameplay/vehicles/Car_MobileInput_Prometheus.h"
#include "gameplay/vehicles/Car_Stats_Controller_Prometheus.h"

namespace {

using engine::GameObject;
using engine::Vector3;

// The car, in the engine's frame (Bullet's mirrors Z).
constexpr float kMass = 1200.0f;
constexpr Vector3 kChassisSize{1.6f, 0.5f, 3.0f};
constexpr float kWheelRadius = 0.4f;
constexpr float kSuspensionDistance = 0.3f;
constexpr engine::JointSpring kSpring{35000.0f, 4500.0f, 0.5f};
constexpr std::array<Vector3, 4> kWheelSpots{Vector3(-0.8f, 0, 1.2f), Vector3(0.8f, 0, 1.2f),
                                             Vector3(-0.8f, 0, -1.2f), Vector3(0.8f, 0, -1.2f)};
constexpr std::array<const char*, 4> kWheelNames{"FrontLeftWheel", "FrontRightWheel",
                                                 "RearLeftWheel", "RearRightWheel"};
// The shop's first car; the stats part turns it into the model's limits and torque.
constexpr int kShopMaxSpeed = 30;
constexpr int kShopAcceleration = 25;
constexpr int kShopHandling = 40;
constexpr int kShopNosBonus = 20;
// Full-throttle motor torque per wheel, as the model sets it: 10 x A x 50.
constexpr float kMotorTorque = 10.0f * kShopAcceleration * 50.0f;

// The car layer; the ground stays on the default layer, the only one the probes look at.
constexpr int kCarLayer = 8;
constexpr int kGroundMask = 1 << 0;

// A 400 m slab; the car starts 150 m from its middle and drives less than 20 m in a lap.
constexpr Vector3 kGroundCenter{0, -0.5f, 0};
constexpr Vector3 kGroundSize{40, 1, 400};
constexpr float kStartZ = -150.0f;
// Just above where the body rests: each wheel's spring carries a quarter of the weight.
const float kStartHeight = kWheelRadius + kSpring.targetPosition * kSuspensionDistance -
                           kMass * 9.81f / (4.0f * kSpring.spring) + 0.05f;

// Whether a car at `z` (engine frame) still has the slab under it, ahead of where it started.
bool OnSlab(float z) { return z > kStartZ && z < kGroundCenter.z + kGroundSize.z / 2 - 5.0f; }

constexpr int kSettleSteps = 100;
constexpr int kLapSteps = 50;
constexpr int kWarmUpLaps = 3;

int64_t Allocations() { return bench::AllocationCount(); }

using Clock = std::chrono::steady_clock;

double Seconds(Clock::time_point begin, Clock::time_point end) {
  return std::chrono::duration<double>(end - begin).count();
}

// The engine's angular drag (per second) as Bullet's damping at a step of dt.
float BulletDamping(float drag, float dt) { return 1.0f - std::pow(1.0f + drag * dt, -1.0f / dt); }

// Log lines raised while the benchmarks run: a step that logs is not a steady step.
struct LogWatch {
  int lines = 0;
  int id = 0;
  LogWatch(const LogWatch&) = delete;
  LogWatch& operator=(const LogWatch&) = delete;
  LogWatch() {
    id = engine::Debug::AddSink([this](engine::LogLevel, std::string_view text) {
      if (++lines <= 5) std::fprintf(stderr, "log: %.*s\n", int(text.size()), text.data());
    });
  }
  ~LogWatch() { engine::Debug::RemoveSink(id); }
};

// ---- the engine car ----------------------------------------------------------------------

class EngineCar {
 public:
  EngineCar() {
    engine::Runner::Reset();
    // The game manager loads the garage scene on waking; the bench has none of its own.
    if (!engine::SceneManager::IsRegistered(GM::GarageSceneName)) {
      engine::SceneManager::Register(GM::GarageSceneName, 9000, [] {});
    }
    GameObject* gmObject = GameObject::Create("GM");
    hub_ = gmObject->AddComponent<GM_Action>();
    gmObject->AddComponent<GM>([this](GM& gm) { gm.actions = hub_; });

    GameObject* ground = GameObject::Create("Ground");
    ground->transform()->set_position(kGroundCenter);
    ground->AddComponent<engine::BoxCollider>(
        [](engine::BoxCollider& b) { b.set_size(kGroundSize); });

    BuildCar();
    dt_ = engine::Time::fixedDeltaTime();
    // Start, and the garage load, which has nothing in it here.
    engine::Runner::Step(dt_);
    const engine::Scene garage = engine::SceneManager::GetSceneByName(GM::GarageSceneName);
    if (garage.isLoaded()) engine::SceneManager::UnloadSceneAsync(garage);
    for (int i = 0; i < kSettleSteps; ++i) engine::Runner::Step(dt_);
    startPosition_ = root_->transform()->position();
    startRotation_ = root_->transform()->rotation();
    hub_->OnInputHoldingChange(EDirection::Up, true);
  }
  ~EngineCar() { engine::Runner::Reset(); }
  EngineCar(const EngineCar&) = delete;
  EngineCar& operator=(const EngineCar&) = delete;

  float dt() const { return dt_; }
  void Step() const { engine::Runner::Step(dt_); }

  // Driving as intended: awake, all four wheels and probes on the ground, motor on.
  bool Driving() const {
    for (engine::WheelCollider* wheel : wheels_) {
      if (!wheel->isGrounded()) return false;
    }
    return probes_->bRaycastFLHited && probes_->bRaycastFRHited && probes_->bRaycastBLHited &&
           probes_->bRaycastBRHited && wheels_[0]->motorTorque() > 0.0f && !body_->IsSleeping() &&
           OnSlab(root_->transform()->position().z);
  }
  float Speed() const { return body_->velocity().magnitude(); }
  std::string Describe() const {
    const Vector3 p = root_->transform()->position();
    std::string text = "engine car at (" + std::to_string(p.x) + ", " + std::to_string(p.y) + ", " +
                       std::to_string(p.z) + "), speed " + std::to_string(Speed()) + ", motor " +
                       std::to_string(wheels_[0]->motorTorque()) + ", sleeping " +
                       std::to_string(body_->IsSleeping()) + ", wheels/probes grounded";
    const bool hits[] = {probes_->bRaycastFLHited, probes_->bRaycastFRHited,
                         probes_->bRaycastBLHited, probes_->bRaycastBRHited};
    for (size_t i = 0; i < wheels_.size(); ++i) {
      text += " " + std::to_string(wheels_[i]->isGrounded()) + "/" + std::to_string(hits[i]);
    }
    return text;
  }

  // Back to the start pose, at rest.
  void Restart() const {
    root_->transform()->SetPositionAndRotation(startPosition_, startRotation_);
    body_->set_velocity(Vector3::zero());
    body_->set_angularVelocity(Vector3::zero());
  }

 private:
  void BuildCar() {
    root_ = GameObject::Create("Car_0");
    // Built inactive like a template, so every part finds the others when it wakes.
    root_->SetActive(false);
    root_->set_layer(kCarLayer);
    root_->transform()->set_position({0, kStartHeight, kStartZ});
    body_ =
        root_->AddComponent<engine::Rigidbody>([](engine::Rigidbody& rb) { rb.set_mass(kMass); });
    auto* box = root_->AddComponent<engine::BoxCollider>(
        [](engine::BoxCollider& b) { b.set_size(kChassisSize); });
    GameObject* wheelsParent = GameObject::Create("Wheels", root_->transform());
    wheelsParent->set_layer(kCarLayer);
    for (size_t i = 0; i < wheels_.size(); ++i) {
      GameObject* go = GameObject::Create(kWheelNames[i], wheelsParent->transform());
      go->set_layer(kCarLayer);
      go->transform()->set_localPosition(kWheelSpots[i]);
      wheels_[i] = go->AddComponent<engine::WheelCollider>([](engine::WheelCollider& w) {
        w.set_radius(kWheelRadius);
        w.set_suspensionDistance(kSuspensionDistance);
        w.set_suspensionSpring(kSpring);
      });
    }
    auto* referent = root_->AddComponent<CarReferent_Prometheus>([&](CarReferent_Prometheus& r) {
      r.eCarPack = ECarPack::Prometheus;
      r.shopItemStaticData.iMaxSpeed = kShopMaxSpeed;
      r.shopItemStaticData.iAcceleration = kShopAcceleration;
      r.shopItemStaticData.iHandeAbility = kShopHandling;
      r.shopItemStaticData.iNOSMaxSpeedBonus = kShopNosBonus;
      r.rb = body_;
      r.col = box;
      r.objWheelsParent = wheelsParent;
    });
    referent->wheelCarDriveModel =
        root_->AddComponent<WheelCarDriveModel>([&](WheelCarDriveModel& m) {
          m.frontLeftCollider = wheels_[0];
          m.frontRightCollider = wheels_[1];
          m.rearLeftCollider = wheels_[2];
          m.rearRightCollider = wheels_[3];
        });
    probes_ = root_->AddComponent<Car_GroundedCheck>(
        [](Car_GroundedCheck& g) { g._layerMaskGround = kGroundMask; });
    root_->AddComponent<Car_Stats_Controller_Prometheus>();
    root_->AddComponent<Car_Controller_Prometheus>([](Car_Controller_Prometheus& c) {
      c._bForceBalance = true;
      c._fBalanceForceX = 5.0f;
      c._fBalanceForceZ = 5.0f;
      c._fDelayBalanceZ = 0.5f;
      c._fGravityScale = 0.2f;
    });
    root_->AddComponent<Car_MobileInput_Prometheus>();
    root_->SetActive(true);
    probes_->TryFillWheels();
  }

  GM_Action* hub_ = nullptr;
  GameObject* root_ = nullptr;
  engine::Rigidbody* body_ = nullptr;
  Car_GroundedCheck* probes_ = nullptr;
  std::array<engine::WheelCollider*, 4> wheels_{};
  Vector3 startPosition_;
  engine::Quaternion startRotation_;
  float dt_ = 0.02f;
};

// ---- the same car in Bullet alone ---------------------------------------------------------

btVector3 ToBullet(const Vector3& v) { return {v.x, v.y, -v.z}; }

// The engine's wheel ray, in plain Bullet: it skips the chassis, uses the exact convex ray and
// casts the wheel's full length (suspension distance plus radius), reporting the hit as a
// fraction of the shorter length Bullet asks for.
class ChassisSkippingRaycaster final : public btVehicleRaycaster {
 public:
  ChassisSkippingRaycaster(btCollisionWorld& world, const btCollisionObject& chassis, float scale)
      : world_(world), chassis_(chassis), scale_(scale) {}

  void* castRay(const btVector3& from, const btVector3& to,
                btVehicleRaycasterResult& result) override {
    const btVector3 end = from + (to - from) * scale_;
    Callback callback(from, end, chassis_);
    callback.m_flags |= btTriangleRaycastCallback::kF_FilterBackfaces |
                        btTriangleRaycastCallback::kF_UseGjkConvexCastRaytest;
    world_.rayTest(from, end, callback);
    if (!callback.hasHit()) return nullptr;
    result.m_hitPointInWorld = callback.m_hitPointWorld;
    result.m_hitNormalInWorld = callback.m_hitNormalWorld.normalized();
    result.m_distFraction = callback.m_closestHitFraction * scale_;
    return const_cast<btCollisionObject*>(callback.m_collisionObject);
  }

 private:
  struct Callback final : btCollisionWorld::ClosestRayResultCallback {
    Callback(const btVector3& from, const btVector3& to, const btCollisionObject& skip)
        : ClosestRayResultCallback(from, to), skip(skip) {}
    bool needsCollision(btBroadphaseProxy* proxy) const override {
      return proxy->m_clientObject != &skip && ClosestRayResultCallback::needsCollision(proxy);
    }
    const btCollisionObject& skip;
  };

  btCollisionWorld& world_;
  const btCollisionObject& chassis_;
  float scale_;
};

// What the engine's wheel rig and world give Bullet for this car: a compound chassis (the
// controller sets the centre of mass, which makes the body a compound), frictions of sqrt(0.6),
// no restitution, the engine's angular drag, its sleep thresholds; per wheel the hard point,
// radius, rest length, spring and damper per kilogram, travel, force cap, grip 1 and roll
// influence 1 (the wheel's force point sits at the ground).
class BareCar {
 public:
  explicit BareCar(float dt) : dt_(dt) {
    world_.setGravity(btVector3(0, -9.81f, 0));
    world_.setForceUpdateAllAabbs(false);

    ground_.setCollisionShape(&groundShape_);
    ground_.setWorldTransform(btTransform(btQuaternion::getIdentity(), ToBullet(kGroundCenter)));
    ground_.setFriction(kFriction);
    ground_.setCollisionFlags(btCollisionObject::CF_STATIC_OBJECT);
    world_.addCollisionObject(&ground_);
    ground_.forceActivationState(ISLAND_SLEEPING);

    chassisShape_.addChildShape(btTransform::getIdentity(), &boxShape_);
    btVector3 inertia;
    chassisShape_.calculateLocalInertia(kMass, inertia);
    chassis_ = std::make_unique<btRigidBody>(
        btRigidBody::btRigidBodyConstructionInfo(kMass, nullptr, &chassisShape_, inertia));
    chassis_->setFriction(kFriction);
    chassis_->setRestitution(0.0f);
    chassis_->setDamping(0.0f, BulletDamping(0.05f, dt));
    chassis_->setSleepingThresholds(0.1f, 0.1f);
    chassis_->setCenterOfMassTransform(
        btTransform(btQuaternion::getIdentity(), ToBullet({0, kStartHeight, kStartZ})));
    world_.addRigidBody(chassis_.get());

    const float rest = kSpring.targetPosition * kSuspensionDistance;
    raycaster_ = std::make_unique<ChassisSkippingRaycaster>(
        world_, *chassis_, (kSuspensionDistance + kWheelRadius) / (rest + kWheelRadius));
    const btRaycastVehicle::btVehicleTuning tuning;
    vehicle_ = std::make_unique<btRaycastVehicle>(tuning, chassis_.get(), raycaster_.get());
    vehicle_->setCoordinateSystem(0, 1, 2);
    for (size_t i = 0; i < kWheelSpots.size(); ++i) {
      btWheelInfo& info = vehicle_->addWheel(ToBullet(kWheelSpots[i]), btVector3(0, -1, 0),
                                             btVector3(1, 0, 0), rest, kWheelRadius, tuning, i < 2);
      info.m_maxSuspensionTravelCm = (kSuspensionDistance + kWheelRadius) * 200.0f;
      info.m_suspensionStiffness = kSpring.spring / kMass;
      info.m_wheelsDampingCompression = kSpring.damper / kMass;
      info.m_wheelsDampingRelaxation = kSpring.damper / kMass;
      info.m_maxSuspensionForce = kMass * 1e4f;
      info.m_frictionSlip = 1.0f;
      info.m_rollInfluence = 1.0f;
    }
    world_.addAction(vehicle_.get());

    for (int i = 0; i < kSettleSteps; ++i) Step();
    start_ = chassis_->getCenterOfMassTransform();
    for (int i = 0; i < vehicle_->getNumWheels(); ++i) {
      vehicle_->applyEngineForce(kMotorTorque / kWheelRadius, i);
    }
  }
  ~BareCar() {
    world_.removeAction(vehicle_.get());
    world_.removeRigidBody(chassis_.get());
    world_.removeCollisionObject(&ground_);
  }
  BareCar(const BareCar&) = delete;
  BareCar& operator=(const BareCar&) = delete;

  void Step() {
    world_.stepSimulation(dt_, 0);
    benchmark::DoNotOptimize(chassis_->getWorldTransform().getOrigin());
  }

  bool Driving() const {
    for (int i = 0; i < vehicle_->getNumWheels(); ++i) {
      if (!vehicle_->getWheelInfo(i).m_raycastInfo.m_isInContact) return false;
    }
    return chassis_->isActive() && OnSlab(-chassis_->getCenterOfMassPosition().z());
  }
  float Speed() const { return chassis_->getLinearVelocity().length(); }
  std::string Describe() const {
    const btVector3& p = chassis_->getCenterOfMassPosition();
    std::string text = "bare car at (" + std::to_string(p.x()) + ", " + std::to_string(p.y()) +
                       ", " + std::to_string(-p.z()) + "), speed " + std::to_string(Speed()) +
                       ", active " + std::to_string(chassis_->isActive()) + ", wheels grounded";
    for (int i = 0; i < vehicle_->getNumWheels(); ++i) {
      text += " " + std::to_string(vehicle_->getWheelInfo(i).m_raycastInfo.m_isInContact);
    }
    return text;
  }

  void Restart() {
    chassis_->setCenterOfMassTransform(start_);
    chassis_->setInterpolationWorldTransform(start_);
    chassis_->setLinearVelocity(btVector3(0, 0, 0));
    chassis_->setAngularVelocity(btVector3(0, 0, 0));
    chassis_->activate(true);
  }

 private:
  static inline const float kFriction = std::sqrt(0.6f);

  float dt_;
  btDefaultCollisionConfiguration configuration_;
  btCollisionDispatcher dispatcher_{&configuration_};
  btDbvtBroadphase broadphase_;
  btSequentialImpulseConstraintSolver solver_;
  btDiscreteDynamicsWorld world_{&dispatcher_, &broadphase_, &solver_, &configuration_};
  btBoxShape groundShape_{ToBullet(kGroundSize * 0.5f).absolute()};
  btCollisionObject ground_;
  btBoxShape boxShape_{ToBullet(kChassisSize * 0.5f).absolute()};
  btCompoundShape chassisShape_{true, 1};
  std::unique_ptr<btRigidBody> chassis_;
  std::unique_ptr<ChassisSkippingRaycaster> raycaster_;
  std::unique_ptr<btRaycastVehicle> vehicle_;
  btTransform start_;
};

// ---- running laps ----------------------------------------------------------------------------

// Time (where the benchmark keeps its own), allocations and lap checks over the timed steps
// of one benchmark run.
struct LapBook {
  double seconds = 0.0;
  int64_t allocations = 0;
  int64_t steps = 0;
  int laps = 0;
  int offGround = 0;
  std::string firstOffGround;
  double lapEndSpeed = 0.0;

  template <class Car>
  void EndLap(const Car& car) {
    ++laps;
    if (!car.Driving() && ++offGround == 1) firstOffGround = car.Describe();
    lapEndSpeed += car.Speed();
  }
  void Report(benchmark::State& state) const {
    if (bench::AllocationsCounted() && steps > 0) {
      state.counters["allocs_per_step"] = double(allocations) / double(steps);
    }
    if (laps > 0) state.counters["lap_end_speed"] = lapEndSpeed / laps;
  }
  bool Failed(benchmark::State& state) const {
    if (offGround == 0) return false;
    state.SkipWithError(("the car was not driving on the ground at " + std::to_string(offGround) +
                         " of " + std::to_string(laps) + " lap ends; first: " + firstOffGround)
                            .c_str());
    return true;
  }
};

template <class Car>
void WarmUp(Car& car) {
  for (int lap = 0; lap < kWarmUpLaps; ++lap) {
    car.Restart();
    for (int i = 0; i < kLapSteps; ++i) car.Step();
  }
  car.Restart();
}

// Steps the car once per iteration; between laps, with the timer paused, checks and restarts
// it.
template <class Car>
void RunLaps(benchmark::State& state, Car& car, LapBook& book) {
  int inLap = 0;
  int64_t mark = Allocations();
  for (auto _ : state) {
    car.Step();
    if (++inLap < kLapSteps) continue;
    book.allocations += Allocations() - mark;
    book.steps += inLap;
    inLap = 0;
    state.PauseTiming();
    book.EndLap(car);
    car.Restart();
    state.ResumeTiming();
    mark = Allocations();
  }
  book.allocations += Allocations() - mark;
  book.steps += inLap;
}

double PerStep(const LapBook& book) {
  return book.steps > 0 ? book.seconds / double(book.steps) : 0.0;
}

void BM_BareBulletCarStep(benchmark::State& state) {
  BareCar car(engine::Time::fixedDeltaTime());
  WarmUp(car);
  LapBook book;
  RunLaps(state, car, book);
  if (book.Failed(state)) return;
  book.Report(state);
}
BENCHMARK(BM_BareBulletCarStep)->Unit(benchmark::kMicrosecond);

void BM_EngineCarStep(benchmark::State& state) {
  LogWatch logs;
  EngineCar car;
  WarmUp(car);
  LapBook book;
  const float fixedBefore = engine::Time::fixedTime();
  RunLaps(state, car, book);
  // Rounded: the float fixed clock drifts a little over a long run.
  const double fixedSteps = (engine::Time::fixedTime() - fixedBefore) / car.dt();
  if (book.Failed(state)) return;
  book.Report(state);
  state.counters["fixed_steps_per_iter"] =
      std::round(fixedSteps / double(state.iterations()) * 100.0) / 100.0;
  state.counters["log_lines"] = logs.lines;
}
BENCHMARK(BM_EngineCarStep)->Unit(benchmark::kMicrosecond);

// Times `laps` laps of the car, one by one; the restarts between them are not timed.
template <class Car>
void TimeLaps(Car& car, LapBook& book, int laps) {
  for (int lap = 0; lap < laps; ++lap) {
    const int64_t mark = Allocations();
    const Clock::time_point begin = Clock::now();
    for (int i = 0; i < kLapSteps; ++i) car.Step();
    book.seconds += Seconds(begin, Clock::now());
    book.allocations += Allocations() - mark;
    book.steps += kLapSteps;
    book.EndLap(car);
    car.Restart();
  }
}

// One iteration: `range(0)` laps of the engine car, then as many of the bare car, each timed
// on its own. The reported time is the engine's for its laps of the iteration (so the
// library sizes the run by what it really costs); the counters give both per step.
// Longer blocks (8 laps of each) give the same ratio: switching cars costs nothing visible.
void BM_CarStepEngineVsBare(benchmark::State& state) {
  const int laps = static_cast<int>(state.range(0));
  LogWatch logs;
  EngineCar engineCar;
  BareCar bareCar(engineCar.dt());
  WarmUp(engineCar);
  WarmUp(bareCar);
  LapBook engineBook, bareBook;
  for (auto _ : state) {
    const double before = engineBook.seconds;
    TimeLaps(engineCar, engineBook, laps);
    state.SetIterationTime(engineBook.seconds - before);
    TimeLaps(bareCar, bareBook, laps);
  }
  if (engineBook.Failed(state) || bareBook.Failed(state)) return;
  state.counters["engine_us"] = PerStep(engineBook) * 1e6;
  state.counters["bare_us"] = PerStep(bareBook) * 1e6;
  state.counters["ratio"] = bareBook.seconds > 0.0 ? engineBook.seconds / bareBook.seconds : 0.0;
  if (bench::AllocationsCounted()) {
    state.counters["engine_allocs_per_step"] =
        double(engineBook.allocations) / double(engineBook.steps);
    state.counters["bare_allocs_per_step"] = double(bareBook.allocations) / double(bareBook.steps);
  }
  state.counters["log_lines"] = logs.lines;
}
BENCHMARK(BM_CarStepEngineVsBare)->Arg(1)->UseManualTime()->Unit(benchmark::kMicrosecond);

}  // namespace
