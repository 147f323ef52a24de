// The garage scene's manager: its preview camera and canvas hidden, the canvas known to the game
// scene's screen registry once the garage has loaded beside the game scene.

#include "game/flow/GM_Garage.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "engine/core/Lifetime.h"
#include "engine/core/Runner.h"
#include "game/ads/AdManager.h"
#include "tests/game/flow/FlowSceneTest.h"

namespace {

class GarageScene : public kart::testing::FlowSceneTest {};

TEST_F(GarageScene, TheGameSceneWiresItsFlowPartsAndTheGarageRegistersItsHiddenCanvas) {
  Load();
  EXPECT_NE(flow, nullptr);
  EXPECT_NE(level, nullptr);
  ASSERT_NE(engine::FindObjectOfType<AdManager>(), nullptr);
  engine::Runner::StepFrames(2, kFrame);

  GM_Garage* garage = engine::FindObjectOfType<GM_Garage>();
  ASSERT_NE(garage, nullptr);
  ASSERT_TRUE(garage->cameraGarage);
  ASSERT_TRUE(garage->canvasGarage);
  EXPECT_FALSE(garage->cameraGarage->gameObject()->activeSelf());
  EXPECT_FALSE(garage->canvasGarage->gameObject()->activeSelf());
  const auto& screens = gm->ui->_listObjUI;
  EXPECT_TRUE(std::any_of(screens.begin(), screens.end(), [&](const GM_UI::ScreenRef& screen) {
    return screen.Get() == garage->canvasGarage->gameObject();
  }));
}

}  // namespace
