#pragma once
// Values kept only while the app runs, never saved. The world loader and the gates write a few of
// them; the return-world id of return gates stays -1.

#include "engine/core/WallClock.h"
#include "engine/math/Vector3.h"
#include "util/ProjectSingleton.h"

namespace Data {

class CacheInGame : public Plugins::Kovrin::Scripts::Singleton::ProjectSingleton<CacheInGame> {
 public:
  engine::DateTime LevelStartTimePlay;
  int MaxWorldCheckPoint = 0;  // flag count - 1 of the loaded world
  int FailCount = 0;
  bool FromMiniWorld = false;
  engine::Vector3 TemporarySpawnPoint;
  int TemporaryWorldIdFromMiniGame = -1;
  int RewardMiniGameBikeId = 0;
  int RewardMiniGamePetId = 0;
  bool CanShowSantaPackPopup = false;

  int CacheCheckPointId() const { return _cacheCheckPointId; }
  void set_CacheCheckPointId(int value) { _cacheCheckPointId = value; }
  int CacheWorldId() const { return _cacheWorldId; }
  void set_CacheWorldId(int value) { _cacheWorldId = value; }

  // Kept for the flag code that calls it; it has nothing to do.
  void UnlockCheckPoint(int roundId) { (void)roundId; }

 private:
  int _cacheCheckPointId = 0;
  int _cacheWorldId = 0;
};

}  // namespace Data
