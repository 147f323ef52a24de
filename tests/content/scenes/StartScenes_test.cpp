// The start-up on the sample content: the splash hands over to the loading scene, the game scene
// loads beside it, and the loading scene goes once the bar completes, which waits for the start
// app-open ad up to its maximum; the stepped loader's timeline.

#include "content/scenes/StartScenes.h"

#include <gtest/gtest.h>

#include <any>
#include <optional>

#include "content/scenes/GameScenes.h"
#include "engine/core/GameObject.h"
#include "engine/core/Lifetime.h"
#include "engine/core/Runner.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/ui/Slider.h"
#include "game/GM.h"
#include "game/flow/GM_Flow.h"
#include "game/flow/Loading.h"
#include "game/flow/LoadingScene.h"
#include "sdk/AdBridge.h"
#include "sdk/LoadingManager.h"
#include "tests/content/GameSceneTest.h"
#include "util/Observer.h"

namespace {

using engine::Runner;
using engine::SceneManager;

bool IsLoaded(const char* scene) { return SceneManager::GetSceneByName(scene).isLoaded(); }

class StartScenes : public kart::testing::GameSceneTest {
 protected:
  // The game scene's manager, given a flow part when the scene has none of its own.
  GM* GameManagerWithFlow() {
    GM* gm = LoadingScene::GameSceneManager();
    if (gm && !gm->flow) gm->flow = gm->gameObject()->AddComponent<GM_Flow>();
    return gm;
  }

  // Frames until the loading scene has gone (the game manager given its flow part on the way).
  bool RunUntilLoadingSceneGone(float limit) {
    return Runner::RunUntil(
        [&] {
          GameManagerWithFlow();
          return !IsLoaded(content::kLoadingScene);
        },
        limit);
  }
};

TEST_F(StartScenes, FromTheSplashTheBarRunsTheGameSceneLoadsAndTheLoadingSceneGoes) {
  SceneManager::LoadScene(content::kSplashScene);
  Runner::StepFrames(2);
  EXPECT_FALSE(IsLoaded(content::kSplashScene));
  EXPECT_TRUE(IsLoaded(content::kLoadingScene));
  Runner::Step();
  ASSERT_TRUE(IsLoaded(content::kKartScene));
  engine::GameObject* popUp = Brix::LoadingManager::Instant()->_loadingPopUp.Get();
  ASSERT_NE(popUp, nullptr);
  EXPECT_TRUE(popUp->activeSelf());
  GM* gm = GameManagerWithFlow();
  ASSERT_NE(gm, nullptr);
  EXPECT_EQ(gm->flow->eGMState(), EGMState::Loading);

  // At most the bar's 7 s, earlier when the start app-open ad loads first.
  ASSERT_TRUE(RunUntilLoadingSceneGone(7.5f));
  EXPECT_GE(engine::Time::unscaledTime(), 2.2f);
  EXPECT_LE(engine::Time::unscaledTime(), 7.2f);
  EXPECT_EQ(gm->flow->eGMState(), EGMState::Playing);
  EXPECT_FALSE(popUp->activeSelf());
  EXPECT_TRUE(IsLoaded(content::kKartScene));
  EXPECT_EQ(engine::FindObjectsOfType<GM>().size(), 1u);
  EXPECT_EQ(log.CountContaining("couldn't be loaded"), 0);
}

TEST_F(StartScenes, TheStateWaitsForTheGameScenesManagerWhenTheBarIsFirst) {
  SceneManager::LoadScene(content::kLoadingScene);
  ASSERT_TRUE(Runner::RunUntil([] { return IsLoaded(content::kKartScene); }, 1.0f));
  SceneManager::UnloadSceneAsync(content::kKartScene);
  Brix::LoadingManager::Instant()->StopLoading();
  Runner::RunFor(1.0f);
  EXPECT_FALSE(Brix::LoadingManager::Instant()->isLoadingStart());
  // No game manager is made up for the state, and the loading scene stays until one is there.
  EXPECT_TRUE(engine::FindObjectsOfType<GM>().empty());
  EXPECT_TRUE(IsLoaded(content::kLoadingScene));

  SceneManager::LoadSceneAsync(content::kKartScene, engine::LoadSceneMode::Additive);
  ASSERT_TRUE(RunUntilLoadingSceneGone(1.0f));
  EXPECT_EQ(LoadingScene::GameSceneManager()->flow->eGMState(), EGMState::Playing);
}

// The bar's one condition is the start app-open ad: polled every half second, it counts 1.5 s
// after the ad has loaded and the bar then fills the rest in 0.2 s; an ad that never loads (the
// app-open module loads none for a player without ads) leaves the bar its whole 7 s.
class StartScenesAppOpen : public StartScenes, public ::testing::WithParamInterface<bool> {
 protected:
  void TearDown() override {
    Brix::AdBridge::IsNoAds = false;
    StartScenes::TearDown();
  }
};

TEST_P(StartScenesAppOpen, TheBarEndsSoonAfterTheAppOpenAdLoadsOrAtItsMaximumWithout) {
  const bool noAds = GetParam();
  Brix::AdBridge::IsNoAds = noAds;
  SceneManager::LoadScene(content::kSplashScene);
  Brix::LoadingManager* loading = nullptr;
  ASSERT_TRUE(Runner::RunUntil(
      [&] {
        loading = Brix::LoadingManager::Instant();
        return loading->isLoadingStart();
      },
      1.0f));
  const float started = engine::Time::unscaledTime();
  std::optional<float> adLoaded;
  std::optional<float> ended;
  ASSERT_TRUE(Runner::RunUntil(
      [&] {
        const float now = engine::Time::unscaledTime();
        if (!adLoaded && Brix::AdBridge::Instant()->IsAdLoaded(Brix::AD_TYPE::Aoa, 0))
          adLoaded = now;
        if (!ended && !loading->isLoadingStart()) ended = now;
        GameManagerWithFlow();
        return !IsLoaded(content::kLoadingScene);
      },
      8.0f));
  ASSERT_TRUE(ended);
  if (noAds) {
    EXPECT_FALSE(adLoaded);
    EXPECT_NEAR(*ended - started, 7.0f, 0.05f);
  } else {
    ASSERT_TRUE(adLoaded);
    EXPECT_GE(*ended - *adLoaded, 1.7f - 0.05f);
    EXPECT_LE(*ended - *adLoaded, 2.2f + 0.05f);
  }
  EXPECT_EQ(LoadingScene::GameSceneManager()->flow->eGMState(), EGMState::Playing);
}

INSTANTIATE_TEST_SUITE_P(Cases, StartScenesAppOpen, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "NoAd" : "AdLoads"; });

