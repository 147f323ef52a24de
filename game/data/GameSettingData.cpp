/*
 * Stores each setting and passes the same value on through the hub, so a listener that reads the
 * settings back already sees the new state. With no hub wired the value is still stored.
 */
#include "game/data/GameSettingData.h"

#include "game/GM.h"
#include "game/GM_Action.h"

namespace Data {
namespace {

// The hub of the game manager; null when the manager has no hub wired.
GM_Action* Hub() { return GM::Instant()->actions.Get(); }

}  // namespace

void GameSettingData::SetEnableMusic(bool value) {
  // The event carries the enabled flag, so true means music is on.
  haveMusic = value;
  if (GM_Action* actions = Hub()) actions->ON_MUSIC_MUTE_CHANGE.Invoke(value);
}

void GameSettingData::SetEnableSound(bool value) {
  haveSound = value;
  if (GM_Action* actions = Hub()) actions->ON_SOUND_MUTE_CHANGE.Invoke(value);
}

void GameSettingData::SetEnableVibrate(bool value) {
  haveVibrate = value;
  if (GM_Action* actions = Hub()) actions->ON_VIBRATE_CHANGE.Invoke(value);
}

void GameSettingData::SetSoundVolume(float value) {
  // Stored and sent as given, without clamping.
  fSoundVolume = value;
  if (GM_Action* actions = Hub()) actions->ON_SOUND_VOLUME_CHANGE.Invoke(value);
}

void GameSettingData::SetMusicVolume(float value) {
  fMusicVolume = value;
  if (GM_Action* actions = Hub()) actions->ON_MUSIC_VOLUME_CHANGE.Invoke(value);
}

}  // namespace Data
