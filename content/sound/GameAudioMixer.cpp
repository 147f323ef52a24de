/*
 * Makes one mixer on first request and shares it with later callers until an engine reset drops
 * it. Group lookups go through the same accessor, so either call may come first.
 */
#include "content/sound/GameAudioMixer.h"

#include "content/ContentParts.h"
#include "engine/core/RuntimeModules.h"

namespace content {
namespace {

std::shared_ptr<engine::AudioMixer>& Held() {
  static std::shared_ptr<engine::AudioMixer> mixer;
  return mixer;
}

std::shared_ptr<engine::AudioMixer> Build() {
  auto mixer = engine::AudioMixer::Create("GameMixer");
  // Each name is used twice, for a group and for the exposed parameter.
  for (const char* name : {"Sound", "Music"}) {
    mixer->AddGroup(name);
    mixer->ExposeParameter(name, kGameMixerAuthoredValue);
  }
  return mixer;
}

}  // namespace

// A caller that keeps this pointer over a reset still holds the old mixer, not the new one.
std::shared_ptr<engine::AudioMixer> GameAudioMixer() {
  std::shared_ptr<engine::AudioMixer>& mixer = Held();
  if (!mixer) mixer = Build();
  return mixer;
}

std::shared_ptr<engine::AudioMixerGroup> GameAudioMixerGroup(std::string_view name) {
  auto groups = GameAudioMixer()->FindMatchingGroups(name);
  return groups.empty() ? nullptr : groups.front();
}

// A reset of the engine (a new test) starts from a fresh mixer.
void detail::RegisterGameAudioMixer() {
  engine::RuntimeModules::AddResetHandler({[](void*) { Held().reset(); }});
}

}  // namespace content
