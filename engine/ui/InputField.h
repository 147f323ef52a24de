#pragma once
// InputField: an editable text. onValueChanged is raised on every real change of the text (from
// code too); onEndEdit when editing ends (the player confirms or leaves the field). Text longer
// than characterLimit bytes (when above 0) is cut, never inside a UTF-8 character.

#include <string>
#include <utility>

#include "engine/core/Component.h"
#include "engine/core/Event.h"

namespace engine {

class InputField : public Behaviour {
 public:
  Event<const std::string&> onValueChanged;
  Event<const std::string&> onEndEdit;
  int characterLimit = 0;
  bool interactable = true;

  const std::string& text() const { return text_; }
  void set_text(std::string value) { Set(std::move(value), true); }
  void SetTextWithoutNotify(std::string value) { Set(std::move(value), false); }
  // Ends editing: raises onEndEdit with the current text.
  void EndEdit();

 private:
  void Set(std::string value, bool notify);

  std::string text_;
};

}  // namespace engine
