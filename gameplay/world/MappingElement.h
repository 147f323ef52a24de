#pragma once
// Marks an object that belongs to one part of a long course; PartWorldManager's authoring tools
// sort such objects under the part they stand in.

#include "engine/core/Component.h"

namespace World::Element {

class MappingElement : public engine::Behaviour {};

}  // namespace World::Element
