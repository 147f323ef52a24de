// The game scene's canvas: the game manager's screen registry with its main screen, the sample
// popup opened through the registry and closed by a tap on its close button, and the black fade.

#include "content/ui/GameCanvasContent.h"

#include <gtest/gtest.h>

#include "content/ui/PopupSample.h"
#include "engine/core/Runner.h"
#include "engine/input/Input.h"
#include "game/GM.h"
#include "game/ui/GM_UI.h"
#include "game/ui/UIBlackFadeLoading.h"
#include "tests/content/GameSceneTest.h"

namespace {

using engine::GameObject;
using engine::Runner;

class GameCanvas : public kart::testing::GameSceneTest {
 protected:
  void SetUp() override {
    GameSceneTest::SetUp();
    LoadGameScene();
    ui = GM::Instant()->ui.Get();
  }
  static bool Showing(const char* name) {
    GameObject* screen = GameObject::Find(name);
    return screen != nullptr && screen->activeSelf();
  }
  static void Tap(engine::Vector2 position) {
    engine::InputFeed::SetTouches({engine::Touch{0, position, {}, engine::TouchPhase::Began}});
    Runner::Step();
    engine::InputFeed::SetTouches({engine::Touch{0, position, {}, engine::TouchPhase::Ended}});
    Runner::Step();
  }

  GM_UI* ui = nullptr;
};

TEST_F(GameCanvas, TheSamplePopupOpensThroughTheRegistryAndItsCloseButtonBringsTheMainScreenBack) {
  ASSERT_NE(ui, nullptr);
  ASSERT_EQ(ui->_listObjUI.size(), 12u);
  EXPECT_TRUE(Showing("UI_Main"));
  EXPECT_NE(ui->GetUI<UIBlackFadeLoading>(), nullptr);

  auto* popup = ui->GetAndOpenUI<content::PopupSample>();
  ASSERT_NE(popup, nullptr);
  EXPECT_FALSE(Showing("UI_Main"));
  Runner::RunFor(0.5f);
  EXPECT_EQ(popup->TableOfContent->localScale(), engine::Vector3::one());
  // The close button sits at the panel's top-right corner: pixels 820..940 by 1140..1260 on the
  // default screen, at the canvas's reference resolution.
  Tap({880, 1200});
  Runner::RunFor(0.5f);
  EXPECT_FALSE(popup->gameObject()->activeSelf());
  EXPECT_TRUE(Showing("UI_Main"));
  EXPECT_EQ(ui->objPopupOpenCurrent(), nullptr);
}

}  // namespace
