// Points the engine's resources at the shipped sample content.

#include "engine/core/Resources.h"

namespace {
[[maybe_unused]] const bool kRootSet = [] {
  engine::Resources::SetRoot(KART_RESOURCES_DIR);
  return true;
}();
}  // namespace
