#include "engine/ui/LayoutController.h"

#include <algorithm>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"

namespace engine {

namespace {
std::vector<LayoutController*>& Controllers() {
  static std::vector<LayoutController*> controllers;
  return controllers;
}
}  // namespace

void LayoutController::OnEnable() { Controllers().push_back(this); }

void LayoutController::OnDisable() { std::erase(Controllers(), this); }

RectTransform* LayoutController::rectTransform() const {
  return gameObject()->GetComponent<RectTransform>();
}

void detail::ApplyAllLayouts(void*) {
  auto& controllers = Controllers();
  // By index: a controller may disable another (or itself) while the list is walked.
  for (size_t i = 0; i < controllers.size(); ++i) controllers[i]->ApplyLayout();
}

void detail::ClearLayoutControllers() { Controllers().clear(); }

}  // namespace engine
