#pragma once
// The car's event controller: wrong-way detection against the way-direction markers, nitro
// routing, Fly and Gravity booster routing and the contact effect of the trigger box. Base of the
// per-drive-model controllers.

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/reactive/Subscription.h"
#include "game/data/GameEnums.h"
#include "gameplay/vehicles/PlayerTag.h"

namespace engine {
class Collider;
struct Vector3;
}  // namespace engine
namespace Gameplay::Elements {
class CheckPoint;
}  // namespace Gameplay::Elements
namespace CustomExtension::Generic {
class RecycleObject;
}  // namespace CustomExtension::Generic

class CarReferent;
class MapWayDirection;

class Car_Controller : public engine::Behaviour {
 public:
  // Real-time delay between attempts to end nitro while the car object is inactive.
  static constexpr float kNosRetrySeconds = 0.2f;

  float _fGravityBoosterTime = 0.0f;
  int _iCameraOffsetIndex = 0;
  float fAngleWongWay = 90.0f;
  engine::Ref<MapWayDirection> _mapWayDirectionCurrent;
  engine::Ref<MapWayDirection> _mapWPCache;
  bool bIsWrongWay = false;
  float fAngle = 0.0f;
  engine::Ref<CustomExtension::Generic::RecycleObject> _recyclePrefabContactVFX;
  engine::Ref<CarReferent> _carReferent;

  // The angle in degrees (0 to 180) between two directions; 0 when either is (nearly) zero.
  static float AngleBetween(const engine::Vector3& a, const engine::Vector3& b);

  void Awake() override;
  void Start() override;
  void OnDestroy() override;
  void FixedUpdate() override;

  virtual void OnNosChangeToRunning() {}
  virtual engine::Routine IENosChangeToNormal();
  virtual void OnFlyStart();
  virtual void OnFlyStop();
  virtual void OnGravityBoosterStart() {}
  virtual void OnGravityBoosterStop() {}

  void OnPlayerUseItem(EItemType item, EItemAction action);
  void OnNosStateChange(ENosState from, ENosState to);
  void OnPlayerDie();
  void OnPlayerReachCheckPoint(Gameplay::Elements::CheckPoint* from,
                               Gameplay::Elements::CheckPoint* to);
  void OnCarReachMapWayDirection(MapWayDirection* marker);
  void OnActionTriggerEnter(engine::Collider* other);
  void NosChangeToNormal();

 private:
  void SetFlying(bool flying);
  void RetryNosChangeToNormalLater();
  bool ContactCounts(engine::Collider* other) const;

  bool _subscribed = false;
  engine::Subscription _nosRetry;
};
