#pragma once
// The `kart` program's command line.

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace app {

enum class ClockMode { Fast, Real };

struct KartOptions {
  std::uint32_t seed = 1;
  // Level completions after which the session ends.
  int worlds = 2;
  bool worldsGiven = false;
  // Seconds of game time after which the session ends, if given.
  std::optional<float> seconds;
  ClockMode clock = ClockMode::Fast;
  // The preference folder; empty: the default one.
  std::string dataDir;
  bool fresh = false;
  // A file of timed presses that drives the car instead of the autopilot; empty: the autopilot.
  std::string script;
  // Prints the game's log lines too.
  bool verbose = false;
  bool help = false;
};

// What parsing gave: the options, or the one-line reason they are wrong.
struct ParsedOptions {
  KartOptions options;
  std::string error;
  bool ok() const { return error.empty(); }
};

// The exit codes of the program.
inline constexpr int kExitSuccess = 0;
inline constexpr int kExitSessionFailed = 1;
inline constexpr int kExitUsage = 2;

// The arguments after the program name.
ParsedOptions ParseKartOptions(std::span<const std::string_view> args);
// The usage text, several lines ending in a newline.
std::string KartUsage();

}  // namespace app
