/*
 * Asks the engine on each call and caches nothing, so every refused use logs its own warning.
 */
#include "game/ui/DeveloperTool.h"

#include <string>

#include "engine/core/Application.h"
#include "engine/core/Debug.h"

bool DeveloperTool::Allowed(std::string_view who) {
  if (engine::Application::isDevelopmentBuild()) return true;
  engine::Debug::LogWarning(std::string(who) + " -> works only in a development build");
  return false;
}
