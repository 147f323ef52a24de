// The physics fixed step: the engine's whole step (kinematic follow, Bullet step, transform
// write-back, contact comparison and dispatch) against a bare Bullet stepSimulation on the same
// bodies built directly with Bullet. The scene is the game's car at rest: a static ground box,
// a car-sized dynamic box (1.8 x 1 x 4 m, 1200 kg) on it, its kinematic trigger-box child and
// a few static trigger flags. Heap allocations per step in steady state are counted by
// replacing the global operator new (bench/support).
//
// BM_TeardownTenThousandAgainstOneThousand: destroying a course's static colliders at two
// sizes in one run; the ratio shows whether removal costs grow with the course.
//
// Argument: 0 lets the car fall asleep as it would at rest; 1 keeps it awake (the driving
// case, where Bullet does the full narrow phase and solve every step).

#include <benchmark/benchmark.h>
#include <btBulletDynamicsCommon.h>

#include <chrono>
#include <cstddef>
#include <cstdlib>
#include <memory>
#include <new>
#include <vector>

#include "bench/support/AllocationCounter.h"
#include "engine/core/GameObject.h"
#include "engine/core/Lifetime.h"
#include "engine/core/Runner.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Rigidbody.h"

namespace {

constexpr float kStep = 0.02f;
constexpr int kFlags = 4;
constexpr int kWarmUpSteps = 300;

void ReportAllocations(benchmark::State& state, long long before) {
  if (!bench::AllocationsCounted()) return;
  state.counters["allocs_per_step"] = static_cast<double>(bench::AllocationCount() - before) /
                                      static_cast<double>(state.iterations());
}

// Counts the calls the scene's contacts produce, so the dispatch does real work.
class Counter : public engine::Behaviour {
 public:
  long long calls = 0;
  void OnTriggerEnter(engine::Collider*) override { ++calls; }
  void OnTriggerStay(engine::Collider*) override { ++calls; }
  void OnCollisionStay(const engine::Collision&) override { ++calls; }
};

engine::GameObject* StaticBox(const char* name, const engine::Vector3& position,
                              const engine::Vector3& size, bool trigger) {
  engine::GameObject* go = engine::GameObject::Create(name);
  go->transform()->set_position(position);
  go->AddComponent<engine::BoxCollider>([&](engine::BoxCollider& box) {
    box.set_size(size);
    box.set_isTrigger(trigger);
  });
  return go;
}

void BuildEngineScene(bool keepAwake) {
  StaticBox("ground", {0, -0.5f, 0}, {50, 1, 50}, false);
  // Flags around the car, one of them overlapping its trigger box.
  for (int i = 0; i < kFlags; ++i) {
    StaticBox("flag", {0, 1, -1.5f + 6.0f * static_cast<float>(i)}, {6, 2, 1}, true);
  }
  engine::GameObject* car = engine::GameObject::Create("car");
  car->transform()->set_position({0, 0.5f, 0});
  car->AddComponent<engine::BoxCollider>([](engine::BoxCollider& b) { b.set_size({1.8f, 1, 4}); });
  car->AddComponent<engine::Rigidbody>([&](engine::Rigidbody& rb) {
    rb.set_mass(1200);
    if (keepAwake) rb.set_sleepThreshold(0);
  });
  car->AddComponent<Counter>();
  engine::GameObject* box = engine::GameObject::Create("[Cube] Trigger Box", car->transform());
  box->transform()->set_localPosition({0, 0, 0});
  box->AddComponent<engine::BoxCollider>([](engine::BoxCollider& b) {
    b.set_size({1.5f, 1, 3});
    b.set_isTrigger(true);
  });
  box->AddComponent<engine::Rigidbody>([](engine::Rigidbody& rb) {
    rb.set_isKinematic(true);
    rb.set_useGravity(false);
  });
  box->AddComponent<Counter>();
}

void BM_EngineFixedStep(benchmark::State& state) {
  engine::Runner::Reset();
  BuildEngineScene(state.range(0) == 1);
  for (int i = 0; i < kWarmUpSteps; ++i) engine::Runner::Step(kStep);
  const long long before = bench::AllocationCount();
  for (auto _ : state) engine::Runner::Step(kStep);  // one frame, one fixed step
  ReportAllocations(state, before);
  engine::Runner::Reset();
}
BENCHMARK(BM_EngineFixedStep)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// The same, in a course of `range(0)` static boxes away from the car: what the engine pays per
// static collider each step (it checks their transforms for moves).
void BM_EngineFixedStepInCourse(benchmark::State& state) {
  engine::Runner::Reset();
  BuildEngineScene(true);
  const int count = static_cast<int>(state.range(0));
  for (int i = 0; i < count; ++i) {
    StaticBox("wall",
              {40.0f + 3.0f * static_cast<float>(i % 20), 1, 3.0f * static_cast<float>(i / 20)},
              {1, 2, 1}, false);
  }
  for (int i = 0; i < kWarmUpSteps; ++i) engine::Runner::Step(kStep);
  const long long before = bench::AllocationCount();
  for (auto _ : state) engine::Runner::Step(kStep);
  ReportAllocations(state, before);
  engine::Runner::Reset();
}
BENCHMARK(BM_EngineFixedStepInCourse)->Arg(500)->Unit(benchmark::kMicrosecond);

// Taking down a course of `n` static colliders: the colliders are destroyed (their objects
// stay, so the cost is the physics world's), once the world has stepped with all of them in it.
double TeardownSeconds(int n) {
  engine::Runner::Reset();
  std::vector<engine::BoxCollider*> colliders;
  colliders.reserve(static_cast<size_t>(n));
  for (int i = 0; i < n; ++i) {
    engine::GameObject* go = StaticBox(
        "wall", {3.0f * static_cast<float>(i % 100), 1, 3.0f * static_cast<float>(i / 100)},
        {1, 2, 1}, false);
    colliders.push_back(go->GetComponent<engine::BoxCollider>());
  }
  engine::Runner::Step(kStep);
  const auto start = std::chrono::steady_clock::now();
  for (engine::BoxCollider* collider : colliders) engine::DestroyImmediate(collider);
  const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
  engine::Runner::Reset();
  return took.count();
}

// 1,000 against 10,000 colliders in one run, alternating, so both see the same machine load;
// constant-time removals make the ratio about 10. Time column: the 10,000 teardown.
void BM_TeardownTenThousandAgainstOneThousand(benchmark::State& state) {
  double small = 0, large = 0;
  for (auto _ : state) {
    small += TeardownSeconds(1000);
    const double big = TeardownSeconds(10000);
    large += big;
    state.SetIterationTime(big);
  }
  const double runs = static_cast<double>(state.iterations());
  state.counters["ms_1k"] = small / runs * 1e3;
  state.counters["ms_10k"] = large / runs * 1e3;
  state.counters["ratio"] = large / small;
}
BENCHMARK(BM_TeardownTenThousandAgainstOneThousand)
    ->Iterations(5)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

// The frame around the step with nothing in it, to tell the frame's own cost from the physics.
void BM_EmptyFrame(benchmark::State& state) {
  engine::Runner::Reset();
  for (int i = 0; i < kWarmUpSteps; ++i) engine::Runner::Step(kStep);
  for (auto _ : state) engine::Runner::Step(kStep);
  engine::Runner::Reset();
}
BENCHMARK(BM_EmptyFrame)->Unit(benchmark::kMicrosecond);

// The same bodies straight in Bullet: the trigger box is a kinematic object following the car,
// put in a filter group that lets it meet the static flags, as the engine's own filter does.
struct BareScene {
  btDefaultCollisionConfiguration configuration;
  btCollisionDispatcher dispatcher{&configuration};
  btDbvtBroadphase broadphase;
  btSequentialImpulseConstraintSolver solver;
  btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &configuration};
  btBoxShape groundShape{btVector3(25, 0.5f, 25)};
  btBoxShape flagShape{btVector3(3, 1, 0.5f)};
  btBoxShape carShape{btVector3(0.9f, 0.5f, 2)};
  btBoxShape triggerShape{btVector3(0.75f, 0.5f, 1.5f)};
  btCollisionObject ground;
  std::vector<std::unique_ptr<btCollisionObject>> flags;
  std::unique_ptr<btRigidBody> car;
  btCollisionObject trigger;

