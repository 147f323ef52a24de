/*
 * Covers the screen in black and lifts it with one tween, whose completion closes the screen.
 * Showing and closing both kill the tween under FadeId first, so at most one fade runs for each
 * instance.
 */
#include "game/ui/UIBlackFadeLoading.h"

#include "engine/core/Debug.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/UiTweens.h"
#include "game/GM.h"
#include "game/ui/GM_UI.h"

std::string UIBlackFadeLoading::FadeId() const {
  // Instance 12 gives "UIBlackFadeLoading12OFF", so killing one instance's fade leaves another's
  // alone.
  return "UIBlackFadeLoading" + std::to_string(GetInstanceID()) + "OFF";
}

void UIBlackFadeLoading::OnEnable() { ShowOpaque(); }

void UIBlackFadeLoading::OnScreenReopened() { ShowOpaque(); }

void UIBlackFadeLoading::ShowOpaque() {
  engine::Tweens::Kill(FadeId());
  if (engine::Image* image = _imgBlackFade.Get()) image->color = {0.0f, 0.0f, 0.0f, 1.0f};
}

void UIBlackFadeLoading::Close() {
  const std::string id = FadeId();
  engine::Tweens::Kill(id);
  engine::Image* image = _imgBlackFade.Get();
  if (!image) {
    // With no image there is nothing to fade, so the screen closes at once.
    engine::Debug::LogError("UIBlackFadeLoading -> Close -> no image on " + gameObject()->name());
    CloseScreen();
    return;
  }
  engine::UiTweens::GraphicColor(image, {0.0f, 0.0f, 0.0f, 0.0f}, _fDuration)
      .SetId(id)
      .OnComplete(&UIBlackFadeLoading::CloseScreen);
}

void UIBlackFadeLoading::CloseScreen() {
  GM_UI* ui = GM::Instant()->ui.Get();
  if (!ui) {
    engine::Debug::LogError("UIBlackFadeLoading -> the game manager has no screen registry");
    return;
  }
  ui->CloseUI<UIBlackFadeLoading>();
}
