#pragma once
// Building blocks the sample car templates share: boxes, wings, engine sound sources and the
// shop record of a template.

#include <string>
#include <vector>

#include "content/sound/SoundLibraryData.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/math/Vector3.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Animator.h"
#include "game/data/GameEnums.h"
#include "game/data/ShopItemStaticData.h"

namespace content::car_template {

// A car's shop record: the catalogue row whose objPrefab is its template (logged and empty when
// there is none).
ShopItemStaticData ShopRecord(const char* templateName);
engine::BoxCollider* AddBox(engine::GameObject& go, const engine::Vector3& center,
                            const engine::Vector3& size, bool trigger);
// A wing child with the wings controller's animator flag.
engine::Animator* AddWing(engine::GameObject& root, const char* name,
                          const engine::Vector3& localPosition);
// A looping engine source on the sound group, with the first clip of the sound table's entry.
engine::AudioSource* AddEngineSource(engine::GameObject& root, const char* name, EAudioSound sound,
                                     const std::vector<AudioSoundWithSource>& table);
// The game's sound table.
std::vector<AudioSoundWithSource> SoundTable();

}  // namespace content::car_template
