#pragma once
// The remote-configuration keys the game knows. Each property reads the key spelled as its name
// from the SDK's remote map (a key missing from it reads as "0").

#include <array>
#include <string_view>

#include "game/ads/RemoteKeyValue.h"

#define KART_FIREBASE_KEYS(X)      \
  X(aoa_app_back_session_start)    \
  X(aoa_app_open_session_start)    \
  X(first_checkpoint_delay)        \
  X(first_free_skin_progress_fill) \
  X(first_time_delay)              \
  X(free_skin_progress_fill)       \
  X(free_skin_progress_is_reward)  \
  X(inter_ad_capping_time)         \
  X(inter_ad_capping_time_IOS)     \
  X(inter_ad_capping_time_d0)      \
  X(inter_ad_capping_time_d0_IOS)  \
  X(inter_completed_next)          \
  X(inter_completed_restart)       \
  X(inter_completed_shop)          \
  X(inter_garage_close)            \
  X(inter_out_of_time_remain)      \
  X(inter_player_dead)             \
  X(inter_setting_close)           \
  X(inter_world_close)             \
  X(level_show_rate)               \
  X(level_show_rate_IOS)           \
  X(noti_capping_time)             \
  X(noti_capping_time_IOS)         \
  X(offline_play_on_off)           \
  X(offline_play_on_off_IOS)       \
  X(open_ad_capping_time)          \
  X(open_ad_capping_time_IOS)      \
  X(open_ad_on_off)                \
  X(open_ad_on_off_IOS)

class FirebaseKeys {
 public:
#define KART_FIREBASE_KEY_PROPERTY(name) static RemoteKeyValue name();
  KART_FIREBASE_KEYS(KART_FIREBASE_KEY_PROPERTY)
#undef KART_FIREBASE_KEY_PROPERTY

#define KART_FIREBASE_KEY_NAME(name) std::string_view(#name),
  static constexpr std::array kAllKeys = {KART_FIREBASE_KEYS(KART_FIREBASE_KEY_NAME)};
#undef KART_FIREBASE_KEY_NAME

  // The key's current value from the remote map.
  static RemoteKeyValue Read(std::string_view key);
};
