/*
 * Runs a world through its states by listening to the same hub it announces on: Start subscribes,
 * then IEStart raises Prepare and restores the saved flag, each after a frame end. Play time is
 * measured in spans from fTimeStart and added to the saved row, at completion or through
 * CountPlayTime on a focus change or quit. A flag event is compared with the current flag and
 * reported to analytics before the new flag replaces it.
 */
#include "gameplay/world/WorldManager.h"

#include <string>
#include <string_view>

#include "engine/core/Debug.h"
#include "engine/core/Exceptions.h"
#include "engine/core/Format.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "game/GM.h"
#include "game/GM_Action.h"
#include "game/data/UserLocalData.h"
#include "gameplay/world/CheckPoint.h"
#include "gameplay/world/CheckPointManager.h"
#include "gameplay/world/GateToWorld.h"
#include "sdk/AdEnums.h"
#include "sdk/FireBaseBridge.h"

namespace Gameplay::Elements::Gate {
namespace {

using StateHandler = engine::Event<EWorldState>::Handler;
using FlagHandler = engine::Event<CheckPoint*, CheckPoint*>::Handler;

// Logs the formatted line through `buffer`, whose storage is kept from line to line.
template <class... Args>
void LogThrough(std::string& buffer, std::string_view pattern, const Args&... args) {
  buffer.clear();
  engine::AppendFormat(buffer, pattern, args...);
  engine::Debug::Log(buffer);
}

}  // namespace

Data::WorldDataDynamic& WorldManager::SavedWorldRow() {
  Data::WorldDataDynamic* row = Data::UserLocalData::Instance()->WorldDynamicDataCurrent();
  if (!row) throw engine::NullReferenceException("UserLocalData has no current world row");
  return *row;
}

void WorldManager::SetEndGateWorld(int worldId) {
  if (GateToWorld* gate = EndGate.Get()) gate->SetWorldId(worldId);
}

float WorldManager::GameClock() { return static_cast<float>(engine::detail::GetTimeState().time); }

void WorldManager::Start() {
  GM_Action& actions = *GM::Instant()->actions;
  // Subscribed before IEStart is started, since this object learns of its own Prepare through the
  // hub; otherwise eWorldStateCurrent would stay None.
  actions.OnWorldStateChange += StateHandler::Of<&WorldManager::OnWorldStateChange>(this);
  actions.OnPlayerReachCheckPoint += FlagHandler::Of<&WorldManager::OnPlayerReachCheckPoint>(this);
  engine::Debug::Log(
      engine::Format("WorldManager -> Start -> += OnPlayerReachCheckPoint {0}", GetInstanceID()));
  engine::SceneManager::SetActiveScene(gameObject()->scene());
  StartRoutine(IEStart());
}

void WorldManager::OnDestroy() {
  // The hub can be gone before this object is, and then there is nothing left to unsubscribe from.
  GM_Action* actions = GM::ActionsIfAlive();
  if (!actions) return;
  actions->OnWorldStateChange -= StateHandler::Of<&WorldManager::OnWorldStateChange>(this);
  actions->OnPlayerReachCheckPoint -= FlagHandler::Of<&WorldManager::OnPlayerReachCheckPoint>(this);
}

engine::Routine WorldManager::IEStart() {
  co_await engine::WaitForEndOfFrame{};
  GM::Instant()->actions->OnWorldStateChange(EWorldState::Prepare);
  co_await engine::WaitForEndOfFrame{};
  // Read after Prepare's listeners have run. A world without flags gives null here.
  _checkPointCurrentValue = SavedCheckPoint();
}

CheckPoint* WorldManager::SavedCheckPoint() const {
  const auto& flags = checkPointManager->ListCheckPoint;
  const int saved = SavedWorldRow().iCheckPointCurrent;
  // With 5 flags the saved values 0 to 4 are accepted; 5 or -1 is logged and gives the first flag.
  if (saved >= 0 && static_cast<size_t>(saved) < flags.size()) return flags[saved].Get();
  // A saved record can be edited by hand: start such a world from its first flag.
  engine::Debug::LogError(
      engine::Format("WorldManager -> IEStart -> saved checkpoint {0} is outside the {1} "
                     "checkpoints of the world, "
                     "starting from checkpoint 0",
                     saved, flags.size()));
  return flags.empty() ? nullptr : flags.front().Get();
}

void WorldManager::OnWorldStateChange(EWorldState state) {
  // Stored before the switch, so listeners of OnMissionCompleted already find Completed here. A
  // value that ends in the exception below is stored too.
  eWorldStateCurrent = state;
  switch (state) {
    case EWorldState::None:
    case EWorldState::Prepare:
      return;
    case EWorldState::Running:
      fTimeStart = GameClock();
      return;
    case EWorldState::Completed: {
      fTimeEnd = GameClock();
      Data::WorldDataDynamic& row = SavedWorldRow();
      // Adds only the span still open, as CountPlayTime may have banked earlier ones. Running from
      // 10 s, with a focus change at 25 s and completion at 40 s, the row gets 15 there and 15
      // here. The sum must come before OnMissionCompleted, which passes on the total.
      row.fTimePlayed += fTimeEnd - fTimeStart;
      GM::Instant()->actions->OnMissionCompleted(EMissionName::TimeLimit, row.fTimePlayed);
      row.bBeated = true;
      return;
    }
  }
  throw engine::ArgumentOutOfRangeException("state");
}

void WorldManager::OnApplicationFocus(bool /*focused*/) { CountPlayTime(); }

void WorldManager::OnApplicationQuit() { CountPlayTime(); }

void WorldManager::CountPlayTime() {
  // Only a running world plays: before the first tap and after completion (which counted its own
  // span) there is no time to add.
  if (eWorldStateCurrent != EWorldState::Running) return;
  const float now = GameClock();
  SavedWorldRow().fTimePlayed += now - fTimeStart;
  // The next span starts where this one ended, so repeated focus changes do not add the same
  // seconds twice.
  fTimeStart = now;
}

void WorldManager::OnPlayerReachCheckPoint(CheckPoint* from, CheckPoint* to) {
  // Touching the current flag again sends no second pair of levels. Only the last flag taken is
  // compared, not those before it.
  if (to == checkPointCurrent()) return;
  const int worldId = SavedWorldRow().iWorldId;
  Brix::FireBaseBridge* analytics = Brix::FireBaseBridge::Instant();
  // Without a previous flag there is no level to end. Going from roundId 1 to roundId 2 ends level
  // 2 and starts level 3.
  if (from) {
    LogThrough(_logLine, "WorldManager -> OnPlayerReachCheckPoint LogLevelEnd : {0} / {1}",
               from->roundId + 1, worldId);
    analytics->LogLevelEnd(from->roundId + 1, Brix::LevelState::win, worldId);
  }
  if (!checkPointManager->IsLastestCP(to)) {
    LogThrough(_logLine, "WorldManager -> OnPlayerReachCheckPoint LogLevelStart : {0} / {1}",
               to->roundId + 1, worldId);
    analytics->LogLevelStart(to->roundId + 1, worldId);
  }
  _checkPointCurrentValue = to;
}

}  // namespace Gameplay::Elements::Gate
