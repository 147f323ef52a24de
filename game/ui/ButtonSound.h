#pragma once
// Gives the button on its object a click sound: every click plays the sound once (not looped).
// The components that name the sound derive from it.

#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "game/data/GameEnums.h"

class ButtonSound : public engine::Behaviour {
 public:
  void OnClickBtn();

  void Awake() override;
  // The button may outlive this component: take the listener back.
  void OnDestroy() override;

 protected:
  // `owner` names the component in its log lines.
  ButtonSound(EAudioSound sound, std::string_view owner) : _sound(sound), _owner(owner) {}

 private:
  EAudioSound _sound;
  std::string_view _owner;
  engine::Ref<engine::Button> _btn;
};
