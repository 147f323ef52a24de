// The HUD widgets of the sample game scene on the virtual clock: the labels, the speedometer and
// the progress bar follow the game; the settings and revive buttons open their popups; the
// developer tools and the world select work in a development build only; a world card outside
// a development build unlocks a locked world only through a watched rewarded ad.

#include "content/ui/HudWidgetsContent.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Application.h"
#include "engine/core/Format.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runner.h"
#include "engine/core/Template.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/physics/Rigidbody.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/ads/AdManager.h"
#include "game/data/GM_ShopItem.h"
#include "game/ui/PopupSetting.h"
#include "game/ui/PopupWarningRespawn.h"
#include "game/ui/UIElement_CheatButton.h"
#include "game/ui/UIElement_Cheat_HideBanner.h"
#include "game/ui/UIElement_Cheat_TeleToFinalPos.h"
#include "game/ui/UIElement_Cheat_UnlockAllCar.h"
#include "game/ui/UIElement_LogPlayerPos.h"
#include "game/ui/UIElement_Speed.h"
#include "game/ui/UIElement_WordCard.h"
#include "game/ui/UI_GamePlay.h"
#include "game/ui/UI_Popup_SelectLevel.h"
#include "gameplay/world/CheckPoint.h"
#include "gameplay/world/CheckPointManager.h"
#include "gameplay/world/LevelGenerator.h"
#include "gameplay/world/LevelGeneratorSO.h"
#include "gameplay/world/WorldManager.h"
#include "sdk/AdBridge.h"
#include "sdk/PlaceholderModule.h"
#include "tests/content/ads/PlaceholderRewardedAd.h"
#include "tests/game/flow/FlowSceneTest.h"

namespace {

using engine::GameObject;
using engine::Runner;
using Catalogue = Gameplay::Level::SO::LevelGeneratorSO;

// Loads the game scene with the development flag on or off, then acts on the HUD and reads back
// what changed in the widgets, the saved record, the list of opened screens and the log. Start
// comes first in a test, because it sets `hud`, the root from which widget paths are resolved.
// Input goes either through Tap, which needs an active object and runs two frames, or straight to
// a button's click method, which runs none. Checks that depend on a component having started
// therefore step a frame first.
class HudWidgets : public kart::testing::FlowSceneTest {
 protected:
  // The touch feed is static and outlives the fixture, so it is emptied here to keep a finger from
  // carrying over into the next scene.
  void TearDown() override {
    engine::InputFeed::SetTouches({});
    FlowSceneTest::TearDown();
  }
  // The flag is set before the world loads, so objects waking in the scene already see it. A fatal
  // failure inside LoadWorld returns only from LoadWorld, hence the check before `gm->ui` is used.
  // TakeOpened drops the screens opened while loading, which lets tests compare `opened` exactly.
  void Start(bool development) {
    engine::Application::set_isDevelopmentBuild(development);
    LoadWorld();
    if (HasFatalFailure()) return;
    hud = gm->ui->GetUI<UI_GamePlay>()->transform();
    TakeOpened();
  }
  // The path is relative to the in-game screen. A path that leads nowhere fails the test with its
  // name and gives null, as does an object without a T, though that case adds no failure here.
  template <class T>
  T* Widget(const char* path) const {
    engine::Transform* found = hud->Find(path);
    EXPECT_NE(found, nullptr) << path;
    return found ? found->GetComponent<T>() : nullptr;
  }
  // Reads the object's own active flag, not its parents'. A path that is not found counts as not
  // shown.
  bool WidgetShown(const char* path) const {
    engine::Transform* found = hud->Find(path);
    return found && found->gameObject()->activeSelf();
  }
  // A finger down and up on the active object `name`, through the event system.
  static void Tap(const char* name) {
    GameObject* object = GameObject::Find(name);
    ASSERT_NE(object, nullptr) << name;
    const engine::Vector2 at = object->GetComponent<engine::RectTransform>()->rect().center();
    // Began and Ended each get their own frame, so the event system sees a press and then a
    // release. The same finger id and the same point in both make it a click rather than a drag.
    engine::InputFeed::SetTouches({engine::Touch{0, at, {}, engine::TouchPhase::Began}});
    Runner::Step(kFrame);
    engine::InputFeed::SetTouches({engine::Touch{0, at, {}, engine::TouchPhase::Ended}});
    Runner::Step(kFrame);
    engine::InputFeed::SetTouches({});
  }
  // The world the generator was last asked for; tests read it right after a click, with no frame
  // in between.
  int LoadingWorld() const { return gm->levelGenerator->currentWorldData->id; }

