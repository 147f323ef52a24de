#pragma once
// One remote-configuration key's value as the game reads it. The readers never throw: text that
// is not a boolean or a number is logged and read as the key's local default (the SDK asset's
// RemoteDataDefault entry when it has a readable one, else false or 0).

#include <cstdint>
#include <string>

#include "sdk/RemoteConfigValue.h"
#include "sdk/ZebConfigValue.h"

class RemoteKeyValue {
 public:
  RemoteKeyValue(std::string key, Brix::ZebConfigValue value)
      : _key(std::move(key)), _value(std::move(value)) {}
  // A value handed over by the asynchronous reader (the empty value reads as no text).
  RemoteKeyValue(std::string key, const Brix::RemoteConfigValue& value);

  const std::string& key() const { return _key; }
  const Brix::ZebConfigValue& value() const { return _value; }

  bool BooleanValue() const;
  double DoubleValue() const;
  // The number truncated toward zero, clamped to the int range (NaN reads as 0).
  int CountValue() const;

 private:
  std::string _key;
  Brix::ZebConfigValue _value;
};
