#pragma once
// GraphicRaycaster: finds the graphics of its canvas under a screen position. Graphics are drawn
// in hierarchy order, so a child is on top of its parent and a later sibling on top of an earlier
// one. A graphic is a target only while it is enabled on an active object, marked raycastTarget,
// and not under a canvas group that lets raycasts through.

#include "engine/core/Component.h"
#include "engine/math/Vector2.h"
#include "engine/ui/Rect.h"

namespace engine {

class Graphic;
class Transform;

class GraphicRaycaster : public Behaviour {
 public:
  // The top-most target of this object's canvas under position, or nullptr.
  Graphic* Raycast(const Vector2& position) const;

 private:
  // One raycast's walk down the canvas tree.
  struct Walker {
    Vector2 position;
    float scale;
    const GraphicRaycaster* raycaster;
    void Walk(const Transform& at, const Rect& rect, bool blocks, Graphic*& top) const;
  };
};

}  // namespace engine
