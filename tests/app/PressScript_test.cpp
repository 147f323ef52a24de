// The script of timed presses: what its lines hold, and the file:line of a malformed one.

#include "app/PressScript.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

namespace {

using app::PressAction;

TEST(PressScript, ReadsTimedPressesSkippingCommentsAndBlankLines) {
  // Eight lines give six presses, since the comment and the blank line yield none; index 3 is
  // therefore the release of Left. Leading spaces and a comment after the control are dropped, and
  // two presses may share a time, as at 2.25.
  std::istringstream text(
      "# start, then full throttle\n"
      "\n"
      "0.5 tap Start\n"
      "  1 press Up   # hold\n"
      "2.25 press Left\n"
      "2.25 release Left\n"
      "3 tap NOS\n"
      "4 release Up\n");
  app::PressScript script;
  std::string error;
  ASSERT_TRUE(script.Read(text, "s.txt", error)) << error;
  const auto& p = script.presses();
  ASSERT_EQ(p.size(), 6u);
  // The script's word Start stands for the area BtnTapToStart, while Up and NOS keep their names.
  EXPECT_EQ(p[0].area, "BtnTapToStart");
  EXPECT_EQ(p[0].action, PressAction::Tap);
  EXPECT_EQ(p[0].seconds, 0.5f);
  EXPECT_EQ(p[1].area, "Up");
  EXPECT_EQ(p[1].action, PressAction::Press);
  EXPECT_EQ(p[3].action, PressAction::Release);
  EXPECT_EQ(p[3].seconds, 2.25f);
  EXPECT_EQ(p[4].area, "NOS");

  // Handed out once each, in order, when due.
  std::vector<std::string> due;
  // The limit is inclusive: with 2.25 the presses at 0.5, 1 and both at 2.25 are handed out, and
  // those at 3 and 4 stay.
  script.TakeDue(2.25f, [&](const app::Press& press) { due.push_back(press.area); });
  EXPECT_EQ(due, (std::vector<std::string>{"BtnTapToStart", "Up", "Left", "Left"}));
  // Asking again for the same time adds nothing, so the count stays at 4.
  script.TakeDue(2.25f, [&](const app::Press& press) { due.push_back(press.area); });
  EXPECT_EQ(due.size(), 4u);
}

TEST(PressScript, AMalformedLineNamesTheFileAndLine) {
  // Words and control names are matched with their case, so up is not Up. A number must fill its
  // whole word, which refuses 1s.
  const std::vector<std::pair<const char*, const char*>> cases = {
      {"1 press", "s.txt:2: expected '<seconds> <press|release|tap> <control>'"},
      {"1 press Up now", "s.txt:2: expected '<seconds> <press|release|tap> <control>'"},
      {"soon press Up", "s.txt:2: 'soon' is not a number of seconds (0 or more)"},
      {"1s press Up", "s.txt:2: '1s' is not a number of seconds (0 or more)"},
      {"-1 press Up", "s.txt:2: '-1' is not a number of seconds (0 or more)"},
      {"0.5 press Up", "s.txt:2: time 0.5 is before the line above"},
      {"2 hold Up", "s.txt:2: unknown action 'hold' (press, release or tap)"},
      {"2 press Jump", "s.txt:2: unknown control 'Jump' (Up, Down, Left, Right, NOS or Start)"},
      {"2 press up", "s.txt:2: unknown control 'up' (Up, Down, Left, Right, NOS or Start)"},
  };
  for (const auto& [line, message] : cases) {
    std::istringstream text(std::string("1 press Up\n") + line + "\n");
    app::PressScript script;
    std::string error;
    EXPECT_FALSE(script.Read(text, "s.txt", error)) << line;
    EXPECT_EQ(error, message) << line;
  }
}

TEST(PressScript, AFileThatCannotBeReadIsNamed) {
  app::PressScript script;
  std::string error;
  // A failed open reports the path alone, with no line number, as no line was reached.
  EXPECT_FALSE(script.Load("/nonexistent/presses.txt", error));
  EXPECT_EQ(error, "cannot read the script /nonexistent/presses.txt");
}

}  // namespace
