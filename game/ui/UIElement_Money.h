#pragma once
// The coin counter: shows the balance when it starts; on every change of the balance it counts
// the shown number from the old balance to the new one over a second of game time. A change
// while counting restarts the count from that change's old balance.

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Text.h"

class UIElement_Money : public engine::Behaviour {
 public:
  static constexpr float kCountSeconds = 1.0f;

  // ---- authored

  engine::Ref<engine::Text> _tmpMoney;

  void OnMoneyChangeTo(int from, int to);

  void Start() override;
  void OnDestroy() override;

 private:
  void ShowCoins(int coins);

  // "UIElement_Money{0}" with this component's instance id: the count's tween id.
  std::string _sTweenId;
  bool _bSubscribed = false;
};
