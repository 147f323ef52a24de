/*
 * Keeps a toggle's state and its group's member list in step. Both public setters and the click
 * end in Set, which acts only on a real change. Toggle and group hold raw pointers to each other,
 * so each OnDestroy unlinks them through set_group.
 */
#include "engine/ui/Toggle.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/ui/CanvasGroup.h"

namespace engine {

void Toggle::set_group(ToggleGroup* group) {
  if (group_ == group) return;
  if (group_ != nullptr) std::erase(group_->toggles_, this);
  group_ = group;
  if (group_ == nullptr) return;
  group_->toggles_.push_back(this);
  if (isOn_) group_->TurnOthersOff(this);
}

bool Toggle::IsInteractable() const {
  return interactable && isActiveAndEnabled() && CanvasGroup::IsInteractable(*gameObject());
}

void Toggle::OnPointerClick(PointerEventData& /*data*/) {
  if (!IsInteractable()) return;
  if (isOn_ && group_ != nullptr && !group_->allowSwitchOff) return;
  set_isOn(!isOn_);
}

void Toggle::OnDestroy() { set_group(nullptr); }

void Toggle::Set(bool value, bool notify) {
  if (isOn_ == value) return;
  isOn_ = value;
  // The others go off before this toggle's own event, so its listeners find the group settled.
  if (isOn_ && group_ != nullptr) group_->TurnOthersOff(this);
  if (notify) onValueChanged.Invoke(isOn_);
}

bool ToggleGroup::AnyTogglesOn() const {
  return std::any_of(toggles_.begin(), toggles_.end(), [](const Toggle* t) { return t->isOn(); });
}

void ToggleGroup::TurnOthersOff(const Toggle* keep) {
  // An index is used because set_isOn runs listeners, and one that changes the group would
  // invalidate an iterator.
  for (size_t i = 0; i < toggles_.size(); ++i) {
    if (toggles_[i] != keep) toggles_[i]->set_isOn(false);
  }
}

void ToggleGroup::OnDestroy() {
  while (!toggles_.empty()) toggles_.back()->set_group(nullptr);
}

}  // namespace engine
