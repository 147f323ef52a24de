#pragma once
// The gate of the developer widgets (cheats, the world select): they act only in a development
// build of the game.

#include <string_view>

class DeveloperTool {
 public:
  // True in a development build; otherwise logs that `who` works only there.
  static bool Allowed(std::string_view who);
};
