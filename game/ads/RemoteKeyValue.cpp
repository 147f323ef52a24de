/*
 * Reads a key's text as a typed value without letting a parse error escape. BooleanValue and
 * DoubleValue each give ReadOrDefault a small parser, which is tried on the remote text and, if
 * that throws, on the local default. CountValue builds on DoubleValue and so shares its fallback.
 */
#include "game/ads/RemoteKeyValue.h"

#include <cmath>
#include <exception>
#include <limits>
#include <optional>

#include "engine/core/Debug.h"
#include "engine/core/Format.h"
#include "sdk/FireBaseBridge.h"

namespace {

// The key's local default as the asset holds it, when it has one.
std::optional<Brix::ZebConfigValue> LocalDefault(const std::string& key) {
  std::string text;
  if (!Brix::FireBaseBridge::Brix_Data().RemoteDataDefault.TryGetValue(key, text)) {
    return std::nullopt;
  }
  return Brix::ZebConfigValue(std::move(text));
}

// Reads with `read`; malformed text is logged and read from the local default, then as `zero`.
template <class T, class Read>
T ReadOrDefault(const std::string& key, const Brix::ZebConfigValue& value, const char* kind, T zero,
                Read read) {
  try {
    return read(value);
  } catch (const std::exception&) {
  }
  T fallback = zero;
  if (const std::optional<Brix::ZebConfigValue> local = LocalDefault(key)) {
    try {
      // The same parser reads the local default, so that text can be malformed too; it then counts
      // as zero.
      fallback = read(*local);
    } catch (const std::exception&) {
      fallback = zero;
    }
  }
  // Logged once the fallback is settled, so the message shows the value the caller really gets.
  engine::Debug::LogError(engine::Format("RemoteKeyValue -> {0} -> '{1}' is not {2}, read as {3}",
                                         key, value.StringValue(), kind, fallback));
  return fallback;
}

}  // namespace

RemoteKeyValue::RemoteKeyValue(std::string key, const Brix::RemoteConfigValue& value)
    : _key(std::move(key)),
      _value(value.IsEmpty() ? Brix::ZebConfigValue() : Brix::ZebConfigValue(value.StringValue())) {
}

bool RemoteKeyValue::BooleanValue() const {
  return ReadOrDefault(_key, _value, "a boolean", false,
                       [](const Brix::ZebConfigValue& v) { return v.BooleanValue(); });
}

double RemoteKeyValue::DoubleValue() const {
  return ReadOrDefault(_key, _value, "a number", 0.0,
                       [](const Brix::ZebConfigValue& v) { return v.DoubleValue(); });
}

int RemoteKeyValue::CountValue() const {
  const double number = std::trunc(DoubleValue());
  // NaN compares false with both limits below and would reach the cast, which is undefined for it.
  if (std::isnan(number)) return 0;
  // The limits are tested as doubles, before the cast, because converting an out-of-range double
  // to int is undefined: 3e9 returns 2147483647 here, while 2.9 has become 2 and passes through.
  if (number >= static_cast<double>(std::numeric_limits<int>::max())) {
    return std::numeric_limits<int>::max();
  }
  if (number <= static_cast<double>(std::numeric_limits<int>::min())) {
    return std::numeric_limits<int>::min();
  }
  return static_cast<int>(number);
}
