#pragma once
// The game canvas's system popups: settings, connection error, rate-us and the respawn
// confirmation. Each is a full-screen object under the canvas (hidden until the screen registry
// opens it): a dimmed backdrop that takes the taps missing the panel, and a centred panel
// "TableOfContent" of kPopupPanelWidth x kPopupPanelHeight canvas units holding the controls,
// placed in canvas units from the panel's centre:
//   "PopupSetting": the sliders "SliderSound" and "SliderMusic" (range kVolumeMin..kVolumeMax,
//     600 x 80 at y +200 and +50), the toggle "ToggleVibration" (120 x 120 at y -100) and the
//     close button "BtnX" (120 x 120 in the panel's top-right corner);
//   "PopupConnectionError": the button "BtnReconnect" (400 x 140 at y -250);
//   "PopupRateUs": the content "Container" with the five star buttons "Star1".."Star5" (120 x
//     120, 140 apart on y +100, the fifth unlit), "BtnRate" (300 x 140 at x +180, y -250) and
//     "BtnNotNow" (300 x 140 at x -180, y -250);
//   "PopupWarningRespawn": "BtnYes" (300 x 140 at x +180, y -250) and "BtnNo" (at x -180).

#include "engine/core/GameObject.h"

namespace content {

inline constexpr float kPopupPanelWidth = 800.0f;
inline constexpr float kPopupPanelHeight = 900.0f;
// The volume sliders' range, in the mixer's decibels.
inline constexpr float kVolumeMin = -80.0f;
inline constexpr float kVolumeMax = 0.0f;
inline constexpr const char* kStarActiveSprite = "UI/StarActive";
inline constexpr const char* kStarDeActiveSprite = "UI/StarDeActive";

engine::GameObject* BuildPopupSetting(engine::GameObject& canvas);
engine::GameObject* BuildPopupConnectionError(engine::GameObject& canvas);
engine::GameObject* BuildPopupRateUs(engine::GameObject& canvas);
engine::GameObject* BuildPopupWarningRespawn(engine::GameObject& canvas);

}  // namespace content