// The stepped loader in a loading scene of its own.
class SteppedLoading : public StartScenes {
 protected:
  static constexpr const char* kScene = "SteppedLoadingScene";

  void SetUp() override {
    StartScenes::SetUp();
    SceneManager::Register(kScene, 90, [] {
      engine::GameObject* root = engine::GameObject::Create("Loading");
      auto* bar = root->AddComponent<engine::Slider>();
      root->AddComponent<Loading>([&](Loading& l) {
        l.loadingBar = bar;
        l.sLoadSceneName = kScene;
      });
    });
    Utils::Pattern::Observer::Instance()->AddObserver(
        Loading::PlayLoadedTopic, Utils::Pattern::CallBackObserver::Of(&CountPlayLoaded));
    playLoaded = 0;
  }
  void TearDown() override {
    Utils::Pattern::Observer::Instance()->RemoveObserver(
        Loading::PlayLoadedTopic, Utils::Pattern::CallBackObserver::Of(&CountPlayLoaded));
    StartScenes::TearDown();
  }

  static void CountPlayLoaded(const std::any&) { ++playLoaded; }
  static inline int playLoaded = 0;
};

TEST_F(SteppedLoading, FillsInStepsLoadsTheGameSceneAndRemovesItsSceneAfterTheWorldIsUp) {
  SceneManager::LoadScene(kScene);
  engine::Slider* bar = engine::FindObjectOfType<Loading>()->loadingBar.Get();
  Runner::RunFor(0.3f);
  EXPECT_NEAR(bar->value(), 0.2f, 1e-4f);
  Runner::RunFor(0.9f);  // the game scene is asked for after 1.3 s
  EXPECT_FALSE(IsLoaded(content::kKartScene));
  Runner::RunFor(0.3f);
  EXPECT_NEAR(bar->value(), 0.4f, 1e-4f);
  ASSERT_TRUE(IsLoaded(content::kKartScene));
  GM* gm = GameManagerWithFlow();
  ASSERT_NE(gm, nullptr);

  ASSERT_TRUE(Runner::RunUntil([] { return !IsLoaded(kScene); }, 15.0f));
  // The waits alone take 9.7 s; the app state is left as it was.
  EXPECT_GE(engine::Time::time(), 9.7f);
  EXPECT_LT(engine::Time::time(), 10.2f);
  EXPECT_EQ(playLoaded, 1);
  EXPECT_TRUE(IsLoaded(content::kKartScene));
  EXPECT_EQ(gm->flow->eGMState(), EGMState::Loading);
}

TEST_F(SteppedLoading, WaitsWithoutALimitForTheFirstWorld) {
  SceneManager::LoadScene(kScene);
  Loading* loading = engine::FindObjectOfType<Loading>();
  Runner::RunFor(4.0f);
  ASSERT_TRUE(IsLoaded(content::kKartScene));
  GameManagerWithFlow();
  // The first world is reported within the first frames of the game scene: as if it never was.
  ASSERT_TRUE(loading->bNewWorldLoadDone);
  loading->bNewWorldLoadDone = false;
  Runner::RunFor(60.0f);
  EXPECT_TRUE(IsLoaded(kScene));
  EXPECT_NEAR(loading->loadingBar->value(), 0.9f, 1e-4f);
  EXPECT_EQ(playLoaded, 0);

  Utils::Pattern::Observer::Instance()->Notify(Loading::WorldLoadedTopic);
  ASSERT_TRUE(Runner::RunUntil([] { return !IsLoaded(kScene); }, 4.0f));
  EXPECT_EQ(playLoaded, 1);
}

}  // namespace
