#pragma once
// The button that opens the garage: it may first ask for an interstitial (when authored so and
// the remote switch "inter_completed_shop" is on), then closes the level-complete popup, open
// or not, and opens the garage screen. The one way into the garage.

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"

class UIElement_BtnGarage : public engine::Behaviour {
 public:
  // ---- authored

  // Whether a press may show an interstitial.
  bool _bShowInter = false;
  engine::Ref<engine::Button> _btn;

  void OnClickBtn();

  void Awake() override;
};
