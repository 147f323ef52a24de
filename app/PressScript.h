#pragma once
// A file of timed presses on the HUD's controls, one a line:
//
//   <seconds> <press|release|tap> <Up|Down|Left|Right|NOS|Start>
//
// seconds of game time since the session began, never decreasing from line to line; `#` starts
// a comment, blank lines are allowed. "Start" is the tap-to-start button.

#include <cstddef>
#include <istream>
#include <string>
#include <string_view>
#include <vector>

namespace app {

enum class PressAction { Press, Release, Tap };

struct Press {
  float seconds = 0;
  PressAction action = PressAction::Press;
  // The name of the HUD touch area ("Up", ..., "NOS", "BtnTapToStart").
  std::string area;
};

class PressScript {
 public:
  // Reads the file; false with `error` ("file:line: what is wrong", or why the file cannot be
  // read) when it is unreadable or malformed.
  bool Load(const std::string& path, std::string& error);
  // The same from a stream; `name` stands for the file in messages.
  bool Read(std::istream& in, std::string_view name, std::string& error);

  const std::vector<Press>& presses() const { return presses_; }

  // The presses due by `seconds` that were not handed out yet, in order.
  template <class F>
  void TakeDue(float seconds, F&& apply) {
    while (next_ < presses_.size() && presses_[next_].seconds <= seconds) apply(presses_[next_++]);
  }

 private:
  std::vector<Press> presses_;
  size_t next_ = 0;
};

}  // namespace app
