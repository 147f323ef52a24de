#pragma once
// The runtime's side of the module handlers (see RuntimeModules.h): phases by position, in frame
// order, and the calls that run them. Used by the runtime only.

namespace engine::detail {

enum class Phase : int {
  SceneOperations,
  Start,
  FixedUpdate,
  FixedRoutines,
  FixedStepStreams,
  PhysicsStep,
  PhysicsContacts,
  PointerEvents,
  Update,
  UpdateStreams,
  Routines,
  Invokes,
  Tweens,
  Tasks,
  LateUpdate,
  Layout,
  EndOfFrame,
  Destroys,
  Count,
};

void RunPhaseHandlers(Phase phase);
void RunResetHandlers();

}  // namespace engine::detail
