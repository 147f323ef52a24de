#include "app/KartSession.h"

#include <algorithm>
#include <iostream>
#include <utility>

#include "app/ShippedCatalogue.h"
#include "app/StartRecord.h"
#include "content/scenes/StartScenes.h"
#include "engine/core/Application.h"
#include "engine/core/Debug.h"
#include "engine/core/EnumNames.h"
#include "engine/core/Lifetime.h"
#include "engine/core/Random.h"
#include "engine/core/Runner.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/ui/Button.h"
#include "game/GM.h"
#include "game/GM_Action.h"
#include "game/data/UserLocalData.h"
#include "game/flow/GM_Car.h"
#include "game/ui/GM_UI.h"
#include "game/ui/UI_Garage.h"
#include "game/ui/UI_Popup_LevelComplete.h"
#include "gameplay/world/CheckPoint.h"
#include "gameplay/world/CheckPointManager.h"
#include "gameplay/world/LevelGenerator.h"
#include "gameplay/world/RespawnBox.h"
#include "gameplay/world/WorldManager.h"
#include "sdk/AdBridge.h"
#include "sdk/LoadingManager.h"
#include "sdk/PlaceholderModule.h"
#include "services/firebase/FirebaseBackend.h"
#include "services/firebase/FirebaseService.h"

