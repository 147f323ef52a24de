#include "game/ui/BaseGUI_ScaleAnim.h"

#include <algorithm>
#include <cstdio>
#include <string_view>
#include <utility>

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/tween/Tweens.h"

namespace {

// Room for an id tag and an instance id.
constexpr size_t kIdCapacity = 64;

}  // namespace

engine::Tween BaseGUI_ScaleAnim::ScaleTo(engine::Transform* panel, const engine::Vector3& scale,
                                         float duration, const char* idTag) const {
  // The id is written on the stack and copied into the tween's kept string.
  char id[kIdCapacity];
  const int written = std::snprintf(id, sizeof id, "%s%d", idTag, GetInstanceID());
  const size_t length = std::min(static_cast<size_t>(std::max(written, 0)), sizeof id - 1);
  return engine::Tweens::Scale(panel, scale, duration)
      .SetEase(curve)
      .SetUpdate(true)
      .SetId(std::string_view(id, length));
}

void BaseGUI_ScaleAnim::KillScaleTweens() {
  _grow.Kill();
  _settle.Kill();
  _closeCallback = nullptr;
}

void BaseGUI_ScaleAnim::Open() {
  KillScaleTweens();
  engine::Transform* panel = TableOfContent.Get();
  if (!panel) {
    engine::Debug::LogError("BaseGUI_ScaleAnim -> Open -> no panel on " + gameObject()->name());
    return;
  }
  panel->set_localScale(startScale);
  _animatedPanel = panel;
  const engine::Ref<BaseGUI_ScaleAnim> self(this);
  _grow = ScaleTo(panel, startScaleIn, animOpenTimeIn, kGrowIdTag).OnComplete([self] {
    if (BaseGUI_ScaleAnim* popup = self.Get()) popup->SettleOpen();
  });
}

// The grow's tween targets the panel, so the panel is alive when this runs.
void BaseGUI_ScaleAnim::SettleOpen() {
  _settle = ScaleTo(_animatedPanel, startScaleOut, animOpenTimeOut, kSettleIdTag);
}

void BaseGUI_ScaleAnim::Close(std::function<void()> callback) {
  KillScaleTweens();
  engine::Transform* panel = TableOfContent.Get();
  if (!panel) {
    // Nothing to animate: the popup still closes, so the screens it holds up come back.
    engine::Debug::LogError("BaseGUI_ScaleAnim -> Close -> no panel on " + gameObject()->name());
    FinishClose(std::move(callback));
    return;
  }
  _animatedPanel = panel;
  _closeCallback = std::move(callback);
  const engine::Ref<BaseGUI_ScaleAnim> self(this);
  _grow = ScaleTo(panel, startScaleIn, animCloseTimeIn, kGrowIdTag).OnComplete([self] {
    if (BaseGUI_ScaleAnim* popup = self.Get()) popup->ShrinkClosed();
  });
}

void BaseGUI_ScaleAnim::ShrinkClosed() {
  const engine::Ref<BaseGUI_ScaleAnim> self(this);
  _settle = ScaleTo(_animatedPanel, startScale, animCloseTimeOut, kSettleIdTag).OnComplete([self] {
    // Taken out first: the callback may open or close this popup again.
    if (BaseGUI_ScaleAnim* popup = self.Get()) {
      popup->FinishClose(std::exchange(popup->_closeCallback, nullptr));
    }
  });
}

void BaseGUI_ScaleAnim::FinishClose(std::function<void()> callback) {
  const engine::Ref<BaseGUI_ScaleAnim> self(this);
  if (callback) callback();
  if (self) gameObject()->SetActive(false);
}

void BaseGUI_ScaleAnim::OnDestroy() { KillScaleTweens(); }
