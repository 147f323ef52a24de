// The system popups on the game canvas, pressed through the event system: the settings sliders
// and toggle drive the sound part's mixer and reach the saved record, the connection-error popup
// stays until a reconnect finds a network and then brings back the switches that were on, the
// rate-us choices, and the respawn confirmation.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "content/ui/SystemPopupsContent.h"
#include "engine/audio/AudioMixer.h"
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Lifetime.h"
#include "engine/core/Runner.h"
#include "engine/input/Input.h"
#include "engine/ui/RectTransform.h"
#include "game/data/LocalDataLoader.h"
#include "game/flow/GM_Car.h"
#include "game/flow/GM_Sound.h"
#include "game/ui/PopupConnectionError.h"
#include "game/ui/PopupRateUs.h"
#include "game/ui/PopupSetting.h"
#include "game/ui/PopupWarningRespawn.h"
#include "gameplay/vehicles/CarReferent.h"
#include "gameplay/world/CheckPoint.h"
#include "gameplay/world/CheckPointManager.h"
#include "gameplay/world/WorldManager.h"
#include "tests/game/flow/FlowSceneTest.h"

namespace {

using engine::GameObject;
using engine::NetworkReachability;
using engine::Runner;
using engine::Vector2;

// Long enough for an opening or closing animation on the sample curve.
constexpr float kAnimationSeconds = 1.0f;

class SystemPopups : public kart::testing::FlowSceneTest {
 protected:
  void SetUp() override {
    FlowSceneTest::SetUp();
    // Nothing opens on its own over the popups under test.
    Remote("offline_play_on_off", "false");
    Remote("level_show_rate", "999");
  }
  void TearDown() override {
    engine::InputFeed::SetTouches({});
    FlowSceneTest::TearDown();
  }

  void LoadAndSettle() {
    LoadWorld();
    ASSERT_FALSE(HasFatalFailure());
    Runner::RunFor(1.0f, kFrame);
    TakeOpened();
  }

  template <class T>
  T* OpenAndSettle() {
    T* popup = gm->ui->GetAndOpenUI<T>();
    Runner::RunFor(kAnimationSeconds, kFrame);
    return popup;
  }

  // A tap at `fraction` of the named object's width (its centre by default), as a finger would.
  static void Tap(const char* name, float fraction = 0.5f) {
    GameObject* object = GameObject::Find(name);
    ASSERT_NE(object, nullptr) << name << " is not on the screen";
    const engine::Rect rect = object->GetComponent<engine::RectTransform>()->rect();
    const Vector2 at{rect.x + rect.width * fraction, rect.center().y};
    engine::InputFeed::SetTouches({engine::Touch{0, at, {}, engine::TouchPhase::Began}});
    Runner::Step(kFrame);
    engine::InputFeed::SetTouches({engine::Touch{0, at, {}, engine::TouchPhase::Ended}});
    Runner::Step(kFrame);
    engine::InputFeed::SetTouches({});
  }

  static bool Showing(const char* name) {
    GameObject* screen = GameObject::Find(name);
    return screen != nullptr && screen->activeSelf();
  }
  // The popup has closed through the registry and the in-game screen is back.
  void ExpectBackInGame(const GameObject* popup) const {
    EXPECT_FALSE(popup->activeSelf());
    EXPECT_EQ(gm->ui->objPopupOpenCurrent(), nullptr);
    EXPECT_TRUE(Showing("UI_Main"));
  }

  float Mixer(const std::shared_ptr<engine::AudioMixerGroup>& group, const char* name) const {
    float value = 1e9f;
    EXPECT_TRUE(group->audioMixer()->GetFloat(name, value)) << name;
    return value;
  }
  float SoundParameter() const {
    return Mixer(gm->sound->_audioMixerGroupSound, GM_Sound::kSoundParameter);
  }
  float MusicParameter() const {
    return Mixer(gm->sound->_audioMixerGroupMusic, GM_Sound::kMusicParameter);
  }