  engine::Transform* hud = nullptr;
};

TEST_F(HudWidgets, TheLabelsSpeedometerAndProgressFollowTheGameAndTheButtonsOpenTheirPopups) {
  Start(false);
  EXPECT_EQ(Widget<engine::Text>("TopMid/LevelText")->text,
            engine::Format("LEVEL {0}", Record().iLevelFake));
  EXPECT_EQ(Widget<engine::Text>("TopRight/Money")->text,
            std::to_string(Record().PlayerCurrentCoin()));
  auto* meter = Widget<UIElement_Speed>("Speedometer");
  EXPECT_EQ(meter->_carReferent.Get(), gm->cars->carReferentCurrent());
  EXPECT_FALSE(meter->_tmpSpeed->text.empty());
  actions->OnUpdateCarProgress(0.4f);
  EXPECT_FLOAT_EQ(Widget<engine::Slider>("TopMid/ProgressBar")->value(), 0.4f);
  // A new world writes the level again (a level no booster unlocks at, so no popup opens).
  Record().iLevelFake += 10;
  // Raising the saved level does not touch the label by itself; the new-world event makes the HUD
  // read the record again.
  actions->OnNewWorldLoaded(level->worldManagerCurrent());
  EXPECT_EQ(Widget<engine::Text>("TopMid/LevelText")->text,
            engine::Format("LEVEL {0}", Record().iLevelFake));

  Tap("BtnSetting");
  EXPECT_EQ(opened, std::vector<std::string>{"PopupSetting"});
  // Closing the popup brings the in-game screen back, so BtnRevive can be found and tapped. The
  // list is then cleared, because the next comparison expects the revive popup alone.
  gm->ui->CloseUI<PopupSetting>();
  opened.clear();
  Tap("BtnRevive");
  EXPECT_EQ(opened, std::vector<std::string>{"PopupWarningRespawn"});
}

TEST_F(HudWidgets, OutsideADevelopmentBuildTheToolsAreHiddenAndTheWorldSelectOffersNoWorld) {
  Start(false);
  EXPECT_FALSE(WidgetShown("TopLeft/Developer"));
  EXPECT_FALSE(WidgetShown("TopRight/BtnOpenSelectLevel"));
  auto* popup = gm->ui->GetUI<UI_Popup_SelectLevel>();
  ASSERT_NE(popup, nullptr);
  gm->ui->FakeOpenUI_Popup_SelectLevel();
  EXPECT_FALSE(popup->gameObject()->activeSelf());
  EXPECT_EQ(log.CountContaining("works only in a development build"), 1);
  // Opened all the same, it builds no card.
  gm->ui->OpenUI<UI_Popup_SelectLevel>();
  // Cards are built when the popup starts, which takes a frame after it opens. Without this step
  // the empty list would prove nothing.
  Runner::Step(kFrame);
  EXPECT_TRUE(popup->gameObject()->activeSelf());
  EXPECT_TRUE(popup->_listWorldCard.empty());
}

TEST_F(HudWidgets, ADevelopmentBuildShowsEveryWorldByNameAndLoadsAnyWorldDirectly) {
  Start(true);
  EXPECT_TRUE(WidgetShown("TopLeft/Developer"));
  EXPECT_EQ(Widget<engine::Text>("TopRight/BtnOpenSelectLevel/MapLevel")->text,
            engine::Format("Map {0}", Record().WorldDynamicDataCurrent()->iWorldId));
  Tap("BtnOpenSelectLevel");
  Runner::Step(kFrame);  // the popup starts: its cards are built
  auto* popup = gm->ui->GetUI<UI_Popup_SelectLevel>();
  ASSERT_TRUE(popup->gameObject()->activeSelf());
  EXPECT_FALSE(gm->ui->GetUI<UI_GamePlay>()->gameObject()->activeSelf());

  const auto catalogue = Catalogue::Load();
  // Cards stand in catalogue order, one for each world, so the loop can compare them by index.
  ASSERT_EQ(popup->_listWorldCard.size(), catalogue->WorldDatas.size());
  for (size_t i = 0; i < catalogue->WorldDatas.size(); ++i) {
    const UIElement_WordCard* card = popup->_listWorldCard[i].Get();
    EXPECT_EQ(card->_tmpWorldName->text, catalogue->WorldDatas[i].name);
    EXPECT_EQ(card->_tmpWorldProgress->text, "");
  }
  const int locked = 4;
  ASSERT_FALSE(Record().GetWorldUnlockedState(locked));
  // World ids start at 1 and cards at 0, so world 4 is card 3. The click loads the world although
  // it is locked, with no ad, and leaves the popup open until Back is pressed.
  popup->_listWorldCard[locked - 1]->_btnGo->OnPointerClick();
  EXPECT_EQ(LoadingWorld(), locked);
  EXPECT_FALSE(Brix::AdBridge::Instant()->IsAnyUnitShowing());
  EXPECT_TRUE(popup->gameObject()->activeSelf());

  popup->_btnBack->OnPointerClick();
  EXPECT_FALSE(popup->gameObject()->activeSelf());
  EXPECT_TRUE(gm->ui->GetUI<UI_GamePlay>()->gameObject()->activeSelf());
}

TEST_F(HudWidgets, TheRegistrysParameterlessFormsOpenAndCloseTheirScreens) {
  Start(true);
  gm->ui->FakeOpenUI_Popup_SelectLevel();
  EXPECT_EQ(opened, std::vector<std::string>{"UI_Popup_SelectLevel"});
  gm->ui->FakeCloseUI_Popup_SelectLevel();
  EXPECT_FALSE(gm->ui->GetUI<UI_Popup_SelectLevel>()->gameObject()->activeSelf());
  EXPECT_TRUE(gm->ui->GetUI<UI_GamePlay>()->gameObject()->activeSelf());
  opened.clear();
  gm->ui->FakeOpenSetting();
  EXPECT_EQ(opened, std::vector<std::string>{"PopupSetting"});
}

TEST_F(HudWidgets, OutsideADevelopmentBuildACardShowsItsWorldAndALockedOneNeedsAWatchedAd) {
  Start(false);
  const auto catalogue = Catalogue::Load();
  // Points at one entry inside the catalogue while sharing ownership of the whole, so nothing is
  // copied. Id 4 maps to index 3.
  const auto entry = [&](int id) {
    return UIElement_WordCard::WorldDataPtr(catalogue, &catalogue->WorldDatas[id - 1]);
  };
  GameObject* object = engine::Instantiate(*engine::Templates::Find(content::kWorldCardTemplate),
                                           gm->ui->transform());
  auto* card = object->GetComponent<UIElement_WordCard>();
  // Puts what the card displays into one line, so a single comparison covers it; a missing picture
  // prints as an empty name.
  const auto shown = [card] {
    return engine::Format(
        "{0} | {1} | lock {2} replay {3} | {4}", card->_tmpWorldName->text,
        card->_tmpWorldProgress->text, card->_imgLocker->gameObject()->activeSelf(),
        card->_imgReplay->gameObject()->activeSelf(),
        card->_imgWorldAvatar->sprite ? card->_imgWorldAvatar->sprite->name() : "");
  };
  Data::WorldDataDynamic* first = Record().GetWorldData(1);
  ASSERT_TRUE(first->bUnlocked);
  first->fProgressCurrent = 0.5f;
  card->Setup(entry(1));
  EXPECT_EQ(shown(), "Green Meadow | PROGRESS 0.5 | lock False replay True | world_01_avatar");
  EXPECT_EQ(engine::Color32(card->_imgWorldAvatar->color), card->_colorNormal);
  // Shown again whenever the card becomes active.
  first->fProgressCurrent = 0.75f;
  object->SetActive(false);
  object->SetActive(true);
  EXPECT_EQ(shown(), "Green Meadow | PROGRESS 0.75 | lock False replay True | world_01_avatar");

  const int locked = 4;
  card->Setup(entry(locked));
  EXPECT_EQ(shown(), "Canyon Sunset | PROGRESS 0 | lock True replay False | world_04_avatar");
  EXPECT_EQ(engine::Color32(card->_imgWorldAvatar->color), card->_colorLocked);

  Runner::Step(kFrame);  // the card starts: Go is wired
  Brix::AdUnitmoduleReward_Base* ad = kart::testing::PlaceholderRewardedAd(kFrame);
  ASSERT_NE(ad, nullptr);
  // Taken before the click, so an ad closed early can be shown to leave both the lock and the
  // requested world as they were.
  const int loading = LoadingWorld();
  card->_btnGo->OnPointerClick();
  ASSERT_TRUE(kart::testing::AdOnScreen(ad));
  kart::testing::EndAd(ad, false);
  EXPECT_FALSE(Record().GetWorldUnlockedState(locked));
  EXPECT_EQ(LoadingWorld(), loading);

  // The first ad has been used up by its showing, so a ready one is fetched before the second
  // click. Watching this one to the end unlocks the world and requests it.
  ad = kart::testing::PlaceholderRewardedAd(kFrame);
  card->_btnGo->OnPointerClick();
  ASSERT_TRUE(kart::testing::AdOnScreen(ad));
  kart::testing::EndAd(ad, true);
  EXPECT_TRUE(Record().GetWorldUnlockedState(locked));
  EXPECT_EQ(LoadingWorld(), locked);
}

TEST_F(HudWidgets, AnEntryWithoutAPictureIsLoggedAndKeepsTheCardsPicture) {
  Start(false);
  // A copy, because clearing the pictures in the loaded catalogue itself would alter data that
  // others may share.
  auto entry = std::make_shared<Catalogue::WorldData>(Catalogue::Load()->WorldDatas[0]);
  entry->listSpriteAvatar.clear();
  GameObject* object = engine::Instantiate(*engine::Templates::Find(content::kWorldCardTemplate),
                                           gm->ui->transform());
  auto* card = object->GetComponent<UIElement_WordCard>();
  card->_imgWorldAvatar->sprite = std::make_shared<engine::Texture>("authored");
  card->Setup(entry);
  EXPECT_EQ(log.Count(engine::LogLevel::Error,
                      "UIElement_WordCard -> Setup data.listSpriteAvatar is null"),
            1);
  EXPECT_EQ(card->_imgWorldAvatar->sprite->name(), "authored");
  // The missing picture does not stop Setup: the rest of the card is still filled in.
  EXPECT_EQ(card->_tmpWorldProgress->text, "PROGRESS 0");
}

// The placeholder network's banner view is on screen.
bool BannerShown() {
  // False at whichever link is missing: no network, no banner unit, a unit that is not the
  // placeholder, no view yet, or a view hidden by itself or by a parent.
  Brix::Init_* network = Brix::AdBridge::Instant()->GetModule(Brix::AD_NETWORK::Base);
  engine::Ref<Brix::AdUnitModule> module;
  if (!network || !network->AdUnitModule().TryGetValue(Brix::AD_TYPE::Banner, module)) {
    return false;
  }
  auto* placeholder = dynamic_cast<Brix::PlaceholderModule*>(module.Get());
  return placeholder && placeholder->view() && placeholder->view()->activeInHierarchy();
}

TEST_F(HudWidgets, TheCheatsActInADevelopmentBuildOnly) {
  for (const bool development : {true, false}) {
    SCOPED_TRACE(development ? "development" : "release");
    if (!development) {
      // The second pass needs a fresh scene inside the same test. The test framework has already
      // run the first SetUp and will run the last TearDown, so this pair keeps the calls balanced.
      TearDown();
      SetUp();
    }
    Start(development);
    if (HasFatalFailure()) return;
    // A banner may not be ready at the first request, so it is asked for again every half second,
    // up to 20 times or 10 virtual seconds.
    for (int attempt = 0; attempt < 20 && !BannerShown(); ++attempt) {
      AdManager::Instant()->ShowBanner(0);
      Runner::RunFor(0.5f, kFrame);
    }
    ASSERT_TRUE(BannerShown());
    Widget<UIElement_Cheat_HideBanner>("TopLeft/Developer/BtnHideBanner")->OnClickBtn();
    Runner::RunFor(1.0f, kFrame);
    EXPECT_EQ(BannerShown(), !development);

    const auto& cars = Record().listShopItemData;
    // At least one car must start locked, or the check after the cheat could not tell the two
    // builds apart. `cars` refers to the live list, so it shows the cheat's effect.
    ASSERT_FALSE(
        std::all_of(cars.begin(), cars.end(), [](const auto& car) { return car.bUnlocked; }));
    Widget<UIElement_Cheat_UnlockAllCar>("TopLeft/Developer/BtnUnlockAllCar")->OnClickBtn();
    EXPECT_EQ(std::all_of(cars.begin(), cars.end(), [](const auto& car) { return car.bUnlocked; }),
              development);

    const auto& flags = level->worldManagerCurrent()->checkPointManager->ListCheckPoint;
    // Starting from 0 gives both builds a known value: the cheat moves it to the last flag's id,
    // and a release build leaves it at 0.
    Record().WorldDynamicDataCurrent()->iCheckPointCurrent = 0;
    Widget<UIElement_Cheat_TeleToFinalPos>("TopLeft/Developer/BtnTeleToFinalPos")->OnClickBtn();
    EXPECT_EQ(Record().WorldDynamicDataCurrent()->iCheckPointCurrent,
              development ? flags.back()->roundId : 0);
  }
}

TEST_F(HudWidgets, ThePositionLogShowsTheCarsPositionTruncated) {
  Start(true);
  CarReferent* car = gm->cars->carReferentCurrent();
  ASSERT_NE(car, nullptr);
  // A kinematic body is not moved by gravity or its springs, so the car stays where it is put
  // while the fixed step runs. The values tell truncation from its neighbours: rounding would give
  // 13 and -4, and flooring would turn -3.6 into -4.
  car->rb->set_isKinematic(true);
  car->transform()->set_position({12.7f, -3.6f, 0.4f});
  Runner::Step(engine::Time::fixedDeltaTime());
  EXPECT_EQ(Widget<engine::Text>("TopLeft/Developer/LogPlayerPos")->text, "12, -3, 0");
}

}  // namespace
