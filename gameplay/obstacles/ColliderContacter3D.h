#pragma once
// The obstacles' contact relay: the same relay the car's trigger box carries (its object's
// trigger and collision hooks forwarded to listeners as multicast events), named in the
// obstacles' namespace for the worlds that place it.

#include "gameplay/vehicles/ColliderContacter3D.h"

namespace k3stor {

using ColliderContacter3D = ::ColliderContacter3D;

}  // namespace k3stor