  // Records every settings event of the hub as "name:value".
  void ListenToSettings() {
    auto record = [this](const char* name) {
      return [this, name](auto value) { settingEvents.push_back(name + std::to_string(value)); };
    };
    actions->ON_SOUND_VOLUME_CHANGE += engine::Event<float>::Handler::Lambda(record("sound:"));
    actions->ON_MUSIC_VOLUME_CHANGE += engine::Event<float>::Handler::Lambda(record("music:"));
    actions->ON_VIBRATE_CHANGE += engine::Event<bool>::Handler::Lambda(record("vibrate:"));
    actions->ON_SOUND_MUTE_CHANGE += engine::Event<bool>::Handler::Lambda(record("soundOn:"));
    actions->ON_MUSIC_MUTE_CHANGE += engine::Event<bool>::Handler::Lambda(record("musicOn:"));
  }
  std::vector<std::string> TakeSettingEvents() { return std::exchange(settingEvents, {}); }

  std::vector<std::string> settingEvents;
};

using Strings = std::vector<std::string>;

TEST_F(SystemPopups, SettingsShowTheSavedValuesClampedThenEveryChangeDrivesTheMixerAndIsSaved) {
  LoadAndSettle();
  ASSERT_FALSE(HasFatalFailure());
  Data::GameSettingData& settings = Record().SettingData;
  // Saved volumes outside the sliders' range, vibration off.
  settings.fSoundVolume = content::kVolumeMax + 5.0f;
  settings.fMusicVolume = content::kVolumeMin - 20.0f;
  settings.SetEnableVibrate(false);
  ListenToSettings();

  PopupSetting* popup = OpenAndSettle<PopupSetting>();
  ASSERT_NE(popup, nullptr);
  // The sound slider already stood at its top, so only the music slider moved and told the
  // mixer; both volumes are stored back clamped, and the vibration switch is announced.
  EXPECT_EQ(TakeSettingEvents(), (Strings{"music:-80.000000", "vibrate:0"}));
  EXPECT_EQ(settings.fSoundVolume, content::kVolumeMax);
  EXPECT_EQ(settings.fMusicVolume, content::kVolumeMin);
  EXPECT_EQ(MusicParameter(), content::kVolumeMin);
  EXPECT_FALSE(popup->_toggleVibration->isOn());
  EXPECT_EQ(popup->TableOfContent->localScale(), engine::Vector3::one());

  // The player drags nothing but taps: three quarters along the sound slider, the music slider's
  // left quarter, and the vibration switch.
  Tap("SliderSound", 0.75f);
  Tap("SliderMusic", 0.25f);
  Tap("ToggleVibration");
  EXPECT_EQ(TakeSettingEvents(), (Strings{"sound:-20.000000", "music:-60.000000", "vibrate:1"}));
  EXPECT_FLOAT_EQ(SoundParameter(), -20.0f);
  EXPECT_FLOAT_EQ(MusicParameter(), -60.0f);
  EXPECT_FLOAT_EQ(settings.fSoundVolume, -20.0f);
  EXPECT_FLOAT_EQ(settings.fMusicVolume, -60.0f);
  EXPECT_TRUE(settings.IsEnableVibrate());

  // Close with the remote switch on asks for an interstitial, then animates out.
  Remote("inter_setting_close", "true");
  log.Clear();
  Tap("BtnX");
  EXPECT_GT(log.CountContaining("GM_Flow -> TryShowInter ->"), 0);
  EXPECT_TRUE(popup->gameObject()->activeSelf());
  Runner::RunFor(kAnimationSeconds, kFrame);
  ExpectBackInGame(popup->gameObject());

  // The next save of the record holds the changes.
  ASSERT_TRUE(gm->dataLoader->SaveLocalData());
  const auto saved = LocalDataLoader::Load<Data::UserLocalData>();
  ASSERT_NE(saved, nullptr);
  EXPECT_FLOAT_EQ(saved->SettingData.fSoundVolume, -20.0f);
  EXPECT_FLOAT_EQ(saved->SettingData.fMusicVolume, -60.0f);
  EXPECT_TRUE(saved->SettingData.IsEnableVibrate());

  // A later opening only animates: the widgets show the live values, nothing is announced; with
  // the switch off, closing asks for no interstitial.
  OpenAndSettle<PopupSetting>();
  EXPECT_TRUE(TakeSettingEvents().empty());
  EXPECT_FLOAT_EQ(popup->_sliderSound->value(), -20.0f);
  Remote("inter_setting_close", "false");
  log.Clear();
  Tap("BtnX");
  Runner::RunFor(kAnimationSeconds, kFrame);
  EXPECT_EQ(log.CountContaining("TryShowInter"), 0);
  ExpectBackInGame(popup->gameObject());
}

TEST_F(SystemPopups, TheConnectionPopupStaysOfflineAndOnReconnectSwitchesBackOnlyWhatWasOn) {
  LoadAndSettle();
  ASSERT_FALSE(HasFatalFailure());
  ListenToSettings();
  const struct {
    bool music, sound;
    Strings restored;
  } cases[] = {
      {false, true, {"soundOn:1"}},
      {true, false, {"musicOn:1"}},
      {true, true, {"musicOn:1", "soundOn:1"}},
      {false, false, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "music " << c.music << ", sound " << c.sound);
    Data::GameSettingData& settings = Record().SettingData;
    settings.SetEnableMusic(c.music);
    settings.SetEnableSound(c.sound);
    engine::Application::set_internetReachability(NetworkReachability::NotReachable);
    log.Clear();
    PopupConnectionError* popup = OpenAndSettle<PopupConnectionError>();
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(log.CountContaining("==> LogEvent connection_error <=="), 1);
    EXPECT_EQ(popup->isMusicOn, c.music);
    EXPECT_EQ(popup->isSoundOn, c.sound);

    // Switches changed while it shows do not count: what was on when it opened comes back.
    if (c.music && c.sound) settings.SetEnableSound(false);
    Tap("BtnReconnect");
    Runner::RunFor(kAnimationSeconds, kFrame);
    EXPECT_TRUE(popup->gameObject()->activeSelf()) << "no network: the popup stays";
    EXPECT_FALSE(Showing("UI_Main"));

    engine::Application::set_internetReachability(
        NetworkReachability::ReachableViaCarrierDataNetwork);
    TakeSettingEvents();
    Tap("BtnReconnect");
    Runner::RunFor(kAnimationSeconds, kFrame);
    ExpectBackInGame(popup->gameObject());
    EXPECT_EQ(TakeSettingEvents(), c.restored);
    EXPECT_EQ(settings.IsEnableMusic(), c.music);
    EXPECT_EQ(settings.IsEnableSound(), c.sound);
  }
  // The event reached the analytics stand-in with its one parameter.
  analytics->JoinWorkers();
  Runner::Step(kFrame);
  const auto sent = analytics->analytics().EventsNamed(PopupConnectionError::kShownEvent);
  ASSERT_EQ(sent.size(), std::size(cases));
  ASSERT_NE(sent.front().Find("value"), nullptr);
  EXPECT_EQ(sent.front().Find("value")->ToText(), "value=\"1\"");
}

TEST_F(SystemPopups, AConnectionPopupGoingWithItsCanvasSwitchesNothingBackOn) {
  LoadAndSettle();
  ASSERT_FALSE(HasFatalFailure());
  engine::Application::set_internetReachability(NetworkReachability::NotReachable);
  PopupConnectionError* popup = OpenAndSettle<PopupConnectionError>();
  ASSERT_NE(popup, nullptr);
  ListenToSettings();
  engine::DestroyImmediate(gm->ui->gameObject());
  EXPECT_TRUE(TakeSettingEvents().empty());
}

struct RateCase {
  const char* name;
  const char* star;  // the star tapped first, or null
  const char* button;
  NetworkReachability reachability;
  int litStars;
  bool storeOpened;
  const char* event;
  bool rated;
};

class RateUs : public SystemPopups, public testing::WithParamInterface<RateCase> {};

TEST_P(RateUs, TheChoiceDecidesTheStorePageTheEventAndTheRatedFlag) {
  const RateCase& c = GetParam();
  LoadAndSettle();
  ASSERT_FALSE(HasFatalFailure());
  engine::Application::set_internetReachability(c.reachability);
  PopupRateUs* popup = OpenAndSettle<PopupRateUs>();
  ASSERT_NE(popup, nullptr);
  int callbacks = 0;
  popup->CallBack = [&callbacks] { ++callbacks; };
  EXPECT_EQ(popup->rateStar, 4);

  if (c.star) Tap(c.star);
  int lit = 0;
  for (const auto& star : popup->starListImg) {
    const std::string sprite = star->sprite ? star->sprite->name() : "";
    if (sprite == content::kStarActiveSprite) {
      ++lit;
    } else {
      EXPECT_EQ(sprite, content::kStarDeActiveSprite);
    }
  }
  EXPECT_EQ(lit, c.litStars);
  EXPECT_EQ(popup->rateStar, c.litStars);

  log.Clear();
  Tap(c.button);
  EXPECT_EQ(log.CountContaining(std::string("==> LogEvent ") + c.event + " <=="), 1);
  EXPECT_EQ(callbacks, 1);
  Runner::RunFor(kAnimationSeconds, kFrame);
  ExpectBackInGame(popup->gameObject());
  EXPECT_EQ(engine::Application::openedUrls(),
            c.storeOpened ? Strings{PopupRateUs::kStoreUrl} : Strings{});
  EXPECT_EQ(Record().bRated, c.rated);
}

INSTANTIATE_TEST_SUITE_P(
    Choices, RateUs,
    testing::Values(
        RateCase{"DefaultFourStars", nullptr, "BtnRate",
                 NetworkReachability::ReachableViaLocalAreaNetwork, 4, true, "user_rated", true},
        RateCase{"ThirdStar", "Star3", "BtnRate", NetworkReachability::ReachableViaLocalAreaNetwork,
                 3, false, "user_rating_close", false},
        RateCase{"FifthStarOffline", "Star5", "BtnRate", NetworkReachability::NotReachable, 5,
                 false, "user_rated", true},
        RateCase{"FirstStar", "Star1", "BtnRate",
                 NetworkReachability::ReachableViaCarrierDataNetwork, 1, false, "user_rating_close",
                 false},
        RateCase{"NotNow", nullptr, "BtnNotNow", NetworkReachability::ReachableViaLocalAreaNetwork,
                 4, false, "user_rating_close", false}),
    [](const testing::TestParamInfo<RateCase>& info) { return std::string(info.param.name); });

TEST_F(SystemPopups, RespawnYesPutsTheCarBackOnTheCurrentFlagAndNoOnlyCloses) {
  LoadAndSettle();
  ASSERT_FALSE(HasFatalFailure());
  CarReferent* car = gm->cars->carReferentCurrent();
  ASSERT_NE(car, nullptr);
  const auto& flags = level->worldManagerCurrent()->checkPointManager->ListCheckPoint;
  const int current = Record().WorldDynamicDataCurrent()->iCheckPointCurrent;
  const engine::Vector3 flag = flags.at(current)->transform()->position();

  constexpr const char* kRespawn = "GM_Car -> TeleCarToCurrentCP";

  log.Clear();
  GameObject* popup = gm->ui->GetAndOpenUI<PopupWarningRespawn>()->gameObject();
  Runner::Step(kFrame);
  Tap("BtnNo");
  Runner::StepFrames(3, kFrame);
  ExpectBackInGame(popup);
  EXPECT_EQ(log.Count(kRespawn), 0);

  gm->ui->OpenUI<PopupWarningRespawn>();
  Runner::Step(kFrame);
  Tap("BtnYes");
  ExpectBackInGame(popup);
  EXPECT_EQ(log.Count(kRespawn), 1);
  Runner::StepFrames(3, kFrame);
  EXPECT_TRUE(car->gameObject()->activeSelf());
  EXPECT_LT((car->transform()->position() - flag).magnitude(), 1.0f);
}

}  // namespace
