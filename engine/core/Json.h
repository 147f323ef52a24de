#pragma once
// JSON of plain records, as a game engine's JSON utility reads and writes them. All JSON in the
// project goes through this header: it fixes how every number is written and read (see below), and
// a translation unit that used nlohmann's headers directly would convert numbers differently, which
// breaks the one-definition rule.
//
// - Records list their members with ENGINE_JSON_RECORD; members are written in that order and a
// member
//   missing from the text keeps the record's current (default) value. Unknown members are ignored.
// - A float is written as its shortest round-trip float text (0.37f as 0.37); doubles as nlohmann
// writes
//   them. A float or double that is not finite is logged and written as 0. Enums are written as
//   their integer value.
// - A number read into an integer or enum must be whole and fit the type, and one read into a float
// must
//   be within the float's range; otherwise it is an error naming the member, like a wrong type. A
//   null where a record's number member belongs leaves the member's current value (noted, see
//   JsonReadNotes).
// - std::vector, nested records, bool, integers, float, double and std::string are supported, as is
//   anything else nlohmann converts.
// - Parsing takes time linear in the text, however many members one object has.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <nlohmann/json.hpp>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/core/JsonWriter.h"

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

// What a successful read passed over: record members absent from the text, and record members that
// held null where a number belongs. Both keep the record's current value. Paths as in JsonError.
struct JsonReadNotes {
  std::vector<std::string> missing;
  std::vector<std::string> nullNumbers;
};

namespace detail {

// A JSON number in C++: arithmetic types but bool, and enums.
template <typename T>
inline constexpr bool kIsJsonNumber =
    (std::is_arithmetic_v<T> && !std::is_same_v<T, bool>) || std::is_enum_v<T>;

// The double whose shortest text is the float's shortest text, and the float that double's text
// names (a number beyond the float's range throws JsonError).
double FloatToJsonNumber(float value);
float JsonNumberToFloat(double value);
// `value` when finite; otherwise logs (naming the member when there is one) and gives 0.
double FiniteOrZero(double value, const char* member = nullptr);

[[noreturn]] void ThrowMemberError(const char* member, const std::exception& cause);
void RequireObject(const Json& json, const char* typeName);
[[noreturn]] void ThrowNotANumber(const std::string& typeName);
[[noreturn]] void ThrowNotWhole(const std::string& number);
[[noreturn]] void ThrowDoesNotFit(const std::string& number, const std::string& typeName);
std::string IntegerTypeName(int bits, bool isSigned);

template <typename Integer, typename BasicJson>
Integer JsonToInteger(const BasicJson& json) {
  using Limits = std::numeric_limits<Integer>;
  const auto typeName = [] {
    return IntegerTypeName(Limits::digits + Limits::is_signed, Limits::is_signed);
  };
  switch (json.type()) {
    case BasicJson::value_t::number_integer: {
      const auto number = json.template get<typename BasicJson::number_integer_t>();
      if (!std::in_range<Integer>(number)) ThrowDoesNotFit(json.dump(), typeName());
      return static_cast<Integer>(number);
    }
    case BasicJson::value_t::number_unsigned: {
      const auto number = json.template get<typename BasicJson::number_unsigned_t>();
      if (!std::in_range<Integer>(number)) ThrowDoesNotFit(json.dump(), typeName());
      return static_cast<Integer>(number);
    }
    case BasicJson::value_t::number_float: {
      const double number = json.template get<double>();
      if (number != std::trunc(number)) ThrowNotWhole(json.dump());
      // The limits are powers of two (or 0), exact as doubles.
      const double lowest = static_cast<double>(Limits::min());
      const double beyondHighest = std::ldexp(1.0, Limits::digits);
      if (!(number >= lowest && number < beyondHighest)) ThrowDoesNotFit(json.dump(), typeName());
      return static_cast<Integer>(number);
    }
    default:
      ThrowNotANumber(json.type_name());
  }
}

// Reads a JSON number into `value` with the checks above; anything but a number throws.
template <typename BasicJson, typename T>
void ReadNumber(const BasicJson& json, T& value) {
  if constexpr (std::is_enum_v<T>) {
    value = static_cast<T>(JsonToInteger<std::underlying_type_t<T>>(json));
  } else if constexpr (std::is_integral_v<T>) {
    value = JsonToInteger<T>(json);
  } else {
    if (!json.is_number()) ThrowNotANumber(json.type_name());
    const double number = json.template get<double>();
    if constexpr (std::is_same_v<T, float>) {
      value = JsonNumberToFloat(number);
    } else {
      if (!std::isfinite(number)) ThrowDoesNotFit(json.dump(), "a double");
      value = static_cast<T>(number);
    }
  }
}

// While one exists on the thread, reads note missing and null members into `notes` and keep the
// path.
class JsonReadScope {
 public:
  explicit JsonReadScope(JsonReadNotes& notes);
  ~JsonReadScope();
  JsonReadScope(const JsonReadScope&) = delete;
  JsonReadScope& operator=(const JsonReadScope&) = delete;

