#pragma once
// Text formatting as the C# runtime does it, invariant culture, so log lines and analytics texts
// come out byte for byte as the original game printed them.
//
// ToString(value) prints a value as C# would:
//   bool             "True" / "False"
//   integers         plainly; signed char and unsigned char are numbers (sbyte, byte), char is a
//   character float, double    the .NET Framework's default ("G"): up to 15 significant digits for
//   double and
//                    7 for float, in scientific form when the decimal exponent is < -4 or reaches
//                    the digit count (>= 15 for double, >= 7 for float); zero has no sign:
//                      0.37f -> "0.37"   1.0f/3 -> "0.3333333"   1e7f -> "1E+07"
//                      0.1 + 0.2 -> "0.3"   1e14 -> "100000000000000"   1e15 -> "1E+15"
//                      1.5e-5 -> "1.5E-05"
//                      -0.0 -> "0"   NaN -> "NaN"   -inf -> "-Infinity"
//   DateTime         the invariant culture's default text, "MM/dd/yyyy HH:mm:ss"
//   text             as is
//   enums            their member name (see EnumNames.h), else their number
//   anything else    its ToString() member, or a free ToString(const T&) found by
//   argument-dependent lookup
//
// ToString(value, format) and the ":format" of a composite item take .NET format strings:
//   standard  G[n] R F[n] N[n] E[n] P[n] C[n], and for integers also D[n] X[n]
//   custom    0 # . , % ; E+0 'literal' \c  (e.g. "0.00", "#,##0.#", "0.0;(0.0);zero")
// Every format of a float or double first cuts the value to 15 significant digits (7 for float),
// or to 17 (9) for "G16" ("G8") and up and "E15" ("E7") and up, rounding the binary value to the
// nearest, and then rounds half away from zero on those digits: 2.675 "F2" gives "2.68" (it is
// 2.67500000000000 in 15 digits), 0.125 "F2" gives "0.13", 2.5 "F0" gives "3". A value that
// rounds to zero prints without a sign (-0.001 "F2" gives "0.00"). "R" gives the shortest text
// that round-trips, laid out as "G" of the usual digit count when that many suffice, else of the
// extended one. (Saved data does not go through here: it keeps its own round-trip number text.)
//
// Format(pattern, args...) is C# composite formatting: "{index[,alignment][:format]}" with any
// index in any order, repeatable; "{{" and "}}" are braces. A bad pattern or an index beyond the
// arguments throws FormatException.

#include <concepts>
#include <cstddef>
#include <string>
#include <string_view>
#include <type_traits>

#include "engine/core/EnumNames.h"

