// The in-game screen: the first press of any touch area starts a world waiting in Prepare (and
// still drives the car), the groups shown per world state and car model, the booster buttons'
// start-up call, the wrong-way sign and the tap-to-start button.

#include "game/ui/UI_GamePlay.h"

#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "engine/core/Exceptions.h"
#include "engine/core/Runner.h"
#include "game/data/UserLocalData.h"
#include "tests/game/ui/HudFixture.h"

namespace {

using engine::Runner;
using Strings = std::vector<std::string>;
using Gameplay::Elements::Gate::EWorldState;

class Screen : public kart::testing::HudTest {
 protected:
  void TearDown() override {
    Data::UserLocalData::SetInstance(nullptr);
    HudTest::TearDown();
  }
  void Start() {
    BuildHud();
    Runner::Step();
  }
  // The touch areas in the screen's order, with what a press of each tells the hub.
  struct Area {
    UIInputController* area;
    std::string drives;
  };
  std::vector<Area> Areas() const {
    return {{left->_inputController.Get(), "hold Left on"},
            {right->_inputController.Get(), "hold Right on"},
            {up->_inputController.Get(), "hold Up on"},
            {down->_inputController.Get(), "hold Down on"},
            {nosArea, "nos Full>Running"}};
  }
};

class FirstPress : public Screen, public ::testing::WithParamInterface<int> {};

TEST_P(FirstPress, StartsAWorldWaitingInPrepareOnceAndDrivesTheCar) {
  Start();
  const Area first = Areas()[static_cast<size_t>(GetParam())];
  // Before the world is ready a press drives the car but starts nothing.
  Tap(first.area);
  EXPECT_EQ(Heard("world"), Strings{});
  SetWorldState(EWorldState::Prepare);
  Tap(first.area);
  EXPECT_EQ(Heard("world"), (Strings{"world Prepare", "world Running"}));
  EXPECT_EQ(TimeOf(first.drives) >= 0.0f, true);
  for (const Area& later : Areas()) Tap(later.area);
  EXPECT_EQ(Heard("world"), (Strings{"world Prepare", "world Running"}));
}

const char* const kAreaNames[] = {"Left", "Right", "Up", "Down", "NOS"};
INSTANTIATE_TEST_SUITE_P(Areas, FirstPress, ::testing::Range(0, 5),
                         [](const auto& info) { return std::string(kAreaNames[info.param]); });

struct ShownCase {
  const char* name;
  EWorldState state;
  int levelFake;
  bool groups, progress, tutorial, tapToStart;
};

void PrintTo(const ShownCase& c, std::ostream* os) { *os << c.name; }

class GroupsByState : public Screen, public ::testing::WithParamInterface<ShownCase> {};

TEST_P(GroupsByState, ShowsTheControlsProgressAndHintsOfTheState) {
  const ShownCase& c = GetParam();
  auto record = std::make_unique<Data::UserLocalData>();
  record->iLevelFake = c.levelFake;
  Data::UserLocalData::SetInstance(std::move(record));
  Start();
  for (GameObject* group : {botLeft, botRight, botMid, midRight}) group->SetActive(!c.groups);
  progress->gameObject()->SetActive(!c.progress);
  tutorial->SetActive(!c.tutorial);
  SetWorldState(c.state);
  for (GameObject* group : {botLeft, botRight, botMid, midRight}) {
    EXPECT_EQ(Shown(group), c.groups) << group->name();
  }
  EXPECT_EQ(Shown(progress->gameObject()), c.progress);
  EXPECT_EQ(Shown(tutorial), c.tutorial);
  EXPECT_EQ(Shown(tapToStart->gameObject()), c.tapToStart);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, GroupsByState,
    ::testing::Values(ShownCase{"PrepareFirstLevel", EWorldState::Prepare, 1, true, false, true,
                                false},
                      ShownCase{"PrepareLaterLevel", EWorldState::Prepare, 2, true, false, false,
                                false},
                      ShownCase{"Running", EWorldState::Running, 1, true, true, false, false},
                      // Completion leaves the tap-to-start button as it was (shown here).
                      ShownCase{"Completed", EWorldState::Completed, 1, false, false, false,
                                true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Screen, ATCCACarHidesTheBottomControlsAndAKartOrPrometheusCarShowsThem) {
  Start();
  const struct {
    ECarPack pack;
    bool shown;
  } cars[] = {{ECarPack::TCCA, false}, {ECarPack::Kart, true}, {ECarPack::TCCA, false},
              {ECarPack::Prometheus, true}};
  for (const auto& car : cars) {
    actions->OnCarReferentCurrentChange(nullptr, Car(car.pack, 4, 6));
    EXPECT_EQ(Shown(botParent), car.shown) << engine::EnumName(car.pack);
  }
}

// Records its start-up call in a shared log.
std::vector<std::string> startCalls;
class FakeBooster : public engine::Behaviour, public IStartRegisterAction {
 public:
  void StartRegister() override { startCalls.push_back(gameObject()->name()); }
};

TEST_F(Screen, StartsItsBoostersInOrderHidesTheWrongWaySignAndStartsTheWorldFromTheButton) {
  startCalls.clear();
  BuildHud();
  GameObject* fly = GameObject::Create("Fly", screen->transform());
  fly->AddComponent<FakeBooster>();
  GameObject* skip = GameObject::Create("Skip", screen->transform());
  skip->AddComponent<FakeBooster>();
  hud->_arrObjSkillItem = {skip, fly};
  Runner::Step();
  EXPECT_EQ(startCalls, (Strings{"Skip", "Fly"}));
  EXPECT_EQ(hud->_listIStartRegisterAction.size(), 2u);
  EXPECT_FALSE(Shown(wrongWay));
  actions->OnWrongWayChangeTo(true);
  EXPECT_TRUE(Shown(wrongWay));
  actions->OnWrongWayChangeTo(false);
  EXPECT_FALSE(Shown(wrongWay));
  // The button starts the world whatever its state.
  SetWorldState(EWorldState::Completed);
  tapToStart->OnPointerClick();
  EXPECT_EQ(Heard("world"), (Strings{"world Completed", "world Running"}));
}

// Values outside their enumerations are argument-out-of-range errors: world states name
// "state", car packs and nitro use types name nothing.
TEST_F(Screen, UnknownWorldStatesCarPacksAndNitroUseTypesAreOutOfRange) {
  Start();
  const auto unknownState = static_cast<EWorldState>(7);
  const auto paramOf = [](const auto& call) {
    try {
      call();
    } catch (const engine::ArgumentOutOfRangeException& error) {
      return error.ParamName();
    }
    return std::string("no error");
  };
  EXPECT_EQ(paramOf([&] { hud->OnWorldStateChange(unknownState); }), "state");
  EXPECT_EQ(paramOf([&] { nos->OnWorldStateChange(unknownState); }), "state");
  CarReferent* car = Car(static_cast<ECarPack>(9), 4, 6);
  EXPECT_EQ(paramOf([&] { hud->OnCarReferentCurrentChange(nullptr, car); }), "");
  nos->_eNosUseType = static_cast<ENosUseType>(5);
  EXPECT_EQ(paramOf([&] { nos->ON_POINTER_UP(engine::PointerEventData{}); }), "");
}

}  // namespace
