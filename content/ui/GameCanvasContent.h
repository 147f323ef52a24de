#pragma once
// The game scene's canvas, registered by the content library as a template.

namespace content {

// An overlay canvas (reference resolution 1080 x 1920, matching width) carrying GM_UI (the game
// manager's `ui` is meant to point at it) and its screens, in registry order:
//   0 "UI_Main": the main screen, the in-game HUD (content::BuildHudScreen), shown;
//   1 "PopupSample": the sample scale-animated popup (content::PopupSample), hidden; its panel
//     "TableOfContent" holds the close button "BtnClose" at its top-right corner;
//   2-5 "PopupSetting", "PopupConnectionError", "PopupRateUs", "PopupWarningRespawn": the
//     system popups (content/ui/SystemPopupsContent.h), hidden;
//   6 "UIBlackFadeLoading": the full-screen black fade, hidden;
//   7 "UI_Popup_LevelComplete": the level-complete popup (content::BuildLevelCompletePopup),
//     active until it starts;
//   8 "UI_Popup_UpdateItemProgress": the free-car progress popup (content/ui/
//     UpdateItemProgressContent.h), hidden;
//   9 "PopupGetItem", 10 "PopupSpecialOffer": the booster unlock popup and the special offer
//     (content/ui/BoosterContent.h), hidden;
//   11 "UI_Popup_SelectLevel": the world-select popup (content/ui/HudWidgetsContent.h), hidden.
inline constexpr const char* kGameCanvasTemplate = "UI/GameCanvas";

inline constexpr float kCanvasReferenceWidth = 1080.0f;
inline constexpr float kCanvasReferenceHeight = 1920.0f;
inline constexpr float kBlackFadeSeconds = 0.5f;

}  // namespace content
