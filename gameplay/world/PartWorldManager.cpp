/*
 * Wakes the areas of a course one at a time through a coroutine begun in Start, and edits their
 * layout on request. The layout methods share areaList and rely on its order: PrepareMapParent
 * gives the areas rising z values, and AssignObjToParentByPos stops at the first area beyond an
 * element, which is the nearest one only while the list rises in z.
 * DisableAreaByCurrentStandPercent turns a z value into an index and leaves the switching to
 * DisableAreaByCurrentArea.
 */
#include "gameplay/world/PartWorldManager.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Lifetime.h"
#include "engine/core/TaskScheduler.h"
#include "engine/core/TypeName.h"
#include "engine/math/Vector3.h"
#include "gameplay/world/MappingElement.h"

namespace Gameplay::InGameHelper {
namespace {

// An object's text form: its name and its kind.
std::string TextForm(const engine::Transform& area) {
  return area.name() + " (" + engine::TypeNameOf(typeid(area)).full + ")";
}

float WorldZ(const engine::Component& c) { return c.transform()->position().z; }

}  // namespace

void PartWorldManager::Start() { ActivateAreasInTurn().Forget(); }

engine::Task PartWorldManager::ActivateAreasInTurn() {
  const engine::Ref<PartWorldManager> self(this);
  // self is tested before areaList is touched, on each round, because the component can be
  // destroyed while the coroutine waits.
  for (size_t i = 0; self && i < areaList.size(); ++i) {
    engine::Transform& area = *areaList[i];
    engine::Debug::Log("Area " + TextForm(area));
    area.gameObject()->SetActive(true);
    co_await engine::Tasks::DelayFrame(kFramesBetweenAreas);
  }
}

void PartWorldManager::MoveObjToTempParent() {
  // Child 0 is taken each time because reparenting shortens the area's child list; an index that
  // counted up would skip children.
  for (const engine::Ref<engine::Transform>& area : areaList) {
    while (area->childCount() > 0) area->GetChild(0)->SetParent(tempAreaContainer.Get());
  }
}

void PartWorldManager::PrepareMapParent() {
  const engine::Vector3 start = startMap->position();
  // With startMap at z 0, endMap at z 100 and four areas the step is 25, so the areas land at 25,
  // 50, 75 and 100, each at the far end of its stretch. The distance is absolute, so the areas go
  // towards greater z even when endMap lies at a smaller one.
  const float step =
      std::fabs(endMap->position().z - start.z) / static_cast<float>(areaList.size());
  for (size_t i = 0; i < areaList.size(); ++i) {
    engine::Vector3 position = start;
    position.z += step * static_cast<float>(i + 1);
    areaList[i]->set_position(position);
    engine::Debug::Log(std::to_string(i));
  }
}

void PartWorldManager::AssignObjToParentByPos() {
  std::vector<World::Element::MappingElement*> elements =
      engine::FindObjectsOfType<World::Element::MappingElement>();
  std::stable_sort(elements.begin(), elements.end(),
                   [](const auto* a, const auto* b) { return WorldZ(*a) < WorldZ(*b); });
  for (World::Element::MappingElement* element : elements) {
    const float z = WorldZ(*element);
    for (const engine::Ref<engine::Transform>& area : areaList) {
      // The comparison is strict: with areas at 25 and 50, an element at exactly 25 goes to the
      // area at 50.
      if (area->position().z > z) {
        element->transform()->SetParent(area.Get());
        break;
      }
    }
  }
}

void PartWorldManager::DisableAreaByCurrentArea(int currentArea) {
  const int count = static_cast<int>(areaList.size());
  if (currentArea < 0 || currentArea >= count) return;
  for (int i = 0; i < count; ++i) {
    areaList[i]->gameObject()->SetActive(std::abs(i - currentArea) <= 1);
  }
}

void PartWorldManager::DisableAreaByCurrentStandPercent(float playerZAxis, float minZAxis,
                                                        float maxZAxis) {
  if (areaList.empty()) return;
  const float r =
      (playerZAxis - minZAxis) * static_cast<float>(areaList.size()) / (maxZAxis - minZAxis);
  // A course of no length, or a value far outside the course, names no area (and would not
  // convert to an integer).
  if (!std::isfinite(r) || std::fabs(r) > static_cast<float>(areaList.size()) + 1.0f) return;
  // A boundary belongs to the area before it: with four areas over z 0 to 100, z 25 gives r = 1
  // and area 0, while z 26 gives r = 1.04 and area 1. Just before the start, r between -1 and 0
  // truncates to area 0. Just past the end, z 101 gives area 4, which DisableAreaByCurrentArea
  // ignores.
  const int area = r > 0.0f ? static_cast<int>(std::ceil(r)) - 1 : static_cast<int>(r);
  DisableAreaByCurrentArea(area);
}

}  // namespace Gameplay::InGameHelper
