// The garage button of the sample HUD: an interstitial only when authored so and switched on
// remotely, and the level-complete popup closed either way.

#include "game/ui/UIElement_BtnGarage.h"

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "game/ui/UI_GamePlay.h"
#include "game/ui/UI_Garage.h"
#include "tests/game/flow/FlowSceneTest.h"

namespace {

class GarageButton : public kart::testing::FlowSceneTest {};

// Runs the click once for each pair of authored flag and remote value. An attempt is expected only
// when both are on; closing the popup and opening the garage are expected in all three cases.
TEST_F(GarageButton, MayShowAnInterstitialThenClosesTheLevelCompletePopupAndOpensTheGarage) {
  struct Case {
    bool showInter;
    const char* remote;
    int interstitials;
  };
  const Case cases[] = {{true, "true", 1}, {true, "false", 0}, {false, "true", 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.showInter << " / " << c.remote);
    // The test framework has already set up the fixture for the first case, so only later ones
    // rebuild it, which keeps screens and remote values from carrying over.
    if (&c != cases) {
      TearDown();
      SetUp();
    }
    Remote("inter_completed_shop", c.remote);
    LoadWorld();
    // A fatal failure inside LoadWorld only leaves that helper, so the test has to stop itself.
    if (HasFatalFailure()) return;
    UI_GamePlay* hud = gm->ui->GetUI<UI_GamePlay>();
    auto* garage = hud->_btnGarage->GetComponent<UIElement_BtnGarage>();
    ASSERT_NE(garage, nullptr);
    garage->_bShowInter = c.showInter;
    gm->ui->OpenUI<UI_Popup_LevelComplete>();
    auto* popup = gm->ui->GetUI<UI_Popup_LevelComplete>();
    ASSERT_TRUE(popup->gameObject()->activeSelf());
    // Cleared after the popup opens, so the count below covers the click alone.
    log.Clear();
    garage->_btn->onClick.Invoke();
    EXPECT_EQ(log.CountContaining("GM_Flow -> TryShowInter -> Condition first_time_delay ["),
              c.interstitials);
    EXPECT_FALSE(popup->gameObject()->activeSelf());
    UI_Garage* shop = gm->ui->GetUI<UI_Garage>();
    ASSERT_NE(shop, nullptr);
    EXPECT_TRUE(shop->gameObject()->activeInHierarchy());
  }
}

}  // namespace
