// The car manager: the first spawn, switching cars, the respawn on the saved flag (timing, pose,
// the compact model's reset, the completion on the last flag), Skip and Fly, and what it does
// when there is no car or no flag to go to.

#include "game/flow/GM_Car.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "content/pool/PoolContent.h"
#include "drivemodels/CompactCarDriveModel.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/Exceptions.h"
#include "engine/core/GameObject.h"
#include "engine/core/Lifetime.h"
#include "engine/core/Runner.h"
#include "engine/core/Template.h"
#include "engine/core/Time.h"
#include "engine/math/Quaternion.h"
#include "game/data/GM_ShopItem.h"
#include "game/data/ShopItemDataDynamic.h"
#include "game/data/ShopItemStaticData.h"
#include "game/flow/GM_Flow.h"
#include "game/flow/GM_Level.h"
#include "gameplay/pool/RecycleObject.h"
#include "gameplay/vehicles/CarReferent.h"
#include "gameplay/vehicles/CarReferent_TCCA.h"
#include "tests/gameplay/world/WorldRuntimeTest.h"
#include "tests/support/MathAssertions.h"

namespace {

using engine::Vector3;
using kart::testing::Near;

// The three templates registered in SetUp. Their names go into the catalogue rows, and the manager
// finds a car's template by that name, so a row and its registration must use the same constant.
constexpr const char* kCarTemplate = "GMCarTest/Car";
constexpr const char* kOtherCarTemplate = "GMCarTest/OtherCar";
constexpr const char* kCompactCarTemplate = "GMCarTest/CompactCar";
constexpr int kCarId = 1;
constexpr int kCompactCarId = 2;
// Id 4 sits behind the missing id 3 in the catalogue, so the tests can see that a gap doesn't stop
// the rows after it from loading.
constexpr int kOtherCarId = 4;
// A catalogue row whose template is not registered.
constexpr int kMissingCarId = 3;
// Local positions the compact car's parts are authored at (the respawn moves them back).
const Vector3 kBodyAuthored{0, 3, 1};
const Vector3 kWheelPartAuthored{0.5f, -0.2f, 0.1f};
// Every flag's arrow marker stands this far from its flag: a car put on a flag faces +x.
const Vector3 kArrowOffset{5, 3, 0};

// The plain cars differ only in shop id, which is how a test tells which template a spawned car
// was copied from. Their pack is Kart, so the compact model's reset doesn't concern them.
void BuildPlainCar(engine::GameObject& root, int shopId) {
  root.AddComponent<CarReferent>([&](CarReferent& car) {
    car.eCarPack = ECarPack::Kart;
    car.shopItemStaticData.iShopItemId = shopId;
  });
}

// The body and the wheel parts are deliberately placed away from their reset positions, so a test
// can tell a part that was moved back from one that was never touched.
void BuildCompactCar(engine::GameObject& root) {
  engine::GameObject* body = engine::GameObject::Create("Body", root.transform());
  body->transform()->set_localPosition(kBodyAuthored);
  auto* tccaBody = body->AddComponent<TCCABody>();
  engine::GameObject* wheelObject = engine::GameObject::Create("Wheel", root.transform());
  auto* wheel = wheelObject->AddComponent<TCCAWheel>();
  // Iterates over the addresses of the wheel's four references, so that the assignment at the end
  // of the body fills the wheel's own fields. The parts are siblings under the wheel object, all
  // with the same local offset.
  for (engine::Ref<engine::GameObject>* part :
       {&wheel->wheelRoot, &wheel->spring, &wheel->axle, &wheel->steering}) {
    engine::GameObject* go = engine::GameObject::Create("Part", wheelObject->transform());
    go->transform()->set_localPosition(kWheelPartAuthored);
    *part = go;
  }
  // The body and wheel already exist at this point, because the car's setup stores pointers to
  // them.
  root.AddComponent<CarReferent_TCCA>([&](CarReferent_TCCA& car) {
    car.eCarPack = ECarPack::TCCA;
    car.shopItemStaticData.iShopItemId = kCompactCarId;
    car.tccaBody = tccaBody;
    car.arrWheel = {wheel};
  });
}

ShopItemStaticData Row(int id, std::string objPrefab) {
  ShopItemStaticData row;
  row.iShopItemId = id;
  row.objPrefab = std::move(objPrefab);
  return row;
}

// Each test gets a world, a game manager with its data, and recorders for what the car manager
// announces. SetUp creates no car manager: a test calls Cars() first, or builds the manager itself
// when it needs to see the first frame. The helpers that read the car's pose need a spawned car.
class GMCarTest : public kart::testing::WorldRuntimeTest {
 protected:
  void SetUp() override {
    WorldRuntimeTest::SetUp();
    // Registered before any car manager exists, since the manager collects the catalogue's
    // templates when it starts.
    engine::Templates::Register(kCarTemplate, [](engine::GameObject& r) { BuildPlainCar(r, 1); });
    engine::Templates::Register(kOtherCarTemplate,
                                [](engine::GameObject& r) { BuildPlainCar(r, kOtherCarId); });
    engine::Templates::Register(kCompactCarTemplate, BuildCompactCar);
    sound->_listAudioClipSound.push_back(
        {EAudioSound::SFX_CarRespawn, {engine::AudioClip::Create("respawn", 0.5f)}, 1.0f});

    Data::UserLocalData* record = Data::UserLocalData::Instance();
    // The missing car gets a shop record too, so making it current fails only for want of a
    // template and not for want of a record.
    for (int id : {kCarId, kCompactCarId, kMissingCarId, kOtherCarId}) {
      record->listShopItemData.push_back({id, true, false, 0, 0});
    }
    record->listWorldData.push_back(*row);
    // A row for the world after this one, so that completing the level has something to unlock.
    // The final position test reads its unlocked state.
    record->listWorldData.push_back({kWorldId + 1, false, false, false, 0, 0, 0, 0});

    GM* gm = GM::Instant();
    // The flow, level and shop parts are attached here, ahead of the car manager that Cars()
    // creates later.
    gm->flow = gm->gameObject()->AddComponent<GM_Flow>();
    gm->level = gm->gameObject()->AddComponent<GM_Level>();
    gm->shopItem = gm->gameObject()->AddComponent<GM_ShopItem>([](GM_ShopItem& s) {
      // The order of these rows is the order of the manager's template list. Ids 1, 2, 3, 4 become
      // 1, 2, 4, because the third has no registered template.
      s._arrShopItemStaticData =
          std::make_shared<const ShopItemStaticData::Catalogue>(ShopItemStaticData::Catalogue{
              Row(kCarId, kCarTemplate), Row(kCompactCarId, kCompactCarTemplate),
              Row(kMissingCarId, "GMCarTest/NotRegistered"), Row(kOtherCarId, kOtherCarTemplate)});
    });
    // Subscribed before the manager exists, so the first spawn, from null to the new car, is
    // recorded as well.
    hub->OnCarReferentCurrentChange += engine::Event<CarReferent*, CarReferent*>::Handler::Lambda(
        [this](CarReferent* from, CarReferent* to) { switches.emplace_back(from, to); });
    hub->OnPlayerUseItem += engine::Event<EItemType, EItemAction>::Handler::Lambda(
        [this](EItemType type, EItemAction action) {
          // Only the end of a flight is kept, with the time it was announced. Starts are sent by
          // the tests themselves and would only blur the count.
          if (type == EItemType::Fly && action == EItemAction::Stop) {
            flyStops.push_back(engine::Time::realtimeSinceStartup());
          }
        });
    // With the arrow 5 along x and 3 up from its flag, the direction from flag to arrow is (5, 3,
    // 0). The car ignores the height, so it faces (5, 0, 0) normalized, which is (1, 0, 0).
    world = StraightWorld();
    for (CheckPoint* flag : world.flags) {
      flag->tfArrowDirection()->set_position(flag->transform()->position() + kArrowOffset);
    }
  }

