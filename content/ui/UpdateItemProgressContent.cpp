// The sample free-car progress popup.

#include "content/ui/UpdateItemProgressContent.h"

#include "content/ui/UiElements.h"
#include "engine/tween/AnimationCurve.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/ui/UI_Popup_UpdateItemProgress.h"

namespace content {
namespace {

using engine::GameObject;
using engine::Vector2;

engine::Image* CentredImage(const char* name, GameObject& parent, Vector2 size, Vector2 position) {
  return PlacedElement(name, parent, size, position)->AddComponent<engine::Image>();
}

// All three buttons share this size. The callers step y by 160, from -220 to -540, so the 140-unit
// heights leave gaps of 20.
engine::Button* CentredButton(const char* name, GameObject& parent, Vector2 position) {
  return AddImageButton(*PlacedElement(name, parent, {520, 140}, position));
}

}  // namespace

GameObject* BuildUpdateItemProgressPopup(GameObject& canvas) {
  const PopupFrame frame = DimmedPopup("UI_Popup_UpdateItemProgress", canvas, {900, 1300});
  GameObject* popup = frame.popup;
  GameObject* panel = frame.panel;

  auto* timeRemain =
      PlacedElement("TxtTimeRemain", *panel, {800, 100}, {0, 540})->AddComponent<engine::Text>();
  // Ring, dark avatar and fill share one centre, and creation order stacks them, later ones on
  // top. The ring is 560 wide against 440, so a 60-unit rim stays visible around the avatar.
  engine::Image* ring = CentredImage("ImgShopItemBGFill", *panel, {560, 560}, {0, 180});
  engine::Image* black = CentredImage("ImgShopItemAvatarBlack", *panel, {440, 440}, {0, 180});
  // The dark tint makes the avatar a silhouette, which the untinted fill image of the same size
  // covers.
  black->color = {0.1f, 0.1f, 0.1f, 1};
  engine::Image* fill = CentredImage("ImgShopItemAvatarFill", *panel, {440, 440}, {0, 180});
  engine::Button* unlock = CentredButton("BtnUnlockByAds", *panel, {0, -220});
  engine::Button* claim = CentredButton("BtnClaim", *panel, {0, -380});
  // Parented to the claim button, so it moves and hides with it. At x 200 and 90 wide it ends at
  // 245, inside the button's half width of 260.
  engine::Image* adsIcon =
      CentredImage("ImgClaimAdsIcon", *claim->gameObject(), {90, 90}, {200, 0});
  engine::Button* noThank = CentredButton("BtnNoThank", *panel, {0, -540});

  // Hidden before the component is added, and returned that way.
  popup->SetActive(false);
  popup->AddComponent<UI_Popup_UpdateItemProgress>([&](UI_Popup_UpdateItemProgress& p) {
    // Same panel and curve setup as ScaleAnimation, written out directly.
    p.TableOfContent = panel->transform();
    p.curve = engine::AnimationCurve::EaseInOut(0, 0, 1, 1);
    p._iDelayTime = kFreeCarDelaySeconds;
    p._fFillDuration = kFreeCarFillSeconds;
    p._tmpTimeRemain = timeRemain;
    p._imgShopItemAvatarBlack = black;
    p._imgShopItemAvatarFill = fill;
    p._btnUnlockByAds = unlock;
    p._imgShopItemBGFill = ring;
    p._btnClaim = claim;
    p._imgClaimAdsIcon = adsIcon;
    p._btnNoThank = noThank;
  });
  return popup;
}

}  // namespace content
