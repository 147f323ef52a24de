#pragma once
// Components that want to hear when the app goes to the background or comes back implement this;
// the ad facade calls it on every active one when the app loses or gains focus.

#include <cstdint>

#include "engine/core/EnumNames.h"

namespace Brix {

enum class AppState : int32_t { Background = 0, Foreground = 1 };
ENGINE_ENUM_NAMES(AppState, Background, Foreground);

class IAppStateChange {
 public:
  virtual ~IAppStateChange() = default;
  virtual void OnAppStateChanged(AppState state) = 0;
};

}  // namespace Brix