  // The car manager with the current car `shopId`, after the frame of its first spawn.
  GM_Car* Cars(int shopId = kCarId) {
    // The current car has to be chosen before the manager's first frame, because the first spawn
    // reads it then.
    Data::UserLocalData::Instance()->SetCurrentShopItem(shopId);
    cars = engine::GameObject::Create("GM_Car")->AddComponent<GM_Car>([](GM_Car& c) {
      c._recycleObjectSpawnVFX = content::PooledTemplate(content::kRespawnVFXTemplate);
    });
    GM::Instant()->cars = cars;
    engine::Runner::Step();
    // Drops what the spawn logged, such as the warning about the unregistered template, so later
    // counts cover only what the test itself does.
    log.Clear();
    return cars;
  }

  // Null when the current car has no template. CarPose() and CarShown() dereference it without a
  // check, so a test without a car must not call them.
  CarReferent* Car() const { return cars->carReferentCurrent(); }
  engine::Transform* CarPose() const { return Car()->transform(); }
  bool CarShown() const { return Car()->gameObject()->activeSelf(); }
  Vector3 FlagPosition(int index) const { return world.flags[index]->transform()->position(); }
  int RespawnSounds() const { return sound->timesPlayed(EAudioSound::SFX_CarRespawn); }
  // Tells whether the level was completed at all, not how many times. A test that cares about
  // doubles counts the events with its own handler.
  bool Completed() const {
    return std::find(states.begin(), states.end(), EWorldState::Completed) != states.end();
  }
  // Counts error lines whose text begins with GM_Car. Warnings, and errors logged under another
  // prefix, are left out.
  int ErrorsFromCars() const {
    int count = 0;
    for (const auto& line : log.lines()) {
      if (line.level == engine::LogLevel::Error && line.text.starts_with("GM_Car")) ++count;
    }
    return count;
  }
  // Puts the car somewhere off the course, facing -x.
  void Park(const Vector3& at) {
    CarPose()->set_position(at);
    // The opposite of the +x that a respawn gives, so a later check of the heading can't pass on a
    // car that was moved but never turned.
    CarPose()->set_rotation(engine::Quaternion::Euler(0, -90, 0));
  }

