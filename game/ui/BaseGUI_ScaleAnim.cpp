#include "game/ui/BaseGUI_ScaleAnim.h"

#include <utility>

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/tween/Tweens.h"

engine::Tween BaseGUI_ScaleAnim::ScaleTo(engine::Transform* panel, const engine::Vector3& scale,
                                         float duration, const char* idTag) const {
  return engine::Tweens::Scale(panel, scale, duration)
      .SetEase(curve)
      .SetUpdate(true)
      .SetId(idTag + std::to_string(GetInstanceID()));
}

void BaseGUI_ScaleAnim::KillScaleTweens() {
  _grow.Kill();
  _settle.Kill();
}

void BaseGUI_ScaleAnim::Open() {
  KillScaleTweens();
  engine::Transform* panel = TableOfContent.Get();
  if (!panel) {
    engine::Debug::LogError("BaseGUI_ScaleAnim -> Open -> no panel on " + gameObject()->name());
    return;
  }
  panel->set_localScale(startScale);
  const engine::Ref<BaseGUI_ScaleAnim> self(this);
  _grow = ScaleTo(panel, startScaleIn, animOpenTimeIn, kGrowIdTag).OnComplete([self, panel] {
    BaseGUI_ScaleAnim* popup = self.Get();
    if (!popup) return;
    popup->_settle =
        popup->ScaleTo(panel, popup->startScaleOut, popup->animOpenTimeOut, kSettleIdTag);
  });
}

void BaseGUI_ScaleAnim::Close(std::function<void()> callback) {
  KillScaleTweens();
  engine::Transform* panel = TableOfContent.Get();
  if (!panel) {
    // Nothing to animate: the popup still closes, so the screens it holds up come back.
    engine::Debug::LogError("BaseGUI_ScaleAnim -> Close -> no panel on " + gameObject()->name());
    FinishClose(callback);
    return;
  }
  const engine::Ref<BaseGUI_ScaleAnim> self(this);
  _grow = ScaleTo(panel, startScaleIn, animCloseTimeIn, kGrowIdTag)
              .OnComplete([self, panel, callback = std::move(callback)] {
                BaseGUI_ScaleAnim* popup = self.Get();
                if (!popup) return;
                popup->_settle =
                    popup->ScaleTo(panel, popup->startScale, popup->animCloseTimeOut, kSettleIdTag)
                        .OnComplete([self, callback] {
                          if (BaseGUI_ScaleAnim* closing = self.Get()) {
                            closing->FinishClose(callback);
                          }
                        });
              });
}

void BaseGUI_ScaleAnim::FinishClose(const std::function<void()>& callback) {
  const engine::Ref<BaseGUI_ScaleAnim> self(this);
  if (callback) callback();
  if (self) gameObject()->SetActive(false);
}

void BaseGUI_ScaleAnim::OnDestroy() { KillScaleTweens(); }
