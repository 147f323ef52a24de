// Whole-scene tests of the sample kart on real physics: the game scene loads with the meadow
// world, the kart is put on the track behind the first flag ahead and driven only through the
// hub's held direction buttons; nitro, the Gravity booster and Fly arrive as the game sends them.

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "content/cars/KartCarContent.h"
#include "drivemodels/KartAnimation.h"
#include "drivemodels/KartDriveModel.h"
#include "drivemodels/MobileInput.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runner.h"
#include "engine/core/Template.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/math/Quaternion.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/tween/Tweens.h"
#include "game/GM.h"
#include "game/GM_Action.h"
#include "game/data/ShopItemStaticData.h"
#include "game/flow/AudioSourceController.h"
#include "game/flow/GM_Sound.h"
#include "gameplay/vehicles/CarReferent_Kart.h"
#include "gameplay/vehicles/Car_Controller_Kart.h"
#include "gameplay/vehicles/Car_MobileInput_Kart.h"
#include "gameplay/world/CheckPoint.h"
#include "gameplay/world/CheckPointManager.h"
#include "gameplay/world/WorldManager.h"
#include "tests/content/CourseSceneTest.h"

namespace {

using engine::Runner;
using engine::Vector3;

// Drives one spawned kart through button presses and game events, then checks its speed, heading,
// stats, pedals, sounds and log. The fixture waits for the world, removes the game's own car,
// spawns the kart and caches raw pointers to its parts. Presses go out through the shared actions
// object, the input components turn them into pedals and turn input, and the drive model moves the
// body. Tests advance time themselves in steps of 0.02 s, so a check placed straight after a
// press, with no run between, sees what the press did at once.
constexpr float kStep = 0.02f;
// With the meadow's flags 40 m apart along +z, 35 m behind flag 1 is 5 m past flag 0, which leaves
// a straight run-up to the flag ahead.
constexpr float kStartBehindFlag = 35.0f;

// Heading about the vertical axis in degrees, from the flattened forward vector: +z gives 0 and +x
// gives 90, so a right turn is positive. The result wraps at 180, so differences hold only for
// small turns like those made here.
float Yaw(const engine::Transform& t) {
  const Vector3 f = t.forward();
  return std::atan2(f.x, f.z) * 57.2957795f;
}

class KartDrive : public kart::testing::CourseSceneTest {
 protected:
  // The order matters: SpawnKart reads the flag's position from the world, so the world must be
  // there first, and the game's car goes before the kart takes its place.
  void SetUp() override {
    CourseSceneTest::SetUp();
    WaitForWorld();
    TakeOutTheGameCar();
    SpawnKart();
    Runner::RunFor(1.0f, kStep);  // settles on its springs
  }

  // Refills every cached pointer, so a test may call it again after destroying the old kart. It
  // returns void because gtest's ASSERT macros leave the enclosing function with a plain return.
  void SpawnKart() {
    ASSERT_NE(world, nullptr);
    const Vector3 flag = world->checkPointManager->ListCheckPoint[1]->transform()->position();
    // The extra 0.05 m starts the kart just above its ride height, so it drops onto its springs
    // instead of starting pressed into the ground.
    const Vector3 at = flag + Vector3(0, content::kKartRideHeight + 0.05f, -kStartBehindFlag);
    const engine::Template* kart = engine::Templates::Find(content::kKartCarTemplate);
    ASSERT_NE(kart, nullptr);
    engine::GameObject* root = engine::Instantiate(*kart, at, engine::Quaternion::identity());
    ASSERT_NE(root, nullptr);
    hub = root->GetComponent<CarReferent_Kart>();
    ASSERT_NE(hub, nullptr);
    controller = root->GetComponent<Car_Controller_Kart>();
    touch = root->GetComponent<Car_MobileInput_Kart>();
    model = hub->kartDriveModel.Get();
    input = hub->mobileInput.Get();
    body = hub->rb.Get();
    ASSERT_TRUE(controller && touch && model && input && body);
  }

  void Hold(EDirection dir, bool holding) { actions->OnInputHoldingChange(dir, holding); }
  // Speed along the nose: negative when the kart rolls back, and sideways sliding does not count.
  float ForwardSpeed() const { return Vector3::Dot(body->velocity(), hub->transform()->forward()); }
  // Holds Up until the kart goes at least `speed`.
  void DriveUpTo(float speed) {
    // Up stays held after the return; the caller decides when to release it.
    Hold(EDirection::Up, true);
    ASSERT_TRUE(Runner::RunUntil([&] { return ForwardSpeed() >= speed; }, 10.0f, kStep));
  }
  int BrakeSquealsPlaying() const {
    int count = 0;
    for (const auto& player : GM::Instant()->sound->listAudioSourceController()) {
      // The comparison binds tighter than the logical and, so an empty player slot adds 0 and a
      // player set to the squeal adds 1.
      count += player && player->sound == EAudioSound::SFX_BrakeSqueal;
    }
    return count;
  }

