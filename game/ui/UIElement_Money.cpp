/*
 * Keeps a coin label in step with the player's balance. Start writes the stored balance at once
 * and then subscribes to the hub's money event. Each event replaces the running count with a new
 * one, whose steps reach the label through ShowCoins.
 */
#include "game/ui/UIElement_Money.h"

#include <string>

#include "engine/core/Debug.h"
#include "engine/tween/Tweens.h"
#include "game/GM.h"
#include "game/GM_Action.h"
#include "game/data/UserLocalData.h"
#include "game/ui/LabelText.h"

namespace {

using MoneyHandler = engine::Event<int, int>::Handler;

}  // namespace

void UIElement_Money::OnMoneyChangeTo(int from, int to) {
  // Ends the count still running under this id, so two counts do not write the label in turn.
  engine::Tweens::Kill(_sTweenId);
  engine::Tweens::Counter(from, to, kCountSeconds, [this](int coins) { ShowCoins(coins); })
      .SetTarget(this)
      .SetId(_sTweenId);
}

void UIElement_Money::Start() {
  // The instance id keeps the tween ids of several counters apart. It has to be set before the
  // subscription below, since the handler uses it.
  _sTweenId = "UIElement_Money" + std::to_string(GetInstanceID());
  ShowCoins(Data::UserLocalData::Instance()->PlayerCurrentCoin());
  GM_Action* actions = GM::ActionsIfAlive();
  if (!actions) {
    engine::Debug::LogError("UIElement_Money -> Start -> the game manager has no hub");
    return;
  }
  actions->OnMoneyChangeTo += MoneyHandler::Of<&UIElement_Money::OnMoneyChangeTo>(this);
  _bSubscribed = true;
}

// The count stops by itself with its target.
void UIElement_Money::OnDestroy() {
  // The flag is set only after subscribing, so a counter that found no hub has nothing to remove.
  if (!_bSubscribed) return;
  if (GM_Action* actions = GM::ActionsIfAlive()) {
    actions->OnMoneyChangeTo -= MoneyHandler::Of<&UIElement_Money::OnMoneyChangeTo>(this);
  }
}

void UIElement_Money::ShowCoins(int coins) {
  engine::Text* label = _tmpMoney.Get();
  if (!label) return;
  char text[LabelText::kIntegerChars];
  LabelText::WriteIfChanged(*label, {text, LabelText::AppendInteger(text, coins)});
}
