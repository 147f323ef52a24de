#pragma once
// Fixture of the flow tests: the sample game scene on a clock of quarter-second frames (so game
// times are exact), the screens opened recorded by name, and remote values set in the SDK
// asset's map. Deaths ask for no interstitial unless a test says so.

#include <string>
#include <utility>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Runner.h"
#include "game/GM.h"
#include "game/data/UserLocalData.h"
#include "game/flow/GM_Flow.h"
#include "game/flow/GM_Level.h"
#include "game/ui/GM_UI.h"
#include "game/ui/PopupConnectionError.h"
#include "game/ui/PopupRateUs.h"
#include "game/ui/UI_Popup_LevelComplete.h"
#include "game/ui/UI_Popup_UpdateItemProgress.h"
#include "sdk/FireBaseBridge.h"
#include "tests/content/GameSceneTest.h"

namespace kart::testing {

class FlowSceneTest : public GameSceneTest {
 protected:
  static constexpr float kFrame = 0.25f;

  void SetUp() override {
    GameSceneTest::SetUp();
    Remote("inter_player_dead", "false");
  }

  static void Remote(const std::string& key, std::string text) {
    Brix::FireBaseBridge::Brix_Data().FirebaseRemoteDatas.Set(key, std::move(text));
  }
  static Data::UserLocalData& Record() { return *Data::UserLocalData::Instance(); }

  // Loads the game scene; the parts start in the first frame.
  void Load() {
    actions = LoadGameScene();
    gm = GM::Instant();
    flow = gm->flow.Get();
    level = gm->level.Get();
    gm->ui->ON_UI_OPEN += engine::Event<engine::GameObject*>::Handler::Lambda(
        [this](engine::GameObject* screen) { opened.push_back(screen->name()); });
  }
  // Load, then frames until the first world has loaded.
  void LoadWorld() {
    Load();
    engine::Runner::RunUntil([this] { return level->worldManagerCurrent() != nullptr; }, 10.0f,
                             kFrame);
    ASSERT_NE(level->worldManagerCurrent(), nullptr);
  }

  // The screens opened since the last call, in order; the popups are closed again, so the
  // next one opens rather than waits in the registry's queue.
  std::vector<std::string> TakeOpened() {
    std::vector<std::string> taken = std::exchange(opened, {});
    gm->ui->CloseUI<UI_Popup_LevelComplete>();
    gm->ui->CloseUI<UI_Popup_UpdateItemProgress>();
    gm->ui->CloseUI<PopupRateUs>();
    gm->ui->CloseUI<PopupConnectionError>();
    opened.clear();
    return taken;
  }

  GM_Action* actions = nullptr;
  GM* gm = nullptr;
  GM_Flow* flow = nullptr;
  GM_Level* level = nullptr;
  std::vector<std::string> opened;
};

}  // namespace kart::testing
