#include "gameplay/world/CheckPoint.h"

#include "engine/physics/Collider.h"
#include "engine/tween/Tweens.h"
#include "game/GM.h"
#include "game/GM_Action.h"
#include "game/data/UserLocalData.h"
#include "game/flow/GM_Sound.h"
#include "game/flow/VibrationManager.h"
#include "gameplay/world/LevelGenerator.h"
#include "gameplay/world/ReachFlagSignal.h"
#include "gameplay/world/WorldManager.h"

namespace Gameplay::Elements {
namespace {

// The loader's current world, whose last flag taken is the previous flag of a take. Between the
// removal of a world and the announcement of the next the loader still names the removed one,
// which then tests false: no previous flag.
Gate::WorldManager* LoadedWorldManager() {
  return Gameplay::Level::LevelGenerator::Instance()->worldManagerCurrent().Get();
}

int SavedFlagIndex() { return Gate::WorldManager::SavedWorldRow().iCheckPointCurrent; }

}  // namespace

void CheckPoint::Awake() {
  ValidateIfFlagComplete();
  _tfArrowDirection->gameObject()->SetActive(false);
}

void CheckPoint::OnTriggerEnter(engine::Collider* other) {
  if (!other->CompareTag(kPlayerTag)) return;
  // This flag or a later one is already the saved flag; any later flag counts, so flags may be
  // skipped.
  if (SavedFlagIndex() >= roundId || _isGreen) return;
  DoGreenFlag();
  _isGreen = true;
  GM* gm = GM::Instant();
  gm->sound->PlaySound(EAudioSound::SFX_CheckpointReached, false);
  Gate::WorldManager* world = LoadedWorldManager();
  CheckPoint* previous = world ? world->checkPointCurrent() : nullptr;
  gm->actions->OnPlayerReachCheckPoint(previous, this);
  Data::UserLocalData::Instance()->iCPCompletedCount += 1;
}

void CheckPoint::DoGreenFlag() {
  Scripts::Event::ReachFlagSignal::TriggerEvent();
  ValidateIfFlagComplete();
  GM::Instant()->sound->PlaySound(EAudioSound::SFX_CheckpointReached, false);
  Manager::VibrationManager::Instance()->Vibrating(kVibrationStrength);
  checkPointEffect->Play();
  SpinThenHide(*redFlag);
  SpinThenHide(*greenFlag);
}

void CheckPoint::ValidateIfFlagComplete() {
  const bool ahead = SavedFlagIndex() < roundId;
  redFlag->SetActive(ahead);
  greenFlag->SetActive(ahead);
  _isGreen = !ahead;
}

void CheckPoint::ChangeFlagColor(bool green) {
  redFlag->SetActive(!green);
  greenFlag->SetActive(green);
}

void CheckPoint::OnResetLevelDataSignal(const std::any& /*data*/) { ValidateIfFlagComplete(); }

void CheckPoint::SpinThenHide(engine::GameObject& display) {
  engine::Tweens::LocalRotate(display.transform(), engine::Vector3(0.0f, kSpinDegrees, 0.0f),
                              kSpinSeconds, engine::RotateMode::LocalAxisAdd)
      .SetEase(engine::Ease::Linear)
      .OnComplete([self = engine::Ref<CheckPoint>(this)] {
        if (CheckPoint* flag = self.Get()) flag->HideDisplays();
      });
}

void CheckPoint::HideDisplays() {
  if (engine::GameObject* red = redFlag.Get()) red->SetActive(false);
  if (engine::GameObject* green = greenFlag.Get()) green->SetActive(false);
}

}  // namespace Gameplay::Elements
