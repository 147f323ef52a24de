#pragma once
// An authoring tool that marks a spline's course: it places a copy of a marker template on
// every knot of its container's first spline, as children of its own object, and can remove
// them again. Nothing calls it while the game runs.

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/SplineContainer.h"

namespace engine {
class Template;
}  // namespace engine

class SplineDirectionSetup : public engine::Behaviour {
 public:
  static constexpr const char* kNoContainer = "SplineDirectionSetup: no spline container is set.";
  static constexpr const char* kNoSpline =
      "SplineDirectionSetup: the spline container has no spline.";
  static constexpr const char* kNoTemplate = "SplineDirectionSetup: no template to place is set.";

  // ---- authored

  // The container whose first spline is marked.
  engine::Ref<engine::SplineContainer> _splineContainer;
  // The marker placed on each knot.
  const engine::Template* _objPrefab = nullptr;
  // The markers placed so far, in the order they were placed.
  std::vector<engine::Ref<engine::GameObject>> _listObj;

  // A copy of the template on each knot, in knot order: at the knot's position taken from the
  // container's space to world space, turned to the knot's rotation as its world rotation.
  // A missing container, spline or template is logged and nothing is placed.
  void Spawn();
  // Destroys every listed marker at once and empties the list.
  void Clear();

 private:
  // The spline to mark, or null (logged) when the set-up is incomplete.
  const engine::Spline* SplineToMark() const;
};
