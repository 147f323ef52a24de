// Every world of the sample catalogue carries missions enough for the level-complete popup's
// rows, a finish first, and the popup's rows take them when the world loads.

#include "content/worlds/missions/WorldMissions.h"

#include <gtest/gtest.h>

#include <vector>

#include "content/ui/LevelCompleteContent.h"
#include "engine/core/Runner.h"
#include "game/missions/MissionBase.h"
#include "game/ui/GM_UI.h"
#include "game/ui/UIElement_MissionBar.h"
#include "game/ui/UI_Popup_LevelComplete.h"
#include "gameplay/world/LevelGenerator.h"
#include "gameplay/world/WorldManager.h"
#include "tests/content/GameSceneTest.h"

namespace {

using Gameplay::Elements::Gate::WorldManager;
using Gameplay::Level::LevelGenerator;

// Starts the whole game scene, then asks the level generator for each catalogue entry in turn and
// compares the world it announces with the level-complete popup. A handler on the world-loaded
// event collects the announced worlds, and the engine runs until one arrives, so each pass looks
// at the world its own request produced. The popup is looked up once and its rows are read again
// after every load.
class WorldMissions : public kart::testing::GameSceneTest {};

TEST_F(WorldMissions, EverySampleWorldFillsThePopupsRowsWithAFinishFirst) {
  GM_Action* actions = LoadGameScene();
  std::vector<WorldManager*> announced;
  actions->OnNewWorldLoaded += engine::Event<WorldManager*>::Handler::Lambda(
      [&](WorldManager* world) { announced.push_back(world); });
  // Lets the announcement of the scene's own world come in here, so that it is not mistaken for
  // the first requested one.
  engine::Runner::RunUntil([&] { return !announced.empty(); }, 5.0f);
  UI_Popup_LevelComplete* popup = GM::Instant()->ui->GetUI<UI_Popup_LevelComplete>();
  ASSERT_NE(popup, nullptr);
  ASSERT_EQ(popup->_arrMissionBar.size(), static_cast<size_t>(content::kLevelCompleteRows));

  LevelGenerator* loader = LevelGenerator::Instance();
  const auto& worlds = loader->levelGeneratorSo().WorldDatas;
  ASSERT_GE(worlds.size(), 2u) << "both layouts";
  for (const auto& entry : worlds) {
    SCOPED_TRACE(entry.name);
    // Cleared before the request, not after it: a world announced during the call itself would
    // otherwise be lost and the wait would time out.
    announced.clear();
    loader->GenerateWorld(entry.id, true);
    ASSERT_TRUE(engine::Runner::RunUntil([&] { return !announced.empty(); }, 5.0f));
    const WorldManager* world = announced.back();
    ASSERT_GE(world->arrMissionBase.size(), popup->_arrMissionBar.size());
    EXPECT_EQ(world->arrMissionBase[0]->eMissionName, EMissionName::Finish);
    for (size_t i = 0; i < popup->_arrMissionBar.size(); ++i) {
      const MissionBase* mission = world->arrMissionBase[i].Get();
      ASSERT_NE(mission, nullptr);
      EXPECT_FALSE(mission->sDescription.empty());
      // Compares addresses: the row must hold this world's own mission object, so a row left over
      // from the previous world fails.
      EXPECT_EQ(popup->_arrMissionBar[i]->mission.Get(), mission);
    }
  }
}

}  // namespace
