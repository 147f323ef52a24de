#pragma once
// The full-screen black shown while a world loads. It is opaque whenever it is shown; Close
// fades it out and then closes its screen through GM_UI. Showing it again while it fades out,
// by a re-activation or by an open request while it still shows, stops the fade and makes it
// opaque at once, so the fade does not close the new request.

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Image.h"
#include "game/ui/IScreenReopenHandler.h"

class UIBlackFadeLoading : public engine::Behaviour, public IScreenReopenHandler {
 public:
  // ---- authored

  // Seconds of the fade-out.
  float _fDuration = 0.5f;
  engine::Ref<engine::Image> _imgBlackFade;

  // ---- operations

  void Close();

  // The fade's tween id: "UIBlackFadeLoading", the instance id, "OFF".
  std::string FadeId() const;

  void OnEnable() override;
  void OnScreenReopened() override;

 private:
  void ShowOpaque();
  static void CloseScreen();
};
