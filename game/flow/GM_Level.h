#pragma once
// The game manager's level part: saves the index of each flag taken into the current world's
// row and completes the level on the loaded world's last flag, once per run of a world.

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace Data {
class WorldDataDynamic;
}  // namespace Data
namespace Gameplay::Elements {
class CheckPoint;
}  // namespace Gameplay::Elements
namespace Gameplay::Elements::Gate {
class WorldManager;
}  // namespace Gameplay::Elements::Gate

class GM_Level : public engine::Behaviour {
 public:
  using CheckPoint = Gameplay::Elements::CheckPoint;
  using WorldManager = Gameplay::Elements::Gate::WorldManager;

  // Stores the flag index in the current world row (a record without one is logged).
  void SetNewCurrentCheckPoint(int newCP);

  // The completion of the loaded world, run at most once until the next world loads: raises
  // OnMissionCompleted (Finish, 1), opens the popup after a completed level, unlocks the next
  // world and raises OnWorldStateChange (Completed). No sound: the callers add their own.
  // Answers whether it ran.
  bool CompleteLevelOnce();
  // Whether the loaded world has completed in this run.
  bool levelCompleted() const { return _levelCompleted; }
  WorldManager* worldManagerCurrent() const { return _worldManagerCurrent.Get(); }

  // ---- hub listeners

  void OnWorldDataCurrentChange(Data::WorldDataDynamic* from, Data::WorldDataDynamic* to);
  // Saves the flag; on the world's last flag completes the level and plays the victory sound.
  void OnPlayerReachCheckPoint(CheckPoint* from, CheckPoint* to);
  // Keeps the world and starts its run: it may complete again.
  void OnNewWorldLoaded(WorldManager* world);

  void Start() override;
  void OnDestroy() override;

 private:
  // Kept as announced; nothing else reads it.
  Data::WorldDataDynamic* _worldDataDynamicCurrent = nullptr;
  engine::Ref<WorldManager> _worldManagerCurrent;
  bool _levelCompleted = false;
};
