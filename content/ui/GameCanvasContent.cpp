// The game scene's canvas: GM_UI with a main screen, the sample popup, the system popups, the
// black fade, the level-complete and free-car progress popups, the booster popups and the
// world-select popup.

#include "content/ui/GameCanvasContent.h"

#include "content/ContentParts.h"
#include "content/ui/BoosterContent.h"
#include "content/ui/HudContent.h"
#include "content/ui/HudWidgetsContent.h"
#include "content/ui/LevelCompleteContent.h"
#include "content/ui/PopupSample.h"
#include "content/ui/SystemPopupsContent.h"
#include "content/ui/UiElements.h"
#include "content/ui/UpdateItemProgressContent.h"
#include "engine/core/GameObject.h"
#include "engine/core/Template.h"
#include "engine/tween/AnimationCurve.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/ui/GM_UI.h"
#include "game/ui/UIBlackFadeLoading.h"

namespace content {
namespace {

// Builds the game scene's canvas as one object tree and registers the builder as a template. The
// root gets its canvas, scaler and raycaster first, then the main screen, the popups and the fade
// as children, many of them made by builders from other content files. GM_UI goes on last, because
// it takes pointers to screens that must already exist. Its list follows the creation order, which
// is also the index order given in the header.
engine::GameObject* FullScreen(const char* name, engine::GameObject& parent) {
  engine::GameObject* object = engine::GameObject::Create(name, parent.transform());
  object->AddComponent<engine::RectTransform>()->StretchToParent();
  return object;
}

engine::GameObject* BuildSamplePopup(engine::GameObject& canvas) {
  const PopupFrame frame = DimmedPopup("PopupSample", canvas, {800, 600});
  engine::GameObject* popup = frame.popup;
  engine::GameObject* panel = frame.panel;
  engine::Button* button = CornerButton("BtnClose", *panel);
  // Switched off before the script goes on, so PopupSample is never attached to an active object.
  // The panel and the button come earlier because the script is handed both.
  popup->SetActive(false);
  popup->AddComponent<PopupSample>([&](PopupSample& p) {
    p.TableOfContent = panel->transform();
    p.curve = engine::AnimationCurve::EaseInOut(0, 0, 1, 1);
    p._btnClose = button;
  });
  return popup;
}

engine::GameObject* BuildBlackFade(engine::GameObject& canvas) {
  engine::GameObject* fade = FullScreen("UIBlackFadeLoading", canvas);
  // The image itself is fully opaque (alpha 1). Only the inactive object keeps it from blacking
  // out the screens, so activating the object without lowering the alpha covers the canvas at
  // once.
  auto* image = fade->AddComponent<engine::Image>([](engine::Image& i) { i.color = {0, 0, 0, 1}; });
  fade->SetActive(false);
  fade->AddComponent<UIBlackFadeLoading>([&](UIBlackFadeLoading& f) {
    f._fDuration = kBlackFadeSeconds;
    f._imgBlackFade = image;
  });
  return fade;
}

void BuildGameCanvas(engine::GameObject& root) {
  root.AddComponent<engine::RectTransform>();
  root.AddComponent<engine::Canvas>();
  root.AddComponent<engine::CanvasScaler>([](engine::CanvasScaler& s) {
    s.uiScaleMode = engine::CanvasScaler::ScaleMode::ScaleWithScreenSize;
    s.referenceResolution = {kCanvasReferenceWidth, kCanvasReferenceHeight};
  });
  root.AddComponent<engine::GraphicRaycaster>();
  engine::GameObject* mainScreen = FullScreen("UI_Main", root);
  BuildHudScreen(*mainScreen);
  engine::GameObject* popup = BuildSamplePopup(root);
  engine::GameObject* setting = BuildPopupSetting(root);
  engine::GameObject* connectionError = BuildPopupConnectionError(root);
  engine::GameObject* rateUs = BuildPopupRateUs(root);
  engine::GameObject* warningRespawn = BuildPopupWarningRespawn(root);
  engine::GameObject* fade = BuildBlackFade(root);
  engine::GameObject* levelComplete = BuildLevelCompletePopup(root);
  engine::GameObject* freeCar = BuildUpdateItemProgressPopup(root);
  engine::GameObject* getItem = BuildPopupGetItem(root);
  engine::GameObject* specialOffer = BuildPopupSpecialOffer(root);
  engine::GameObject* selectLevel = BuildSelectLevelPopup(root);
  root.AddComponent<GM_UI>([&](GM_UI& ui) {
    // A screen's place in this list is its documented index: the main screen is 0, the fade 6, the
    // world select 11. Add a new screen at the end, since inserting one shifts every index behind
    // it.
    ui._listObjUI = {mainScreen, popup,          setting,      connectionError,
                     rateUs,     warningRespawn, fade,         levelComplete,
                     freeCar,    getItem,        specialOffer, selectLevel};
    // The main screen stands in both lists; the popups and the fade are only in the full one.
    ui._listObjMainUI = {mainScreen};
  });
}

}  // namespace

void detail::RegisterGameCanvasContent() {
  engine::Templates::Register(kGameCanvasTemplate, BuildGameCanvas);
}

}  // namespace content
