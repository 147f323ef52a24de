/*
 * Runs on its own object's activation: enabling resets position, scale and alpha, and every frame
 * then moves and fades it until it deactivates itself. The reset is what lets the same object be
 * shown again, since the last fade left its alpha at zero or below.
 */
#include "sdk/NoAdPopUp.h"

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/math/Vector3.h"
#include "sdk/CONSTANT.h"

namespace Brix {

void NoAdPopUp::Awake() {
  _canvasGroup = GetComponent<engine::CanvasGroup>();
  if (!_canvasGroup) {
    engine::Debug::LogError(std::string(CONSTANT::Prefix) + "==> NoAdPopUp on " +
                            gameObject()->name() + " has no CanvasGroup: it hides at once");
  }
}

void NoAdPopUp::OnEnable() {
  transform()->set_localPosition(engine::Vector3::zero());
  transform()->set_localScale(engine::Vector3(1.0f, 1.0f, 0.0f));
  if (_canvasGroup) _canvasGroup->alpha = 1.0f;
}

void NoAdPopUp::Update() {
  engine::CanvasGroup* group = _canvasGroup.Get();
  if (!group) {
    gameObject()->SetActive(false);
    return;
  }
  const float dt = engine::Time::deltaTime();
  transform()->Translate(engine::Vector3::up() * (_speed * dt), engine::Space::Self);
  // From 1 at 0.7 per second the fade lasts about 1.43 seconds of frame time.
  group->alpha -= kFadePerSecond * dt;
  if (group->alpha <= 0.0f) gameObject()->SetActive(false);
}

}  // namespace Brix
