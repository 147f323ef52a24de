#pragma once
// Compact JSON text written straight into a caller's buffer, value by value, with no document tree.
// The text is the one the JSON document would dump for the same values: the same number texts, the
// same string escapes (invalid UTF-8 replaced), no spaces.

#include <cstdint>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <string_view>

namespace engine {

class JsonWriter {
 public:
  // Appends to `text`; clear it first for a fresh text.
  explicit JsonWriter(std::string& text) : text_(text) {}

  void BeginObject();
  void EndObject();
  // The name of the next member of the open object.
  void Key(std::string_view name);
  void BeginArray();
  void EndArray();

  void Null();
  void Bool(bool value);
  void Integer(std::int64_t value);
  void Unsigned(std::uint64_t value);
  // A double in the document's shortest round-trip text; a value that is not finite is null.
  void Number(double value);
  void String(std::string_view value);
  // A whole document value, as the document dumps it.
  void Value(const nlohmann::ordered_json& value);

 private:
  void BeforeValue() {
    if (needsComma_) text_.push_back(',');
    needsComma_ = true;
  }
  void AppendQuoted(std::string_view plain);

  std::string& text_;
  bool needsComma_ = false;
};

}  // namespace engine
