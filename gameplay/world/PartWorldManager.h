#pragma once
// Switches on the parts of a long course one after another when it first starts (area i two
// frames after area i - 1), so a big world does not wake in one frame. The parts wait inactive
// in the scene until then. The rest are authoring tools that lay the parts out along z and sort
// the course's objects (MappingElement) under them; nothing calls them at run time.

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Task.h"
#include "engine/core/Transform.h"

namespace Gameplay::InGameHelper {

class PartWorldManager : public engine::Behaviour {
 public:
  static constexpr int kFramesBetweenAreas = 2;

  // ---- authored

  // The course's start and end along z.
  engine::Ref<engine::Transform> startMap;
  engine::Ref<engine::Transform> endMap;
  // Holds the parts' objects while authoring.
  engine::Ref<engine::Transform> tempAreaContainer;
  // The course parts in order.
  std::vector<engine::Ref<engine::Transform>> areaList;

  // ---- authoring tools

  // Moves every child of every area under tempAreaContainer.
  void MoveObjToTempParent();
  // Places area i at startMap moved along z by |endMap.z - startMap.z| / area count * (i + 1).
  void PrepareMapParent();
  // Puts every MappingElement (in world z order) under the first area, in list order, whose z
  // is greater than its own; elements at or beyond the last area keep their parent.
  void AssignObjToParentByPos();
  // Keeps areas c - 1, c and c + 1 active and deactivates the others; an index outside the list
  // changes nothing.
  void DisableAreaByCurrentArea(int currentArea);
  // The area the z value falls in, k with k < r <= k + 1 for r = (z - min) * count / (max - min),
  // 0 for r = 0, r below 0 truncated toward zero; then DisableAreaByCurrentArea of it.
  void DisableAreaByCurrentStandPercent(float playerZAxis, float minZAxis, float maxZAxis);

  void Start() override;

 private:
  engine::Task ActivateAreasInTurn();
};

}  // namespace Gameplay::InGameHelper