  explicit BareScene(bool keepAwake) {
    world.setGravity(btVector3(0, -9.81f, 0));
    ground.setCollisionShape(&groundShape);
    ground.setWorldTransform(btTransform(btQuaternion::getIdentity(), btVector3(0, -0.5f, 0)));
    world.addCollisionObject(&ground);
    for (int i = 0; i < kFlags; ++i) {
      auto flag = std::make_unique<btCollisionObject>();
      flag->setCollisionShape(&flagShape);
      flag->setCollisionFlags(btCollisionObject::CF_STATIC_OBJECT |
                              btCollisionObject::CF_NO_CONTACT_RESPONSE);
      flag->setWorldTransform(btTransform(btQuaternion::getIdentity(),
                                          btVector3(0, 1, 1.5f - 6.0f * static_cast<float>(i))));
      world.addCollisionObject(flag.get());
      flags.push_back(std::move(flag));
    }
    btVector3 inertia;
    carShape.calculateLocalInertia(1200, inertia);
    car = std::make_unique<btRigidBody>(
        btRigidBody::btRigidBodyConstructionInfo(1200, nullptr, &carShape, inertia));
    car->setWorldTransform(btTransform(btQuaternion::getIdentity(), btVector3(0, 0.5f, 0)));
    car->setSleepingThresholds(0.1f, 0.1f);
    world.addRigidBody(car.get());
    if (keepAwake) car->forceActivationState(DISABLE_DEACTIVATION);
    trigger.setCollisionShape(&triggerShape);
    trigger.setCollisionFlags(btCollisionObject::CF_KINEMATIC_OBJECT |
                              btCollisionObject::CF_NO_CONTACT_RESPONSE);
    trigger.setWorldTransform(car->getWorldTransform());
    world.addCollisionObject(&trigger, btBroadphaseProxy::DefaultFilter,
                             btBroadphaseProxy::AllFilter);
    trigger.forceActivationState(DISABLE_DEACTIVATION);
  }
  ~BareScene() {
    world.removeCollisionObject(&trigger);
    world.removeRigidBody(car.get());
    for (auto& flag : flags) world.removeCollisionObject(flag.get());
    world.removeCollisionObject(&ground);
  }
  void Step() {
    trigger.setWorldTransform(car->getWorldTransform());
    world.stepSimulation(kStep, 1, kStep);
    benchmark::DoNotOptimize(car->getWorldTransform().getOrigin());
  }
};

void BM_BareBulletStep(benchmark::State& state) {
  BareScene scene(state.range(0) == 1);
  for (int i = 0; i < kWarmUpSteps; ++i) scene.Step();
  const long long before = bench::AllocationCount();
  for (auto _ : state) scene.Step();
  ReportAllocations(state, before);
}
BENCHMARK(BM_BareBulletStep)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

}  // namespace
