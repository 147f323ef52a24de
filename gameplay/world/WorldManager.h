#pragma once
// The root component of a loaded world: its state, missions, flag list, last flag taken and
// play time. It announces Prepare at the end of its first frame, counts play time into the
// saved world row and sends one analytics level per flag-to-flag stretch: taking flag k ends
// level (previous flag + 1) and starts level k + 1, except the last flag, which only ends one.

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "gameplay/world/EWorldState.h"

class MissionBase;
namespace Data {
class WorldDataDynamic;
}  // namespace Data
namespace Gameplay::Elements {
class CheckPoint;
}  // namespace Gameplay::Elements
namespace World::Component {
class CheckPointManager;
}  // namespace World::Component

namespace Gameplay::Elements::Gate {

class GateToWorld;

class WorldManager : public engine::Behaviour {
 public:
  // ---- authored

  std::vector<engine::Ref<MissionBase>> arrMissionBase;
  engine::Ref<GateToWorld> EndGate;
  engine::Ref<World::Component::CheckPointManager> checkPointManager;

  // ---- state

  // The last state announced on OnWorldStateChange.
  EWorldState eWorldStateCurrent = EWorldState::None;
  // Game clock at the start of the play-time span being counted, and when the world completed.
  float fTimeStart = 0.0f;
  float fTimeEnd = 0.0f;

  // The last flag taken in this world; none until the end of the second frame after start,
  // then the saved flag.
  CheckPoint* checkPointCurrent() const { return _checkPointCurrentValue.Get(); }

  // ---- hub listeners

  // Stores the state, then: Running starts the play-time span (focus changes and quitting count
  // it only while the world runs); Completed ends it, adds it to the
  // saved row, raises OnMissionCompleted (TimeLimit, total play time) and marks the row beaten.
  // A value outside EWorldState throws ArgumentOutOfRangeException naming "state".
  void OnWorldStateChange(EWorldState state);
  // The analytics levels of a flag taken (see the class comment).
  void OnPlayerReachCheckPoint(CheckPoint* from, CheckPoint* to);

  // Points the end gate at another world (authoring; nothing calls it while the game runs).
  void SetEndGateWorld(int worldId);

  // ---- shared readers

  // The saved row of the current world; throws NullReferenceException when the record has none.
  static Data::WorldDataDynamic& SavedWorldRow();
  // The game clock: scaled time since the app started, as read at the start of the frame (also
  // from inside a physics step, where Time::time() reads the fixed clock).
  static float GameClock();

  void Start() override;
  void OnDestroy() override;
  void OnApplicationFocus(bool focused) override;
  void OnApplicationQuit() override;

 private:
  engine::Routine IEStart();
  // The flag at the saved index; an index outside the list is logged and gives flag 0.
  CheckPoint* SavedCheckPoint() const;
  // While Running: adds the time since the last count to the saved row and starts a new span.
  // In any other state it does nothing, so each run is counted once.
  void CountPlayTime();

  engine::Ref<CheckPoint> _checkPointCurrentValue;
  // The text of the flag log lines, reused so a flag taken allocates nothing for them.
  std::string _logLine;
};

}  // namespace Gameplay::Elements::Gate
