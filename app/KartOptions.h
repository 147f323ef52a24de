#pragma once
// The `kart` program's command line.

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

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
  // The shop car made current (and unlocked) in the record before the game starts, if given.
  std::optional<int> car;
  // The catalogue world made current (and unlocked) in the record before the game starts.
  std::optional<int> world;
};

// What the options may name: the worlds of the catalogue and the cars of the shop.
struct KartCatalogue {
  std::vector<int> worldIds;
  std::vector<int> carIds;
  // The shop id of the sample kart (what `--car kart` names), or -1.
  int kartId = -1;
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

// The arguments after the program name; worlds and cars are checked against the catalogue.
ParsedOptions ParseKartOptions(std::span<const std::string_view> args,
                               const KartCatalogue& catalogue);
// The same against the shipped catalogue (read only when a world or a car is named).
ParsedOptions ParseKartOptions(std::span<const std::string_view> args);
// The usage text, several lines ending in a newline.
std::string KartUsage();

}  // namespace app
