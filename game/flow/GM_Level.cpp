/*
 * Turns hub events into progress in the player's record. Start subscribes three listeners to the
 * hub and OnDestroy removes the same three. A loaded world is kept and makes completion possible
 * again; a flag reached then has its roundId written to the record's current row, and the kept
 * world's last flag goes on to CompleteLevelOnce. The row written is asked from the record at that
 * moment, not taken from the row the listener keeps.
 */
#include "game/flow/GM_Level.h"

#include "engine/core/Debug.h"
#include "engine/core/Event.h"
#include "game/GM.h"
#include "game/GM_Action.h"
#include "game/data/UserLocalData.h"
#include "game/flow/GM_Flow.h"
#include "game/flow/GM_Sound.h"
#include "gameplay/world/CheckPoint.h"
#include "gameplay/world/CheckPointManager.h"
#include "gameplay/world/WorldManager.h"

namespace {

using RowHandler = engine::Event<Data::WorldDataDynamic*, Data::WorldDataDynamic*>::Handler;
using FlagHandler =
    engine::Event<Gameplay::Elements::CheckPoint*, Gameplay::Elements::CheckPoint*>::Handler;
using WorldHandler = engine::Event<Gameplay::Elements::Gate::WorldManager*>::Handler;

}  // namespace

void GM_Level::SetNewCurrentCheckPoint(int newCP) {
  Data::WorldDataDynamic* row = Data::UserLocalData::Instance()->WorldDynamicDataCurrent();
  if (!row) {
    engine::Debug::LogError(
        "GM_Level -> SetNewCurrentCheckPoint -> the record has no current world");
    return;
  }
  row->iCheckPointCurrent = newCP;
}

bool GM_Level::CompleteLevelOnce() {
  if (_levelCompleted) return false;
  // Set first: a listener of the steps below that completes again finds it done.
  _levelCompleted = true;
  GM* gm = GM::Instant();
  // Without a hub the two events are left out, but the popup and the unlock still go ahead.
  GM_Action* actions = gm->actions.Get();
  if (actions) actions->OnMissionCompleted(EMissionName::Finish, 1.0f);
  if (GM_Flow* flow = gm->flow.Get()) {
    flow->TryShowUIWhenLevelCompleted();
  } else {
    engine::Debug::LogError("GM_Level -> CompleteLevelOnce -> no flow part to open the popup");
  }
  // Called before the Completed event is raised, so listeners of that event run after the unlock.
  Data::UserLocalData::Instance()->UnlockNextWorld();
  if (actions) actions->OnWorldStateChange(Gameplay::Elements::Gate::EWorldState::Completed);
  return true;
}

void GM_Level::OnWorldDataCurrentChange(Data::WorldDataDynamic* /*from*/,
                                        Data::WorldDataDynamic* to) {
  _worldDataDynamicCurrent = to;
}

void GM_Level::OnPlayerReachCheckPoint(CheckPoint* /*from*/, CheckPoint* to) {
  if (!to) return;
  SetNewCurrentCheckPoint(to->roundId);
  WorldManager* world = _worldManagerCurrent.Get();
  // The flag is already saved by now; a missing world or flag manager only rules out the
  // completion.
  if (!world || !world->checkPointManager || !world->checkPointManager->IsLastestCP(to)) return;
  // False when the level has already completed in this run, so taking the last flag again plays no
  // second victory sound.
  if (!CompleteLevelOnce()) return;
  if (GM_Sound* sound = GM::Instant()->sound.Get()) {
    sound->PlaySound(EAudioSound::SFX_Victory, false);
  }
}

void GM_Level::OnNewWorldLoaded(WorldManager* world) {
  _worldManagerCurrent = world;
  _levelCompleted = false;
}

void GM_Level::Start() {
  GM_Action* actions = GM::Instant()->actions.Get();
  if (!actions) {
    engine::Debug::LogError("GM_Level -> Start -> the game manager has no hub to listen to");
    return;
  }
  actions->OnWorldDataCurrentChange += RowHandler::Of<&GM_Level::OnWorldDataCurrentChange>(this);
  actions->OnPlayerReachCheckPoint += FlagHandler::Of<&GM_Level::OnPlayerReachCheckPoint>(this);
  actions->OnNewWorldLoaded += WorldHandler::Of<&GM_Level::OnNewWorldLoaded>(this);
}

void GM_Level::OnDestroy() {
  GM_Action* actions = GM::ActionsIfAlive();
  if (!actions) return;
  // Each handler is built from the same method and object as in Start, so that it matches the one
  // added there.
  actions->OnWorldDataCurrentChange -= RowHandler::Of<&GM_Level::OnWorldDataCurrentChange>(this);
  actions->OnPlayerReachCheckPoint -= FlagHandler::Of<&GM_Level::OnPlayerReachCheckPoint>(this);
  actions->OnNewWorldLoaded -= WorldHandler::Of<&GM_Level::OnNewWorldLoaded>(this);
}
