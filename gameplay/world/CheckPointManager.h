#pragma once
// A world's flags in course order, and the car's progress along them, raised every physics step
// as OnUpdateCarProgress:
//
//   rate = (path length from the first flag to the current flag
//           + straight distance from the current flag to the car) / whole path length
//
// each path length a sum of straight segments between consecutive flags. The current flag is
// the first one until a flag is taken in this world. The rate is not clamped. A course shorter
// than two flags (or of length 0) has no length to measure against: its rate is 0.

#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"

namespace Gameplay::Elements {
class CheckPoint;
}  // namespace Gameplay::Elements

namespace World::Component {

class CheckPointManager : public engine::Behaviour {
 public:
  using CheckPoint = Gameplay::Elements::CheckPoint;
  // Where the progress measure finds the current car's root (none: no car).
  using CarRootProvider = engine::Transform* (*)();

  // ---- authored

  // The flags in course order; a flag's roundId equals its index here.
  std::vector<engine::Ref<CheckPoint>> ListCheckPoint;

  // ---- queries

  const std::vector<engine::Ref<CheckPoint>>& GetFlags() const { return ListCheckPoint; }
  // Whether the flag is the last element of the list.
  bool IsLastestCP(const CheckPoint* flag) const;
  // The first flag in list order whose roundId equals the id, or null.
  CheckPoint* GetCheckPointByID(int32_t id) const;
  int GetTotalFlagNum() const { return static_cast<int>(ListCheckPoint.size()); }

  // ---- the progress measure, for readers

  float rate() const { return _fRate; }
  float totalLevelLength() const { return _fTotalLevelLengh; }
  const std::vector<float>& flagSpaces() const { return _listFloatCPSpace; }
  float playerCheckPointDistance() const { return _fPlayerCPDistance; }
  float playerProgressDistance() const { return _fPlayerProgressDistance; }
  CheckPoint* checkPointCurrent() const { return _checkPointCurrent.Get(); }

  // The current car comes from the car manager once it exists; until it sets a provider (and
  // after it sets none) the car is the active object tagged "Player", found once and kept while it
  // lives and stays active.
  static void SetCarRootProvider(CarRootProvider provider);
  static engine::Transform* CurrentCarRoot() { return carRootProvider_(); }
  static engine::Transform* DefaultCarRoot();

  // ---- authoring (not called at run time)

  // Every active flag below this hierarchy's root, sorted by world z.
  void FindAllCheckPoint();
  // Every flag's roundId = its list index.
  void SoftCheckPointId();

  // ---- hub listener

  // The measure counts from `to`: the path length up to it is computed again from the flags'
  // current positions. A flag that is not in this list changes nothing (logged).
  void OnPlayerReachCheckPoint(CheckPoint* from, CheckPoint* to);

  void Awake() override;
  void Start() override;
  void FixedUpdate() override;
  void OnDestroy() override;

 private:
  // Straight distance between the flags at i and i + 1.
  float SpaceAfter(size_t i) const;
  // The current car's root; the one found by tag is kept.
  engine::Transform* MeasuredCarRoot();

  float _fRate = 0.0f;
  float _fTotalLevelLengh = 0.0f;
  std::vector<float> _listFloatCPSpace;
  float _fPlayerCPDistance = 0.0f;
  float _fPlayerProgressDistance = 0.0f;
  engine::Ref<CheckPoint> _checkPointCurrent;
  engine::Ref<engine::GameObject> _keptCar;

  static inline CarRootProvider carRootProvider_ = &DefaultCarRoot;
};

}  // namespace World::Component
