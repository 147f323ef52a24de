// The engine sound: idle fades on the accelerator and brake, the run source follows the speed.

#include "gameplay/vehicles/Car_Sound_Controller.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/core/Exceptions.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runner.h"
#include "game/GM.h"
#include "game/GM_Action.h"
#include "gameplay/vehicles/CarReferent.h"
#include "tests/support/EngineTest.h"
#include "tests/support/GameManager.h"

namespace {

using engine::Runner;

// Tests the car's two looping voices through the hub: input events go in, a few frames run, and
// the volumes and pitch of the sources are read back. SetUp adds the sound controller last,
// because its set-up takes the two sources made just before, and then runs one frame so that hub
// events reach it.
class CarSoundControllerTest : public kart::testing::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    hub = kart::testing::CreateGameManager()->actions.Get();
    engine::GameObject* car = engine::GameObject::Create("Car");
    // Without gravity the car does not fall, so the speed a test sets stays the speed the
    // controller reads.
    body =
        car->AddComponent<engine::Rigidbody>([](engine::Rigidbody& b) { b.set_useGravity(false); });
    car->AddComponent<CarReferent>([](CarReferent& r) { r.shopItemStaticData.iMaxSpeed = 20; });
    idle = car->AddComponent<engine::AudioSource>();
    run = car->AddComponent<engine::AudioSource>();
    sound = car->AddComponent<Car_Sound_Controller>([&](Car_Sound_Controller& s) {
      s._audioSourceCarIdle = idle;
      s._audioSourceCarRun = run;
    });
    Runner::Step();
  }
  GM_Action* hub = nullptr;
  engine::Rigidbody* body = nullptr;
  engine::AudioSource* idle = nullptr;
  engine::AudioSource* run = nullptr;
  Car_Sound_Controller* sound = nullptr;
};

TEST_F(CarSoundControllerTest, IdleFadesOutOnTheAcceleratorAndInOnReleaseOrBrake) {
  struct Step {
    EDirection dir;
    bool holding;
    float idleAfter;
  };
  // The rows share one controller, so each fade starts from the volume the row before left. Down
  // follows an Up press both times and must bring 0 back to 1, held or not; Left starts at 1 and
  // must leave it there.
  for (Step s : {Step{EDirection::Up, true, 0.0f}, Step{EDirection::Up, false, 1.0f},
                 Step{EDirection::Up, true, 0.0f}, Step{EDirection::Down, true, 1.0f},
                 Step{EDirection::Up, true, 0.0f}, Step{EDirection::Down, false, 1.0f},
                 Step{EDirection::Left, true, 1.0f}}) {
    hub->OnInputHoldingChange(s.dir, s.holding);
    Runner::RunFor(1.1f);
    EXPECT_NEAR(idle->volume(), s.idleAfter, 1e-4f) << engine::EnumName(s.dir) << " " << s.holding;
  }
  EXPECT_TRUE(sound->_bAccelerating);  // Up was last pressed; Down and Left do not touch it
}

TEST_F(CarSoundControllerTest, ANewFadeReplacesTheRunningOne) {
  hub->OnInputHoldingChange(EDirection::Up, true);
  Runner::RunFor(0.5f);
  const float halfway = idle->volume();
  EXPECT_GT(halfway, 0.0f);
  EXPECT_LT(halfway, 1.0f);
  hub->OnInputHoldingChange(EDirection::Up, false);
  // If the fade-out still ran beside the fade-in, the volume would not settle at 1.
  Runner::RunFor(1.1f);
  EXPECT_NEAR(idle->volume(), 1.0f, 1e-4f);
}

TEST_F(CarSoundControllerTest, RunSourceFollowsTheSpeed) {
  body->set_velocity({0, 0, 10});
  Runner::RunFor(0.05f);
  // Speed 10 of the maximum 20 is half, giving volume 0.5 and pitch 1.5.
  EXPECT_NEAR(run->volume(), 0.5f, 0.02f);
  EXPECT_NEAR(run->pitch, 1.5f, 0.06f);
}

TEST_F(CarSoundControllerTest, AnUnknownDirectionIsOutOfRange) {
  try {
    sound->OnInputHoldingChange(static_cast<EDirection>(9), true);
    ADD_FAILURE() << "no error";
  } catch (const engine::ArgumentOutOfRangeException& e) {
    EXPECT_NE(std::string(e.what()).find("dir"), std::string::npos);
  }
}

}  // namespace
