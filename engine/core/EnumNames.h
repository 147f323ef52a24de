#pragma once
// Enum members as text, the way the C# runtime names them in logs and analytics.
//
// Declare the names right after the enum, in the same namespace:
//
//   enum class AdUnitEvent : int32_t { OnLoaded = 0, OnLoadFailed = 1, OnPreOpen = 9, OnShowed = 2
//   }; ENGINE_ENUM_NAMES(AdUnitEvent, OnLoaded, OnLoadFailed, OnPreOpen, OnShowed)
//
// Members are listed in declaration order, without their values; any number of them. For an enum
// declared inside a class, put ENGINE_NESTED_ENUM_NAMES(...) inside that class, after the enum.
// The macros define a constexpr function found by argument-dependent lookup, so no registration
// runs and the table is a compile-time constant.

#include <array>
#include <charconv>
#include <concepts>
#include <cstddef>
#include <string>
#include <string_view>
#include <type_traits>

namespace engine {
namespace enum_detail {

template <class E, std::size_t N>
struct EnumTable {
  std::array<E, N> values{};
  std::array<std::string_view, N> names{};
};

constexpr bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

constexpr std::string_view Trim(std::string_view text) {
  while (!text.empty() && IsSpace(text.front())) text.remove_prefix(1);
  while (!text.empty() && IsSpace(text.back())) text.remove_suffix(1);
  return text;
}

// Splits the macro's stringised member list ("A, B, C") into one name per value.
template <class E, std::size_t N>
constexpr EnumTable<E, N> MakeTable(const E (&values)[N], std::string_view list) {
  EnumTable<E, N> table;
  std::size_t count = 0;
  while (!list.empty()) {
    const std::size_t comma = list.find(',');
    const std::string_view name = Trim(list.substr(0, comma));
    list = comma == std::string_view::npos ? std::string_view{} : list.substr(comma + 1);
    if (name.empty()) continue;  // a trailing comma
    if (count == N) throw "ENGINE_ENUM_NAMES: more names than members";
    table.values[count] = values[count];
    table.names[count] = name;
    ++count;
  }
  if (count != N) throw "ENGINE_ENUM_NAMES: fewer names than members";
  return table;
}

// Only argument-dependent lookup may find the tables.
void EngineEnumNamesOf() = delete;

template <class E>
concept HasNames = std::is_enum_v<E> && requires(E e) {
  EngineEnumNamesOf(e);
};

template <class E>
inline constexpr auto kTable = EngineEnumNamesOf(E{});

constexpr char FoldCase(char c) {
  return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

constexpr bool NamesEqual(std::string_view a, std::string_view b, bool ignoreCase) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (ignoreCase ? FoldCase(a[i]) != FoldCase(b[i]) : a[i] != b[i]) return false;
  }
  return true;
}

}  // namespace enum_detail

// An enum with ENGINE_ENUM_NAMES (or ENGINE_NESTED_ENUM_NAMES) declared.
template <class E>
concept NamedEnum = enum_detail::HasNames<E>;

// The members in declaration order.
template <NamedEnum E>
constexpr const auto& EnumValues() {
  return enum_detail::kTable<E>.values;
}

// The member names, parallel to EnumValues<E>().
template <NamedEnum E>
constexpr const auto& EnumNames() {
  return enum_detail::kTable<E>.names;
}

template <NamedEnum E>
constexpr std::size_t EnumCount() {
  return enum_detail::kTable<E>.values.size();
}

// The first declared member name with this value, or empty when no member has it.
template <NamedEnum E>
constexpr std::string_view EnumMemberName(E value) {
  const auto& table = enum_detail::kTable<E>;
  for (std::size_t i = 0; i < table.values.size(); ++i) {
    if (table.values[i] == value) return table.names[i];
  }
  return {};
}

template <NamedEnum E>
constexpr bool EnumIsDefined(E value) {
  return !EnumMemberName(value).empty();
}

// As C# prints an enum: the member name, or for a value with no member its number in decimal.
template <class E>
requires std::is_enum_v<E> std::string EnumName(E value) {
  if constexpr (NamedEnum<E>) {
    if (const std::string_view name = EnumMemberName(value); !name.empty())
      return std::string(name);
  }
  using Underlying = std::underlying_type_t<E>;
  // Widen so that 8-bit underlying types print as numbers, not characters.
  if constexpr (std::is_signed_v<Underlying>) {
    return std::to_string(static_cast<long long>(value));
  } else {
    return std::to_string(static_cast<unsigned long long>(value));
  }
}

// As C# Enum.TryParse: surrounding white space is ignored; accepts a member name, a decimal number
// (any value of the underlying type, named or not) or a comma-separated list of names, whose values
// are OR-ed together. On failure `out` is set to the zero value, as C# does.
template <NamedEnum E>
bool EnumTryParse(std::string_view text, E& out, bool ignoreCase = false) {
  using Underlying = std::underlying_type_t<E>;
  out = E{};
  text = enum_detail::Trim(text);
  if (text.empty()) return false;

  const char first = text.front();
  if ((first >= '0' && first <= '9') || first == '-' || first == '+') {
    if (first == '+') text.remove_prefix(1);
    Underlying number{};
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
    if (error != std::errc{} || end != text.data() + text.size()) return false;
    out = static_cast<E>(number);
    return true;
  }

  Underlying combined{};
  while (true) {
    const std::size_t comma = text.find(',');
    const std::string_view name = enum_detail::Trim(text.substr(0, comma));
    bool found = false;
    const auto& table = enum_detail::kTable<E>;
    for (std::size_t i = 0; i < table.names.size() && !found; ++i) {
      if (enum_detail::NamesEqual(table.names[i], name, ignoreCase)) {
        combined = static_cast<Underlying>(combined | static_cast<Underlying>(table.values[i]));
        found = true;
      }
    }
    if (!found) return false;
    if (comma == std::string_view::npos) break;
    text = text.substr(comma + 1);
  }
  out = static_cast<E>(combined);
  return true;
}

}  // namespace engine

#define ENGINE_ENUM_NAMES_BODY_(Enum, ...)                                      \
  EngineEnumNamesOf(Enum) noexcept {                                            \
    using enum Enum;                                                            \
    return ::engine::enum_detail::MakeTable<Enum>({__VA_ARGS__}, #__VA_ARGS__); \
  }

// At namespace scope, after the enum, in the enum's namespace.
#define ENGINE_ENUM_NAMES(Enum, ...) \
  [[maybe_unused]] constexpr auto ENGINE_ENUM_NAMES_BODY_(Enum, __VA_ARGS__)

// Inside the class that declares the enum, after the enum.
#define ENGINE_NESTED_ENUM_NAMES(Enum, ...) \
  friend constexpr auto ENGINE_ENUM_NAMES_BODY_(Enum, __VA_ARGS__)
