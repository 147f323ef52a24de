#include "engine/core/Json.h"

#include "engine/core/FloatDecimal.h"

#include <charconv>
#include <cmath>
#include <utility>

namespace engine {
namespace {

std::string JoinPath(std::string_view path, std::string_view reason) {
  if (path.empty()) return std::string(reason);
  std::string text;
  text.reserve(path.size() + 2 + reason.size());
  text.append(path).append(": ").append(reason);
  return text;
}

const char* TypeName(const Json& json) { return json.type_name(); }

}  // namespace

JsonError::JsonError(std::string path, std::string reason)
    : std::runtime_error(JoinPath(path, reason)), path_(std::move(path)), reason_(std::move(reason)) {}

namespace detail {

double FloatToJsonNumber(float value) { return FloatAsDecimal(value); }

float JsonNumberToFloat(double value) {
  if (!std::isfinite(value)) return static_cast<float>(value);
  // Rounding the number's own text to float, rather than the double to float, avoids rounding twice.
  char text[32];
  const auto written = std::to_chars(text, text + sizeof text, value);
  float number = 0;
  const auto read = std::from_chars(text, written.ptr, number);
  if (read.ec != std::errc()) return static_cast<float>(value);  // beyond float's range
  return number;
}

void ThrowMemberError(const char* member, const std::exception& cause) {
  if (const auto* inner = dynamic_cast<const JsonError*>(&cause)) {
    std::string path = member;
    if (!inner->path().empty()) path.append(".").append(inner->path());
    throw JsonError(std::move(path), inner->reason());
  }
  throw JsonError(member, cause.what());
}

void RequireObject(const Json& json, const char* typeName) {
  if (json.is_object()) return;
  throw JsonError({}, std::string("expected an object for ") + typeName + ", got " + TypeName(json));
}

}  // namespace detail

std::optional<Json> ParseJson(std::string_view text, std::string* error) {
  try {
    return Json::parse(text.begin(), text.end());
  } catch (const std::exception& e) {
    if (error) *error = e.what();
    return std::nullopt;
  }
}

}  // namespace engine
