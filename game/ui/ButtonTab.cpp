/*
 * Keeps the tabs of a group in step without their knowing each other. OnClickBtn only announces
 * the click; the clicked button, like the others, changes its look when OnTopic receives the
 * record and calls Select. With ids 12 and 15 in one group, a click on 12 gives Select(true) on 12
 * and Select(false) on 15.
 */
#include "game/ui/ButtonTab.h"

#include "engine/core/Debug.h"
#include "util/Observer.h"

using Utils::Pattern::CallBackObserver;
using Utils::Pattern::Observer;

namespace {

void SetAllActive(const std::vector<engine::Ref<engine::GameObject>>& objects, bool active) {
  for (const auto& ref : objects) {
    if (engine::GameObject* object = ref.Get()) object->SetActive(active);
  }
}

}  // namespace

void ButtonTab::Awake() {
  _btn = GetComponent<engine::Button>();
  if (!_btn) _btn = gameObject()->AddComponent<engine::Button>();
  _btn->onClick += engine::Event<>::Handler::Of<&ButtonTab::OnClickBtn>(this);
}

void ButtonTab::Start() {
  Observer::Instance()->AddObserver(STRING_ON_CLICK_BTN,
                                    CallBackObserver::Of<&ButtonTab::OnTopic>(this));
}

void ButtonTab::OnDestroy() {
  Observer::Instance()->RemoveObserver(STRING_ON_CLICK_BTN,
                                       CallBackObserver::Of<&ButtonTab::OnTopic>(this));
  if (engine::Button* button = _btn.Get()) {
    button->onClick -= engine::Event<>::Handler::Of<&ButtonTab::OnClickBtn>(this);
  }
}

void ButtonTab::OnClickBtn() {
  Observer::Instance()->Notify(
      STRING_ON_CLICK_BTN, std::any(ON_CLICK_BTN_DATA{_sGroupID, std::to_string(GetInstanceID())}));
}

void ButtonTab::OnTopic(const std::any& data) {
  const auto* click = std::any_cast<ON_CLICK_BTN_DATA>(&data);
  // The pointer form of any_cast gives null for another payload type instead of throwing.
  if (!click) {
    engine::Debug::LogError(std::string("ButtonTab -> ") + STRING_ON_CLICK_BTN +
                            " -> the payload is not a click record");
    return;
  }
  if (click->sGroupID != _sGroupID) return;
  // The id is compared as text because the payload carries it that way; both sides must use the
  // same conversion.
  Select(click->sComponentID == std::to_string(GetInstanceID()));
}

void ButtonTab::Select(bool selected) {
  if (_bSwitchSprite) {
    if (engine::Image* image = _img.Get()) image->sprite = selected ? _spriteOn : _spriteOff;
  }
  if (_bSetActiveObj) {
    SetAllActive(_arrObjTurnOnWhenClick, selected);
    // Runs second, so an object in both lists ends hidden on the selected tab and shown on the
    // others.
    SetAllActive(_arrObjTurnOnWhenOtherBtnClick, !selected);
  }
}
