#pragma once
// Names of the sound templates registered by the content library.

namespace content {

inline constexpr const char* kSoundPlayerTemplate = "Sound/AudioSourceSoundController";
inline constexpr const char* kMusicPlayerTemplate = "Sound/AudioSourceMusicController";
// An object carrying GM_Sound with the sample sound table, templates and mixer groups; the game
// manager's `sound` field is meant to point at it.
inline constexpr const char* kGMSoundTemplate = "Sound/GM_Sound";

}  // namespace content