 private:
  void* outer_;
};

// One step of the path of the value being read ("listWorldData", "[3]"), while a scope is open. A
// member name must stay valid while the part lives (the records pass their string literals).
class JsonReadPathPart {
 public:
  explicit JsonReadPathPart(const char* member);
  explicit JsonReadPathPart(std::size_t index);
  ~JsonReadPathPart();
  JsonReadPathPart(const JsonReadPathPart&) = delete;
  JsonReadPathPart& operator=(const JsonReadPathPart&) = delete;

 private:
  bool pushed_ = false;
};

void NoteMissing(const char* member);
void NoteNullNumber(const char* member);

// The members of one record's object, found by name. Members are usually in the record's order, so
// each search starts after the member found last: reading a record costs one pass over the object.
class MemberReader {
 public:
  MemberReader(const Json& json, const char* typeName);

  template <typename T>
  void Read(const char* member, T& value);

 private:
  const Json* Find(std::string_view member);

  const Json::object_t::Container& members_;
  std::size_t next_ = 0;
};

template <typename T>
void MemberReader::Read(const char* member, T& value) {
  const Json* found = Find(member);
  if (!found) return NoteMissing(member);
  if constexpr (kIsJsonNumber<T>) {
    if (found->is_null()) return NoteNullNumber(member);
  }
  JsonReadPathPart part(member);
  try {
    if constexpr (kIsJsonNumber<T>) {
      ReadNumber(*found, value);
    } else {
      found->get_to(value);
    }
  } catch (const std::exception& e) {
    ThrowMemberError(member, e);
  }
}

// One member, for hand-written from_json functions.
template <typename T>
void ReadMember(const Json& json, const char* member, T& value) {
  MemberReader(json, "record").Read(member, value);
}

template <typename T>
void WriteMember(Json& json, const char* member, const T& value) {
  if constexpr (std::is_floating_point_v<T>) {
    json[member] = static_cast<T>(FiniteOrZero(value, member));
  } else {
    json[member] = value;
  }
}

template <typename T>
struct IsVector : std::false_type {};
template <typename T, typename Allocator>
struct IsVector<std::vector<T, Allocator>> : std::bool_constant<!std::is_same_v<T, bool>> {};

// Writes `value` as the document would hold it. Records, row lists and the like provide
// WriteJson(JsonWriter&, const T&), found by argument-dependent lookup; anything else goes through
// a document value.
template <typename T>
void StreamValue(JsonWriter& writer, const T& value) {
  if constexpr (std::is_same_v<T, bool>) {
    writer.Bool(value);
  } else if constexpr (std::is_same_v<T, Json>) {
    writer.Value(value);
  } else if constexpr (std::is_enum_v<T>) {
    StreamValue(writer, static_cast<std::underlying_type_t<T>>(value));
  } else if constexpr (std::is_integral_v<T> && std::is_signed_v<T>) {
    writer.Integer(value);
  } else if constexpr (std::is_integral_v<T>) {
    writer.Unsigned(value);
  } else if constexpr (std::is_same_v<T, float>) {
    writer.Number(FloatToJsonNumber(static_cast<float>(FiniteOrZero(value))));
  } else if constexpr (std::is_floating_point_v<T>) {
    writer.Number(FiniteOrZero(static_cast<double>(value)));
  } else if constexpr (std::is_convertible_v<const T&, std::string_view>) {
    writer.String(value);
  } else if constexpr (requires { WriteJson(writer, value); }) {
    WriteJson(writer, value);
  } else if constexpr (IsVector<T>::value) {
    writer.BeginArray();
    for (const auto& element : value) StreamValue(writer, element);
    writer.EndArray();
  } else {
    writer.Value(Json(value));
  }
}

template <typename T>
void StreamMember(JsonWriter& writer, const char* member, const T& value) {
  writer.Key(member);
  if constexpr (std::is_floating_point_v<T>) {
    StreamValue(writer, static_cast<T>(FiniteOrZero(value, member)));
  } else {
    StreamValue(writer, value);
  }
}

}  // namespace detail

