#include "app/KartOptions.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <system_error>

namespace app {
namespace {

constexpr int kMaxWorlds = 1000;
// A day of game time.
constexpr float kMaxSeconds = 86400.0f;

template <class T>
bool ParseNumber(std::string_view text, T& value) {
  if (text.empty()) return false;
  const char* end = text.data() + text.size();
  const auto [ptr, ec] = std::from_chars(text.data(), end, value);
  return ec == std::errc() && ptr == end;
}

std::string Quoted(std::string_view text) { return "'" + std::string(text) + "'"; }

// Reads the options one by one; the first wrong one stops it.
class OptionReader {
 public:
  explicit OptionReader(std::span<const std::string_view> args) : args_(args) {}

  ParsedOptions Read() {
    ParsedOptions parsed;
    while (parsed.ok() && next_ < args_.size()) ReadOne(parsed);
    return parsed;
  }

 private:
  void ReadOne(ParsedOptions& parsed) {
    KartOptions& o = parsed.options;
    const std::string_view name = args_[next_++];
    if (name == "--help" || name == "-h") {
      o.help = true;
    } else if (name == "--fresh") {
      o.fresh = true;
    } else if (name == "--verbose") {
      o.verbose = true;
    } else if (name == "--seed") {
      std::string_view v;
      if (!Value(name, v, parsed)) return;
      if (!ParseNumber(v, o.seed)) parsed.error = Bad(name, v, "a whole number 0..4294967295");
    } else if (name == "--worlds") {
      std::string_view v;
      if (!Value(name, v, parsed)) return;
      if (!ParseNumber(v, o.worlds) || o.worlds < 1 || o.worlds > kMaxWorlds)
        parsed.error = Bad(name, v, "a whole number 1.." + std::to_string(kMaxWorlds));
      o.worldsGiven = true;
    } else if (name == "--seconds") {
      std::string_view v;
      if (!Value(name, v, parsed)) return;
      float seconds = 0;
      if (!ParseNumber(v, seconds) || !std::isfinite(seconds) || seconds <= 0 ||
          seconds > kMaxSeconds) {
        parsed.error = Bad(name, v, "a number of seconds above 0, at most 86400");
      }
      o.seconds = seconds;
    } else if (name == "--clock") {
      std::string_view v;
      if (!Value(name, v, parsed)) return;
      if (v == "fast") {
        o.clock = ClockMode::Fast;
      } else if (v == "real") {
        o.clock = ClockMode::Real;
      } else {
        parsed.error = Bad(name, v, "fast or real");
      }
    } else if (name == "--data-dir") {
      std::string_view v;
      if (Value(name, v, parsed)) o.dataDir = std::string(v);
    } else if (name == "--script") {
      std::string_view v;
      if (Value(name, v, parsed)) o.script = std::string(v);
    } else {
      parsed.error = "unknown option " + Quoted(name);
    }
  }

  // The option's value: the next argument, which must not be empty or another option.
  bool Value(std::string_view name, std::string_view& value, ParsedOptions& parsed) {
    if (next_ >= args_.size() || args_[next_].empty() || args_[next_].starts_with("--")) {
      parsed.error = "option " + std::string(name) + " needs a value";
      return false;
    }
    value = args_[next_++];
    return true;
  }

  static std::string Bad(std::string_view name, std::string_view value, const std::string& want) {
    return "option " + std::string(name) + ": " + Quoted(value) + " is not " + want;
  }

  std::span<const std::string_view> args_;
  size_t next_ = 0;
};

}  // namespace

ParsedOptions ParseKartOptions(std::span<const std::string_view> args) {
  return OptionReader(args).Read();
}

std::string KartUsage() {
  return "usage: kart [options]\n"
         "Plays a session of the game headless, from the splash screen, and prints its account.\n"
         "  --seed N          seed of the random generator (default 1)\n"
         "  --worlds N        stop after N completed levels (default 2)\n"
         "  --seconds S       stop after S seconds of game time (whichever limit comes first)\n"
         "  --clock fast|real fast: fixed 1/60 s frames as fast as possible (default);\n"
         "                    real: paced to the game's frame rate\n"
         "  --data-dir DIR    the folder of the saved preferences (default $KART_DATA_DIR,\n"
         "                    else ~/.local/share/kart)\n"
         "  --fresh           start from an empty record (deletes the saved preferences there)\n"
         "  --script FILE     timed presses instead of the autopilot; lines of\n"
         "                    <seconds> <press|release|tap> <Up|Down|Left|Right|NOS|Start>\n"
         "  --verbose         print the game's log lines too\n"
         "  --help            this text\n";
}

}  // namespace app
