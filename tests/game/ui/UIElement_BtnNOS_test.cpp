// The nitro button: drain and charge times over the car's durations, a press from a partly
// charged gauge, the state events at start, on death and on completion, and the release of Up
// when a Click-type nitro stops running.

#include "game/ui/UIElement_BtnNOS.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "engine/core/Runner.h"
#include "tests/game/ui/HudFixture.h"

namespace {

using engine::Runner;
using Strings = std::vector<std::string>;
using Gameplay::Elements::Gate::EWorldState;

class Nitro : public kart::testing::HudTest {
 protected:
  // Builds the HUD and lets it start.
  void Start(ENosUseType type = ENosUseType::Click) {
    BuildHud(type);
    Runner::Step();
  }
  bool RunUntilState(ENosState state, float maxSeconds = 20.0f) {
    return Runner::RunUntil([&] { return nos->_eNosState() == state; }, maxSeconds);
  }
};

struct TimingCase {
  const char* name;
  ENosUseType type;
  int drainSeconds;
  int chargeSeconds;
  bool carSpawnedBeforeStart;  // else the car comes by the hub's car change
  float holdSeconds;           // Hold type: released after this long
  float expectedRun;
  float expectedCharge;
};

void PrintTo(const TimingCase& c, std::ostream* os) { *os << c.name; }

class NitroTiming : public Nitro, public ::testing::WithParamInterface<TimingCase> {};

CarReferent* spawnedCar = nullptr;

TEST_P(NitroTiming, RunsAndChargesForTheCarsDurations) {
  const TimingCase& c = GetParam();
  CarReferent* car = Car(ECarPack::Kart, c.drainSeconds, c.chargeSeconds);
  if (c.carSpawnedBeforeStart) {
    spawnedCar = car;
    UIElement_BtnNOS::SetCurrentCarSource([] { return spawnedCar; });
  }
  Start(c.type);
  if (!c.carSpawnedBeforeStart) actions->OnCarReferentCurrentChange(nullptr, car);
  if (c.type == ENosUseType::Hold) {
    Press(nosArea);
    Runner::RunFor(c.holdSeconds);
    Release(nosArea);
  } else {
    Tap(nosArea);
  }
  ASSERT_TRUE(RunUntilState(ENosState::Charging));
  ASSERT_TRUE(RunUntilState(ENosState::Full));
  const float run = TimeOf("nos Full>Running");
  const float charge = TimeOf("nos Running>Charging", run);
  ASSERT_GE(run, 0.0f);
  ASSERT_GE(charge, 0.0f);
  EXPECT_NEAR(charge - run, c.expectedRun, 0.1f);
  EXPECT_NEAR(TimeOf("nos Charging>Full", charge) - charge, c.expectedCharge, 0.1f);
  EXPECT_FLOAT_EQ(nos->_imgNOSFill->fillAmount(), 1.0f);
  EXPECT_TRUE(Shown(nos->_imgNOSFull->gameObject()));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, NitroTiming,
    ::testing::Values(
        TimingCase{"ClickRunsTheWholeGauge", ENosUseType::Click, 4, 6, false, 0, 4.0f, 6.0f},
        TimingCase{"HoldReleasedAtHalfGauge", ENosUseType::Hold, 4, 6, false, 2.0f, 2.0f, 3.0f},
        TimingCase{"CarAlreadySpawnedAtStart", ENosUseType::Click, 2, 3, true, 0, 2.0f, 3.0f}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Nitro, APressOnAFullGaugeFlashesAndAPressWhileChargingRunsFromWhatTheGaugeHolds) {
  Start();
  actions->OnCarReferentCurrentChange(nullptr, Car(ECarPack::Kart, 4, 6));
  Tap(nosArea);
  EXPECT_TRUE(Shown(flash));
  Runner::RunFor(1.1f);
  EXPECT_FALSE(Shown(flash));
  ASSERT_TRUE(RunUntilState(ENosState::Charging));
  ASSERT_TRUE(Runner::RunUntil([&] { return nos->_fRemainningNOS >= 0.3f; }, 10.0f));
  EXPECT_NEAR(nos->_fRemainningNOS, 0.3f, 0.01f);
  Tap(nosArea);
  EXPECT_EQ(nos->_eNosState(), ENosState::Running);
  EXPECT_FALSE(Shown(flash));
  const float run = TimeOf("nos Charging>Running");
  ASSERT_TRUE(RunUntilState(ENosState::Charging));
  EXPECT_NEAR(TimeOf("nos Running>Charging", run) - run, 1.2f, 0.1f);
}

TEST_F(Nitro, StartsFullWithOneEventAndSettingFullAgainRaisesNothing) {
  Start();
  EXPECT_EQ(Heard("nos"), Strings{"nos None>Full"});
  nos->set_eNosState(ENosState::Full);
  Runner::RunFor(0.5f);
  EXPECT_EQ(Heard("nos"), Strings{"nos None>Full"});
  // A press while running changes nothing either.
  Tap(nosArea);
  Tap(nosArea);
  EXPECT_EQ(Heard("nos"), (Strings{"nos None>Full", "nos Full>Running"}));
}

// A death (0.2 s later, on unscaled time) and a completion both charge a full gauge, which is
// full again at the button's next physics step.
class NitroFullGauge : public Nitro, public ::testing::WithParamInterface<bool> {};

TEST_P(NitroFullGauge, ADeathOrACompletionChargesItThenItFillsAgain) {
  const bool death = GetParam();
  Start();
  engine::Time::set_timeScale(0.5f);
  if (death) {
    actions->OnPlayerDie();
    Runner::RunFor(0.18f);
    EXPECT_EQ(Heard("nos"), Strings{"nos None>Full"});
  } else {
    // The completion also hides the bottom controls, the button among them: its next physics
    // step comes when the next world's Prepare shows them again.
    SetWorldState(EWorldState::Completed);
    Runner::RunFor(0.1f);
    EXPECT_EQ(Heard("nos"), (Strings{"nos None>Full", "nos Full>Charging"}));
    SetWorldState(EWorldState::Prepare);
  }
  Runner::RunFor(0.1f);
  EXPECT_EQ(Heard("nos"), (Strings{"nos None>Full", "nos Full>Charging", "nos Charging>Full"}));
}

INSTANTIATE_TEST_SUITE_P(Cases, NitroFullGauge, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "Death" : "Completion"; });

TEST_F(Nitro, ALevelCompletedWhileUpIsHeldReleasesUpAndCharges) {
  Start();
  Press(up->_inputController.Get());
  SetWorldState(EWorldState::Completed);
  EXPECT_EQ(Heard("hold Up"), (Strings{"hold Up on", "hold Up off"}));
  EXPECT_FALSE(up->_bIsHolding);
  EXPECT_EQ(nos->_eNosState(), ENosState::Charging);
}

// A Click-type nitro holds Up from its press; when it stops running it lets Up go, unless the
// player holds Up himself.
struct ReleaseCase {
  const char* name;
  bool playerHoldsUp;
  enum End { GaugeEmpty, Completion, Death } end;
  Strings expectedUp;
};

void PrintTo(const ReleaseCase& c, std::ostream* os) { *os << c.name; }

class NitroRelease : public Nitro, public ::testing::WithParamInterface<ReleaseCase> {};

TEST_P(NitroRelease, LetsUpGoWhenItStopsRunningUnlessThePlayerHoldsIt) {
  const ReleaseCase& c = GetParam();
  Start();
  actions->OnCarReferentCurrentChange(nullptr, Car(ECarPack::Kart, 1, 2));
  if (c.playerHoldsUp) Press(up->_inputController.Get());
  Tap(nosArea);
  switch (c.end) {
    case ReleaseCase::GaugeEmpty:
      break;
    case ReleaseCase::Completion:
      SetWorldState(EWorldState::Completed);
      break;
    case ReleaseCase::Death:
      actions->OnPlayerDie();
      break;
  }
  ASSERT_TRUE(RunUntilState(ENosState::Charging));
  Runner::RunFor(0.1f);
  EXPECT_EQ(Heard("hold Up"), c.expectedUp);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, NitroRelease,
    ::testing::Values(
        ReleaseCase{"GaugeEmpty", false, ReleaseCase::GaugeEmpty, {"hold Up on", "hold Up off"}},
        ReleaseCase{"GaugeEmptyWhilePlayerHoldsUp", true, ReleaseCase::GaugeEmpty,
                    {"hold Up on", "hold Up on"}},
        // The Up direction button lets go of Up on completion too.
        ReleaseCase{"Completion", false, ReleaseCase::Completion,
                    {"hold Up on", "hold Up off", "hold Up off"}},
        ReleaseCase{"Death", false, ReleaseCase::Death, {"hold Up on", "hold Up off"}}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
