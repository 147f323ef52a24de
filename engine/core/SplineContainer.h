#pragma once
// The splines drawn on an object: their knots are in the object's local space, so they move,
// turn and scale with it (Transform::TransformPoint gives a knot's world position).

#include <vector>

#include "engine/core/Component.h"
#include "engine/math/Spline.h"

namespace engine {

class SplineContainer final : public Component {
 public:
  std::vector<Spline> splines;
};

}  // namespace engine
