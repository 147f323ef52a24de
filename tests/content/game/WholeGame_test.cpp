// A whole game session on the sample content, as a player has it on a first launch: the splash
// hands over to the loading bar, the game scene and the saved world load, the app state becomes
// Playing, the first press on the HUD starts the world, the game's own car is driven only
// through the HUD's touch areas to the world's last flag, the level completes once, an
// interstitial passes the remote gates on the placeholder network, and the next launch reads
// the new flag, the unlocked world and the session count back from the preference file.

#include <gtest/gtest.h>
#include <stdlib.h>

#include <cmath>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "content/scenes/StartScenes.h"
#include "engine/core/EnumNames.h"
#include "engine/core/Format.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Runner.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/GM.h"
#include "game/GM_Action.h"
#include "game/ads/FirebaseKeys.h"
#include "game/data/GM_ShopItem.h"
#include "game/data/LocalDataLoader.h"
#include "game/data/UserLocalData.h"
#include "game/flow/GM_Car.h"
#include "game/flow/GM_Flow.h"
#include "game/flow/LoadingScene.h"
#include "gameplay/vehicles/CarReferent.h"
#include "gameplay/world/CheckPoint.h"
#include "gameplay/world/CheckPointManager.h"
#include "gameplay/world/WorldManager.h"
#include "sdk/AdBridge.h"
#include "sdk/LoadingManager.h"
#include "sdk/PlaceholderModule.h"
#include "tests/game/flow/FlowSceneTest.h"

namespace {

using engine::Runner;
using engine::Vector2;
using engine::Vector3;
using Gameplay::Elements::CheckPoint;
using Gameplay::Elements::Gate::EWorldState;
using Gameplay::Elements::Gate::WorldManager;
using Strings = std::vector<std::string>;

constexpr float kDegrees = 57.2957795f;
// Steering error, in degrees, within which the car goes straight.
constexpr float kDeadBand = 4.0f;
constexpr unsigned kSeed = 7;

// Fingers on the HUD's touch areas, one finger per area, pressed and lifted through the input
// feed (so through the game canvas's event system), as a player's thumbs would.
class HudFingers {
 public:
  enum Area { Up, Left, Right, kAreas };

  // Holds exactly the areas given; fed for the next frame, only when something changes.
  void Hold(bool up, bool left, bool right) {
    const bool wanted[kAreas] = {up, left, right};
    bool changed = false;
    for (int area = 0; area < kAreas; ++area) changed = changed || wanted[area] != held_[area];
    if (!changed) return;
    std::vector<engine::Touch> touches;
    for (int area = 0; area < kAreas; ++area) {
      if (!wanted[area] && !held_[area]) continue;
      const engine::TouchPhase phase = !held_[area]   ? engine::TouchPhase::Began
                                       : wanted[area] ? engine::TouchPhase::Stationary
                                                      : engine::TouchPhase::Ended;
      if (!held_[area]) at_[area] = Centre(area);
      touches.push_back(engine::Touch{area, at_[area], {}, phase});
      held_[area] = wanted[area];
    }
    engine::InputFeed::SetTouches(touches);
  }
  void LiftAll() { Hold(false, false, false); }

 private:
  static Vector2 Centre(int area) {
    static constexpr const char* kNames[kAreas] = {"Up", "Left", "Right"};
    engine::GameObject* object = engine::GameObject::Find(kNames[area]);
    if (!object) {
      ADD_FAILURE() << "no touch area " << kNames[area] << " on the screen";
      return {};
    }
    return object->GetComponent<engine::RectTransform>()->rect().center();
  }

