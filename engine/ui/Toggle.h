#pragma once
// Toggle: an on/off switch flipped by a click while interactable. onValueChanged is raised on
// every real change, from code too. In a ToggleGroup at most one toggle is on: turning one on
// turns the others off, and unless the group allows switching off, clicking the one that is on
// leaves it on.

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/ui/EventHandlers.h"

namespace engine {

class ToggleGroup;

class Toggle : public Behaviour, public IPointerClickHandler {
 public:
  Event<bool> onValueChanged;
  bool interactable = true;

  bool isOn() const { return isOn_; }
  void set_isOn(bool value) { Set(value, true); }
  void SetIsOnWithoutNotify(bool value) { Set(value, false); }

  ToggleGroup* group() const { return group_; }
  void set_group(ToggleGroup* group);

  bool IsInteractable() const;
  void OnPointerClick(PointerEventData& data) override;
  void OnDestroy() override;

 private:
  void Set(bool value, bool notify);

  bool isOn_ = false;
  ToggleGroup* group_ = nullptr;
};

class ToggleGroup : public Behaviour {
 public:
  bool allowSwitchOff = false;

  bool AnyTogglesOn() const;
  // Turns every member but keep off.
  void TurnOthersOff(const Toggle* keep);
  void OnDestroy() override;

 private:
  friend class Toggle;
  std::vector<Toggle*> toggles_;
};

}  // namespace engine
