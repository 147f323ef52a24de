#pragma once
// The HUD widgets of the sample content (the speedometer, progress, level and coin widgets, the
// garage, settings and revive buttons, the developer tools) and the world-select popup.

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Slider.h"

namespace content {

// The world card template; its root carries a UIElement_WordCard.
inline constexpr const char* kWorldCardTemplate = "UI/UIElement_WordCard";
inline constexpr int kSpeedTicksUp = 8;
inline constexpr int kSpeedTicksDown = 5;
inline constexpr int kWorldCardColumns = 3;

// Where the widgets go on the HUD, and the HUD's own elements they take over.
struct HudWidgetSlots {
  engine::GameObject* screen;
  engine::GameObject* topLeft;
  engine::GameObject* topMid;
  engine::GameObject* topRight;
  engine::Button* setting;
  engine::Button* garage;
  engine::Slider* progress;
};

// Adds, in canvas units from the screen's corners:
//   the settings and garage buttons' widgets (the garage shows no interstitial) and the progress
//     bar's widget on the HUD's own elements;
//   "TopMid": the level label "LevelText" above the progress bar;
//   "TopRight": the coin counter "Money", the revive button "BtnRevive" and the world-select
//     opener "BtnOpenSelectLevel" with its label "MapLevel" (hidden outside development builds);
//   "Speedometer" (bottom centre, above the nitro button): the label "SpeedText" and the tick
//     groups "SpeedUp" ("TickUp0".."TickUp7") and "SpeedDown" ("TickDown0".."TickDown4");
//   "TopLeft" / "Developer" (shown in development builds only): "BtnHideBanner",
//     "BtnTeleToFinalPos", "BtnUnlockAllCar", the spring fields "IfSpring", "IfDamper",
//     "IfTargetPos" with "BtnApplySpring", and the position log "LogPlayerPos".
// Nothing added takes touches that a touch area of the HUD takes.
void BuildHudWidgets(const HudWidgetSlots& slots);

// Builds the hidden popup "UI_Popup_SelectLevel" under the game canvas: a dimmed backdrop and a
// panel "TableOfContent" with the card grid "WorldCards" (kWorldCardColumns columns, one card
// per world of the sample catalogue once it starts) and the back button "BtnBack" in its
// top-right corner.
engine::GameObject* BuildSelectLevelPopup(engine::GameObject& canvas);

}  // namespace content
