/*
 * Shows one world's entry and loads that world when pressed. Setup stores the entry and writes the
 * name, then leaves the rest to ShowSavedState outside a development build. A press either loads
 * the world directly or goes through a rewarded ad, whose callback unlocks the world before
 * loading it. Enabling the card runs Setup again with the stored entry, which picks up progress
 * and unlocks made in the meantime.
 */
#include "game/ui/UIElement_WordCard.h"

#include <utility>

#include "engine/core/Application.h"
#include "engine/core/Debug.h"
#include "engine/core/Format.h"
#include "engine/core/GameObject.h"
#include "engine/render/Texture.h"
#include "game/ads/AdManager.h"
#include "game/data/UserLocalData.h"

namespace {

void SetShown(const engine::Ref<engine::Image>& image, bool shown) {
  if (engine::Image* target = image.Get()) target->gameObject()->SetActive(shown);
}

}  // namespace

void UIElement_WordCard::Setup(WorldDataPtr data) {
  _worldData = std::move(data);
  // The member is already replaced at this point, so a null entry leaves the card without a world
  // and OnClickBtn will refuse the press.
  if (!_worldData) {
    engine::Debug::LogError("UIElement_WordCard -> Setup -> no world given");
    return;
  }
  if (engine::Text* name = _tmpWorldName.Get()) name->text = _worldData->name;
  if (engine::Application::isDevelopmentBuild()) return;
  ShowSavedState(*_worldData);
}

void UIElement_WordCard::ShowSavedState(const Gameplay::Level::LevelGenerator::WorldData& data) {
  engine::Image* avatar = _imgWorldAvatar.Get();
  // Setup runs again on each enabling, so a new texture is made only if there is none or its name
  // differs from the first listed one. An empty list is reported and the old picture stays.
  if (data.listSpriteAvatar.empty()) {
    engine::Debug::LogError("UIElement_WordCard -> Setup data.listSpriteAvatar is null");
  } else if (avatar && (!avatar->sprite || avatar->sprite->name() != data.listSpriteAvatar[0])) {
    avatar->sprite = std::make_shared<engine::Texture>(data.listSpriteAvatar[0]);
  }
  const Data::UserLocalData& record = *Data::UserLocalData::Instance();
  const Data::WorldDataDynamic* row = record.GetWorldData(data.id);
  // A missing row is only reported: the progress text then uses 0 and the lock state is still
  // asked for below.
  if (!row) {
    engine::Debug::LogError(
        engine::Format("UIElement_WordCard -> Setup -> no saved row for world {0}", data.id));
  }
  if (engine::Text* progress = _tmpWorldProgress.Get()) {
    progress->text = "PROGRESS " + engine::ToString(row ? row->fProgressCurrent : 0.0f);
  }
  const bool unlocked = record.GetWorldUnlockedState(data.id);
  // The padlock and the replay mark are opposites, so exactly one of them is meant to be active.
  SetShown(_imgLocker, !unlocked);
  SetShown(_imgReplay, unlocked);
  if (avatar) avatar->color = engine::Color(unlocked ? _colorNormal : _colorLocked);
}

void UIElement_WordCard::OnClickBtn() {
  if (!_worldData) {
    engine::Debug::LogError("UIElement_WordCard -> OnClickBtn -> no world set");
    return;
  }
  const int worldId = _worldData->id;
  // A development build skips both the lock check and the ad.
  if (engine::Application::isDevelopmentBuild() ||
      Data::UserLocalData::Instance()->GetWorldUnlockedState(worldId)) {
    LoadWorld(worldId);
    return;
  }
  // The callback captures only the world's id and calls a static method, so it does not depend on
  // this card still existing when the ad ends.
  AdManager::Instant()->ShowRewardVideo(
      [worldId](int /*id*/, Brix::AdUnitState state) {
        // Any other outcome of the ad leaves the world locked and loads nothing.
        if (state != Brix::AdUnitState::Watched) return;
        Data::UserLocalData::Instance()->UnlockWorld(worldId);
        LoadWorld(worldId);
      },
      false, 0);
}

void UIElement_WordCard::LoadWorld(int worldId) {
  if (auto* loader = Gameplay::Level::LevelGenerator::TryGetInstance()) {
    loader->GenerateWorld(worldId, true);
  } else {
    engine::Debug::LogError("UIElement_WordCard -> no world loader");
  }
}

void UIElement_WordCard::OnEnable() {
  // A card enabled before its first Setup has no world and is left as it is. Setup takes its
  // argument by value, so the member is copied before it is assigned again.
  if (_worldData) Setup(_worldData);
}

void UIElement_WordCard::Start() {
  if (engine::Button* go = _btnGo.Get()) {
    go->onClick += engine::Event<>::Handler::Of<&UIElement_WordCard::OnClickBtn>(this);
  }
}
