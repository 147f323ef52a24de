#pragma once
// A tab button: of the tab buttons sharing a group id, the last one clicked is the selected
// one. A click is told to every tab button through the text topic STRING_ON_CLICK_BTN (the
// Observer notifier); each button of the clicked one's group then switches its sprite and the
// objects it shows, and buttons of other groups ignore it. A button hears the topic from its
// first activation until it is destroyed.

#include <any>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/render/Texture.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"

// The topic's payload: the clicked button's group, and its instance id as decimal text.
struct ON_CLICK_BTN_DATA {
  std::string sGroupID;
  std::string sComponentID;
};

class ButtonTab : public engine::Behaviour {
 public:
  static constexpr const char* STRING_ON_CLICK_BTN = "STRING_ON_CLICK_BTN";

  // ---- authored

  bool _bSwitchSprite = false;
  bool _bSetActiveObj = false;
  std::string _sGroupID;
  engine::Ref<engine::Image> _img;
  engine::TexturePtr _spriteOn;
  engine::TexturePtr _spriteOff;
  // Shown while this button is the selected one of its group, hidden otherwise.
  std::vector<engine::Ref<engine::GameObject>> _arrObjTurnOnWhenClick;
  // Shown while another button of the group is the selected one, hidden otherwise.
  std::vector<engine::Ref<engine::GameObject>> _arrObjTurnOnWhenOtherBtnClick;

  // Finds (or, when the object has none, adds) its button and listens to its clicks.
  void Awake() override;
  void Start() override;
  void OnDestroy() override;

  void OnClickBtn();
  void OnTopic(const std::any& data);

 private:
  void Select(bool selected);

  engine::Ref<engine::Button> _btn;
};
