#pragma once
// The in-game screen (UI_GamePlay) of the sample content, with its touch areas and nitro button.

#include "engine/core/GameObject.h"

namespace content {

// A full-screen HUD for the game canvas (reference resolution 1080 x 1920). Its children, by
// name, in canvas units from the screen's corners:
//   "TopLeft": the settings and garage buttons ("BtnSetting", "BtnGarage");
//   "TopMid": the wrong-way sign "WrongWay" (hidden) and the progress bar "ProgressBar";
//   "TopRight": the HUD widgets' column; "MidRight": the booster column (see BoosterContent.h);
//   the HUD widgets of content/ui/HudWidgetsContent.h (in "TopLeft", "TopMid", "TopRight" and
//     the speedometer);
//   "BotParent": "BotLeft" with the touch areas "Left" and "Right", "BotRight" with "Up" above
//     "Down", and "BotMid" with the nitro button "NOS" (its gauge "NOSFill" and full mark
//     "NOSFull"); every touch area is kTouchAreaSize units square, and none overlaps another;
//   "Tutorial": a hint over the bottom controls, shown in Prepare of the first level;
//   "BtnTapToStart": a button across the middle of the screen, shown until the world is
//     prepared (from then on the first press on a touch area starts it);
//   "WhiteFlash": the full-screen nitro flash (hidden, takes no touches).
// The nitro button is of the Click type.
inline constexpr const char* kHudTemplate = "UI/UI_GamePlay";

inline constexpr float kTouchAreaSize = 220.0f;

// Builds the HUD on `screen` (a full-screen object under the canvas): the game canvas builds
// its main screen with it, the template its own root.
void BuildHudScreen(engine::GameObject& screen);

}  // namespace content
