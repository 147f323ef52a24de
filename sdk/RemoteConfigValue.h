#pragma once
// The remote-configuration client's value for one key, as the asynchronous readers of
// FireBaseBridge hand it over. Its readers follow the rules of ZebConfigValue. A default value is
// the empty value (no text).

#include <cstdint>
#include <optional>
#include <string>

#include "sdk/ZebConfigValue.h"

namespace Brix {

class RemoteConfigValue {
 public:
  RemoteConfigValue() = default;
  explicit RemoteConfigValue(std::optional<std::string> text);

  bool BooleanValue() const { return value_.BooleanValue(); }
  double DoubleValue() const { return value_.DoubleValue(); }
  int64_t LongValue() const { return value_.LongValue(); }
  std::string StringValue() const { return value_.StringValue(); }
  // True for the empty value: no text at all, as opposed to an empty text.
  bool IsEmpty() const { return !hasText_; }

 private:
  ZebConfigValue value_;
  bool hasText_ = false;
};

}  // namespace Brix
