/*
 * Walks the arguments from left to right with a single cursor and fills in the options until the
 * arguments end or one is wrong. Both ParseKartOptions overloads build a reader for one Read and
 * differ only in where the catalogue comes from. A refused value may already be stored when its
 * error is set, so callers must check ok() before using the options. --help does not stop the
 * walk, so a wrong option after it is still an error.
 */
#include "app/KartOptions.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <system_error>

#include "app/ShippedCatalogue.h"

namespace app {
namespace {

constexpr int kMaxWorlds = 1000;
// A day of game time.
constexpr float kMaxSeconds = 86400.0f;

// The whole text must be the number: "12x" yields false although 12 has already been written to
// value, so a caller must not use value after a failure. Leading spaces and a plus sign are
// refused too.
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
  // Neither the arguments nor a given catalogue is copied, so both must outlive the reader. A null
  // catalogue selects the shipped one.
  OptionReader(std::span<const std::string_view> args, const KartCatalogue* catalogue)
      : args_(args), catalogue_(catalogue) {}

  ParsedOptions Read() {
    ParsedOptions parsed;
    while (parsed.ok() && next_ < args_.size()) ReadOne(parsed);
    return parsed;
  }

 private:
  void ReadOne(ParsedOptions& parsed) {
    KartOptions& o = parsed.options;
    // Steps past the name before anything else, so each pass consumes an argument and the loop in
    // Read ends. Value steps past the second one.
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
      // The unsigned 32-bit type sets the range: -1 and 4294967296 both fail in ParseNumber.
      if (!ParseNumber(v, o.seed)) parsed.error = Bad(name, v, "a whole number 0..4294967295");
    } else if (name == "--worlds") {
      std::string_view v;
      if (!Value(name, v, parsed)) return;
      if (!ParseNumber(v, o.worlds) || o.worlds < 1 || o.worlds > kMaxWorlds)
        parsed.error = Bad(name, v, "a whole number 1.." + std::to_string(kMaxWorlds));
      // Tells a typed 2 from the default 2.
      o.worldsGiven = true;
    } else if (name == "--seconds") {
      std::string_view v;
      if (!Value(name, v, parsed)) return;
      float seconds = 0;
      // "nan" and "inf" parse as floats, and nan would pass both comparisons, hence the test for a
      // finite value.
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
    } else if (name == "--world") {
      std::string_view v;
      if (!Value(name, v, parsed)) return;
      int id = 0;
      if (!ParseNumber(v, id) || !Listed(Catalogue().worldIds, id))
        parsed.error =
            Bad(name, v, "a world of the catalogue (" + IdList(Catalogue().worldIds) + ")");
      o.world = id;
    } else if (name == "--car") {
      std::string_view v;
      if (!Value(name, v, parsed)) return;
      int id = -1;
      if (v == "kart") {
        id = Catalogue().kartId;
      } else if (!ParseNumber(v, id)) {
        // Undoes a partial parse: "3x" leaves 3 in id, which could be a listed car and slip
        // through the check below.
        id = -1;
      }
      if (!Listed(Catalogue().carIds, id))
        parsed.error =
            Bad(name, v, "kart or a car of the shop (" + IdList(Catalogue().carIds) + ")");
      o.car = id;
    } else {
      parsed.error = "unknown option " + Quoted(name);
    }
  }

  // The option's value: the next argument, which must not be empty or another option.
  bool Value(std::string_view name, std::string_view& value, ParsedOptions& parsed) {
    // Only a double dash marks another option, so "-1" is taken as a value and left to the
    // option's own check, while "--seed --fresh" reports a missing value.
    if (next_ >= args_.size() || args_[next_].empty() || args_[next_].starts_with("--")) {
      parsed.error = "option " + std::string(name) + " needs a value";
      return false;
    }
    value = args_[next_++];
    return true;
  }

  // The catalogue given, else the shipped one, read the first time it is needed.
  const KartCatalogue& Catalogue() {
    if (catalogue_) return *catalogue_;
    shipped_ = ShippedCatalogue();
    // Later calls return at the first line, so the catalogue is read once. The pointer leads into
    // this very object, so a copied reader would still point at the old one.
    catalogue_ = &shipped_;
    return shipped_;
  }

  static bool Listed(const std::vector<int>& ids, int id) {
    return std::find(ids.begin(), ids.end(), id) != ids.end();
  }

  // "1..14" for a run of consecutive ids, else the ids one by one.
  static std::string IdList(const std::vector<int>& ids) {
    if (ids.empty()) return "none";
    bool run = true;
    for (size_t i = 1; i < ids.size(); ++i) run = run && ids[i] == ids[i - 1] + 1;
    // Two ids are not worth a range: 1, 2, 3 becomes "1..3", but 4, 5 stays "4, 5".
    if (run && ids.size() > 2)
      return std::to_string(ids.front()) + ".." + std::to_string(ids.back());
    std::string list;
    for (const int id : ids) list += (list.empty() ? "" : ", ") + std::to_string(id);
    return list;
  }

  // For example: option --clock: 'slow' is not fast or real.
  static std::string Bad(std::string_view name, std::string_view value, const std::string& want) {
    return "option " + std::string(name) + ": " + Quoted(value) + " is not " + want;
  }

  std::span<const std::string_view> args_;
  const KartCatalogue* catalogue_;
  KartCatalogue shipped_;
  size_t next_ = 0;
};

}  // namespace

ParsedOptions ParseKartOptions(std::span<const std::string_view> args,
                               const KartCatalogue& catalogue) {
  return OptionReader(args, &catalogue).Read();
}

ParsedOptions ParseKartOptions(std::span<const std::string_view> args) {
  // Null puts off reading the shipped catalogue until --world or --car asks for it.
  return OptionReader(args, nullptr).Read();
}

// Defaults and choices are written out by hand here, so a change in KartOptions or the reader
// needs the same change in this text.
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
         "  --car kart|ID     drive the sample kart or the shop car ID (unlocked and made\n"
         "                    current in the record before the game starts)\n"
         "  --world ID        start at the catalogue world ID (unlocked and made current)\n"
         "  --verbose         print the game's log lines too\n"
         "  --help            this text\n";
}

}  // namespace app