// Parses JSON text; on malformed text gives nothing and, if asked, the reason. Never throws.
std::optional<Json> ParseJson(std::string_view text, std::string* error = nullptr);

// Compact text written into `text` (cleared first; its storage is reused), the same as
// ToJsonText's.
template <typename T>
void WriteJsonText(const T& value, std::string& text) {
  text.clear();
  JsonWriter writer(text);
  detail::StreamValue(writer, value);
}

// Compact text without spaces; four-space indents when pretty. Invalid UTF-8 in strings is
// replaced.
template <typename T>
std::string ToJsonText(const T& value, bool prettyPrint = false) {
  if (prettyPrint) {
    const Json json = value;
    return json.dump(4, ' ', false, Json::error_handler_t::replace);
  }
  std::string text;
  WriteJsonText(value, text);
  return text;
}

// Reads a parsed document into `out`, as FromJsonText does.
template <typename T>
bool ReadJson(const Json& json, T& out, std::string* error = nullptr,
              JsonReadNotes* notes = nullptr) {
  try {
    JsonReadNotes found;
    T copy = out;
    {
      detail::JsonReadScope scope(found);
      if constexpr (std::is_same_v<T, Json>) {
        copy = json;
      } else if constexpr (detail::kIsJsonNumber<T>) {
        detail::ReadNumber(json, copy);
      } else {
        json.get_to(copy);
      }
    }
    out = std::move(copy);
    if (notes) *notes = std::move(found);
    return true;
  } catch (const std::exception& e) {
    if (error) *error = e.what();
    return false;
  }
}

// Reads `text` into `out`. On malformed text or a member of the wrong type returns false, leaves
// `out` as it was and, if asked, gives the reason; never throws. Members missing from the text keep
// out's values (listed in `notes`, when given, with the null numbers). Callers log the failure with
// what they were reading.
template <typename T>
bool FromJsonText(std::string_view text, T& out, std::string* error = nullptr,
                  JsonReadNotes* notes = nullptr) {
  std::optional<Json> json = ParseJson(text, error);
  if (!json) return false;
  if constexpr (std::is_same_v<T, Json>) {
    out = std::move(*json);
    if (notes) *notes = {};
    return true;
  } else {
    return ReadJson(*json, out, error, notes);
  }
}

}  // namespace engine

namespace nlohmann {

// Every float in every JSON value takes its shortest float text on the way out and is rounded from
// the number's text on the way in.
template <>
struct adl_serializer<float> {
  template <typename BasicJson>
  static void to_json(BasicJson& json, float value) {
    json = ::engine::detail::FloatToJsonNumber(
        static_cast<float>(::engine::detail::FiniteOrZero(value)));
  }

  template <typename BasicJson>
  static void from_json(const BasicJson& json, float& value) {
    ::engine::detail::ReadNumber(json, value);
  }
};

// Integers and enums read with the range checks, wherever they are (vector elements, map keys). The
// document's own 64-bit storage types, the character types and the library's own enum keep the
// library's conversion (the library uses them before this header is seen); record members of the
// 64-bit types are checked by MemberReader.
template <typename T>
inline constexpr bool kIsCheckedJsonInteger =
    std::is_integral_v<T> && !std::is_same_v<T, bool> && !std::is_same_v<T, char> &&
    !std::is_same_v<T, wchar_t> && !std::is_same_v<T, char8_t> && !std::is_same_v<T, char16_t> &&
    !std::is_same_v<T, char32_t> && !std::is_same_v<T, ::engine::Json::number_integer_t> &&
    !std::is_same_v<T, ::engine::Json::number_unsigned_t>;

template <typename T>
struct adl_serializer<
    T, std::enable_if_t<kIsCheckedJsonInteger<T> ||
                        (std::is_enum_v<T> && !std::is_same_v<T, detail::value_t>)>> {
  template <typename BasicJson>
  static void to_json(BasicJson& json, T value) {
    ::nlohmann::to_json(json, value);
  }

  template <typename BasicJson>
  static void from_json(const BasicJson& json, T& value) {
    ::engine::detail::ReadNumber(json, value);
  }
};

}  // namespace nlohmann

