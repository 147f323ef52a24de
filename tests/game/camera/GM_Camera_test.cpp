// GM_Camera: the car's chosen camera becomes the only live one, every camera tracks the new
// car, and the speed effect shows only while nitro runs.

#include "game/flow/GM_Camera.h"

#include <gtest/gtest.h>

#include "engine/core/Exceptions.h"
#include "engine/core/Lifetime.h"
#include "engine/core/Runner.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Camera.h"
#include "engine/render/CameraBrain.h"
#include "gameplay/vehicles/CarReferent.h"
#include "tests/game/camera/CameraFixture.h"
#include "tests/support/MathAssertions.h"

namespace {

using kart::testing::CameraTest;

// Runs GM_Camera against the three-camera fixture, either by calling it directly or by raising the
// hub events it listens to. A test that needs cameras calls MakeCamera first, since SetUp makes
// just the manager and the hub. Results are read from the fixture's own pointers to the cameras
// and the effect, not only from the component's fields.
class GMCamera : public CameraTest {};

// ---- choosing the camera

struct SwitchCase {
  const char* name;
  // On or off for each camera in array order. SetActiveCameras reads one entry per camera, so a
  // row needs kCameras of them.
  std::vector<bool> before;
  int index;
};

TEST_F(GMCamera, SwitchLeavesExactlyTheChosenCameraActiveAndLive) {
  GM_Camera* camera = MakeCamera();
  // The rows share one component. SetActiveCameras resets the objects, but virtualCameraCurrent
  // still holds the previous row's choice, so the outcome must depend on the index alone and not
  // on what was chosen before.
  const SwitchCase cases[] = {
      {"all authored on", {true, true, true}, 1},  {"none on", {false, false, false}, 0},
      {"another one on", {false, false, true}, 0}, {"the same one again", {false, true, false}, 1},
      {"the last one", {true, false, false}, 2},
  };
  for (const SwitchCase& c : cases) {
    SCOPED_TRACE(c.name);
    SetActiveCameras(c.before);
    camera->SwitchBodyFollowOffset(c.index);
    std::vector<bool> expected(kCameras, false);
    expected[static_cast<size_t>(c.index)] = true;
    EXPECT_EQ(ActiveCameras(), expected);
    // The component's remembered choice and the engine's live camera are separate pieces of state,
    // and both must name the same camera.
    EXPECT_EQ(camera->virtualCameraCurrent.Get(), virtualCameras[static_cast<size_t>(c.index)]);
    EXPECT_EQ(engine::VirtualCamera::Live(), virtualCameras[static_cast<size_t>(c.index)]);
  }
}

TEST_F(GMCamera, AnIndexOutsideTheArrayIsLoggedAndChangesNothing) {
  GM_Camera* camera = MakeCamera();
  // Starting from the last camera makes "unchanged" distinct from a fallback to camera 0 or to no
  // camera.
  camera->SwitchBodyFollowOffset(2);
  // -1 and 3 are the nearest values outside the valid range 0..2, and 100 lies far beyond it.
  for (int index : {-1, kCameras, 100}) {
    SCOPED_TRACE(index);
    log.Clear();
    camera->SwitchBodyFollowOffset(index);
    EXPECT_EQ(log.Count(engine::LogLevel::Error, "GM_Camera -> SwitchBodyFollowOffset -> index " +
                                                     std::to_string(index) + " outside 0..2"),
              1);
    EXPECT_EQ(ActiveCameras(), (std::vector<bool>{false, false, true}));
    EXPECT_EQ(camera->virtualCameraCurrent.Get(), virtualCameras[2]);
  }
}

TEST_F(GMCamera, AnEmptyOrDestroyedSlotIsSkipped) {
  GM_Camera* camera = MakeCamera();
  engine::DestroyImmediate(virtualCameras[0]->gameObject());
  // Only the fixture's list shrinks, so its helpers do not touch the destroyed camera. The
  // component keeps three slots, which shifts the numbering: its slot 2 is now entry 1 here.
  virtualCameras.erase(virtualCameras.begin());
  camera->SwitchBodyFollowOffset(2);
  EXPECT_EQ(ActiveCameras(), (std::vector<bool>{false, true}));
  // Slot 0 refers to the destroyed camera. Choosing it still switches the others off and leaves
  // the current camera empty, so no camera stays active.
  camera->SwitchBodyFollowOffset(0);
  EXPECT_FALSE(camera->virtualCameraCurrent);
  EXPECT_EQ(ActiveCameras(), (std::vector<bool>{false, false}));
}

// ---- following the car

TEST_F(GMCamera, ACarChangeRetargetsEveryCameraActiveOrNot) {
  GM_Camera* camera = MakeCamera();
  // This leaves cameras 0 and 2 inactive, which is what shows that retargeting reaches inactive
  // cameras as well.
  camera->SwitchBodyFollowOffset(1);
  engine::GameObject* first = engine::GameObject::Create("FirstCar");
  engine::GameObject* second = engine::GameObject::Create("SecondCar");
  camera->FollowCar(first->transform());
  // The second call must replace the first car in both Follow and LookAt, and must not change
  // which camera is active.
  camera->FollowCar(second->transform());
  for (engine::VirtualCamera* v : virtualCameras) {
    EXPECT_EQ(v->Follow.Get(), second->transform());
    EXPECT_EQ(v->LookAt.Get(), second->transform());
  }
  EXPECT_EQ(ActiveCameras(), (std::vector<bool>{false, true, false}));
}

TEST_F(GMCamera, TheMainCameraEndsBehindTheCarAtTheChosenOffset) {
  GM_Camera* camera = MakeCamera();
  virtualCameras[0]->followOffset = {0.0f, 3.0f, -7.0f};
  virtualCameras[1]->followOffset = {0.0f, 5.0f, -12.0f};
  engine::GameObject* mainObject = engine::GameObject::Create("Main Camera");
  // The fixture has no main camera, so the test builds one: the tag marks it as the main camera,
  // and the brain moves it to the live virtual camera's place.
  mainObject->set_tag("MainCamera");
  mainObject->AddComponent<engine::Camera>();
  mainObject->AddComponent<engine::CameraBrain>();
  engine::GameObject* car = engine::GameObject::Create("Car");
  car->transform()->set_position({10.0f, 0.0f, 20.0f});

  camera->FollowCar(car->transform());
  camera->SwitchBodyFollowOffset(1);
  engine::Runner::Step();

  // The car at (10, 0, 20) plus camera 1's offset (0, 5, -12) gives (10, 5, 8). Camera 0's offset
  // would give (10, 3, 13), so a wrong choice shows.
  kart::testing::ExpectNear(mainObject->transform()->position(), {10.0f, 5.0f, 8.0f}, 1e-4f);
  const engine::Vector3 towardCar =
      (car->transform()->position() - mainObject->transform()->position()).normalized();
  // The direction to the car is (0, -5, 12) divided by its length 13, about (0, -0.385, 0.923), so
  // the camera must tilt down as well as face forward.
  kart::testing::ExpectNear(mainObject->transform()->forward(), towardCar, 1e-4f);
}

TEST_F(GMCamera, ACarChangeWithoutACarIsLoggedAndKeepsTheTargets) {
  GM_Camera* camera = MakeCamera();
  engine::GameObject* car = engine::GameObject::Create("Car");
  camera->FollowCar(car->transform());
  // A null new car has no collider to follow. The cameras must stay on the earlier car instead of
  // losing their target.
  hub->OnCarReferentCurrentChange.Invoke(nullptr, nullptr);
  EXPECT_EQ(
      log.Count(engine::LogLevel::Error,
                "GM_Camera -> OnCarReferentCurrentChange -> no collider to follow on the new car"),
      1);
  for (engine::VirtualCamera* v : virtualCameras) EXPECT_EQ(v->Follow.Get(), car->transform());
}

// ---- nitro speed effect

TEST_F(GMCamera, CreationHidesTheSpeedEffect) {
  MakeCamera();
  EXPECT_FALSE(speedEffect->activeSelf());
}

struct NosCase {
  const char* name;
  // Raised in order as (from, to) pairs. The effect is checked once, after the last pair.
  std::vector<std::pair<ENosState, ENosState>> changes;
  bool shown;
};

TEST_F(GMCamera, TheSpeedEffectShowsOnlyWhileNitroRuns) {
  MakeCamera();
  using S = ENosState;
  // In the death row the last change claims to come from None although nitro was running, so
  // hiding must depend on the new state and not on the old one. Running twice must leave the
  // effect on, not toggle it.
  const NosCase cases[] = {
      {"running", {{S::Full, S::Running}}, true},
      {"running then charging", {{S::Full, S::Running}, {S::Running, S::Charging}}, false},
      {"full while hidden", {{S::Charging, S::Full}}, false},
      {"death ends nitro", {{S::Full, S::Running}, {S::None, S::Charging}}, false},
      {"none", {{S::Full, S::Running}, {S::Running, S::None}}, false},
      {"running twice", {{S::Full, S::Running}, {S::Running, S::Running}}, true},
  };
  for (const NosCase& c : cases) {
    SCOPED_TRACE(c.name);
    // The object is reset directly, so an effect left on by one row cannot make the next one pass.
    speedEffect->SetActive(false);
    for (const auto& [from, to] : c.changes) hub->OnNosStateChange.Invoke(from, to);
    EXPECT_EQ(speedEffect->activeSelf(), c.shown);
  }
}

TEST_F(GMCamera, AnUnknownNitroStateRaisesNamingTo) {
  GM_Camera* camera = MakeCamera();
  // The effect is switched on first so that the end of the test can show the rejected call left it
  // as it was. Both calls go straight to the component, so the exception reaches this try block
  // without passing through the hub.
  camera->OnNosStateChange(ENosState::Full, ENosState::Running);
  try {
    camera->OnNosStateChange(ENosState::Running, static_cast<ENosState>(7));
    FAIL() << "no exception";
  } catch (const engine::ArgumentOutOfRangeException& e) {
    EXPECT_EQ(e.ParamName(), "to");
  }
  EXPECT_TRUE(speedEffect->activeSelf());
}

TEST_F(GMCamera, WithoutASpeedEffectNitroChangesAreHarmless) {
  // Neither cameras nor an effect are assigned, so creation and both nitro changes have to cope
  // with an empty objSpeedEffect.
  GM_Camera* camera = engine::GameObject::Create("GM_Camera")->AddComponent<GM_Camera>();
  camera->OnNosStateChange(ENosState::Full, ENosState::Running);
  camera->OnNosStateChange(ENosState::Running, ENosState::Charging);
  EXPECT_TRUE(log.lines().empty());
}

// ---- hub subscriptions

TEST_F(GMCamera, ListensFromFirstActivationUntilDestroyed) {
  engine::GameObject* go = engine::GameObject::Create("GM_Camera");
  // The object is switched off before the component is added, which delays its first activation.
  // That is why the count is still zero after AddComponent.
  go->SetActive(false);
  GM_Camera* camera = go->AddComponent<GM_Camera>();
  EXPECT_EQ(hub->OnNosStateChange.Count(), 0u);
  go->SetActive(true);
  go->SetActive(false);
  go->SetActive(true);
  // After on, off and on again there is still one entry per event: the second activation did not
  // subscribe a second time.
  EXPECT_EQ(hub->OnCarReferentCurrentChange.Count(), 1u);
  EXPECT_EQ(hub->OnNosStateChange.Count(), 1u);
  // Destroys the component alone. Its object lives on, yet both subscriptions must go.
  engine::DestroyImmediate(camera);
  EXPECT_EQ(hub->OnCarReferentCurrentChange.Count(), 0u);
  EXPECT_EQ(hub->OnNosStateChange.Count(), 0u);
}

TEST_F(GMCamera, OutlivingTheGameManagerIsSafe) {
  GM_Camera* camera = MakeCamera();
  // With the manager gone first, the camera's teardown has no hub to leave. The log is cleared
  // afterwards so that only that teardown is judged.
  engine::DestroyImmediate(gm->gameObject());
  log.Clear();
  engine::DestroyImmediate(camera);
  EXPECT_TRUE(log.lines().empty());
}

}  // namespace

namespace {

// The hub's car change end to end: the cameras track the new car's solid collider, not its root.

TEST_F(GMCamera, TheHubsCarChangeTracksTheNewCarsSolidCollider) {
  MakeCamera();
  engine::GameObject* root = engine::GameObject::Create("Car");
  // The collider sits on a child of the car's root. This gives the two transforms different
  // identities, so following the root would fail the checks below.
  engine::GameObject* body = engine::GameObject::Create("Body", root->transform());
  engine::BoxCollider* collider = body->AddComponent<engine::BoxCollider>();
  CarReferent* car = root->AddComponent<CarReferent>([&](CarReferent& c) { c.col = collider; });
  hub->OnCarReferentCurrentChange.Invoke(nullptr, car);
  for (engine::VirtualCamera* v : virtualCameras) {
    EXPECT_EQ(v->Follow.Get(), body->transform());
    EXPECT_EQ(v->LookAt.Get(), body->transform());
  }
}

}  // namespace
