#pragma once
// A game manager for tests of the game's parts: an object "GM" with the event hub and the
// manager wired to it (the manager asks for the garage scene when it wakes).

#include "engine/core/GameObject.h"
#include "game/GM.h"
#include "game/GM_Action.h"

namespace kart::testing {

inline GM* CreateGameManager() {
  engine::GameObject* object = engine::GameObject::Create("GM");
  GM_Action* actions = object->AddComponent<GM_Action>();
  return object->AddComponent<GM>([&](GM& gm) { gm.actions = actions; });
}

}  // namespace kart::testing