// ---- record macros: a for-each over the member list (up to 256 members)

#define ENGINE_JSON_PARENS ()
#define ENGINE_JSON_EXPAND(...) \
  ENGINE_JSON_EXPAND4(ENGINE_JSON_EXPAND4(ENGINE_JSON_EXPAND4(ENGINE_JSON_EXPAND4(__VA_ARGS__))))
#define ENGINE_JSON_EXPAND4(...) \
  ENGINE_JSON_EXPAND3(ENGINE_JSON_EXPAND3(ENGINE_JSON_EXPAND3(ENGINE_JSON_EXPAND3(__VA_ARGS__))))
#define ENGINE_JSON_EXPAND3(...) \
  ENGINE_JSON_EXPAND2(ENGINE_JSON_EXPAND2(ENGINE_JSON_EXPAND2(ENGINE_JSON_EXPAND2(__VA_ARGS__))))
#define ENGINE_JSON_EXPAND2(...) \
  ENGINE_JSON_EXPAND1(ENGINE_JSON_EXPAND1(ENGINE_JSON_EXPAND1(ENGINE_JSON_EXPAND1(__VA_ARGS__))))
#define ENGINE_JSON_EXPAND1(...) __VA_ARGS__
#define ENGINE_JSON_FOR_EACH(macro, ...) \
  __VA_OPT__(ENGINE_JSON_EXPAND(ENGINE_JSON_FOR_EACH_STEP(macro, __VA_ARGS__)))
#define ENGINE_JSON_FOR_EACH_STEP(macro, first, ...) \
  macro(first) __VA_OPT__(ENGINE_JSON_FOR_EACH_AGAIN ENGINE_JSON_PARENS(macro, __VA_ARGS__))
#define ENGINE_JSON_FOR_EACH_AGAIN() ENGINE_JSON_FOR_EACH_STEP

#define ENGINE_JSON_WRITE_MEMBER(member) \
  ::engine::detail::WriteMember(json, #member, record.member);
#define ENGINE_JSON_STREAM_MEMBER(member) \
  ::engine::detail::StreamMember(writer, #member, record.member);
#define ENGINE_JSON_READ_MEMBER(member) reader.Read(#member, record.member);

#define ENGINE_JSON_RECORD_FUNCTIONS(specifier, Type, ...)                     \
  specifier void to_json(::engine::Json& json, const Type& record) {           \
    json = ::engine::Json::object();                                           \
    (void)record;                                                              \
    ENGINE_JSON_FOR_EACH(ENGINE_JSON_WRITE_MEMBER, __VA_ARGS__)                \
  }                                                                            \
  specifier void WriteJson(::engine::JsonWriter& writer, const Type& record) { \
    writer.BeginObject();                                                      \
    (void)record;                                                              \
    ENGINE_JSON_FOR_EACH(ENGINE_JSON_STREAM_MEMBER, __VA_ARGS__)               \
    writer.EndObject();                                                        \
  }                                                                            \
  specifier void from_json(const ::engine::Json& json, Type& record) {         \
    ::engine::detail::MemberReader reader(json, #Type);                        \
    (void)record;                                                              \
    ENGINE_JSON_FOR_EACH(ENGINE_JSON_READ_MEMBER, __VA_ARGS__)                 \
  }

// Inside a struct: ENGINE_JSON_RECORD(Wheel, radius, grip)
#define ENGINE_JSON_RECORD(Type, ...) ENGINE_JSON_RECORD_FUNCTIONS(friend, Type, __VA_ARGS__)
// Outside, in the struct's namespace: ENGINE_JSON_RECORD_EXTERNAL(Wheel, radius, grip)
#define ENGINE_JSON_RECORD_EXTERNAL(Type, ...) \
  ENGINE_JSON_RECORD_FUNCTIONS(inline, Type, __VA_ARGS__)
