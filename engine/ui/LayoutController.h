#pragma once
// LayoutController: the base of components that size or place rect transforms (layout groups,
// the aspect-ratio fitter). Every enabled one on an active object is applied in the Layout phase
// (after LateUpdate), in the order they were enabled; ApplyLayout may also be called directly.

#include "engine/core/Component.h"

namespace engine {

class RectTransform;

class LayoutController : public Behaviour {
 public:
  virtual void ApplyLayout() = 0;

  void OnEnable() override;
  void OnDisable() override;

 protected:
  RectTransform* rectTransform() const;
};

namespace detail {
void ApplyAllLayouts(void*);
void ClearLayoutControllers();
}  // namespace detail

}  // namespace engine
