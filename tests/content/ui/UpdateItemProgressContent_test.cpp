// The sample free-car progress popup on the game canvas: every piece authored, the sample's
// remote default, and a button reached by a tap through the canvas's event system.

#include "content/ui/UpdateItemProgressContent.h"

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Runner.h"
#include "engine/input/Input.h"
#include "engine/ui/RectTransform.h"
#include "game/GM.h"
#include "game/ads/FirebaseKeys.h"
#include "game/data/GM_ShopItem.h"
#include "game/data/UserLocalData.h"
#include "game/flow/GM_Flow.h"
#include "game/ui/GM_UI.h"
#include "game/ui/UI_Popup_UpdateItemProgress.h"
#include "tests/content/GameSceneTest.h"

namespace {

using engine::Runner;

// Loads the game scene, checks how the popup was authored, then completes a level in the flow and
// follows the popup to its claimable state. From there a tap on the way out must close it and
// leave the car locked. The steps build on one another: the car's progress is set before the flow
// runs, and the tap waits until the opening animation has settled. Results are read from the popup
// and from the saved record.
class FreeCarContent : public kart::testing::GameSceneTest {
 protected:
  // Aims at the centre of the target's rectangle and gives press and release a frame each, so the
  // canvas sees a full click. The target must be active and in place by then.
  static void Tap(const engine::Component& target) {
    const engine::Vector2 at =
        target.gameObject()->GetComponent<engine::RectTransform>()->rect().center();
    engine::InputFeed::SetTouches({engine::Touch{0, at, {}, engine::TouchPhase::Began}});
    Runner::Step();
    engine::InputFeed::SetTouches({engine::Touch{0, at, {}, engine::TouchPhase::Ended}});
    Runner::Step();
  }
};

TEST_F(FreeCarContent, TheSampleClaimIsBehindAnAdAndATapOnNoThanksLeavesTheCarLocked) {
  LoadGameScene();
  Runner::Step();
  auto* popup = GM::Instant()->ui->GetUI<UI_Popup_UpdateItemProgress>();
  ASSERT_NE(popup, nullptr);
  EXPECT_EQ(popup->gameObject()->name(), "UI_Popup_UpdateItemProgress");
  EXPECT_FALSE(popup->gameObject()->activeSelf());
  EXPECT_EQ(popup->_iDelayTime, content::kFreeCarDelaySeconds);
  EXPECT_EQ(popup->_fFillDuration, content::kFreeCarFillSeconds);
  // The pieces have different component types, so each is cast to the common base to fit in one
  // list.
  for (const engine::Component* piece :
       {static_cast<const engine::Component*>(popup->_tmpTimeRemain.Get()),
        static_cast<const engine::Component*>(popup->_imgShopItemAvatarBlack.Get()),
        static_cast<const engine::Component*>(popup->_imgShopItemAvatarFill.Get()),
        static_cast<const engine::Component*>(popup->_btnUnlockByAds.Get()),
        static_cast<const engine::Component*>(popup->_imgShopItemBGFill.Get()),
        static_cast<const engine::Component*>(popup->_btnClaim.Get()),
        static_cast<const engine::Component*>(popup->_imgClaimAdsIcon.Get()),
        static_cast<const engine::Component*>(popup->_btnNoThank.Get())}) {
    EXPECT_NE(piece, nullptr);
  }

  const int car = GM::Instant()->shopItem->shopItemProgressCurrent->iShopItemId;
  // The completed level adds the remote fill on top of this 100, and the sum is not capped: a fill
  // of 20 would leave 120 in the record.
  Data::UserLocalData::Instance()->GetShopItem(car)->iProgress = 100;
  GM::Instant()->flow->TryShowUIWhenLevelCompleted();
  // The popup passes through its delay and fill before it can be claimed, so the wait is on its
  // state, with 5 seconds as the limit.
  ASSERT_TRUE(Runner::RunUntil(
      [popup] { return popup->state() == UI_Popup_UpdateItemProgress::State::Claimable; }, 5.0f));
  Runner::RunFor(0.5f);  // the opening animation has settled
  // The sample's remote default puts the claim behind a rewarded ad: the ad mark and a way out.
  EXPECT_TRUE(popup->_bNotFree);
  EXPECT_TRUE(popup->_imgClaimAdsIcon->gameObject()->activeInHierarchy());
  // Fatal, because the tap below needs the button on screen.
  ASSERT_TRUE(popup->_btnNoThank->gameObject()->activeInHierarchy());
  Tap(*popup->_btnNoThank);
  EXPECT_FALSE(popup->gameObject()->activeSelf());
  EXPECT_FALSE(Data::UserLocalData::Instance()->GetShopItemUnlockedState(car));
  EXPECT_EQ(Data::UserLocalData::Instance()->GetShopItem(car)->iProgress,
            100 + FirebaseKeys::first_free_skin_progress_fill().CountValue());
}

}  // namespace