  CarReferent_Kart* hub = nullptr;
  Car_Controller_Kart* controller = nullptr;
  Car_MobileInput_Kart* touch = nullptr;
  KartDriveModel* model = nullptr;
  MobileInput* input = nullptr;
  engine::Rigidbody* body = nullptr;
};

TEST_F(KartDrive, TheTemplateIsACompleteTaggedKartWithStatsFromItsShopRow) {
  engine::GameObject* root = hub->gameObject();
  for (engine::Transform* t : root->GetComponentsInChildren<engine::Transform>(true)) {
    EXPECT_EQ(t->gameObject()->tag(), "Player") << t->gameObject()->name();
  }
  EXPECT_EQ(hub->eCarPack, ECarPack::Kart);
  EXPECT_EQ(hub->car_mobieInput.Get(), touch);
  EXPECT_EQ(model->mobileSource(), input);
  EXPECT_EQ(model->keyboardSource(), hub->keyboardInput.Get());
  EXPECT_EQ(model->eInputType, EInputType::Mobile);
  ASSERT_TRUE(hub->colTrigger && hub->colTrigger->isTrigger());
  EXPECT_EQ(hub->colTrigger->gameObject()->name(), "[Cube] Trigger Box");
  EXPECT_TRUE(model->isGrounded());

  const ShopItemStaticData& shop = hub->shopItemStaticData;
  EXPECT_EQ(shop.objPrefab, content::kKartCarTemplate);
  struct Field {
    const char* name;
    // The value in the controller's baseline, the value the drive model runs on, and what both
    // should be.
    float kept, inUse, expected;
  };
  // Two sets of stats exist: the controller keeps the baseline, while boosts and the steer lock
  // show up in the drive model's set. The later tests compare the second with the first.
  const KartStats& kept = controller->baseStats;
  const KartStats& inUse = model->baseStats;
  // At rest the steer in use is locked at 0; every other value is the shop row's.
  const Field fields[] = {
      {"TopSpeed", kept.TopSpeed, inUse.TopSpeed, float(shop.iMaxSpeed)},
      {"Acceleration", kept.Acceleration, inUse.Acceleration, float(shop.iAcceleration)},
      {"ReverseSpeed", kept.ReverseSpeed, inUse.ReverseSpeed, 10.0f},
      {"ReverseAcceleration", kept.ReverseAcceleration, inUse.ReverseAcceleration, 5.0f},
      {"AccelerationCurve", kept.AccelerationCurve, inUse.AccelerationCurve, 0.5f},
      {"Braking", kept.Braking, inUse.Braking, 16.0f},
      {"CoastingDrag", kept.CoastingDrag, inUse.CoastingDrag, 5.0f},
      {"Grip", kept.Grip, inUse.Grip, 0.95f},
      {"Steer", kept.Steer, kept.Steer, float(shop.iHandeAbility) / 10.0f},
      {"AddedGravity", kept.AddedGravity, inUse.AddedGravity, 2.0f},
  };
  // The Steer row passes the kept value in both places, so this loop checks only the baseline for
  // it; the steer in use is checked by itself below.
  for (const Field& f : fields) {
    EXPECT_FLOAT_EQ(f.kept, f.expected) << f.name;
    EXPECT_FLOAT_EQ(f.inUse, f.expected) << f.name;
  }
  EXPECT_FLOAT_EQ(inUse.Steer, 0.0f);
  // Pins the top speed that the fixed numbers in other tests rest on, such as the nitro case that
  // starts at 25, above 20.
  EXPECT_EQ(shop.iMaxSpeed, 20);
  // Leaving out the first letter matches both "Error" and "error".
  EXPECT_EQ(log.CountContaining("rror"), 0);
}

TEST_F(KartDrive, AcceleratesSteersTakesTheFlagAndBrakesOnRelease) {
  const float startYaw = Yaw(*hub->transform());
  Hold(EDirection::Up, true);
  Runner::RunFor(1.0f, kStep);
  EXPECT_GT(ForwardSpeed(), 4.0f);
  // Once the kart moves, the steer lock is lifted and the model has the full baseline steer again.
  EXPECT_FLOAT_EQ(model->baseStats.Steer, controller->baseStats.Steer);

  // A short tap to the right swings the nose right; the turn input eases back to 0 after it.
  Hold(EDirection::Right, true);
  // 0.3 s is 15 steps, enough for the turn input to ease all the way to 1, and the same time after
  // the release brings it back to 0.
  Runner::RunFor(0.3f, kStep);
  EXPECT_FLOAT_EQ(input->_fTurnInput, 1.0f);
  Hold(EDirection::Right, false);
  Runner::RunFor(0.3f, kStep);
  EXPECT_FLOAT_EQ(input->_fTurnInput, 0.0f);
  const float rightYaw = Yaw(*hub->transform()) - startYaw;
  EXPECT_GT(rightYaw, 5.0f);
  // The same tap to the left brings it back.
  Hold(EDirection::Left, true);
  Runner::RunFor(0.3f, kStep);
  EXPECT_FLOAT_EQ(input->_fTurnInput, -1.0f);
  Hold(EDirection::Left, false);
  Runner::RunFor(0.3f, kStep);
  // The tolerance scales with the first swing: if the right tap turned the kart 20 degrees, it
  // must end within 10 degrees of the start.
  EXPECT_NEAR(Yaw(*hub->transform()) - startYaw, 0.0f, 0.5f * rightYaw);

  ASSERT_TRUE(Runner::RunUntil([&] { return !flagsTaken.empty(); }, 10.0f, kStep));
  EXPECT_EQ(flagsTaken.front(), 1);
  EXPECT_GT(ForwardSpeed(), 15.0f);
  // The magnitude also counts vertical and sideways motion, so 0.5 is allowed over the top speed
  // of 20.
  EXPECT_LE(body->velocity().magnitude(), controller->baseStats.TopSpeed + 0.5f);
  EXPECT_TRUE(model->isGrounded());

  // Releasing Up brakes on its own, with one squeal, until the kart stands.
  log.Clear();
  Hold(EDirection::Up, false);
  // No step has run since the release, so the brake must already be set by the release itself.
  EXPECT_TRUE(input->bBrake());
  EXPECT_FALSE(input->_bAccelerate);
  EXPECT_EQ(BrakeSquealsPlaying(), 1);
  EXPECT_EQ(log.Count("MobileInput -> bBrake -> set : True"), 1);
  ASSERT_TRUE(Runner::RunUntil([&] { return !touch->autoBrakeRunning(); }, 3.0f, kStep));
  EXPECT_FALSE(input->bBrake());
  EXPECT_LT(std::abs(ForwardSpeed()), 1.0f);
  // The squeal may have finished playing by now, so 0 is fine; a second one is not.
  EXPECT_LE(BrakeSquealsPlaying(), 1);
  EXPECT_EQ(log.Count("MobileInput -> bBrake -> set : False"), 1);
}

TEST_F(KartDrive, TheKartCannotSteerOnTheSpot) {
  Hold(EDirection::Right, true);
  Runner::RunFor(1.0f, kStep);
  // The turn input still reaches full lock; it is the model's steer of 0 that keeps the nose
  // still.
  EXPECT_FLOAT_EQ(input->_fTurnInput, 1.0f);
  EXPECT_FLOAT_EQ(model->baseStats.Steer, 0.0f);
  EXPECT_NEAR(Yaw(*hub->transform()), 0.0f, 0.5f);
  // Right is still held, so the kart begins to turn as soon as it moves, without a new press.
  Hold(EDirection::Up, true);
  Runner::RunFor(0.5f, kStep);
  EXPECT_FLOAT_EQ(model->baseStats.Steer, controller->baseStats.Steer);
  EXPECT_GT(Yaw(*hub->transform()), 2.0f);
}

TEST_F(KartDrive, ReleasingUpSlowlyEndsTheAutomaticBrakeAtOnceWithOneSqueal) {
  DriveUpTo(0.3f);
  // Guards the setup: the case is about a release close to standstill. From 8, as in the next
  // test, the brake keeps running instead.
  ASSERT_LT(ForwardSpeed(), 1.0f);
  Hold(EDirection::Up, false);
  EXPECT_FALSE(touch->autoBrakeRunning());
  EXPECT_FALSE(input->bBrake());
  EXPECT_EQ(BrakeSquealsPlaying(), 1);
}

TEST_F(KartDrive, DownKeepsTheAutomaticBrakeAndUpStopsBothRoutines) {
  DriveUpTo(8.0f);
  Hold(EDirection::Up, false);
  Hold(EDirection::Down, true);
  Runner::RunFor(0.1f, kStep);
  EXPECT_TRUE(touch->autoBrakeRunning());
  // Down is held, yet the automatic brake clears the brake when the kart stands.
  ASSERT_TRUE(Runner::RunUntil([&] { return !touch->autoBrakeRunning(); }, 3.0f, kStep));
  EXPECT_FALSE(input->bBrake());

  // Reversing, then releasing Down: the automatic throttle pulls toward a stop...
  Hold(EDirection::Down, true);
  // The speed has to be clearly negative before Down is released, or the automatic throttle would
  // have no backward roll to stop.
  ASSERT_TRUE(Runner::RunUntil([&] { return ForwardSpeed() < -3.0f; }, 5.0f, kStep));
  Hold(EDirection::Down, false);
  EXPECT_TRUE(touch->autoThrottleRunning());
  EXPECT_TRUE(input->_bAccelerate);
  // ...until Up is pressed and released again: that press stops it, and so the release's own
  // automatic brake is the only routine left.
  Hold(EDirection::Up, true);
  EXPECT_FALSE(touch->autoThrottleRunning());
  EXPECT_FALSE(touch->autoBrakeRunning());
  EXPECT_TRUE(input->_bAccelerate);
  Hold(EDirection::Up, false);
  EXPECT_FALSE(touch->autoThrottleRunning());
  EXPECT_FALSE(input->_bAccelerate);

  // A press of Up while the automatic brake runs stops it too.
  DriveUpTo(8.0f);
  // The run-up before this began while the kart was still rolling back at about 3, since no step
  // ran during the presses above.
  Hold(EDirection::Up, false);
  ASSERT_TRUE(touch->autoBrakeRunning());
  Hold(EDirection::Up, true);
  EXPECT_FALSE(touch->autoBrakeRunning());
  EXPECT_FALSE(input->bBrake());
}

TEST_F(KartDrive, TheAutomaticThrottleEndsWhenTheKartNoLongerRollsBack) {
  Hold(EDirection::Down, true);
  ASSERT_TRUE(Runner::RunUntil([&] { return ForwardSpeed() < -4.0f; }, 5.0f, kStep));
  Hold(EDirection::Down, false);
  EXPECT_FALSE(input->bBrake());
  ASSERT_TRUE(Runner::RunUntil([&] { return !touch->autoThrottleRunning(); }, 3.0f, kStep));
  EXPECT_FALSE(input->_bAccelerate);
  // The throttle routine may stop a little before standstill, so a slow backward roll under 1 is
  // accepted.
  EXPECT_GT(ForwardSpeed(), -1.0f);
}

TEST_F(KartDrive, ADeathClearsThePedalsAndLocksTheButtonsForATenthOfASecond) {
  DriveUpTo(5.0f);
  Hold(EDirection::Right, true);
  log.Clear();
  // Called directly on the input component, so this covers its own reaction to a death and not the
  // rest of the game's.
  touch->OnPlayerDie();
  EXPECT_EQ(log.Count("Car_MobieInput -> OnPlayerDie 0"), 1);
  EXPECT_FALSE(input->_bAccelerate);
  EXPECT_FALSE(input->bBrake());
  Hold(EDirection::Up, true);
  Hold(EDirection::Down, true);
  EXPECT_FALSE(input->_bAccelerate);
  EXPECT_FALSE(input->bBrake());
  // Six steps, 0.12 s, just outlast the lock of a tenth of a second; Up is then pressed afresh.
  Runner::RunFor(0.12f, kStep);
  Hold(EDirection::Up, true);
  EXPECT_TRUE(input->_bAccelerate);
}

struct NosEndCase {
  const char* name;
  bool ran;           // nitro entered Running first
  float speedBefore;  // the kart's speed when nitro ends
  // The speed expected straight after the end event, before any physics step can change it.
  float speedAfter;
};

// With a top speed of 20, ending nitro cuts 25 down to 14 but leaves 5 alone, since it must never
// speed the kart up. An end event with no nitro before it leaves even 25 untouched.
TEST_F(KartDrive, NitroRaisesTheStatsAndEndsAtABitBelowTopSpeedNeverFaster) {
  const NosEndCase cases[] = {
      {"after nitro, fast", true, 25.0f, 14.0f},
      {"after nitro, slower than the end speed", true, 5.0f, 5.0f},
      {"no nitro ran", false, 25.0f, 25.0f},
  };
  // A copy, not a reference, so the comparisons hold to the values from before the first nitro.
  const KartStats kept = controller->baseStats;
  const int bonus = hub->shopItemStaticData.iNOSMaxSpeedBonus;
  for (const NosEndCase& c : cases) {
    SCOPED_TRACE(c.name);
    if (c.ran) {
      actions->OnNosStateChange(ENosState::Full, ENosState::Running);
      EXPECT_FLOAT_EQ(model->baseStats.TopSpeed, kept.TopSpeed + float(bonus));
      EXPECT_FLOAT_EQ(model->baseStats.Acceleration, 2.0f * kept.Acceleration);
    }
    // A unit vector, as 0.36 + 0.64 = 1, so the body's speed is exactly speedBefore. It points
    // away from the kart's nose, which shows that the cut keeps the direction of travel and does
    // not turn it to the heading.
    const Vector3 heading = Vector3(0.6f, 0.0f, 0.8f);
    body->set_velocity(heading * c.speedBefore);
    actions->OnNosStateChange(ENosState::Running, ENosState::Charging);
    EXPECT_NEAR(body->velocity().magnitude(), c.speedAfter, 1e-3f);
    EXPECT_NEAR(Vector3::Dot(body->velocity().normalized(), heading), 1.0f, 1e-4f);
    EXPECT_TRUE(model->enabled());
    EXPECT_FLOAT_EQ(model->baseStats.TopSpeed, kept.TopSpeed);
    EXPECT_FLOAT_EQ(model->baseStats.Acceleration, kept.Acceleration);
    EXPECT_FALSE(controller->bNosRunning());
    body->set_velocity(Vector3::zero());
  }
}

TEST_F(KartDrive, TheGravityBoosterHalvesAddedGravityForItsTimeOfRealTime) {
  const float time = controller->_fGravityBoosterTime;
  // The run below lasts the booster's time less 0.2 s, so that time must be comfortably longer.
  ASSERT_GT(time, 0.5f);
  actions->OnPlayerUseItem(EItemType::Gravity, EItemAction::Start);
  EXPECT_FLOAT_EQ(model->baseStats.AddedGravity, 1.0f);
  // Real time: a paused game does not hold it.
  engine::Time::set_timeScale(0.0f);
  Runner::RunFor(time - 0.2f, kStep);
  EXPECT_FLOAT_EQ(model->baseStats.AddedGravity, 1.0f);
  // The two runs check 0.2 s before the end and 0.2 s after it, so the restore must fall between
  // them.
  Runner::RunFor(0.4f, kStep);
  EXPECT_FLOAT_EQ(model->baseStats.AddedGravity, 2.0f);
  // The time scale is static and not part of the kart, so it is put back by hand.
  engine::Time::set_timeScale(1.0f);
}

TEST_F(KartDrive, FlyTurnsTheModelAndItsAnimationOffAndOnAgain) {
  actions->OnPlayerUseItem(EItemType::Fly, EItemAction::Start);
  EXPECT_FALSE(model->enabled());
  EXPECT_FALSE(hub->kartAnimation->enabled());
  // A kinematic body ignores forces and gravity, so physics does not pull the kart down during the
  // flight.
  EXPECT_TRUE(body->isKinematic());
  actions->OnPlayerUseItem(EItemType::Fly, EItemAction::Stop);
  EXPECT_TRUE(model->enabled());
  EXPECT_TRUE(hub->kartAnimation->enabled());
  EXPECT_FALSE(body->isKinematic());
}

// Leaves three things pending on the first kart: the booster's end, the steering ease and the
// death lock. Destroying it must cancel them, or they would act on a kart that is gone.
TEST_F(KartDrive, NothingScheduledOutlivesASwappedOutKart) {
  DriveUpTo(5.0f);
  actions->OnPlayerUseItem(EItemType::Gravity, EItemAction::Start);
  Hold(EDirection::Left, true);
  touch->OnPlayerDie();
  // Copied into a string because touch dangles once the kart is destroyed.
  const std::string steerId = touch->steerTweenId();
  // Without a tween running now, the check after the destruction would prove nothing.
  ASSERT_TRUE(engine::Tweens::IsTweening(steerId));
  engine::DestroyImmediate(hub->gameObject());
  EXPECT_FALSE(engine::Tweens::IsTweening(steerId));
  // Every cached pointer still refers to the destroyed kart until this call replaces them.
  SpawnKart();
  log.Clear();
  // Runs a second past the moment the old booster would have ended, so a leftover callback would
  // have had its chance to fire and log.
  Runner::RunFor(controller->_fGravityBoosterTime + 1.0f, kStep);
  EXPECT_EQ(log.CountContaining("rror"), 0);
  EXPECT_EQ(log.CountContaining("xception"), 0);
  // The new kart answers the buttons.
  Hold(EDirection::Up, true);
  EXPECT_TRUE(input->_bAccelerate);
}

}  // namespace
