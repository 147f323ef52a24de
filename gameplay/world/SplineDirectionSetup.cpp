/*
 * Places marker objects along a spline and removes them again. Spawn has SplineToMark check the
 * set-up, then adds each new marker to _listObj, the list Clear works from. Spawn does not empty
 * that list, so two calls in a row leave two sets of markers until Clear.
 */
#include "gameplay/world/SplineDirectionSetup.h"

#include "engine/core/Debug.h"
#include "engine/core/Lifetime.h"
#include "engine/core/Template.h"
#include "engine/core/Transform.h"
#include "engine/math/Spline.h"

void SplineDirectionSetup::Spawn() {
  const engine::Spline* spline = SplineToMark();
  if (!spline) return;
  const engine::Transform& space = *_splineContainer->transform();
  for (const engine::SplineKnot& knot : spline->knots) {
    engine::GameObject* marker = engine::Instantiate(
        *_objPrefab, space.TransformPoint(knot.position), knot.rotation, transform());
    // A copy that was not made is left out, so the list can be shorter than the spline's knots.
    if (marker) _listObj.emplace_back(marker);
  }
}

void SplineDirectionSetup::Clear() {
  for (const engine::Ref<engine::GameObject>& marker : _listObj) engine::DestroyImmediate(marker);
  _listObj.clear();
}

const engine::Spline* SplineDirectionSetup::SplineToMark() const {
  const engine::SplineContainer* container = _splineContainer.Get();
  if (!container) {
    engine::Debug::LogError(kNoContainer);
    return nullptr;
  }
  if (container->splines.empty()) {
    engine::Debug::LogError(kNoSpline);
    return nullptr;
  }
  if (!_objPrefab) {
    engine::Debug::LogError(kNoTemplate);
    return nullptr;
  }
  return &container->splines.front();
}
