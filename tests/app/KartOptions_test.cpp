// The program's command line: what each option sets, and the one-line reason a wrong one gives.

#include "app/KartOptions.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace {

using app::ClockMode;
using app::ParseKartOptions;

// Parses without a catalogue, which is enough for options whose limits are fixed. The tests of
// --car and --world call ParseKartOptions themselves and pass one.
app::ParsedOptions Parse(std::vector<std::string_view> args) { return ParseKartOptions(args); }

TEST(KartOptions, NoArgumentsGiveTheDefaults) {
  const app::ParsedOptions parsed = Parse({});
  ASSERT_TRUE(parsed.ok()) << parsed.error;
  const app::KartOptions& o = parsed.options;
  EXPECT_EQ(o.seed, 1u);
  EXPECT_EQ(o.worlds, 2);
  // Tells the default of 2 apart from a count the user typed; an explicit --worlds sets it, as the
  // next test shows.
  EXPECT_FALSE(o.worldsGiven);
  EXPECT_FALSE(o.seconds.has_value());
  EXPECT_EQ(o.clock, ClockMode::Fast);
  EXPECT_TRUE(o.dataDir.empty());
  EXPECT_FALSE(o.fresh);
  EXPECT_TRUE(o.script.empty());
  EXPECT_FALSE(o.help);
}

TEST(KartOptions, EveryOptionSetsItsValue) {
  // The seed is the largest 32-bit unsigned value, the top of the accepted range; one more,
  // 4294967296, is refused in the table of wrong options.
  const app::ParsedOptions parsed =
      Parse({"--seed", "4294967295", "--worlds", "3", "--seconds", "12.5", "--clock", "real",
             "--data-dir", "/tmp/k", "--fresh", "--script", "presses.txt", "--verbose", "--help"});
  ASSERT_TRUE(parsed.ok()) << parsed.error;
  const app::KartOptions& o = parsed.options;
  EXPECT_EQ(o.seed, 4294967295u);
  EXPECT_EQ(o.worlds, 3);
  EXPECT_TRUE(o.worldsGiven);
  // 12.5 has an exact binary form, so comparing the float for equality is sound.
  EXPECT_EQ(o.seconds, 12.5f);
  EXPECT_EQ(o.clock, ClockMode::Real);
  EXPECT_EQ(o.dataDir, "/tmp/k");
  EXPECT_TRUE(o.fresh);
  EXPECT_EQ(o.script, "presses.txt");
  EXPECT_TRUE(o.verbose);
  EXPECT_TRUE(o.help);
  // The list above used real, so the other accepted word takes a parse of its own.
  EXPECT_EQ(Parse({"--clock", "fast"}).options.clock, ClockMode::Fast);
}

struct BadCase {
  std::vector<std::string_view> args;
  const char* error;
};

TEST(KartOptions, WrongOptionsNameTheOptionAndWhatIsWrong) {
  // A value is missing when the list ends, when the next argument is an option such as --fresh, or
  // when it is empty. A single dash does not count as an option: -1 is taken as the value and then
  // fails the range. The whole text must be a number, so 7x is refused rather than read as 7.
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
    // The first argument labels a failing row, so a row needs at least one: front() on an empty
    // vector is undefined.
    EXPECT_EQ(parsed.error, c.error) << c.args.front();
  }
}

// A small catalogue: worlds 1..14, cars 0..9 with the kart at 9.
app::KartCatalogue Catalogue() {
  // The ids here are what the expected messages quote as their ranges, 1..14 for worlds and 0..9
  // for cars; changing them means changing those texts too.
  app::KartCatalogue catalogue;
  for (int id = 1; id <= 14; ++id) catalogue.worldIds.push_back(id);
  for (int id = 0; id <= 9; ++id) catalogue.carIds.push_back(id);
  catalogue.kartId = 9;
  return catalogue;
}

// What a command line should choose. An empty optional means the option was not given, which
// differs from car 0, a valid choice. Rows that expect an error leave both empty, and the loop
// never compares them.
struct ChoiceCase {
  std::vector<std::string_view> args;
  std::optional<int> car;
  std::optional<int> world;
  // Empty: accepted.
  const char* error;
};

TEST(KartOptions, TheCarAndTheWorldMustBeInTheCatalogue) {
  // The two options may come in either order, and both ends of the ranges are covered: car 0 and
  // world 14 pass, car 10 and worlds 0 and 15 do not. The word kart is matched with its case, so
  // Kart is refused.
  const std::vector<ChoiceCase> cases = {
      {{}, std::nullopt, std::nullopt, ""},
      {{"--car", "kart"}, 9, std::nullopt, ""},
      {{"--car", "3", "--world", "13"}, 3, 13, ""},
      {{"--world", "14", "--car", "0"}, 0, 14, ""},
      {{"--car", "10"}, {}, {}, "option --car: '10' is not kart or a car of the shop (0..9)"},
      {{"--car", "Kart"}, {}, {}, "option --car: 'Kart' is not kart or a car of the shop (0..9)"},
      {{"--car", "-1"}, {}, {}, "option --car: '-1' is not kart or a car of the shop (0..9)"},
      {{"--car"}, {}, {}, "option --car needs a value"},
      {{"--world", "0"}, {}, {}, "option --world: '0' is not a world of the catalogue (1..14)"},
      {{"--world", "15"}, {}, {}, "option --world: '15' is not a world of the catalogue (1..14)"},
      {{"--world", "1.5"}, {}, {}, "option --world: '1.5' is not a world of the catalogue (1..14)"},
      {{"--world", "--car", "kart"}, {}, {}, "option --world needs a value"},
  };
  const app::KartCatalogue catalogue = Catalogue();
  for (const ChoiceCase& c : cases) {
    const app::ParsedOptions parsed = ParseKartOptions(c.args, catalogue);
    // The first row has no arguments, so front() must not be called for it.
    const std::string what = c.args.empty() ? "none" : std::string(c.args.front());
    EXPECT_EQ(parsed.error, c.error) << what;
    // The error has been compared by now; the choices are checked only for an accepted command
    // line.
    if (!parsed.ok()) continue;
    EXPECT_EQ(parsed.options.car, c.car) << what;
    EXPECT_EQ(parsed.options.world, c.world) << what;
  }
  // Without a kart in the shop, "kart" names nothing.
  app::KartCatalogue noKart = catalogue;
  // Car 9 stays in the list, so the message still quotes 0..9; only the word kart loses its
  // meaning.
  noKart.kartId = -1;
  EXPECT_EQ(ParseKartOptions(std::vector<std::string_view>{"--car", "kart"}, noKart).error,
            "option --car: 'kart' is not kart or a car of the shop (0..9)");
}

TEST(KartOptions, TheUsageNamesEveryOption) {
  const std::string usage = app::KartUsage();
  for (const char* option : {"--seed", "--worlds", "--seconds", "--clock", "--data-dir", "--fresh",
                             "--script", "--car", "--world", "--verbose", "--help"}) {
    // Looks for the name anywhere in the text, which leaves the order and wording of the usage
    // free to change.
    EXPECT_NE(usage.find(option), std::string::npos) << option;
  }
}

}  // namespace
