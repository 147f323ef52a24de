#pragma once
// The SDK's ad vocabulary. Member names are part of the system's texts (module class names and
// analytics event names are built from them), so their letters are binding.

#include <cstdint>

#include "engine/core/EnumNames.h"

namespace Brix {

enum class AD_TYPE : int32_t { Aoa = 0, Banner = 1, Inter = 2, Reward = 3, Native = 4, MRecs = 5 };
ENGINE_ENUM_NAMES(AD_TYPE, Aoa, Banner, Inter, Reward, Native, MRecs);

enum class AD_NETWORK : int32_t { Base = 0, Max = 1, Admob = 2, IronSource = 3 };
ENGINE_ENUM_NAMES(AD_NETWORK, Base, Max, Admob, IronSource);

// What a show request reports to its caller.
enum class AdUnitState : int32_t {
  None = 0,
  PreOpen = 1,
  Open = 2,
  Click = 3,
  Watched = 4,
  Closed = 5,
  Interupt = 6,
};
ENGINE_ENUM_NAMES(AdUnitState, None, PreOpen, Open, Click, Watched, Closed, Interupt);

// Keys of the per-format event table, in declaration order.
enum class AdUnitEvent : int32_t {
  OnLoaded = 0,
  OnLoadFailed = 1,
  OnPreOpen = 9,
  OnShowed = 2,
  OnShowFailed = 3,
  OnClick = 4,
  OnClosed = 5,
  OnImpression = 6,
  OnPaid = 7,
  OnRewarded = 8,
};
ENGINE_ENUM_NAMES(AdUnitEvent, OnLoaded, OnLoadFailed, OnPreOpen, OnShowed, OnShowFailed, OnClick,
                  OnClosed, OnImpression, OnPaid, OnRewarded);

enum class BannerPosition : int32_t {
  TopLeft = 0,
  TopCenter = 1,
  TopRight = 2,
  Centered = 3,
  CenterLeft = 4,
  CenterRight = 5,
  BottomLeft = 6,
  BottomCenter = 7,
  BottomRight = 8,
};
ENGINE_ENUM_NAMES(BannerPosition, TopLeft, TopCenter, TopRight, Centered, CenterLeft, CenterRight,
                  BottomLeft, BottomCenter, BottomRight);

enum class LevelState : int32_t { win = 0, lose = 1, skip = 2 };
ENGINE_ENUM_NAMES(LevelState, win, lose, skip);

}  // namespace Brix
