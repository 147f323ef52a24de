#pragma once
// A way-direction marker of a world: a trigger whose forward axis is the direction in which the
// course runs there. The player's car entering it raises OnCarReachMapWayDirection; every marker
// shows its selected material while it is the one reached (visible only in debug mode).

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "gameplay/vehicles/PlayerTag.h"

namespace engine {
class Collider;
}  // namespace engine

class MapWayDirection : public engine::Behaviour {
 public:
  bool _bDebugMode = false;
  engine::MaterialPtr _matNormal;
  engine::MaterialPtr _matSelected;
  engine::Ref<engine::MeshRenderer> meshRenderer;

  void OnCarReachMapWayDirection(MapWayDirection* reached);

  void Awake() override;
  void Start() override;
  void OnDestroy() override;
  void OnTriggerEnter(engine::Collider* other) override;

 private:
  bool _subscribed = false;
};