namespace app {
namespace {

using Gameplay::Elements::CheckPoint;
using Gameplay::Elements::Gate::EWorldState;
using Gameplay::Elements::Gate::WorldManager;

// Frames between looks for ad modules that came up since: often until the first ones are there
// (the SDK starts them all at once), rarely after.
constexpr int kAdScanFramesAtStart = 30;
constexpr int kAdScanFrames = 300;

Data::WorldDataDynamic* CurrentRow() {
  return Data::UserLocalData::Instance()->WorldDynamicDataCurrent();
}
int CurrentWorldId() {
  const Data::WorldDataDynamic* row = CurrentRow();
  return row ? row->iWorldId : 0;
}
int SavedFlag() {
  const Data::WorldDataDynamic* row = CurrentRow();
  return row ? row->iCheckPointCurrent : 0;
}
WorldManager* LoadedWorld() {
  auto* generator = Gameplay::Level::LevelGenerator::TryGetInstance();
  return generator ? generator->worldManagerCurrent().Get() : nullptr;
}
CarReferent* PlayerCar() {
  GM* gm = GM::IfAlive();
  return gm && gm->cars ? gm->cars->carReferentCurrent() : nullptr;
}
// The unit id the configuration asset lists at the module's shown ID (the ID itself when the
// asset has none there).
std::string ShownUnit(const Brix::PlaceholderModule& module) {
  const int id = module.shownID();
  if (auto* bridge = engine::FindObjectOfType<Brix::AdBridge>()) {
    const std::vector<std::string> ids = bridge->Brix_Data().getAdUnitIds(module.adFomart());
    if (id >= 0 && id < static_cast<int>(ids.size())) return ids[static_cast<size_t>(id)];
  }
  return std::to_string(id);
}

bool FullScreen(Brix::AD_TYPE format) {
  return format == Brix::AD_TYPE::Aoa || format == Brix::AD_TYPE::Inter ||
         format == Brix::AD_TYPE::Reward;
}

}  // namespace

KartSession::KartSession(KartOptions options, std::ostream& out)
    : options_(std::move(options)), account_(out) {}

KartSession::~KartSession() {
  if (logSink_ >= 0) engine::Debug::RemoveSink(logSink_);
  if (analytics_) analytics_->JoinWorkers();
}

float KartSession::Now() const { return engine::Time::unscaledTime(); }

int KartSession::Run() {
  if (!Begin()) return kExitUsage;
  if (options_.clock == ClockMode::Fast) {
    while (Tick()) engine::Runner::Step(kFrameSeconds);
  } else {
    engine::Runner::RunRealTime([this] { return Tick(); });
  }
  Finish();
  return failure_.empty() ? kExitSuccess : kExitSessionFailed;
}

bool KartSession::Begin() {
  if (!options_.script.empty() && !script_.Load(options_.script, failure_)) return false;
  if (options_.verbose) {
    logSink_ = engine::Debug::AddSink([](engine::LogLevel level, std::string_view text) {
      std::clog << "log " << engine::EnumName(level) << ": " << text << '\n';
    });
  }
  engine::PlayerPrefs::Open(options_.dataDir.empty() ? engine::PlayerPrefs::DefaultDataFolder()
                                                     : options_.dataDir);
  if (options_.fresh) {
    engine::PlayerPrefs::DeleteAll();
    engine::PlayerPrefs::Save();
  }
  if (!PrepareStartRecord(options_)) {
    failure_ = "no record to start from";
    return false;
  }
  engine::Random::InitState(options_.seed);
  analytics_ = std::make_shared<services::firebase::FirebaseBackend>();
  services::firebase::FirebaseService::Install(analytics_);

  engine::GameObject* listener = engine::GameObject::Create("KartSession");
  engine::DontDestroyOnLoad(listener);
  listener_ = listener;
  account_.SetTime(Now());
  if (options_.car) account_.CarChosen(*options_.car, CarTemplate(*options_.car));
  if (options_.world) account_.WorldChosen(*options_.world);
  engine::SceneManager::LoadScene(content::kSplashScene);
  return true;
}

bool KartSession::Tick() {
  account_.SetTime(Now());
  WatchScenes();
  WatchLoadingBar();
  WatchGame();
  worldWatch_.Look(Now());
  autopilot_.SetObstacleWorld(worldWatch_.HasObstacles());
  WatchAds();
  WatchRespawn();
  WatchGarage();
  // Told after the frame's other lines, so the last flag comes first.
  if (completedWorld_ != 0) {
    account_.LevelCompleted(completedWorld_, playSeconds_);
    completedWorldId_ = completedWorld_;
    completedWorld_ = 0;
  }
  TellCoins();
  if (nextPending_) PressNext();
  if (LimitReached()) return false;
  if (options_.script.empty()) {
    // A player's fingers leave the controls while a full-screen ad, a popup or the garage
    // covers them.
    // No booster in a world with gates: a skip to its last flag would pass its gates by.
    const bool boosterTime = worldRunning_ && !worldWatch_.HasGates();
    if (adOnScreen_ || errands_.Run(Now(), boosterTime, runningSince_)) {
      pad_.ReleaseAll();
    } else {
      autopilot_.Drive(Now());
    }
  } else {
    ApplyScript();
  }
  pad_.Feed();
  ++frames_;
  return true;
}

bool KartSession::LimitReached() {
  // The last completion still gets its Next, so the kept record goes on with the next world.
  if (account_.counts().worldsCompleted >= options_.worlds && !nextPending_) return true;
  if (options_.seconds) return Now() >= *options_.seconds;
  if (engine::Application::quitRequested()) {
    failure_ = "the game quit";
    return true;
  }
  if (Now() - worldSince_ > kWorldLimitSeconds) {
    failure_ = LoadedWorld()
                   ? "world " + std::to_string(CurrentWorldId()) + " was not completed within " +
                         std::to_string(static_cast<int>(kWorldLimitSeconds)) + " s of game time"
                   : "no world loaded within " +
                         std::to_string(static_cast<int>(kWorldLimitSeconds)) + " s of game time";
    return true;
  }
  return false;
}

void KartSession::Finish() {
  account_.SetTime(Now());
  engine::Runner::Quit();  // the game saves its record
  engine::PlayerPrefs::Save();
  analytics_->JoinWorkers();
  const Data::UserLocalData& data = *Data::UserLocalData::Instance();
  int unlocked = 0;
  for (const Data::WorldDataDynamic& row : data.listWorldData) unlocked += row.bUnlocked ? 1 : 0;
  const SessionAccount::Stocks stocks{data.BoosterSkipAmount(), data.BoosterGravityAmount(),
                                      data.BoosterWingsAmount()};
  const Data::ShopItemDataDynamic* car = data.ShopItemDataDynamicCurrent();
  account_.Record(CurrentWorldId(), SavedFlag(), unlocked, data.iSessionCount,
                  data.PlayerCurrentCoin(), stocks, car ? car->iShopItemId : -1);
  if (!failure_.empty()) account_.Note("stopped: " + failure_);
  account_.Summary(frames_);
}

// ---- what the session looks at once a frame

void KartSession::WatchScenes() {
  const int count = engine::SceneManager::sceneCount();
  bool same = count == static_cast<int>(scenes_.size());
  for (int i = 0; same && i < count; ++i)
    same = engine::SceneManager::GetSceneAt(i).name() == scenes_[static_cast<size_t>(i)];
  if (same) return;
  std::vector<std::string> now;
  for (int i = 0; i < count; ++i) now.push_back(engine::SceneManager::GetSceneAt(i).name());
  for (const std::string& name : scenes_) {
    if (std::find(now.begin(), now.end(), name) == now.end()) account_.SceneUnloaded(name);
  }
  for (const std::string& name : now) {
    if (std::find(scenes_.begin(), scenes_.end(), name) == scenes_.end())
      account_.SceneLoaded(name);
  }
  scenes_ = std::move(now);
}

void KartSession::WatchLoadingBar() {
  if (barDone_ || heardBar_) return;
  Brix::LoadingManager* bar = engine::FindObjectOfType<Brix::LoadingManager>();
  if (!bar || !bar->isLoadingStart()) return;
  heardBar_ = bar;
  account_.LoadingBarStarted();
  bar->AddOnDoneLoadingAsync([this](const std::vector<bool>&) {
    account_.SetTime(Now());
    account_.LoadingBarDone();
    barDone_ = true;
  });
}

void KartSession::WatchGame() {
  GM* gm = GM::IfAlive();
  GM_Action* hub = gm ? gm->actions.Get() : nullptr;
  if (!hub || hub == heardHub_.Get()) return;
  heardHub_ = hub;
  const engine::GameObject* owner = listener_.Get();
  hub->OnPlayerReachCheckPoint.Add(
      owner, engine::Event<CheckPoint*, CheckPoint*>::Handler::Lambda(
                 [this](CheckPoint*, CheckPoint* to) { OnFlag(to ? to->roundId : -1); }));
  hub->OnPlayerDie.Add(owner, engine::Event<>::Handler::Lambda([this] { OnDeath(); }));
  hub->OnNewWorldLoaded.Add(owner, engine::Event<WorldManager*>::Handler::Lambda(
                                       [this](WorldManager*) { OnWorldLoaded(); }));
  hub->OnWorldStateChange.Add(
      owner, engine::Event<EWorldState>::Handler::Lambda([this](EWorldState state) {
        if (state == EWorldState::Running) OnWorldRunning();
        if (state == EWorldState::Completed) OnWorldCompleted();
      }));
  // The world reports its whole play time as the time mission's value when it completes.
  hub->OnMissionCompleted.Add(owner, engine::Event<EMissionName, float>::Handler::Lambda(
                                         [this](EMissionName mission, float seconds) {
                                           if (mission != EMissionName::TimeLimit) return;
                                           completedWorld_ = CurrentWorldId();
                                           playSeconds_ = seconds;
                                         }));
  hub->OnMoneyChangeTo.Add(owner, engine::Event<int, int>::Handler::Lambda(
                                      [this](int from, int to) { OnMoneyChange(from, to); }));
  hub->OnShopItemUnlocked.Add(owner, engine::Event<Data::ShopItemDataDynamic*>::Handler::Lambda(
                                         [this](Data::ShopItemDataDynamic* item) {
                                           account_.SetTime(Now());
                                           account_.CarUnlocked(item ? item->iShopItemId : -1);
                                         }));
  hub->OnShopItemCurrentChange.Add(
      owner, engine::Event<Data::ShopItemDataDynamic*, Data::ShopItemDataDynamic*>::Handler::Lambda(
                 [this](Data::ShopItemDataDynamic*, Data::ShopItemDataDynamic* to) {
                   account_.SetTime(Now());
                   account_.CurrentCar(to ? to->iShopItemId : -1);
                 }));
  hub->OnPlayerUseItem.Add(owner, engine::Event<EItemType, EItemAction>::Handler::Lambda(
                                      [this](EItemType type, EItemAction action) {
                                        if (action != EItemAction::Start || type == EItemType::NOS)
                                          return;
                                        account_.SetTime(Now());
                                        account_.BoosterUsed(engine::EnumName(type));
                                      }));
  hub->OnBoosterItemUseAmountChange.Add(
      owner,
      engine::Event<EItemType, int, int>::Handler::Lambda([this](EItemType type, int from, int to) {
        account_.SetTime(Now());
        account_.BoosterStock(engine::EnumName(type), from, to);
      }));
}

// The placeholder network's interstitial and rewarded views report no ad events of their own,
// so the session looks at every placeholder view: one coming up is an ad shown, one going away
// an ad closed. A full-screen ad is closed as a player would, by a tap on its close button.
void KartSession::WatchAds() {
  if (frames_ % (ads_.empty() ? kAdScanFramesAtStart : kAdScanFrames) == 0) {
    for (Brix::PlaceholderModule* module : engine::FindObjectsOfType<Brix::PlaceholderModule>()) {
      bool known = false;
      for (const AdView& ad : ads_) known = known || ad.module.Get() == module;
      if (!known) ads_.push_back(AdView{module, false, 0});
    }
  }
  adOnScreen_ = false;
  for (AdView& ad : ads_) {
    Brix::PlaceholderModule* module = ad.module.Get();
    if (!module) continue;
    const engine::GameObject* view = module->view();
    const bool shown = view && view->activeInHierarchy();
    if (shown != ad.shown) {
      ad.shown = shown;
      ad.since = Now();
      ad.rewarded = false;
      const std::string format = engine::EnumName(module->adFomart());
      // The game's shows name no placement, and the placeholder network keeps none.
      if (shown) {
        account_.AdShown(format, "none", ShownUnit(*module));
      } else {
        account_.AdClosed(format, "none", ShownUnit(*module));
      }
    }
    if (!shown || !FullScreen(module->adFomart())) continue;
    adOnScreen_ = true;
    if (Now() - ad.since < kAdWatchSeconds) continue;
    // A rewarded view is watched to its end (its reward button), then closed; the others are
    // closed at once. The close button is the view's first.
    const std::vector<engine::Button*> buttons = view->GetComponentsInChildren<engine::Button>();
    const bool rewarded = module->adFomart() == Brix::AD_TYPE::Reward;
    if (rewarded && !ad.rewarded && buttons.size() > 1) {
      if (auto* rect = buttons[1]->GetComponent<engine::RectTransform>())
        ad.rewarded = pad_.TapElement(*rect);
    } else if (!buttons.empty()) {
      if (auto* rect = buttons[0]->GetComponent<engine::RectTransform>()) pad_.TapElement(*rect);
    }
  }
}

// The garage raises its active-change event only once its cards exist (not on the first visit),
// so the session looks at its screen.
void KartSession::WatchGarage() {
  GM* gm = GM::IfAlive();
  const UI_Garage* garage = gm && gm->ui ? gm->ui->GetUI<UI_Garage>() : nullptr;
  const bool showing = garage && garage->gameObject()->activeInHierarchy();
  if (showing == garageShowing_) return;
  garageShowing_ = showing;
  if (showing) {
    account_.GarageOpened();
  } else {
    account_.GarageClosed();
  }
}

void KartSession::WatchRespawn() {
  if (!respawnPending_) return;
  const CarReferent* car = PlayerCar();
  const bool shown = car && car->gameObject()->activeInHierarchy();
  if (!shown) {
    carHidden_ = true;
  } else if (carHidden_) {
    account_.Respawn(SavedFlag());
    respawnPending_ = carHidden_ = false;
  }
}

void KartSession::ApplyScript() {
  script_.TakeDue(Now(), [this](const Press& press) {
    switch (press.action) {
      case PressAction::Press:
        pad_.Press(press.area);
        break;
      case PressAction::Release:
        pad_.Release(press.area);
        break;
      case PressAction::Tap:
        pad_.Tap(press.area);
        break;
    }
  });
}

// ---- what the game tells

void KartSession::OnFlag(int flag) {
  account_.SetTime(Now());
  const WorldManager* world = LoadedWorld();
  const int last =
      world && world->checkPointManager ? world->checkPointManager->GetTotalFlagNum() - 1 : flag;
  account_.FlagTaken(CurrentWorldId(), flag, last);
}

void KartSession::OnDeath() {
  account_.SetTime(Now());
  std::string box = "?";
  // The box that raised the death is the one whose debounce has just started.
  for (auto* each : engine::FindObjectsOfType<Gameplay::InGameHelper::RespawnBox>()) {
    if (each->deathFlag()) box = each->gameObject()->name();
  }
  // A lethal obstacle raises no flag of its own: the one next to the car killed it.
  if (const CarReferent* car = box == "?" ? PlayerCar() : nullptr) {
    const std::string lethal = worldWatch_.LethalNear(car->transform()->position());
    if (!lethal.empty()) box = lethal;
  }
  account_.Death(CurrentWorldId(), SavedFlag(), box);
  autopilot_.OnDeath(CurrentWorldId(), SavedFlag());
  respawnPending_ = true;
  carHidden_ = false;
}

void KartSession::OnWorldLoaded() {
  worldRunning_ = false;
  account_.SetTime(Now());
  const WorldManager* world = LoadedWorld();
  account_.WorldLoaded(CurrentWorldId(), world ? world->gameObject()->name() : "?", SavedFlag());
  worldSince_ = Now();
}

void KartSession::OnWorldRunning() {
  worldRunning_ = true;
  runningSince_ = Now();
  account_.SetTime(Now());
  account_.WorldStarted(CurrentWorldId());
}

void KartSession::OnWorldCompleted() {
  worldRunning_ = false;
  nextPending_ = true;
  starsPending_ = true;
}

void KartSession::OnMoneyChange(int from, int to) {
  if (coinsFrom_ < 0) coinsFrom_ = from;
  coinsTo_ = to;
}

void KartSession::TellCoins() {
  if (coinsFrom_ < 0) return;
  if (coinsTo_ != coinsFrom_) account_.CoinsChanged(coinsFrom_, coinsTo_);
  coinsFrom_ = -1;
}

// The player's answer to the end of a level: once the level-complete popup is up and has paid
// its stars (its buttons wait for that), a tap on its Next, which loads the world the popup has
// moved the record on to. A popup shown before it (the free-car progress) hands over by itself.
void KartSession::PressNext() {
  GM* gm = GM::IfAlive();
  UI_Popup_LevelComplete* popup = gm && gm->ui ? gm->ui->GetUI<UI_Popup_LevelComplete>() : nullptr;
  if (!popup || !popup->gameObject()->activeInHierarchy() || !popup->bPaid()) return;
  if (starsPending_) {
    // The popup has made the next world current: the completed one is the row before it.
    starsPending_ = false;
    int stars = 0;
    for (const Data::WorldDataDynamic& row : Data::UserLocalData::Instance()->listWorldData)
      if (row.iWorldId == completedWorldId_) stars = row.iStarOwned;
    account_.StarsEarned(completedWorldId_, stars);
  }
  engine::Button* next = popup->_btnNext.Get();
  if (!next || !next->interactable) return;
  auto* area = next->GetComponent<engine::RectTransform>();
  // The session's one garage visit leaves by its Back, which loads the next world.
  // A session asked for a car keeps to it: no garage visit.
  if (options_.script.empty() && !options_.car && errands_.TakeGarage(*popup)) {
    nextPending_ = false;
    worldSince_ = Now();
    return;
  }
  if (!area || !pad_.TapElement(*area)) return;
  nextPending_ = false;
  account_.NextWorld(CurrentWorldId());
  worldSince_ = Now();
}

}  // namespace app
