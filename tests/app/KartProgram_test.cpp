// The program from its arguments to its exit code: wrong options and scripts that cannot be
// used stop it before any session with the reason and the usage on the error stream.

#include "app/KartProgram.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "app/KartOptions.h"
#include "tests/support/EngineTest.h"

namespace {

class KartProgramTest : public kart::testing::EngineTest {};

struct Case {
  std::vector<std::string_view> args;
  int code;
  // The first line on the error stream (empty: nothing there).
  std::string error;
};

TEST_F(KartProgramTest, WrongArgumentsExitWithTwoAndTheReasonBeforeTheUsage) {
  const std::filesystem::path dir = std::filesystem::path(::testing::TempDir()) / "kart-program";
  std::filesystem::create_directories(dir);
  const std::string bad = (dir / "bad.txt").string();
  std::ofstream(bad) << "# fine\n1 press Up\n1 jump Up\n";
  const std::string missing = (dir / "missing.txt").string();
  const std::vector<Case> cases = {
      {{"--help"}, app::kExitSuccess, ""},
      {{"--worlds"}, app::kExitUsage, "kart: option --worlds needs a value"},
      {{"--clock", "slow"}, app::kExitUsage, "kart: option --clock: 'slow' is not fast or real"},
      {{"--what"}, app::kExitUsage, "kart: unknown option '--what'"},
      // Worlds and cars are checked against the shipped catalogue and shop.
      {{"--world", "99"},
       app::kExitUsage,
       "kart: option --world: '99' is not a world of the catalogue (1..14)"},
      {{"--car", "42"},
       app::kExitUsage,
       "kart: option --car: '42' is not kart or a car of the shop (0..9)"},
      {{"--script", bad},
       app::kExitUsage,
       "kart: " + bad + ":3: unknown action 'jump' (press, release or tap)"},
      {{"--script", missing}, app::kExitUsage, "kart: cannot read the script " + missing},
  };
  for (const Case& c : cases) {
    std::ostringstream out, err;
    EXPECT_EQ(app::RunKartProgram(c.args, out, err), c.code) << c.args.front();
    const std::string errors = err.str();
    EXPECT_EQ(errors.substr(0, errors.find('\n')), c.error) << c.args.front();
    const std::string& usageOn = c.code == app::kExitSuccess ? out.str() : errors;
    EXPECT_NE(usageOn.find(app::KartUsage()), std::string::npos) << c.args.front();
  }
}

}  // namespace
