/*
 * A player car entering one marker's trigger is broadcast through GM's shared event. Each
 * subscribed marker compares the reached one with itself, so the new one turns selected and the
 * former one returns to normal without any marker keeping track of the others.
 */
#include "gameplay/vehicles/MapWayDirection.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "game/GM.h"
#include "game/GM_Action.h"

namespace {
using Handler = engine::Event<MapWayDirection*>::Handler;
}  // namespace

void MapWayDirection::Awake() {
  meshRenderer = GetComponent<engine::MeshRenderer>();
  if (meshRenderer && !_bDebugMode) meshRenderer->set_enabled(false);
}

void MapWayDirection::Start() {
  GM::Instant()->actions->OnCarReachMapWayDirection +=
      Handler::Of<&MapWayDirection::OnCarReachMapWayDirection>(this);
  _subscribed = true;
}

void MapWayDirection::OnDestroy() {
  // Start may never have run, and GM's actions may be gone before this marker at shutdown; either
  // way there is nothing to remove.
  if (!_subscribed) return;
  if (GM_Action* actions = GM::ActionsIfAlive())
    actions->OnCarReachMapWayDirection -=
        Handler::Of<&MapWayDirection::OnCarReachMapWayDirection>(this);
}

void MapWayDirection::OnTriggerEnter(engine::Collider* other) {
  if (!other->gameObject()->CompareTag(kPlayerTag)) return;
  GM::Instant()->actions->OnCarReachMapWayDirection(this);
}

void MapWayDirection::OnCarReachMapWayDirection(MapWayDirection* reached) {
  if (!meshRenderer) return;
  meshRenderer->set_sharedMaterial(reached == this ? _matSelected : _matNormal);
}
