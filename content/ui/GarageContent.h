#pragma once
// The sample garage screen on the garage canvas: the card template, the card row, the stand,
// the switch buttons, the price area, the four stat bars and the Buy / watch-ads-to-buy /
// watch-for-coins / Back buttons.

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

class UI_Garage;

namespace content {

// The template of one car card (background, avatar, padlock and ad-lock marks, select sound).
inline constexpr const char* kCarCardTemplate = "UI/Garage/CarCard";
// The spacing of the card row's layout; a card is 450 units wide.
inline constexpr float kCarCardSpacing = 30.0f;
inline constexpr int kStatBarPieces = 25;

// Builds the screen on `canvas` (which takes UI_Garage) with its preview models placed under
// `stand`.
UI_Garage* BuildGarageScreen(engine::GameObject& canvas, engine::Transform& stand);

}  // namespace content
