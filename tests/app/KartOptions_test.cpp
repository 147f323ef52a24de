// The program's command line: what each option sets, and the one-line reason a wrong one gives.

#include "app/KartOptions.h"

#include <gtest/gtest.h>

#include <string_view>
#include <vector>

namespace {

using app::ClockMode;
using app::ParseKartOptions;

app::ParsedOptions Parse(std::vector<std::string_view> args) { return ParseKartOptions(args); }

TEST(KartOptions, NoArgumentsGiveTheDefaults) {
  const app::ParsedOptions parsed = Parse({});
  ASSERT_TRUE(parsed.ok()) << parsed.error;
  const app::KartOptions& o = parsed.options;
  EXPECT_EQ(o.seed, 1u);
  EXPECT_EQ(o.worlds, 2);
  EXPECT_FALSE(o.worldsGiven);
  EXPECT_FALSE(o.seconds.has_value());
  EXPECT_EQ(o.clock, ClockMode::Fast);
  EXPECT_TRUE(o.dataDir.empty());
  EXPECT_FALSE(o.fresh);
  EXPECT_TRUE(o.script.empty());
  EXPECT_FALSE(o.help);
}

TEST(KartOptions, EveryOptionSetsItsValue) {
  const app::ParsedOptions parsed =
      Parse({"--seed", "4294967295", "--worlds", "3", "--seconds", "12.5", "--clock", "real",
             "--data-dir", "/tmp/k", "--fresh", "--script", "presses.txt", "--verbose", "--help"});
  ASSERT_TRUE(parsed.ok()) << parsed.error;
  const app::KartOptions& o = parsed.options;
  EXPECT_EQ(o.seed, 4294967295u);
  EXPECT_EQ(o.worlds, 3);
  EXPECT_TRUE(o.worldsGiven);
  EXPECT_EQ(o.seconds, 12.5f);
  EXPECT_EQ(o.clock, ClockMode::Real);
  EXPECT_EQ(o.dataDir, "/tmp/k");
  EXPECT_TRUE(o.fresh);
  EXPECT_EQ(o.script, "presses.txt");
  EXPECT_TRUE(o.verbose);
  EXPECT_TRUE(o.help);
  EXPECT_EQ(Parse({"--clock", "fast"}).options.clock, ClockMode::Fast);
}

struct BadCase {
  std::vector<std::string_view> args;
  const char* error;
};

TEST(KartOptions, WrongOptionsNameTheOptionAndWhatIsWrong) {
  const std::vector<BadCase> cases = {
      {{"--speed", "3"}, "unknown option '--speed'"},
      {{"fast"}, "unknown option 'fast'"},
      {{"--seed"}, "option --seed needs a value"},
      {{"--worlds", "--fresh"}, "option --worlds needs a value"},
      {{"--data-dir", ""}, "option --data-dir needs a value"},
      {{"--seed", "-1"}, "option --seed: '-1' is not a whole number 0..4294967295"},
      {{"--seed", "4294967296"}, "option --seed: '4294967296' is not a whole number 0..4294967295"},
      {{"--seed", "7x"}, "option --seed: '7x' is not a whole number 0..4294967295"},
      {{"--worlds", "0"}, "option --worlds: '0' is not a whole number 1..1000"},
      {{"--worlds", "two"}, "option --worlds: 'two' is not a whole number 1..1000"},
      {{"--seconds", "0"},
       "option --seconds: '0' is not a number of seconds above 0, at most 86400"},
      {{"--seconds", "nan"},
       "option --seconds: 'nan' is not a number of seconds above 0, at most 86400"},
      {{"--seconds", "1e9"},
       "option --seconds: '1e9' is not a number of seconds above 0, at most 86400"},
      {{"--clock", "slow"}, "option --clock: 'slow' is not fast or real"},
      // The first wrong option is the one reported.
      {{"--worlds", "1", "--bogus", "--clock", "slow"}, "unknown option '--bogus'"},
  };
  for (const BadCase& c : cases) {
    const app::ParsedOptions parsed = Parse(c.args);
    EXPECT_EQ(parsed.error, c.error) << c.args.front();
  }
}

TEST(KartOptions, TheUsageNamesEveryOption) {
  const std::string usage = app::KartUsage();
  for (const char* option : {"--seed", "--worlds", "--seconds", "--clock", "--data-dir", "--fresh",
                             "--script", "--verbose", "--help"}) {
    EXPECT_NE(usage.find(option), std::string::npos) << option;
  }
}

}  // namespace
