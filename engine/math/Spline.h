#pragma once
// A spline as plain data: its knots in order, each a position and a rotation in the space of
// whatever holds the spline (a SplineContainer's object).

#include <vector>

#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

namespace engine {

struct SplineKnot {
  Vector3 position = Vector3::zero();
  Quaternion rotation = Quaternion::identity();
};

struct Spline {
  std::vector<SplineKnot> knots;
};

}  // namespace engine