  TestWorld world;
  GM_Car* cars = nullptr;
  // Raw pointers from the old car to the new one. The old car is destroyed by the end of the next
  // frame, so compare these and don't dereference them afterwards.
  std::vector<std::pair<CarReferent*, CarReferent*>> switches;
  std::vector<float> flyStops;
};

// ---- spawning and switching

TEST_F(GMCarTest, TheFirstSpawnIsACopyOfTheCurrentCarsTemplateUnderTheManager) {
  // Builds the manager by hand instead of through Cars(), which clears the log and with it the
  // warning this test counts.
  Data::UserLocalData::Instance()->SetCurrentShopItem(kOtherCarId);
  cars = engine::GameObject::Create("GM_Car")->AddComponent<GM_Car>();
  GM::Instant()->cars = cars;
  // Not before the end of its first frame.
  engine::Runner::Step();
  ASSERT_NE(Car(), nullptr);
  EXPECT_EQ(Car()->shopItemStaticData.iShopItemId, kOtherCarId);
  EXPECT_TRUE(Car()->gameObject()->activeInHierarchy());
  EXPECT_EQ(CarPose()->parent(), cars->transform());
  ASSERT_EQ(switches.size(), 1u);
  // The cast gives the expected pair the same type as the recorded one; a bare nullptr would
  // deduce a different type.
  EXPECT_EQ(switches[0], std::make_pair(static_cast<CarReferent*>(nullptr), Car()));
  // The catalogue's registered templates, in order, none of them the spawned car; the missing
  // one is left out with a warning.
  ASSERT_EQ(cars->_listCarPrefabs.size(), 3u);
  // Index 2 holds id 4, not 3: the unregistered row leaves no empty slot, and the rows behind it
  // move up.
  EXPECT_EQ(cars->_listCarPrefabs[0]->shopItemStaticData.iShopItemId, kCarId);
  EXPECT_EQ(cars->_listCarPrefabs[2]->shopItemStaticData.iShopItemId, kOtherCarId);
  for (const auto& prefab : cars->_listCarPrefabs) {
    EXPECT_NE(prefab.Get(), Car());
    EXPECT_FALSE(prefab->gameObject()->activeInHierarchy());
  }
  EXPECT_EQ(log.CountContaining("GMCarTest/NotRegistered"), 1);
  // The flag progress measures this car.
  EXPECT_EQ(CheckPointManager::CurrentCarRoot(), CarPose());
}

TEST_F(GMCarTest, AnotherCurrentCarReplacesTheCarWhereItStood) {
  Cars();
  CarReferent* old = Car();
  // A Ref turns false once its object is destroyed, which the raw pointer can't show. It is taken
  // while the old car still exists.
  const engine::Ref<engine::GameObject> oldObject = old->gameObject();
  const Vector3 at{3, 1, 7};
  const engine::Quaternion heading = engine::Quaternion::Euler(0, 40, 0);
  CarPose()->set_position(at);
  CarPose()->set_rotation(heading);

  // Changing the current item switches the car within this call, with no frame in between. The old
  // object lives on until the step below.
  Data::UserLocalData::Instance()->SetCurrentShopItem(kOtherCarId);
  ASSERT_NE(Car(), old);
  EXPECT_EQ(Car()->shopItemStaticData.iShopItemId, kOtherCarId);
  EXPECT_TRUE(Near(CarPose()->position(), at, 1e-4f));
  EXPECT_TRUE(kart::testing::SameRotation(CarPose()->rotation(), heading, 0.01f));
  EXPECT_EQ(CarPose()->parent(), cars->transform());
  ASSERT_EQ(switches.size(), 2u);
  EXPECT_EQ(switches[1], std::make_pair(old, Car()));
  engine::Runner::Step();
  EXPECT_FALSE(oldObject);
  EXPECT_EQ(CheckPointManager::CurrentCarRoot(), CarPose());
}

// A current car without a template spawns nothing; with no car, respawns and flights do
// nothing, and nothing fails.
TEST_F(GMCarTest, WithoutACarTheRespawnAndTheFlightDoNothing) {
  Cars(kMissingCarId);
  EXPECT_EQ(Car(), nullptr);
  EXPECT_TRUE(switches.empty());
  // Tries four ways in: a death, a direct respawn, a direct flight and the Fly booster. Each has
  // to cope with the missing car by itself.
  hub->OnPlayerDie();
  cars->TeleCarToCurrentCP();
  cars->FlyToNextCheckPoint();
  hub->OnPlayerUseItem(EItemType::Fly, EItemAction::Start);
  engine::Runner::RunFor(2.0f);
  EXPECT_EQ(Car(), nullptr);
  EXPECT_EQ(log.CountContaining("TeleCarToCurrentCP"), 0);
  // No end is announced for a flight that never had a car. This differs from a flight with a car
  // but no next flag, which does announce its end.
  EXPECT_TRUE(flyStops.empty());
  EXPECT_EQ(RespawnSounds(), 0);
  EXPECT_EQ(ErrorsFromCars(), 0);
}

// ---- the respawn

TEST_F(GMCarTest, ADeathHidesTheCarThenPutsItOnTheSavedFlagFacingItsArrowAndShowsIt) {
  Cars();
  row->iCheckPointCurrent = 1;
  const Vector3 parked{20, 0, 50};
  Park(parked);
  hub->OnPlayerDie();

  // The end of the frame of the death: the respawn starts, the car is hidden where it was.
  engine::Runner::Step();
  EXPECT_FALSE(CarShown());
  EXPECT_TRUE(Near(CarPose()->position(), parked, 1e-4f));
  EXPECT_EQ(log.Count("GM_Car -> TeleCarToCurrentCP"), 1);
  // The next frame end: on the flag, still hidden, the effect out where it landed.
  engine::Runner::Step();
  EXPECT_FALSE(CarShown());
  EXPECT_TRUE(Near(CarPose()->position(), FlagPosition(1), 1e-4f));
  EXPECT_TRUE(Near(CarPose()->forward(), Vector3(1, 0, 0), 1e-4f));
  std::vector<Vector3> effects;
  // The search returns recycled objects of every kind, so the original name picks out the respawn
  // effect.
  for (auto* effect : engine::FindObjectsOfType<CustomExtension::Generic::RecycleObject>()) {
    if (effect->OriginalName() == "RespawnVFX") effects.push_back(effect->transform()->position());
  }
  ASSERT_EQ(effects.size(), 1u);
  EXPECT_TRUE(Near(effects[0], FlagPosition(1), 1e-4f));
  EXPECT_EQ(RespawnSounds(), 0);
  // The one after: shown, with its sound; not the last flag, so the level goes on.
  engine::Runner::Step();
  EXPECT_TRUE(CarShown());
  // The sound comes with the car's appearance, not with the move: it was still 0 one frame
  // earlier. A death thus takes three frames: hide, move, show.
  EXPECT_EQ(RespawnSounds(), 1);
  EXPECT_FALSE(Completed());
  EXPECT_TRUE(missions.empty());
  EXPECT_EQ(ErrorsFromCars(), 0);
}

TEST_F(GMCarTest, ANewRespawnStopsTheOneStillRunning) {
  Cars();
  row->iCheckPointCurrent = 1;
  cars->TeleCarToCurrentCP();
  engine::Runner::Step();
  // The first respawn has moved the car; a second starts over from the flag saved now.
  row->iCheckPointCurrent = 2;
  cars->TeleCarToCurrentCP();
  // A direct respawn needs two frames, as the death's extra frame falls away. The third gives a
  // first respawn that was not stopped time to show itself as a second sound or as a car back on
  // flag 1.
  engine::Runner::StepFrames(3);
  EXPECT_TRUE(CarShown());
  EXPECT_TRUE(Near(CarPose()->position(), FlagPosition(2), 1e-4f));
  EXPECT_EQ(RespawnSounds(), 1);
}

TEST_F(GMCarTest, TheRespawnWaitsForALoadedWorld) {
  Cars();
  loader->set_worldManagerCurrent(nullptr);
  cars->TeleCarToCurrentCP();
  // One retry, and one log line, per frame: four frames give four lines. The car is already hidden
  // while it waits.
  engine::Runner::StepFrames(4);
  EXPECT_FALSE(CarShown());
  EXPECT_EQ(log.CountContaining("worldManagerCurrent is null, trying again after 1 frame"), 4);
  loader->set_worldManagerCurrent(world.manager);
  // The first of these frames finds the world and moves the car, the second shows it. The saved
  // flag was never changed, so it lands on flag 0.
  engine::Runner::StepFrames(2);
  EXPECT_TRUE(CarShown());
  EXPECT_TRUE(Near(CarPose()->position(), FlagPosition(0), 1e-4f));
}

TEST_F(GMCarTest, TheFinalPositionSavesTheLastFlagAndTheRespawnThereCompletesTheLevel) {
  Cars();
  std::vector<std::string> order;
  hub->OnMissionCompleted +=
      engine::Event<EMissionName, float>::Handler::Lambda([&](EMissionName name, float points) {
        if (name == EMissionName::Finish) order.push_back("finish " + std::to_string(points));
      });
  hub->OnWorldStateChange += engine::Event<EWorldState>::Handler::Lambda([&](EWorldState s) {
    // Reads the unlock at the moment the state is announced. This pins the order: the next world
    // must be open before listeners hear of the completion.
    const bool unlocked = Data::UserLocalData::Instance()->GetWorldUnlockedState(kWorldId + 1);
    order.push_back(std::string(engine::EnumName(s)) + (unlocked ? " unlocked" : " locked"));
  });
  // The last flag is saved within the call, before any frame runs. The respawn that follows then
  // reads it like any other saved flag.
  cars->TeleCarToFinalPos();
  EXPECT_EQ(row->iCheckPointCurrent, 3);
  engine::Runner::StepFrames(2);
  EXPECT_TRUE(Near(CarPose()->position(), FlagPosition(3), 1e-4f));
  EXPECT_EQ(order, (std::vector<std::string>{"finish 1.000000", "Completed unlocked"}));
  EXPECT_EQ(world.manager->eWorldStateCurrent, EWorldState::Completed);
}

struct PackCase {
  const char* name;
  ECarPack pack;
  bool reset;
  friend void PrintTo(const PackCase& c, std::ostream* os) { *os << c.name; }
};

class GMCarPack : public GMCarTest, public ::testing::WithParamInterface<PackCase> {};

TEST_P(GMCarPack, TheCompactModelsPartsAreResetOnEveryRespawnOnlyForItsPack) {
  const PackCase c = GetParam();
  Cars(kCompactCarId);
  auto* car = dynamic_cast<CarReferent_TCCA*>(Car());
  ASSERT_NE(car, nullptr);
  // Overrides the pack on the spawned car, whose class stays the compact one. The Kart case
  // therefore proves that the pack decides about the reset, not the component's type.
  car->eCarPack = c.pack;
  // The second round catches a reset that is done only once per car.
  for (int respawn = 0; respawn < 2; ++respawn) {
    cars->TeleCarToCurrentCP();
    engine::Runner::StepFrames(2);
    ASSERT_TRUE(CarShown());
    EXPECT_TRUE(Near(car->tccaBody->transform()->localPosition(),
                     c.reset ? Vector3(0, GM_Car::kCompactBodyHeight, 0) : kBodyAuthored, 1e-5f));
    const TCCAWheel& wheel = *car->arrWheel.at(0);
    for (const auto* part : {&wheel.wheelRoot, &wheel.spring, &wheel.axle, &wheel.steering}) {
      EXPECT_TRUE(Near((*part)->transform()->localPosition(),
                       c.reset ? Vector3() : kWheelPartAuthored, 1e-5f));
    }
    // Moved off for the next respawn.
    car->tccaBody->transform()->set_localPosition(kBodyAuthored);
    // Without this the second round of the Compact case would find the parts where the first reset
    // left them and pass without a new reset. For Kart it changes nothing.
    for (const auto* part : {&wheel.wheelRoot, &wheel.spring, &wheel.axle, &wheel.steering}) {
      (*part)->transform()->set_localPosition(kWheelPartAuthored);
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Packs, GMCarPack,
                         ::testing::Values(PackCase{"Compact", ECarPack::TCCA, true},
                                           PackCase{"Kart", ECarPack::Kart, false}),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- boosters

TEST_F(GMCarTest, ASkipTakesTheNextFlagAndRespawnsThereOnceItIsSaved) {
  Cars();
  row->iCheckPointCurrent = 1;
  hub->OnPlayerUseItem(EItemType::Skip, EItemAction::Start);
  // Every flag handler ran first (the stand-in bookkeeping saved flag 2).
  EXPECT_EQ(reaches, (std::vector<Reach>{{world.flags[1], world.flags[2]}}));
  EXPECT_EQ(row->iCheckPointCurrent, 2);
  engine::Runner::StepFrames(2);
  EXPECT_TRUE(CarShown());
  EXPECT_TRUE(Near(CarPose()->position(), FlagPosition(2), 1e-4f));
  EXPECT_FALSE(Completed());
}

TEST_F(GMCarTest, ASkipOntoTheLastFlagCompletesTheLevelOnceThoughTheRespawnLandsThere) {
  Cars();
  int finishes = 0;
  int completions = 0;
  hub->OnMissionCompleted += engine::Event<EMissionName, float>::Handler::Lambda(
      [&](EMissionName name, float) { finishes += name == EMissionName::Finish ? 1 : 0; });
  hub->OnWorldStateChange += engine::Event<EWorldState>::Handler::Lambda(
      [&](EWorldState s) { completions += s == EWorldState::Completed ? 1 : 0; });
  // From flag 2 a skip reaches flag 3, the last one. Both the reach and the respawn landing there
  // could complete the level, and the two counters make sure that only one of them does.
  row->iCheckPointCurrent = 2;
  hub->OnPlayerUseItem(EItemType::Skip, EItemAction::Start);
  engine::Runner::StepFrames(3);
  EXPECT_TRUE(Near(CarPose()->position(), FlagPosition(3), 1e-4f));
  EXPECT_EQ(finishes, 1);
  EXPECT_EQ(completions, 1);
}

TEST_F(GMCarTest, TheFlyTurnsToTheNextFlagJumpsPastItAndLandsFacingItsArrow) {
  Cars();
  // On flag 0 facing +x, while the next flag lies along +z, so the turn is a visible quarter
  // circle.
  CarPose()->set_position(FlagPosition(0));
  CarPose()->set_rotation(engine::Quaternion::Euler(0, 90, 0));
  const float start = engine::Time::realtimeSinceStartup();
  hub->OnPlayerUseItem(EItemType::Fly, EItemAction::Start);

  engine::Runner::RunFor(0.45f);
  EXPECT_TRUE(Near(CarPose()->forward(), Vector3(1, 0, 0), 1e-4f)) << "turned before 0.5 s";
  engine::Runner::RunFor(0.45f);
  // Turned towards the next flag in 0.25 s; the jump starts 0.5 s after the turn did.
  EXPECT_TRUE(Near(CarPose()->forward(), Vector3(0, 0, 1), 1e-3f));
  EXPECT_TRUE(Near(CarPose()->position(), FlagPosition(0), 1e-4f));
  // 0.45 + 0.45 + 5.1 makes 6 s since the start. The jump began at 1 s and lasts 10 s, so this is
  // its midpoint.
  engine::Runner::RunFor(5.1f);
  EXPECT_GT(CarPose()->position().y, 40.0f) << "high in the middle of the jump";
  EXPECT_TRUE(flyStops.empty());
  engine::Runner::RunFor(5.2f);

  // Landed 50 back from the next flag along -z, after 1 s of waits and 10 s of jump.
  const Vector3 landing = FlagPosition(1) + Vector3(0, 0, -50);
  EXPECT_TRUE(Near(CarPose()->position(), landing, 1e-3f));
  ASSERT_EQ(flyStops.size(), 1u);
  // 0.5 s before the turn, 0.5 s from the turn to the jump and 10 s of jump add up to 11 s. The
  // tolerance allows for the end falling on a frame.
  EXPECT_NEAR(flyStops[0] - start, 11.0f, 0.05f);
  engine::Runner::RunFor(2.1f);
  // The heading is measured from the landing point, not from the flag: (5, 3, 0) minus (0, 0, -50)
  // is (5, 3, 50). Without the height and normalized it is about (0.0995, 0, 0.995), whereas a
  // respawn on the flag would face (1, 0, 0).
  const Vector3 toArrow = FlagPosition(1) + kArrowOffset - landing;
  EXPECT_TRUE(Near(CarPose()->forward(), Vector3(toArrow.x, 0, toArrow.z).normalized(), 1e-3f));
  // No flag taken: the saved flag stays.
  EXPECT_TRUE(reaches.empty());
  EXPECT_EQ(row->iCheckPointCurrent, 0);
}

// Nowhere to go: the error is logged and the car stays on its flag, shown, without completing.
struct NowhereCase {
  const char* name;
  int savedFlag;
  // A plain function pointer, so the case's lambda can't capture anything and gets the manager and
  // the hub as arguments.
  void (*act)(GM_Car& cars, GM_Action& hub);
  bool flyStop;  // the flight's end is announced, so the car leaves its flying mode
  friend void PrintTo(const NowhereCase& c, std::ostream* os) { *os << c.name; }
};

class GMCarNowhere : public GMCarTest, public ::testing::WithParamInterface<NowhereCase> {};

TEST_P(GMCarNowhere, LogsAndLeavesTheCarWhereItIs) {
  const NowhereCase c = GetParam();
  Cars();
  row->iCheckPointCurrent = c.savedFlag;
  // The car stands on the last flag in every case, including the one whose saved index is 9, so an
  // unwanted move to another flag would show.
  const Vector3 at = FlagPosition(3);
  CarPose()->set_position(at);
  c.act(*cars, *hub);
  engine::Runner::RunFor(1.5f);
  EXPECT_EQ(ErrorsFromCars(), 1);
  // Guards against a respawn that hides the car, fails to find its flag and ends without showing
  // it again.
  EXPECT_TRUE(CarShown());
  EXPECT_TRUE(Near(CarPose()->position(), at, 1e-4f));
  EXPECT_EQ(row->iCheckPointCurrent, c.savedFlag);
  EXPECT_TRUE(reaches.empty());
  EXPECT_FALSE(Completed());
  EXPECT_EQ(flyStops.size(), c.flyStop ? 1u : 0u);
}

// Index 3 is the last flag, so skip and fly have no next one; index 9 lies beyond the list, so the
// respawn has no flag at all. Only the flight announces a stop.
INSTANTIATE_TEST_SUITE_P(
    Cases, GMCarNowhere,
    ::testing::Values(NowhereCase{"SkipFromTheLastFlag", 3,
                                  [](GM_Car&, GM_Action& hub) {
                                    hub.OnPlayerUseItem(EItemType::Skip, EItemAction::Start);
                                  },
                                  false},
                      NowhereCase{"FlyFromTheLastFlag", 3,
                                  [](GM_Car&, GM_Action& hub) {
                                    hub.OnPlayerUseItem(EItemType::Fly, EItemAction::Start);
                                  },
                                  true},
                      NowhereCase{"RespawnPastTheList", 9,
                                  [](GM_Car& cars, GM_Action&) { cars.TeleCarToCurrentCP(); },
                                  false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(GMCarTest, OnlySkipAndFlyStartActAndAnUnknownBoosterIsRefused) {
  Cars();
  // Calls the manager directly and not through the hub, so only its own handling is tested.
  // Gravity is a booster it knows and ignores, and a Fly that stops must not start a flight.
  cars->OnPlayerUseItem(EItemType::Gravity, EItemAction::Start);
  cars->OnPlayerUseItem(EItemType::Fly, EItemAction::Stop);
  engine::Runner::RunFor(2.0f);
  EXPECT_TRUE(CarShown());
  EXPECT_TRUE(flyStops.empty());
  EXPECT_TRUE(reaches.empty());
  try {
    // NOS is rejected with an exception, unlike Gravity, which passes quietly. A booster type is
    // therefore not ignored by default.
    cars->OnPlayerUseItem(EItemType::NOS, EItemAction::Start);
    ADD_FAILURE() << "no exception";
  } catch (const engine::ArgumentOutOfRangeException& e) {
    EXPECT_EQ(e.ParamName(), "itemType");
  }
}

}  // namespace
