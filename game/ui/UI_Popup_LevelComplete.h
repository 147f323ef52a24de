#pragma once
// The popup after a completed level. Its rows follow the missions of the loaded world; 0.1 s
// (real time) after the world completes it lights one star per successful mission and stores
// the count in the world's saved row, whether it shows or not. Each opening waits a second of
// game time, pays the world's coins per star (one coin write per star), shows the total earned,
// raises the player's level and makes the next world current; only then do its buttons take
// presses, so an early press neither skips the pay nor loads the world just completed.
// Next loads the (already advanced) current world, Restart goes back to the completed world
// and clears its run; both may ask for an interstitial by a remote switch. Garage only reports
// the press (the garage button of the same object opens the garage).
//
// The popup is active when the game scene loads; when it starts it wires its buttons, hears the
// hub and closes itself, which also stops the opening routine begun at load.

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "gameplay/world/EWorldState.h"

class UIElement_MissionBar;
namespace Gameplay::Elements::Gate {
class WorldManager;
}  // namespace Gameplay::Elements::Gate

class UI_Popup_LevelComplete : public engine::Behaviour {
 public:
  static constexpr const char* kCompletedEvent = "user_trigger_on_completed";
  // Real seconds after the completion until the stars are counted.
  static constexpr float kStarsDelaySeconds = 0.1f;
  // Game seconds after an opening until the coins are paid.
  static constexpr float kPayDelaySeconds = 1.0f;

  // ---- authored

  engine::Ref<engine::Button> _btnShop;
  engine::Ref<engine::Button> _btnRestart;
  engine::Ref<engine::Button> _btnNext;
  std::vector<engine::Ref<UIElement_MissionBar>> _arrMissionBar;
  // One star per row, in row order.
  std::vector<engine::Ref<engine::GameObject>> _arrObjStar;
  engine::Ref<engine::Text> _tmpMoneyEarn;

  // ---- state

  // The opening's payment has run; the buttons take presses from then until the next opening.
  bool bPaid() const { return _bPaid; }

  // ---- buttons (each does nothing before the payment)

  void OnClickShop();
  void OnClickRestart();
  void OnClickNext();

  // ---- hub listeners

  // Row i shows entry i of the new world's missions.
  void OnNewWorldLoaded(Gameplay::Elements::Gate::WorldManager* world);
  // Completed counts the stars kStarsDelaySeconds later; other states are ignored.
  void OnWorldStateChange(Gameplay::Elements::Gate::EWorldState state);

  void OnEnable() override;
  void Start() override;
  void OnDestroy() override;

 private:
  engine::Routine IEOnEnable();
  // Shows star i exactly when mission i succeeded; stores the count in the current world row.
  void CountStars();
  // Pays the reward per successful mission; returns the total.
  int PayStars();
  // The current world loads behind the black fade, the HUD shows, this popup closes.
  void LoadCurrentWorld();
  void SetButtonsInteractable(bool interactable);
  static void LogPress(const char* parameter);

  bool _bSubscribed = false;
  bool _bPaid = false;
  engine::Tween _starsDelay;
};
