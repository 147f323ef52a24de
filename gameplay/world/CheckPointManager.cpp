/*
 * Measures how far the car has come as a share of the course length. Awake caches the spaces
 * between flags and their total, and a reached flag sets the base distance. Each physics step then
 * adds the car's distance from the current flag, divides by the cached total and raises the rate.
 */
#include "gameplay/world/CheckPointManager.h"

#include <algorithm>

#include "engine/core/Debug.h"
#include "engine/core/Format.h"
#include "engine/core/GameObject.h"
#include "engine/math/Vector3.h"
#include "game/GM.h"
#include "game/GM_Action.h"
#include "gameplay/world/CheckPoint.h"

namespace World::Component {
namespace {

using FlagHandler =
    engine::Event<CheckPointManager::CheckPoint*, CheckPointManager::CheckPoint*>::Handler;

}  // namespace

void CheckPointManager::SetCarRootProvider(CarRootProvider provider) {
  // A null provider becomes the default one, so CurrentCarRoot can call the pointer without a
  // check.
  carRootProvider_ = provider ? provider : &DefaultCarRoot;
}

engine::Transform* CheckPointManager::DefaultCarRoot() {
  engine::GameObject* car = engine::GameObject::FindWithTag(kPlayerTag);
  return car ? car->transform() : nullptr;
}

// The tag lookup walks every object: it runs only until a car has spawned and again once the
// car kept has gone or is inactive.
engine::Transform* CheckPointManager::MeasuredCarRoot() {
  // An installed provider is asked on every call; the kept car serves the tag lookup alone.
  if (carRootProvider_ != &DefaultCarRoot) return CurrentCarRoot();
  engine::GameObject* kept = _keptCar.Get();
  if (!kept || !kept->activeInHierarchy()) {
    engine::Transform* found = DefaultCarRoot();
    kept = found ? found->gameObject() : nullptr;
    _keptCar = kept;
  }
  return kept ? kept->transform() : nullptr;
}

bool CheckPointManager::IsLastestCP(const CheckPoint* flag) const {
  return !ListCheckPoint.empty() && ListCheckPoint.back() == flag;
}

CheckPointManager::CheckPoint* CheckPointManager::GetCheckPointByID(int32_t id) const {
  for (const engine::Ref<CheckPoint>& ref : ListCheckPoint) {
    CheckPoint* flag = ref.Get();
    if (flag && flag->roundId == id) return flag;
  }
  return nullptr;
}

// Needs i + 1 to be a valid index, and both flags must exist.
float CheckPointManager::SpaceAfter(size_t i) const {
  return engine::Vector3::Distance(ListCheckPoint[i]->transform()->position(),
                                   ListCheckPoint[i + 1]->transform()->position());
}

void CheckPointManager::Awake() {
  _listFloatCPSpace.clear();
  _fTotalLevelLengh = 0.0f;
  _checkPointCurrent = ListCheckPoint.empty() ? nullptr : ListCheckPoint.front().Get();
  // Comparing i + 1 with the size avoids the unsigned wrap that size() - 1 would give on an empty
  // list. Flags at z 0, 100 and 250 on one line give spaces 100 and 150, total 250.
  for (size_t i = 0; i + 1 < ListCheckPoint.size(); ++i) _listFloatCPSpace.push_back(SpaceAfter(i));
  for (float space : _listFloatCPSpace) _fTotalLevelLengh += space;
  _fPlayerCPDistance = 0.0f;
}

void CheckPointManager::Start() {
  GM::Instant()->actions->OnPlayerReachCheckPoint +=
      FlagHandler::Of<&CheckPointManager::OnPlayerReachCheckPoint>(this);
}

void CheckPointManager::OnDestroy() {
  GM_Action* actions = GM::ActionsIfAlive();
  if (!actions) return;
  actions->OnPlayerReachCheckPoint -=
      FlagHandler::Of<&CheckPointManager::OnPlayerReachCheckPoint>(this);
}

void CheckPointManager::OnPlayerReachCheckPoint(CheckPoint* /*from*/, CheckPoint* to) {
  const auto found = std::find(ListCheckPoint.begin(), ListCheckPoint.end(), to);
  // Null is refused separately, since it could otherwise match an empty entry of the list.
  if (!to || found == ListCheckPoint.end()) {
    engine::Debug::LogError(
        "CheckPointManager -> OnPlayerReachCheckPoint : the checkpoint is not in this world");
    return;
  }
  _checkPointCurrent = to;
  const size_t index = static_cast<size_t>(found - ListCheckPoint.begin());
  _fPlayerCPDistance = 0.0f;
  // Sums the spaces before the reached flag: with flags at z 0, 100 and 250, index 2 gives 250 and
  // index 0 gives 0.
  for (size_t i = 0; i < index; ++i) _fPlayerCPDistance += SpaceAfter(i);
}

void CheckPointManager::FixedUpdate() {
  GM_Action* actions = GM::ActionsIfAlive();
  if (!actions) return;
  engine::Transform* car = MeasuredCarRoot();
  if (!car) return;
  CheckPoint* current = _checkPointCurrent.Get();
  const float fromCurrent =
      current ? engine::Vector3::Distance(current->transform()->position(), car->position()) : 0.0f;
  _fPlayerProgressDistance = _fPlayerCPDistance + fromCurrent;
  // With a total of 250, the current flag at 100 and the car 50 past it, the rate is 150 / 250 =
  // 0.6. The test avoids dividing by zero.
  _fRate = _fTotalLevelLengh > 0.0f ? _fPlayerProgressDistance / _fTotalLevelLengh : 0.0f;
  actions->OnUpdateCarProgress(_fRate);
}

void CheckPointManager::FindAllCheckPoint() {
  std::vector<CheckPoint*> found = transform()->root()->GetComponentsInChildren<CheckPoint>();
  // The stable sort keeps flags with equal z in the order the hierarchy search returned them.
  std::stable_sort(found.begin(), found.end(), [](const CheckPoint* a, const CheckPoint* b) {
    return a->transform()->position().z < b->transform()->position().z;
  });
  ListCheckPoint.assign(found.begin(), found.end());
  engine::Debug::Log("fount checkpoint");
}

// Run this after FindAllCheckPoint, because the ids follow the list order that it sets.
void CheckPointManager::SoftCheckPointId() {
  for (size_t i = 0; i < ListCheckPoint.size(); ++i)
    ListCheckPoint[i]->roundId = static_cast<int32_t>(i);
  engine::Debug::Log("sorted checkpoint");
}

}  // namespace World::Component
