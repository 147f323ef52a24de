/*
 * Turns the stored sound and music entries into the lists the sound manager plays from. Each
 * entry's enumeration value is checked first, then its clips are made from their names and
 * lengths, and its volume is carried over.
 */
#include "content/sound/SoundLibraryData.h"

#include <string>

#include "engine/core/Debug.h"
#include "engine/core/EnumNames.h"

namespace content {
namespace {

// Makes new clips on each call and keeps their order; an empty list gives an empty result.
std::vector<engine::AudioClipPtr> MakeClips(const std::vector<AudioClipData>& clips) {
  std::vector<engine::AudioClipPtr> out;
  out.reserve(clips.size());
  for (const AudioClipData& clip : clips)
    out.push_back(engine::AudioClip::Create(clip.name, clip.length));
  return out;
}

// A number stored in the data may match no enumerator. The member name serves only the log
// message, and false tells the caller to skip that entry while the rest still load.
template <class E>
bool Known(E value, const char* member) {
  if (engine::EnumIsDefined(value)) return true;
  engine::Debug::LogError(std::string(SoundLibraryData::kResourcePath) + ": unknown " + member +
                          " " + std::to_string(static_cast<int>(value)) + ", entry skipped");
  return false;
}

}  // namespace

std::vector<AudioSoundWithSource> SoundLibraryData::SoundEntries() const {
  std::vector<AudioSoundWithSource> out;
  for (const SoundEntryData& entry : sounds) {
    if (!Known(entry.eAudioSound, "eAudioSound")) continue;
    out.push_back({entry.eAudioSound, MakeClips(entry.audioClip), entry.fVolume});
  }
  return out;
}

std::vector<AudioMusicWithSource> SoundLibraryData::MusicEntries() const {
  std::vector<AudioMusicWithSource> out;
  for (const MusicEntryData& entry : musics) {
    if (!Known(entry.eAudioMusic, "eAudioMusic")) continue;
    out.push_back({entry.eAudioMusic, MakeClips(entry.audioClip), entry.fVolume});
  }
  return out;
}

}  // namespace content
