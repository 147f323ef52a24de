// The sound templates: the two player templates (sound effects routed to the mixer's "Sound"
// group, music to its "Music" group) and the game manager's sound part with the authored sound
// table of the data asset "Sound/SoundLibrary".

#include "content/sound/SoundContent.h"

#include "content/ContentParts.h"
#include "content/sound/GameAudioMixer.h"
#include "content/sound/SoundLibraryData.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/core/Template.h"
#include "game/flow/AudioSourceController.h"
#include "game/flow/GM_Sound.h"

namespace content {
namespace {

void BuildPlayer(engine::GameObject& root, std::string_view group) {
  auto* source = root.AddComponent<engine::AudioSource>(
      [&](engine::AudioSource& s) { s.outputAudioMixerGroup = GameAudioMixerGroup(group); });
  root.AddComponent<AudioSourceController>(
      [&](AudioSourceController& c) { c._audioSource = source; });
}

void BuildGMSound(engine::GameObject& root) {
  const auto library = engine::Resources::Load<SoundLibraryData>(SoundLibraryData::kResourcePath);
  root.AddComponent<GM_Sound>([&](GM_Sound& sound) {
    sound._listAudioClipSound = library->SoundEntries();
    sound._listAudioClipMusic = library->MusicEntries();
    sound._audioSourceSoundController = engine::Templates::Find(kSoundPlayerTemplate);
    sound._audioSourceMusicController = engine::Templates::Find(kMusicPlayerTemplate);
    sound._audioMixerGroupSound = GameAudioMixerGroup("Sound");
    sound._audioMixerGroupMusic = GameAudioMixerGroup("Music");
    // No pool parent: players stay root objects, which is what lets them be kept across scene
    // loads.
  });
}
}  // namespace

void detail::RegisterSoundContent() {
  engine::Templates::Register(kSoundPlayerTemplate,
                              [](engine::GameObject& root) { BuildPlayer(root, "Sound"); });
  engine::Templates::Register(kMusicPlayerTemplate,
                              [](engine::GameObject& root) { BuildPlayer(root, "Music"); });
  engine::Templates::Register(kGMSoundTemplate, BuildGMSound);
}

}  // namespace content
