#pragma once
// Marks for the world authors' tools: nothing at run time reads them.

#include "engine/core/Component.h"

namespace k3stor {

// The kind of ground a map is built on; declared for authoring only.
enum class MapType { Terrain = 0, MeshCollider = 1 };

// Marks the object that holds a course's obstacles.
class LevelToolkit : public engine::Behaviour {};

// Marks an object whose waypoints are edited by hand.
class WaypointEditor : public engine::Behaviour {};

}  // namespace k3stor