  bool held_[kAreas] = {};
  Vector2 at_[kAreas];  // where each finger went down, so it lifts there once its area hides
};

class WholeGame : public kart::testing::FlowSceneTest {
 protected:
  void SetUp() override {
    FlowSceneTest::SetUp();
    std::string pattern = (std::filesystem::temp_directory_path() / "kart-game-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    folder = pattern;
    engine::PlayerPrefs::Open(folder);
    Data::UserLocalData::SetInstance(nullptr);
    engine::Random::InitState(kSeed);
    // What the remote configuration holds for this player: every gate on the way to an
    // interstitial at the end of the first level set so that it passes, no rate-us popup and no
    // offline popup to cover the HUD.
    services::firebase::FirebaseBackend::FetchScript remote;
    remote.values = {
        {"first_time_delay", "5"},        {"first_checkpoint_delay", "2"},
        {"inter_ad_capping_time", "5"},   {"inter_completed_next", "true"},
        {"inter_player_dead", "false"},   {"level_show_rate", "0"},
        {"offline_play_on_off", "false"},
    };
    analytics->ScriptFetch(remote);
  }
  void TearDown() override {
    engine::InputFeed::SetTouches({});
    Data::UserLocalData::SetInstance(nullptr);
    FlowSceneTest::TearDown();  // closes the store before its folder goes
    std::filesystem::remove_all(folder);
  }

  // Frames from the splash scene until the game scene's manager is up; its hub then gets the
  // listeners of this test.
  void LaunchFromTheSplash() {
    engine::SceneManager::LoadScene(content::kSplashScene);
    ASSERT_TRUE(Runner::RunUntil([] { return LoadingScene::GameSceneManager() != nullptr; }, 5.0f));
    gm = LoadingScene::GameSceneManager();
    actions = gm->actions.Get();
    flow = gm->flow.Get();
    gm->ui->ON_UI_OPEN += engine::Event<engine::GameObject*>::Handler::Lambda(
        [this](engine::GameObject* screen) { opened.push_back(screen->name()); });
    actions->OnWorldStateChange += engine::Event<EWorldState>::Handler::Lambda(
        [this](EWorldState s) { states.push_back(engine::EnumName(s)); });
    actions->OnPlayerReachCheckPoint += engine::Event<CheckPoint*, CheckPoint*>::Handler::Lambda(
        [this](CheckPoint*, CheckPoint* to) { flagsTaken.push_back(to->roundId); });
    actions->OnMissionCompleted +=
        engine::Event<EMissionName, float>::Handler::Lambda([this](EMissionName mission, float) {
          if (mission == EMissionName::Finish) ++finishes;
        });
    actions->OnPlayerDie += engine::Event<>::Handler::Lambda([this] { ++deaths; });
  }

  WorldManager* World() const { return gm->level->worldManagerCurrent(); }
  CarReferent* Car() const { return gm->cars->carReferentCurrent(); }

  // One frame of the player's thumbs: Up held, and Left or Right towards the flag after the
  // saved one.
  void SteerTowardsTheNextFlag() {
    const auto& flags = World()->checkPointManager->ListCheckPoint;
    const int next = Record().WorldDynamicDataCurrent()->iCheckPointCurrent + 1;
    CarReferent* car = Car();
    if (next >= static_cast<int>(flags.size()) || !car || !car->gameObject()->activeSelf()) {
      fingers.Hold(true, false, false);
      return;
    }
    const Vector3 forward = car->transform()->forward();
    const Vector3 to = flags[next]->transform()->position() - car->transform()->position();
    const float error = std::remainder(
        (std::atan2(to.x, to.z) - std::atan2(forward.x, forward.z)) * kDegrees, 360.0f);
    fingers.Hold(true, error<-kDeadBand, error> kDeadBand);
  }

  // The interstitial view of the placeholder network, when it is on the screen.
  static engine::GameObject* ShownInterstitial() {
    Brix::AdBridge* bridge = Brix::AdBridge::Instant();
    Brix::Init_* network = bridge->GetModule(Brix::AD_TYPE::Inter, 0);
    engine::Ref<Brix::AdUnitModule> module;
    if (!network || !network->AdUnitModule().TryGetValue(Brix::AD_TYPE::Inter, module)) {
      return nullptr;
    }
    auto* placeholder = dynamic_cast<Brix::PlaceholderModule*>(module.Get());
    engine::GameObject* view = placeholder ? placeholder->view() : nullptr;
    return view && view->activeInHierarchy() ? view : nullptr;
  }

  std::string folder;
  HudFingers fingers;
  Strings states;
  std::vector<int> flagsTaken;
  int finishes = 0;
  int deaths = 0;
};

TEST_F(WholeGame, AFirstLaunchPlaysTheSavedWorldToItsLastFlagAndTheNextLaunchReadsTheProgress) {
  LaunchFromTheSplash();
  ASSERT_FALSE(HasFatalFailure());

  // The loading bar runs while the game scene and the saved world load beside it.
  ASSERT_TRUE(Runner::RunUntil([this] { return World() != nullptr; }, 5.0f));
  Brix::LoadingManager* loading = Brix::LoadingManager::Instant();
  EXPECT_TRUE(engine::SceneManager::GetSceneByName(content::kLoadingScene).isLoaded());
  EXPECT_TRUE(loading->isLoadingStart());
  EXPECT_TRUE(loading->_loadingPopUp->activeSelf());
  EXPECT_LT(loading->_loading->value(), 100.0f);
  EXPECT_EQ(flow->eGMState(), EGMState::Loading);
  const int worldId = Record().WorldDynamicDataCurrent()->iWorldId;
  const auto& flags = World()->checkPointManager->ListCheckPoint;
  const int last = static_cast<int>(flags.size()) - 1;
  ASSERT_GE(last, 2) << "the gate of the first session's flags needs two flags taken";
  ASSERT_FALSE(Record().GetWorldUnlockedState(worldId + 1));

  // The bar completes: the loading scene goes and the state is Playing, the world waiting in
  // Prepare with the tap-to-start button already hidden by it.
  ASSERT_TRUE(Runner::RunUntil([this] { return flow->eGMState() == EGMState::Playing; }, 10.0f));
  Runner::Step();
  EXPECT_FALSE(loading->isLoadingStart());
  EXPECT_FALSE(loading->_loadingPopUp->activeSelf());
  EXPECT_EQ(loading->_loading->value(), 100.0f);
  EXPECT_FALSE(engine::SceneManager::GetSceneByName(content::kLoadingScene).isLoaded());
  EXPECT_EQ(World()->eWorldStateCurrent, EWorldState::Prepare);
  EXPECT_FALSE(engine::GameObject::Find("BtnTapToStart"));
  ASSERT_NE(Car(), nullptr);
  EXPECT_EQ(Record().iSessionCount, 1);
  EXPECT_EQ(TakeOpened(), Strings{});
  states.clear();

  // The first press, on Up, starts the run; from then on the thumbs drive to the last flag.
  const float start = engine::Time::time();
  fingers.Hold(true, false, false);
  Runner::Step();
  EXPECT_EQ(states, Strings{"Running"});
  const bool reachedTheEnd = Runner::RunUntil(
      [this] {
        if (World()->eWorldStateCurrent == EWorldState::Completed) return true;
        SteerTowardsTheNextFlag();
        return false;
      },
      120.0f);
  fingers.LiftAll();
  ASSERT_TRUE(reachedTheEnd) << "flags taken: " << testing::PrintToString(flagsTaken)
                             << ", deaths: " << deaths;
  Runner::RunFor(1.0f);
  const float played = engine::Time::time() - start;

  std::vector<int> everyFlag;
  for (int i = 1; i <= last; ++i) everyFlag.push_back(i);
  EXPECT_EQ(flagsTaken, everyFlag);
  // The level completes once: one finish, the popup the flow chooses, the next world unlocked.
  EXPECT_EQ(finishes, 1);
  EXPECT_EQ(states, (Strings{"Running", "Completed"}));
  // The first-run record's progress car is still locked and the world was never beaten, so
  // the free-car progress popup comes first.
  EXPECT_NE(gm->shopItem->shopItemProgressCurrent, nullptr);
  EXPECT_EQ(TakeOpened(), Strings{"UI_Popup_UpdateItemProgress"});
  EXPECT_TRUE(Record().GetWorldUnlockedState(worldId + 1));
  EXPECT_EQ(Record().WorldDynamicDataCurrent()->iCheckPointCurrent, last);

  // The stand-in heard the end of every stretch, the last one included.
  analytics->JoinWorkers();
  Runner::Step();
  const auto ends = analytics->analytics().EventsNamed("level_end");
  ASSERT_EQ(ends.size(), static_cast<size_t>(last));
  const auto* level = ends.back().Find("level");
  ASSERT_NE(level, nullptr);
  EXPECT_EQ(level->ToText(), engine::Format("level={0}", last));

  // As the level-complete popup's Next would: the interstitial passes the remote gates (more
  // than five seconds played, two flags taken in the first session, capping over) and the
  // placeholder network shows it.
  ASSERT_GT(played, 5.0f);
  ASSERT_TRUE(FirebaseKeys::inter_completed_next().BooleanValue());
  ASSERT_TRUE(Runner::RunUntil(
      [] { return Brix::AdBridge::Instant()->IsAdLoaded(Brix::AD_TYPE::Inter, 0); }, 10.0f));
  log.Clear();
  flow->TryShowInter(false);
  // The gates read the values the remote fetch brought.
  EXPECT_EQ(log.CountContaining("Condition first_time_delay [5] / remain"), 1);
  EXPECT_EQ(log.CountContaining("Condition first_time_delay pass"), 1);
  EXPECT_EQ(log.CountContaining("Condition first_checkpoint_delay cpIndex [2] / currentSS [1]"), 1);
  EXPECT_EQ(log.CountContaining("Condition first_checkpoint_delay pass"), 1);
  Runner::Step();
  engine::GameObject* inter = ShownInterstitial();
  ASSERT_NE(inter, nullptr);
  EXPECT_NE(inter->GetComponentInChildren<engine::Text>()->displayedText().find("Inter"),
            std::string::npos);

  // The app goes to the background (the loader saves), and the next launch reads the file.
  Runner::SetApplicationPaused(true);
  engine::PlayerPrefs::Open(folder);
  const std::unique_ptr<Data::UserLocalData> saved = LocalDataLoader::Load<Data::UserLocalData>();
  ASSERT_NE(saved, nullptr);
  EXPECT_EQ(saved->iSessionCount, 1);
  EXPECT_TRUE(saved->GetWorldUnlockedState(worldId + 1));
  ASSERT_NE(saved->GetWorldData(worldId), nullptr);
  EXPECT_EQ(saved->GetWorldData(worldId)->iCheckPointCurrent, last);
  EXPECT_EQ(saved->iCPCompletedCount, last);
}

}  // namespace