namespace engine {

class DateTime;

// Marks types associated with namespace engine (declared there, derived from an engine class or
// with engine template arguments); never defined, only looked up.
template <class T>
void EngineNamespaceMarker(const T&);

namespace format_detail {

// Only argument-dependent lookup may find these names from here.
void ToString() = delete;
void EngineNamespaceMarker() = delete;

template <class T>
concept AssociatedWithEngine = requires(const T& value) {
  EngineNamespaceMarker(value);
};

template <class T>
concept HasMemberToString = requires(const T& value) {
  { value.ToString() } -> std::convertible_to<std::string_view>;
};

template <class T>
concept HasMemberFormatToString = requires(const T& value, std::string_view format) {
  { value.ToString(format) } -> std::convertible_to<std::string_view>;
};

template <class T>
concept HasAdlToString = requires(const T& value) {
  { ToString(value) } -> std::convertible_to<std::string_view>;
};

template <class T>
concept HasAdlFormatToString = requires(const T& value, std::string_view format) {
  { ToString(value, format) } -> std::convertible_to<std::string_view>;
};

// A free ToString of a type from outside the engine. Types tied to namespace engine are excluded
// so this check never has to consider the engine's own overloads (it would depend on itself);
// their free ToString is still used by Format and by unqualified calls.
template <class T>
concept ForeignToString = !std::is_enum_v<T> && !std::is_pointer_v<T> && !HasMemberToString<T> &&
                          !AssociatedWithEngine<T> && HasAdlToString<T>;

template <class T>
inline constexpr bool kDependentFalse = false;

void AppendSigned(std::string& out, long long value, int byteWidth, std::string_view format);
void AppendUnsigned(std::string& out, unsigned long long value, int byteWidth,
                    std::string_view format);
void AppendFloat(std::string& out, float value, std::string_view format);
void AppendDouble(std::string& out, double value, std::string_view format);
// A date and time as the invariant culture's default text, whatever the format.
void AppendDateTime(std::string& out, const DateTime& value);

// An enum's format string: 'G' for G/g/F/f and none (the name), 'D' for D/d, 'X' or 'x' for hex.
// Anything else throws FormatException, as C# does.
char EnumFormatKind(std::string_view format);
// Hex digits of the value's bits, as many as its width holds ("X" of an int32 enum: "00000009").
void AppendHexOfWidth(std::string& out, unsigned long long bits, int byteWidth, bool upperCase);

template <class T>
void AppendInteger(std::string& out, T value, std::string_view format) {
  if constexpr (std::is_signed_v<T>) {
    AppendSigned(out, static_cast<long long>(value), static_cast<int>(sizeof(T)), format);
  } else {
    AppendUnsigned(out, static_cast<unsigned long long>(value), static_cast<int>(sizeof(T)),
                   format);
  }
}

template <class T>
decltype(auto) CallAdlToString(const T& value) {
  return ToString(value);
}

template <class E>
void AppendEnumValue(std::string& out, E value, std::string_view format) {
  using Underlying = std::underlying_type_t<E>;
  const auto number = static_cast<Underlying>(value);
  const char kind = EnumFormatKind(format);
  if (kind == 'D') {
    AppendInteger(out, number, {});
  } else if (kind == 'X' || kind == 'x') {
    AppendHexOfWidth(out, static_cast<unsigned long long>(number), static_cast<int>(sizeof(E)),
                     kind == 'X');
  } else if constexpr (HasAdlToString<E>) {
    out += std::string_view(ToString(value));  // its own ToString, or the engine's name-or-number
  } else if constexpr (NamedEnum<E>) {
    const std::string_view name = EnumMemberName(value);
    if (name.empty()) {
      AppendInteger(out, number, {});
    } else {
      out += name;
    }
  } else {
    AppendInteger(out, number, {});
  }
}

// Appends one value as C# would print it with the given format string.
template <class T>
void AppendValue(std::string& out, const T& value, std::string_view format) {
  using V = std::remove_cv_t<T>;
  if constexpr (std::is_same_v<V, bool>) {
    out += value ? "True" : "False";
  } else if constexpr (std::is_same_v<V, char>) {
    out += value;
  } else if constexpr (std::is_integral_v<V>) {
    AppendInteger(out, value, format);
  } else if constexpr (std::is_same_v<V, float>) {
    AppendFloat(out, value, format);
  } else if constexpr (std::is_floating_point_v<V>) {
    AppendDouble(out, static_cast<double>(value), format);
  } else if constexpr (std::is_same_v<V, const char*> || std::is_same_v<V, char*>) {
    if (value != nullptr) out += value;  // C# prints null as nothing
  } else if constexpr (std::is_convertible_v<const T&, std::string_view>) {
    out += std::string_view(value);
  } else if constexpr (std::is_enum_v<V>) {
    AppendEnumValue(out, value, format);
  } else if constexpr (std::is_same_v<V, DateTime>) {
    AppendDateTime(out, value);
  } else if constexpr (std::is_pointer_v<V>) {
    static_assert(kDependentFalse<V>, "pointers have no C# text; format what they point to");
  } else if constexpr (HasMemberFormatToString<V>) {
    out += format.empty() ? std::string_view(value.ToString())
                          : std::string_view(value.ToString(format));
  } else if constexpr (HasMemberToString<V>) {
    out += std::string_view(value.ToString());
  } else if constexpr (!AssociatedWithEngine<V> && HasAdlFormatToString<V>) {
    // (Engine types are left out: the engine's own ToString(value, format) would be found.)
    out += format.empty() ? std::string_view(ToString(value))
                          : std::string_view(ToString(value, format));
  } else if constexpr (HasAdlToString<V>) {
    out += std::string_view(ToString(value));
  } else {
    static_assert(kDependentFalse<V>, "no ToString() member or free ToString found for this type");
  }
}

// One argument of a composite format, with its type erased.
struct FormatArg {
  const void* value;
  void (*append)(std::string& out, const void* value, std::string_view format);
};

template <class T>
void AppendErased(std::string& out, const void* value, std::string_view format) {
  AppendValue(out, *static_cast<const T*>(value), format);
}

void AppendComposite(std::string& out, std::string_view pattern, const FormatArg* args,
                     std::size_t count);

}  // namespace format_detail

std::string ToString(bool value);
std::string ToString(char value);
std::string ToString(signed char value);
std::string ToString(unsigned char value);
std::string ToString(short value);
std::string ToString(unsigned short value);
std::string ToString(int value);
std::string ToString(unsigned value);
std::string ToString(long value);
std::string ToString(unsigned long value);
std::string ToString(long long value);
std::string ToString(unsigned long long value);
std::string ToString(float value);
std::string ToString(double value);
std::string ToString(const char* value);  // null prints as nothing
std::string ToString(std::string_view value);
std::string ToString(const std::string& value);
std::string ToString(const DateTime& value);  // "MM/dd/yyyy HH:mm:ss"
// Pointers have no C# text (and would otherwise print as a bool).
template <class T>
std::string ToString(const T*) = delete;

template <class E>
requires std::is_enum_v<E> std::string ToString(E value) { return EnumName(value); }

template <class T>
requires format_detail::HasMemberToString<T> std::string ToString(const T& value) {
  return std::string(value.ToString());
}

template <class T>
requires format_detail::ForeignToString<T> std::string ToString(const T& value) {
  return std::string(format_detail::CallAdlToString(value));
}

// C# value.ToString(format), e.g. ToString(3.14159, "F2") -> "3.14".
template <class T>
std::string ToString(const T& value, std::string_view format) {
  std::string text;
  format_detail::AppendValue(text, value, format);
  return text;
}

// Appends the composite-formatted text to `out`, allocating nothing else.
template <class... Args>
void AppendFormat(std::string& out, std::string_view pattern, const Args&... args) {
  const format_detail::FormatArg erased[] = {{&args, &format_detail::AppendErased<Args>}...,
                                             {nullptr, nullptr}};
  format_detail::AppendComposite(out, pattern, erased, sizeof...(Args));
}

template <class... Args>
std::string Format(std::string_view pattern, const Args&... args) {
  std::string text;
  AppendFormat(text, pattern, args...);
  return text;
}

}  // namespace engine
