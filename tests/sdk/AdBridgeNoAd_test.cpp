// The no-ad toast: shown by a refused show that asks for it when the ad has not loaded, on an
// overlay canvas of its own, rising and fading out by itself.

#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "engine/core/Lifetime.h"
#include "engine/core/Runner.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Template.h"
#include "engine/core/Transform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/RectTransform.h"
#include "sdk/AdBridge.h"
#include "sdk/NoAdPopUp.h"
#include "tests/sdk/AdBridgeFakes.h"

namespace {

using Brix::AD_NETWORK;
using Brix::AD_TYPE;
using Brix::NoAdPopUp;

// Provokes refused shows through the fake networks and inspects the toast objects they leave in
// the scene. The fixture registers a toast template built in code, then starts the facade;
// ShowUnloaded makes the refusal, Toasts finds the result and Alpha reads its fade. The tests
// follow one toast through its fade and restart, then cover refusals that must not raise one, its
// replacement after a scene load, and a toast built without a canvas group.
class AdBridgeNoAd : public Brix::bridge_test::BridgeTest {
 protected:
  void SetUp() override {
    BridgeTest::SetUp();
    engine::Templates::Register(Brix::AdBridge::kNoAdTemplate, [](engine::GameObject& root) {
      root.AddComponent<engine::RectTransform>();
      root.AddComponent<engine::CanvasGroup>();
      // Goes on after the canvas group, because a popup that finds none on its object logs an
      // error and hides.
      root.AddComponent<NoAdPopUp>();
    });
    Start();
  }

  void ShowUnloaded(bool isShowNoAd = true) {
    // TestAsset gives interstitial ID 0 to Max, so Max's module is the one to mark. It stays
    // unloaded, so a later show in the same test is refused too.
    ModuleOf(AD_NETWORK::Max, AD_TYPE::Inter)->loaded = false;
    bridge->ShowAd(AD_TYPE::Inter, 0, {}, isShowNoAd);
  }
  static std::vector<NoAdPopUp*> Toasts() { return engine::FindObjectsOfType<NoAdPopUp>(true); }
  static float Alpha(const NoAdPopUp& toast) {
    return toast.GetComponent<engine::CanvasGroup>()->alpha;
  }
};

TEST_F(AdBridgeNoAd, AnUnloadedShowPutsTheToastOnATopCanvasAndItFadesAway) {
  ShowUnloaded();
  ASSERT_EQ(Toasts().size(), 1u);
  NoAdPopUp* toast = Toasts()[0];
  EXPECT_TRUE(toast->gameObject()->activeInHierarchy());
  EXPECT_EQ(toast->transform()->localScale(), engine::Vector3(1, 1, 0));
  EXPECT_FLOAT_EQ(Alpha(*toast), 1);

  engine::Transform* parent = toast->transform()->parent();
  ASSERT_NE(parent, nullptr);
  const auto* canvas = parent->gameObject()->GetComponent<engine::Canvas>();
  const auto* scaler = parent->gameObject()->GetComponent<engine::CanvasScaler>();
  ASSERT_NE(canvas, nullptr);
  ASSERT_NE(scaler, nullptr);
  EXPECT_EQ(canvas->renderMode, engine::RenderMode::ScreenSpaceOverlay);
  EXPECT_EQ(canvas->sortingOrder, 10000);
  EXPECT_EQ(scaler->uiScaleMode, engine::CanvasScaler::ScaleMode::ScaleWithScreenSize);
  EXPECT_EQ(scaler->referenceResolution, engine::Vector2(1920, 1080));
  EXPECT_NE(parent->gameObject()->GetComponent<engine::GraphicRaycaster>(), nullptr);

  // Ten frames of 0.1 s. The toast has then risen 10 units and faded from 1 to 0.3, still short of
  // its end at 1.5 s.
  engine::Runner::RunFor(1, 0.1f);
  EXPECT_NEAR(toast->transform()->localPosition().y, 10, 1e-3);
  EXPECT_NEAR(Alpha(*toast), 0.3f, 1e-4);
  // Another refusal starts it over, with the same toast and canvas.
  ShowUnloaded();
  EXPECT_EQ(Toasts(), std::vector<NoAdPopUp*>{toast});
  EXPECT_EQ(toast->transform()->parent(), parent);
  EXPECT_FLOAT_EQ(Alpha(*toast), 1);
  EXPECT_EQ(toast->transform()->localPosition(), engine::Vector3::zero());
  // Time counts from the second refusal. Had the restart kept the old second, the toast would be
  // gone after another 0.5 s, not still active at 1.4 s.
  engine::Runner::RunFor(1.4f, 0.1f);
  EXPECT_TRUE(toast->gameObject()->activeSelf());
  engine::Runner::RunFor(0.1f, 0.1f);
  EXPECT_FALSE(toast->gameObject()->activeSelf());
}

TEST_F(AdBridgeNoAd, OnlyANotLoadedRefusalThatAsksForItShowsTheToast) {
  struct Case {
    const char* name;
    std::function<void()> show;
  };
  const Case cases[] = {
      {"not asked for", [this] { ShowUnloaded(false); }},
      {"capped first",
       [this] {
         // Capping is judged before loading, so this refusal is not a not-loaded one although the
         // module is unloaded too.
         bridge->SetCappingTime([] { return 30.0f; });
         ShowUnloaded();
       }},
      {"loaded but busy",
       [this] {
         ModuleOf(AD_NETWORK::Max, AD_TYPE::Reward)->SetShowing(true);
         bridge->ShowAd(AD_TYPE::Inter, 0, {}, true);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The networks must be registered again before Start, since the facade looks for its
    // initialisers as it comes up.
    kart::testing::ResetEngine();
    Prepare();
    Start();
    c.show();
    engine::Runner::Step();
    EXPECT_TRUE(Toasts().empty());
  }
}

TEST_F(AdBridgeNoAd, AToastAndCanvasLostToASceneLoadAreMadeAgain) {
  ShowUnloaded();
  engine::SceneManager::Register("AdBridgeNoAdNext", 94, [] {});
  engine::SceneManager::LoadScene("AdBridgeNoAdNext");
  engine::Runner::Step();
  EXPECT_TRUE(Toasts().empty());
  // The facade outlives the scene load but its toast and canvas do not, so it has to build both
  // anew.
  ShowUnloaded();
  ASSERT_EQ(Toasts().size(), 1u);
  EXPECT_TRUE(Toasts()[0]->gameObject()->activeInHierarchy());
  EXPECT_NE(Toasts()[0]->transform()->parent()->gameObject()->GetComponent<engine::Canvas>(),
            nullptr);
}

TEST_F(AdBridgeNoAd, AToastWithoutACanvasGroupSaysSoAndHides) {
  engine::GameObject* object = engine::GameObject::Create("Toast");
  object->AddComponent<NoAdPopUp>();
  // Logged while the component is being added, before any frame runs.
  EXPECT_EQ(log.Count(engine::LogLevel::Error,
                      "[Tovar3rdLib]==> NoAdPopUp on Toast has no CanvasGroup: it hides at once"),
            1);
  engine::Runner::Step();
  EXPECT_FALSE(object->activeSelf());
}

}  // namespace
