#pragma once
// The level-complete popup (UI_Popup_LevelComplete) of the sample content.

#include "engine/core/GameObject.h"

namespace content {

// Builds the popup "UI_Popup_LevelComplete" under the game canvas, full screen over a dimmed
// backdrop, active (it closes itself when it starts). Its panel "Panel" holds, top down: the
// three stars "Star0".."Star2", the three mission rows "MissionBar0".."MissionBar2" (each with
// "MissionName", "MissionResult" and its own star "Star"), the coins earned "MoneyEarn" and
// the buttons "BtnGarage", "BtnRestart" and "BtnNext" along the bottom.
engine::GameObject* BuildLevelCompletePopup(engine::GameObject& canvas);

inline constexpr int kLevelCompleteRows = 3;

}  // namespace content
