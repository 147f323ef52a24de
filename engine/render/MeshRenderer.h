#pragma once
// MeshRenderer: the renderer of an object's mesh; all of its state is the Renderer's.

#include "engine/render/Renderer.h"

namespace engine {

class MeshRenderer : public Renderer {};

}  // namespace engine
