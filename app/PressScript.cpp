/*
 * Turns a script of timed presses into the ordered list that TakeDue hands out. Load opens the
 * file and passes it to Read, which checks one line at a time and stops at the first bad one.
 * Entries read before that line stay in the list, so a false result must be heeded.
 */
#include "app/PressScript.h"

#include <cmath>
#include <fstream>
#include <sstream>

namespace app {
namespace {

constexpr const char* kLineForm = "expected '<seconds> <press|release|tap> <control>'";

bool ActionNamed(std::string_view word, PressAction& action) {
  if (word == "press") {
    action = PressAction::Press;
  } else if (word == "release") {
    action = PressAction::Release;
  } else if (word == "tap") {
    action = PressAction::Tap;
  } else {
    return false;
  }
  return true;
}

// The HUD touch area of a control's name, or null.
const char* AreaNamed(std::string_view word) {
  for (const char* area : {"Up", "Down", "Left", "Right", "NOS"}) {
    if (word == area) return area;
  }
  return word == "Start" ? "BtnTapToStart" : nullptr;
}

}  // namespace

bool PressScript::Load(const std::string& path, std::string& error) {
  std::ifstream file(path);
  if (!file) {
    error = "cannot read the script " + path;
    return false;
  }
  return Read(file, path, error);
}

bool PressScript::Read(std::istream& in, std::string_view name, std::string& error) {
  presses_.clear();
  // The hand-out position belongs to the old list, so it restarts with the new one.
  next_ = 0;
  std::string line;
  for (int number = 1; std::getline(in, line); ++number) {
    const std::string where = std::string(name) + ":" + std::to_string(number) + ": ";
    if (const size_t hash = line.find('#'); hash != std::string::npos) line.erase(hash);
    std::istringstream words(line);
    std::string seconds, action, control, extra;
    if (!(words >> seconds)) continue;  // blank or a comment
    if (!(words >> action >> control) || (words >> extra)) {
      error = where + kLineForm;
      return false;
    }
    Press press;
    size_t used = 0;
    try {
      press.seconds = std::stof(seconds, &used);
    } catch (const std::exception&) {
      used = 0;
    }
    // stof accepts a leading number: "1.5s" uses 3 of 4 characters and is refused here. A throw
    // leaves used at 0, which never matches a word that has characters. "nan" and "inf" do parse,
    // hence the finite check.
    if (used != seconds.size() || !std::isfinite(press.seconds) || press.seconds < 0) {
      error = where + "'" + seconds + "' is not a number of seconds (0 or more)";
      return false;
    }
    // Equal times pass and keep their file order. TakeDue stops at the first entry not yet due, so
    // an earlier time behind a later one would be held up.
    if (!presses_.empty() && press.seconds < presses_.back().seconds) {
      error = where + "time " + seconds + " is before the line above";
      return false;
    }
    if (!ActionNamed(action, press.action)) {
      error = where + "unknown action '" + action + "' (press, release or tap)";
      return false;
    }
    const char* area = AreaNamed(control);
    if (!area) {
      error = where + "unknown control '" + control + "' (Up, Down, Left, Right, NOS or Start)";
      return false;
    }
    press.area = area;
    presses_.push_back(std::move(press));
  }
  // getline ends the loop at the end of input and on a read error alike; only bad() tells them
  // apart.
  if (in.bad()) {
    error = "cannot read the script " + std::string(name);
    return false;
  }
  return true;
}

}  // namespace app
