// One kart's physics step against one wheel-collider car's step, in the same run: the sample
// kart ("Cars/Kart": kart drive model, its touch adapter and controller on four sprung wheels)
// and the sample wheel-collider car ("Cars/Prometheus") on one flat slab, each driven with Up
// held through the game's input event.
//
// The two cars take turns in laps of one second (50 fixed steps): the other car's object is
// switched off for the lap, and the lap starts from the car's settled pose at rest, so both
// always drive their first second on the slab. Alternating laps under manual timing lets both
// see the same machine load. Each step is one engine frame with one fixed step
// (Runner::Step(fixedDeltaTime)). Counters: microseconds per step of each, their ratio
// (kart / wheel car), and heap allocations per step of each (all steps of a lap but its first
// two, in which the switched-on car rejoins the physics world).

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdint>

#include "bench/support/AllocationCounter.h"
#include "bench/support/FreshEngine.h"
#include "content/cars/KartCarContent.h"
#include "content/cars/PrometheusCarContent.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runner.h"
#include "engine/core/Template.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "game/GM.h"
#include "game/GM_Action.h"
#include "game/data/GameEnums.h"

namespace {

using engine::GameObject;
using engine::Vector3;
using Clock = std::chrono::steady_clock;

constexpr int kLapSteps = 50;
constexpr int kSettleSteps = 100;
constexpr int kWarmUpLaps = 3;
// Steps at the start of a lap whose allocations are not counted: the car's body and wheel rig
// rejoin the physics world when its object is switched on again.
constexpr int kRejoinSteps = 2;

// One car and the pose it rests in at its start.
struct Car {
  GameObject* root = nullptr;
  engine::Rigidbody* body = nullptr;
  Vector3 restPosition;
  engine::Quaternion restRotation;
  double seconds = 0;
  int64_t allocations = 0;
  int64_t steps = 0;
  int64_t countedSteps = 0;
};

Car Spawn(const char* templateName, const Vector3& at) {
  Car car;
  car.root = engine::Instantiate(*engine::Templates::Find(templateName), at,
                                 engine::Quaternion::identity());
  car.body = car.root->GetComponent<engine::Rigidbody>();
  return car;
}

void Rest(Car& car) {
  car.restPosition = car.root->transform()->position();
  car.restRotation = car.root->transform()->rotation();
}

// A lap of the car alone on the slab, from rest, with Up held; `timed` adds it to the car's.
void Lap(Car& car, Car& other, GM_Action& actions, bool timed) {
  other.root->SetActive(false);
  car.root->SetActive(true);
  car.root->transform()->set_position(car.restPosition);
  car.root->transform()->set_rotation(car.restRotation);
  car.body->set_velocity(Vector3::zero());
  car.body->set_angularVelocity(Vector3::zero());
  actions.OnInputHoldingChange(EDirection::Up, true);
  const float dt = engine::Time::fixedDeltaTime();
  const Clock::time_point begin = Clock::now();
  for (int i = 0; i < kRejoinSteps; ++i) engine::Runner::Step(dt);
  const int64_t allocationsBefore = bench::AllocationCount();
  for (int i = kRejoinSteps; i < kLapSteps; ++i) engine::Runner::Step(dt);
  const int64_t allocations = bench::AllocationCount() - allocationsBefore;
  const Clock::time_point end = Clock::now();
  actions.OnInputHoldingChange(EDirection::Up, false);
  if (!timed) return;
  car.seconds += std::chrono::duration<double>(end - begin).count();
  car.allocations += allocations;
  car.countedSteps += kLapSteps - kRejoinSteps;
  car.steps += kLapSteps;
}

void BM_KartStepVsWheelCarStep(benchmark::State& state) {
  bench::FreshEngine();
  GameObject* gmObject = GameObject::Create("GM");
  GM_Action* actions = gmObject->AddComponent<GM_Action>();
  gmObject->AddComponent<GM>([&](GM& gm) { gm.actions = actions; });
  GameObject* ground = GameObject::Create("Ground");
  ground->transform()->set_position({0, -0.5f, 0});
  ground->AddComponent<engine::BoxCollider>(
      [](engine::BoxCollider& b) { b.set_size({60, 1, 400}); });

  Car kart = Spawn(content::kKartCarTemplate, {-10, content::kKartRideHeight + 0.05f, -150});
  Car wheelCar =
      Spawn(content::kPrometheusCarTemplate, {10, content::kPrometheusRideHeight + 0.05f, -150});
  const float dt = engine::Time::fixedDeltaTime();
  for (int i = 0; i < kSettleSteps; ++i) engine::Runner::Step(dt);
  Rest(kart);
  Rest(wheelCar);
  for (int i = 0; i < kWarmUpLaps; ++i) {
    Lap(kart, wheelCar, *actions, false);
    Lap(wheelCar, kart, *actions, false);
  }

  for (auto _ : state) {
    const Clock::time_point begin = Clock::now();
    Lap(kart, wheelCar, *actions, true);
    const Clock::time_point middle = Clock::now();
    Lap(wheelCar, kart, *actions, true);
    // The time column is the kart's lap; the wheel car's is in the counters.
    state.SetIterationTime(std::chrono::duration<double>(middle - begin).count());
  }
  const double kartUs = 1e6 * kart.seconds / double(kart.steps);
  const double wheelCarUs = 1e6 * wheelCar.seconds / double(wheelCar.steps);
  state.counters["kart_us_per_step"] = kartUs;
  state.counters["wheel_car_us_per_step"] = wheelCarUs;
  state.counters["kart_over_wheel_car"] = kartUs / wheelCarUs;
  state.counters["kart_allocs_per_step"] = double(kart.allocations) / double(kart.countedSteps);
  state.counters["wheel_car_allocs_per_step"] =
      double(wheelCar.allocations) / double(wheelCar.countedSteps);
  engine::Runner::Reset();
}
BENCHMARK(BM_KartStepVsWheelCarStep)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
