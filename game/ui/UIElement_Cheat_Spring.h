#pragma once
// Developer cheat: tunes the wheels' suspension. Apply reads the spring, damper and target
// position fields and sends them on the hub (OnSuspensionSpringChange), in a development build
// only. Each field's whole text must be a finite number; otherwise the field is named in a
// logged error and nothing is sent.

#include <optional>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"

class UIElement_Cheat_Spring : public engine::Behaviour {
 public:
  // ---- authored (the placeholder labels are decoration)

  engine::Ref<engine::Button> _btnApply;
  engine::Ref<engine::InputField> _ifSpring;
  engine::Ref<engine::InputField> _ifDamper;
  engine::Ref<engine::InputField> _iftargetPos;
  engine::Ref<engine::Text> _tmpPlaceHolderSpring;
  engine::Ref<engine::Text> _tmpPlaceHolderDamper;
  engine::Ref<engine::Text> _tmpPlaceHolderTargetPos;

  void OnClickApply();

  // Wires Apply.
  void Awake() override;

  // The number the whole of `text` spells (an optional leading sign, digits with an optional
  // point, an optional exponent), when finite; none for anything else, blanks included.
  static std::optional<float> ParseNumber(std::string_view text);

 private:
  static std::optional<float> ReadField(const engine::Ref<engine::InputField>& field,
                                        const char* what);
};
