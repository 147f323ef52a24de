/*
 * Appends JSON to the caller's string, carrying one flag between calls: whether the next key or
 * value needs a comma first. Opening a container or writing a key clears it, and a finished value
 * sets it. Nesting is not checked, so callers must pair Begin and End calls themselves.
 */
#include "engine/core/JsonWriter.h"

#include <array>
#include <charconv>

#include "engine/core/Json.h"

namespace engine {
namespace {

// Text that the document writes between quotes as it is: printable ASCII without quote or
// backslash.
bool IsPlain(std::string_view text) {
  for (const char c : text) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte < 0x20 || byte >= 0x7f || c == '"' || c == '\\') return false;
  }
  return true;
}

}  // namespace

void JsonWriter::BeginObject() {
  BeforeValue();
  text_.push_back('{');
  needsComma_ = false;
}

void JsonWriter::EndObject() {
  text_.push_back('}');
  // An empty object leaves the flag cleared, so without this an array of {} and 1 would read
  // [{}1].
  needsComma_ = true;
}

void JsonWriter::Key(std::string_view name) {
  if (needsComma_) text_.push_back(',');
  needsComma_ = false;
  if (IsPlain(name)) {
    AppendQuoted(name);
  } else {
    Value(Json(std::string(name)));
  }
  text_.push_back(':');
  // Cleared again because the Value() path sets it, which would put a comma between the colon and
  // the value.
  needsComma_ = false;
}

void JsonWriter::BeginArray() {
  BeforeValue();
  text_.push_back('[');
  needsComma_ = false;
}

void JsonWriter::EndArray() {
  text_.push_back(']');
  needsComma_ = true;
}

void JsonWriter::Null() {
  BeforeValue();
  text_.append("null");
}

void JsonWriter::Bool(bool value) {
  BeforeValue();
  text_.append(value ? "true" : "false");
}

void JsonWriter::Integer(std::int64_t value) {
  BeforeValue();
  // The longest result, -9223372036854775808, takes 20 characters, so the conversion cannot run
  // out of room.
  std::array<char, 24> digits;
  const auto end = std::to_chars(digits.data(), digits.data() + digits.size(), value).ptr;
  text_.append(digits.data(), end);
}

void JsonWriter::Unsigned(std::uint64_t value) {
  BeforeValue();
  std::array<char, 24> digits;
  const auto end = std::to_chars(digits.data(), digits.data() + digits.size(), value).ptr;
  text_.append(digits.data(), end);
}

void JsonWriter::Number(double value) {
  // Must precede BeforeValue(): Null() places its own comma, and a second one would break the
  // text.
  if (!std::isfinite(value)) return Null();
  BeforeValue();
  // The JSON library's own number text, so that the text equals the document's dump.
  std::array<char, 64> digits;
  char* end = nlohmann::detail::to_chars(digits.data(), digits.data() + digits.size(), value);
  text_.append(digits.data(), end);
}

void JsonWriter::String(std::string_view value) {
  if (!IsPlain(value)) return Value(Json(std::string(value)));
  BeforeValue();
  AppendQuoted(value);
}

void JsonWriter::Value(const Json& value) {
  BeforeValue();
  nlohmann::detail::serializer<Json> serializer(nlohmann::detail::output_adapter<char>(text_), ' ',
                                                Json::error_handler_t::replace);
  // Neither pretty nor ASCII-only: valid UTF-8 passes through unescaped.
  serializer.dump(value, false, false, 0);
}

void JsonWriter::AppendQuoted(std::string_view plain) {
  text_.push_back('"');
  text_.append(plain);
  text_.push_back('"');
}

}  // namespace engine
