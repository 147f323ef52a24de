/*
 * Helpers that a car template's builder calls to assemble a car and to look up its data. The sound
 * table is fetched once through SoundTable and handed to each AddEngineSource call. Missing data
 * does not stop a build: an unknown template gets an empty shop record and a logged error, and a
 * sound without clips leaves its source with an unset clip.
 */
#include "content/cars/CarTemplateParts.h"

#include "content/sound/GameAudioMixer.h"
#include "engine/core/Debug.h"
#include "engine/core/Resources.h"
#include "engine/core/Transform.h"
#include "gameplay/vehicles/Car_WingsController.h"

namespace content::car_template {

using engine::CreateChild;
using engine::GameObject;
using engine::Vector3;

// Scans the catalogue from the top and returns a copy of the first match, so a second row with the
// same objPrefab is ignored.
ShopItemStaticData ShopRecord(const char* templateName) {
  const auto catalogue = ShopItemStaticData::LoadCatalogue();
  for (const ShopItemStaticData& row : *catalogue) {
    if (row.objPrefab == templateName) return row;
  }
  engine::Debug::LogError(std::string("CarTemplateParts: no row of ") +
                          ShopItemStaticData::kCatalogueResource + " has objPrefab \"" +
                          templateName + "\"; the car has no stats");
  return {};
}

engine::BoxCollider* AddBox(GameObject& go, const Vector3& center, const Vector3& size,
                            bool trigger) {
  return go.AddComponent<engine::BoxCollider>([&](engine::BoxCollider& c) {
    c.set_center(center);
    c.set_size(size);
    c.set_isTrigger(trigger);
  });
}

engine::Animator* AddWing(GameObject& root, const char* name, const Vector3& localPosition) {
  auto* animator = CreateChild(root, name, localPosition)->AddComponent<engine::Animator>();
  // The parameter takes its name from the controller's own constant, so the animator and the code
  // that drives it cannot drift apart.
  animator->AddParameter(Car_WingsController::kWingsFlag,
                         engine::AnimatorControllerParameterType::Bool);
  return animator;
}

engine::AudioSource* AddEngineSource(GameObject& root, const char* name, EAudioSound sound,
                                     const std::vector<AudioSoundWithSource>& table) {
  engine::AudioClipPtr clip;
  for (const AudioSoundWithSource& entry : table) {
    // The loop does not stop at a match, so the last entry for the sound that has a clip wins.
    // With two such entries, the first clip of the second one is used; an entry with an empty clip
    // list is skipped.
    if (entry.eAudioSound == sound && !entry.audioClip.empty()) clip = entry.audioClip.front();
  }
  return CreateChild(root, name)->AddComponent<engine::AudioSource>([&](engine::AudioSource& s) {
    s.set_clip(clip);
    s.loop = true;
    s.outputAudioMixerGroup = GameAudioMixerGroup("Sound");
  });
}

std::vector<AudioSoundWithSource> SoundTable() {
  return engine::Resources::Load<SoundLibraryData>(SoundLibraryData::kResourcePath)->SoundEntries();
}

}  // namespace content::car_template
