#pragma once
// The sample boosters: the three booster buttons of the HUD's "MidRight" column, the booster
// table of the game manager, the unlock popup and the special offer of the game canvas, and the
// special-offer figures of the game manager's GM_Flow_UI.
//
// Buttons (180 x 180 canvas units, right edge, 120 units in; Skip, Gravity, Fly from the top at
// y +220, 0, -220 from the middle), each named "BtnSkip" / "BtnGravity" / "BtnFly" with the
// children "BlackBG" (cooldown shade), "AdsIcon" (ad mark), "AdsBlackFade" (its shade),
// "UseAmountBG" and "UseAmount" (the stock label "x<n>"). Skip and Fly use the booster at once
// after a watched ad, Gravity adds one to the stock.
//
// Popups (hidden, a dimmed backdrop and a centred panel "TableOfContent"):
//   "PopupGetItem": "Icon", "Amount", "Description" and "BtnClaim";
//   "PopupSpecialOffer": "BtnClaim" and "BtnNoThank" (shown kNoThankDelay unscaled seconds after
//     the popup opens).

#include <cstdint>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "game/data/BoosterStaticData.h"

class GM_Flow_UI;

namespace content {

inline constexpr float kBoosterCoolDownSeconds = 10.0f;
inline constexpr const char* kSkipPlacement = "booster_skip";
inline constexpr const char* kGravityPlacement = "booster_gravity";
inline constexpr const char* kFlyPlacement = "booster_fly";
// The unlock levels (iLevelFake): a fresh player plays the first world at 0.
// Skip arrives with the second world.
inline constexpr int32_t kSkipUnlockLevel = 1;
inline constexpr int32_t kGravityUnlockLevel = 2;
inline constexpr int32_t kFlyUnlockLevel = 3;
inline constexpr int32_t kUnlockBonus = 2;
inline constexpr int32_t kSpecialOfferBonus = 1;
inline constexpr float kNoThankDelay = 2.0f;
inline constexpr int32_t kFirstShowCondition = 2;

// The booster buttons in `midRight`, Skip, Gravity, Fly; the HUD's booster list.
std::vector<engine::Ref<engine::GameObject>> BuildBoosterButtons(engine::GameObject& midRight);

engine::GameObject* BuildPopupGetItem(engine::GameObject& canvas);
engine::GameObject* BuildPopupSpecialOffer(engine::GameObject& canvas);

// One row per booster: Skip, Gravity and Fly unlock at their levels with a popup granting
// kUnlockBonus.
std::vector<BoosterStaticData> SampleBoosterTable();

// The special offer opens from kFirstShowCondition on after 3, then 5 deaths in a row.
void AuthorSpecialOffer(GM_Flow_UI& flowUI);

}  // namespace content
