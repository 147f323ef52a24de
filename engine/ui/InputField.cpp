/*
 * Keeps the text within its byte limit and raises the change and end events.
 */
#include "engine/ui/InputField.h"

#include <utility>

namespace engine {

void InputField::Set(std::string value, bool notify) {
  if (characterLimit > 0 && value.size() > static_cast<size_t>(characterLimit)) {
    // With limit 4, "abcé" is five bytes and value[4] is a continuation byte, so cut steps back to
    // 3.
    size_t cut = static_cast<size_t>(characterLimit);
    while (cut > 0 && (static_cast<unsigned char>(value[cut]) & 0xC0) == 0x80) --cut;
    value.resize(cut);
  }
  if (value == text_) return;
  text_ = std::move(value);
  if (notify) onValueChanged.Invoke(text_);
}

void InputField::EndEdit() { onEndEdit.Invoke(text_); }

}  // namespace engine
