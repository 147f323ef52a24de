#pragma once
// JSON of plain records, as a game engine's JSON utility reads and writes them. All JSON in the project
// goes through this header: it fixes how every float is written (see below), and a translation unit that
// used nlohmann's headers directly would convert floats differently, which breaks the one-definition rule.
//
// - Records list their members with ENGINE_JSON_RECORD; members are written in that order and a member
//   missing from the text keeps the record's current (default) value. Unknown members are ignored.
// - A float is written as its shortest round-trip float text (0.37f as 0.37); doubles as nlohmann writes
//   them. Enums are written as their integer value.
// - std::vector, nested records, bool, int, float, double and std::string are supported, as is anything
//   else nlohmann converts.

#include <nlohmann/json.hpp>

#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>

namespace engine {

using Json = nlohmann::ordered_json;

// A record could not be read: `what()` names the member path ("wheels.grip: ...") and the reason.
class JsonError : public std::runtime_error {
 public:
  JsonError(std::string path, std::string reason);
  const std::string& path() const { return path_; }  // empty for the record itself
  const std::string& reason() const { return reason_; }

 private:
  std::string path_;
  std::string reason_;
};

namespace detail {

// The double whose shortest text is the float's shortest text, and the float that double's text names.
double FloatToJsonNumber(float value);
float JsonNumberToFloat(double value);

[[noreturn]] void ThrowMemberError(const char* member, const std::exception& cause);
void RequireObject(const Json& json, const char* typeName);

template <typename T>
void WriteMember(Json& json, const char* member, const T& value) {
  json[member] = value;
}

template <typename T>
void ReadMember(const Json& json, const char* member, T& value) {
  const auto found = json.find(member);
  if (found == json.end()) return;
  try {
    found->get_to(value);
  } catch (const std::exception& e) {
    ThrowMemberError(member, e);
  }
}

}  // namespace detail

// Parses JSON text; on malformed text gives nothing and, if asked, the reason. Never throws.
std::optional<Json> ParseJson(std::string_view text, std::string* error = nullptr);

// Compact text without spaces; four-space indents when pretty. Invalid UTF-8 in strings is replaced.
template <typename T>
std::string ToJsonText(const T& value, bool prettyPrint = false) {
  const Json json = value;
  return json.dump(prettyPrint ? 4 : -1, ' ', false, Json::error_handler_t::replace);
}

// Reads `text` into `out`. On malformed text or a member of the wrong type returns false, leaves `out` as
// it was and, if asked, gives the reason; never throws. Members missing from the text keep out's values.
// Callers log the failure with what they were reading.
template <typename T>
bool FromJsonText(std::string_view text, T& out, std::string* error = nullptr) {
  std::optional<Json> json = ParseJson(text, error);
  if (!json) return false;
  try {
    T copy = out;
    if constexpr (std::is_same_v<T, Json>) {
      copy = std::move(*json);
    } else {
      json->get_to(copy);
    }
    out = std::move(copy);
    return true;
  } catch (const std::exception& e) {
    if (error) *error = e.what();
    return false;
  }
}

}  // namespace engine

namespace nlohmann {

// Every float in every JSON value takes its shortest float text on the way out and is rounded from the
// number's text on the way in.
template <>
struct adl_serializer<float> {
  template <typename BasicJson>
  static void to_json(BasicJson& json, float value) {
    json = ::engine::detail::FloatToJsonNumber(value);
  }

  template <typename BasicJson>
  static void from_json(const BasicJson& json, float& value) {
    value = ::engine::detail::JsonNumberToFloat(json.template get<double>());
  }
};

}  // namespace nlohmann

// ---- record macros: a for-each over the member list (up to 256 members)

#define ENGINE_JSON_PARENS ()
#define ENGINE_JSON_EXPAND(...) ENGINE_JSON_EXPAND4(ENGINE_JSON_EXPAND4(ENGINE_JSON_EXPAND4(ENGINE_JSON_EXPAND4(__VA_ARGS__))))
#define ENGINE_JSON_EXPAND4(...) ENGINE_JSON_EXPAND3(ENGINE_JSON_EXPAND3(ENGINE_JSON_EXPAND3(ENGINE_JSON_EXPAND3(__VA_ARGS__))))
#define ENGINE_JSON_EXPAND3(...) ENGINE_JSON_EXPAND2(ENGINE_JSON_EXPAND2(ENGINE_JSON_EXPAND2(ENGINE_JSON_EXPAND2(__VA_ARGS__))))
#define ENGINE_JSON_EXPAND2(...) ENGINE_JSON_EXPAND1(ENGINE_JSON_EXPAND1(ENGINE_JSON_EXPAND1(ENGINE_JSON_EXPAND1(__VA_ARGS__))))
#define ENGINE_JSON_EXPAND1(...) __VA_ARGS__
#define ENGINE_JSON_FOR_EACH(macro, ...) __VA_OPT__(ENGINE_JSON_EXPAND(ENGINE_JSON_FOR_EACH_STEP(macro, __VA_ARGS__)))
#define ENGINE_JSON_FOR_EACH_STEP(macro, first, ...) \
  macro(first) __VA_OPT__(ENGINE_JSON_FOR_EACH_AGAIN ENGINE_JSON_PARENS(macro, __VA_ARGS__))
#define ENGINE_JSON_FOR_EACH_AGAIN() ENGINE_JSON_FOR_EACH_STEP

#define ENGINE_JSON_WRITE_MEMBER(member) ::engine::detail::WriteMember(json, #member, record.member);
#define ENGINE_JSON_READ_MEMBER(member) ::engine::detail::ReadMember(json, #member, record.member);

#define ENGINE_JSON_RECORD_FUNCTIONS(specifier, Type, ...)                   \
  specifier void to_json(::engine::Json& json, const Type& record) {         \
    json = ::engine::Json::object();                                        \
    (void)record;                                                            \
    ENGINE_JSON_FOR_EACH(ENGINE_JSON_WRITE_MEMBER, __VA_ARGS__)              \
  }                                                                          \
  specifier void from_json(const ::engine::Json& json, Type& record) {       \
    ::engine::detail::RequireObject(json, #Type);                            \
    (void)record;                                                            \
    ENGINE_JSON_FOR_EACH(ENGINE_JSON_READ_MEMBER, __VA_ARGS__)               \
  }

// Inside a struct: ENGINE_JSON_RECORD(Wheel, radius, grip)
#define ENGINE_JSON_RECORD(Type, ...) ENGINE_JSON_RECORD_FUNCTIONS(friend, Type, __VA_ARGS__)
// Outside, in the struct's namespace: ENGINE_JSON_RECORD_EXTERNAL(Wheel, radius, grip)
#define ENGINE_JSON_RECORD_EXTERNAL(Type, ...) ENGINE_JSON_RECORD_FUNCTIONS(inline, Type, __VA_ARGS__)
