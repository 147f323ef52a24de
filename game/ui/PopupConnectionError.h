#pragma once
// The popup telling the player the internet is not reachable. It can only be left by a
// reconnect that finds a network. While it shows, the music and sound switches as they were
// when it opened are kept; when it hides, those that were on are switched on again (their
// events re-apply the audio) and the in-game screen comes back.

#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "game/ui/BaseGUI_ScaleAnim.h"

class PopupConnectionError : public BaseGUI_ScaleAnim {
 public:
  static constexpr const char* kShownEvent = "connection_error";

  // ---- authored

  engine::Ref<engine::Button> _btnReconnect;

  // ---- state: the switches when the popup opened

  bool isMusicOn = false;
  bool isSoundOn = false;

  // Any reachability closes the popup (after its closing animation); none does nothing.
  void OnClickBtnReconnect();

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
};
