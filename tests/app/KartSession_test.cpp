// Whole sessions of the program on the fast clock, from the splash scene: a scripted session
// gives the same account twice over, and the autopilot plays two worlds.

#include "app/KartSession.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "app/ShippedCatalogue.h"
#include "content/worlds/layouts/ObstacleWorld.h"
#include "content/worlds/layouts/WorldLayouts.h"
#include "services/firebase/FirebaseService.h"
#include "tests/support/EngineTest.h"

namespace {

class KartSessionTest : public kart::testing::EngineTest {
 protected:
  void TearDown() override {
    EngineTest::TearDown();
    services::firebase::FirebaseService::Install(nullptr);
  }

  // A folder of its own for the saved record, emptied.
  static std::string DataDir(const std::string& name) {
    const std::filesystem::path dir = std::filesystem::path(::testing::TempDir()) / name;
    std::filesystem::remove_all(dir);
    return dir.string();
  }

  struct Outcome {
    int code = -1;
    std::vector<std::string> lines;
    app::SessionAccount::Counts counts;
  };

  static Outcome Play(const app::KartOptions& options) {
    std::ostringstream out;
    app::KartSession session(options, out);
    Outcome outcome;
    outcome.code = session.Run();
    outcome.counts = session.account().counts();
    std::istringstream in(out.str());
    for (std::string line; std::getline(in, line);) outcome.lines.push_back(line);
    return outcome;
  }

  static bool Has(const std::vector<std::string>& lines, const std::string& text) {
    return Find(lines, text) < lines.size();
  }
  // The index of the first line containing `text` from `from` on, or lines.size().
  static size_t Find(const std::vector<std::string>& lines, const std::string& text,
                     size_t from = 0) {
    for (size_t i = from; i < lines.size(); ++i) {
      if (lines[i].find(text) != std::string::npos) return i;
    }
    return lines.size();
  }
  // A session from an empty record in a folder of its own, until `worlds` completions.
  static app::KartOptions FreshSession(const std::string& name, int worlds) {
    app::KartOptions options;
    options.fresh = true;
    options.dataDir = DataDir(name);
    options.worlds = worlds;
    options.worldsGiven = true;
    return options;
  }
  static std::string Joined(const std::vector<std::string>& lines) {
    std::string account;
    for (const std::string& line : lines) account += line + "\n";
    return account;
  }
};

TEST_F(KartSessionTest, AScriptedSessionGivesTheSameAccountLineForLine) {
  const std::string dir = DataDir("kart-scripted");
  std::filesystem::create_directories(dir);
  const std::string script = dir + "/presses.txt";
  // The world waits in Prepare from about 4.3 s on; the first press of a touch area starts it.
  std::ofstream(script) << "# start, then drive with a few turns and the nitro\n"
                           "5 tap Up\n"
                           "5.5 press Up\n"
                           "9 press Right\n"
                           "9.3 release Right\n"
                           "10 press Left\n"
                           "10.3 release Left\n"
                           "11 tap NOS\n";
  app::KartOptions options;
  options.fresh = true;
  options.dataDir = dir + "/data";
  options.script = script;
  options.seconds = 16.0f;

  const Outcome first = Play(options);
  kart::testing::ResetEngine();
  const Outcome second = Play(options);

  EXPECT_EQ(first.code, app::kExitSuccess);
  EXPECT_EQ(first.lines, second.lines);
  EXPECT_TRUE(Has(first.lines, "loading bar: done"));
  EXPECT_TRUE(Has(first.lines, "world loaded: 1"));
  EXPECT_TRUE(Has(first.lines, "world 1 running"));
  EXPECT_TRUE(Has(first.lines, "flag 1/4 taken (world 1)"));
  ASSERT_FALSE(first.lines.empty());
  EXPECT_NE(first.lines.back().find("summary: worlds completed 0"), std::string::npos);
}

TEST_F(KartSessionTest, TheAutopilotPlaysTwoWorldsVisitsTheGarageAndUsesABooster) {
  app::KartOptions options;
  options.fresh = true;
  options.dataDir = DataDir("kart-autopilot");
  options.worlds = 2;
  options.worldsGiven = true;

  const Outcome played = Play(options);
  std::string account;
  for (const std::string& line : played.lines) account += line + "\n";
  EXPECT_EQ(played.code, app::kExitSuccess) << account;
  EXPECT_EQ(played.counts.worldsCompleted, 2) << account;
  EXPECT_EQ(played.counts.deaths, 1) << account;
  EXPECT_TRUE(Has(played.lines, "level complete: world 1")) << account;
  EXPECT_TRUE(Has(played.lines, "level complete: world 2")) << account;
  EXPECT_TRUE(Has(played.lines, "respawn at flag")) << account;
  EXPECT_EQ(played.counts.stars, 6) << account;
  EXPECT_EQ(played.counts.coinsEarned, 60) << account;
  // After the first world the player goes to the garage, watches the three rewarded ads the
  // first car sold for ads costs, and leaves with it; the second world is played in it.
  EXPECT_EQ(played.counts.garageVisits, 1) << account;
  EXPECT_EQ(played.counts.purchases, 1) << account;
  EXPECT_TRUE(Has(played.lines, "car unlocked: 2")) << account;
  EXPECT_TRUE(Has(played.lines, "current car: 2")) << account;
  // The second world brings the Skip button with its unlock popup (two more in stock), which
  // the player claims; one Skip is used there.
  EXPECT_EQ(played.counts.boosters, 1) << account;
  EXPECT_TRUE(Has(played.lines, "booster used: Skip")) << account;
  // The record kept: Next was pressed after the second completion, so the third world is
  // current, from its first flag; the session is counted.
  EXPECT_TRUE(Has(played.lines,
                  "saved record: world 3, flag 0, worlds unlocked 3, sessions 1, coins 60, "
                  "boosters skip 2 gravity 1 wings 1, car 2"))
      << account;
}

TEST_F(KartSessionTest, AKartSessionDrivesTheKartThroughTwoWorldsAndKeepsItCurrent) {
  const int kart = app::ShippedCatalogue().kartId;
  ASSERT_GE(kart, 0);
  app::KartOptions options = FreshSession("kart-kart", 2);
  options.car = kart;

  const Outcome played = Play(options);
  const std::string account = Joined(played.lines);
  const std::string car = std::to_string(kart);
  EXPECT_EQ(played.code, app::kExitSuccess) << account;
  EXPECT_EQ(played.counts.worldsCompleted, 2) << account;
  ASSERT_FALSE(played.lines.empty());
  EXPECT_NE(played.lines.front().find("start: car " + car + " (Cars/Kart)"), std::string::npos)
      << account;
  // The player keeps to the chosen car: no garage visit, no other car made current.
  EXPECT_EQ(played.counts.garageVisits, 0) << account;
  EXPECT_FALSE(Has(played.lines, "current car:")) << account;
  EXPECT_TRUE(Has(played.lines, "level complete: world 2")) << account;
  EXPECT_TRUE(Has(played.lines, "saved record: world 3, flag 0, worlds unlocked 3, sessions 1, "))
      << account;
  EXPECT_NE(Find(played.lines, "saved record:"), played.lines.size());
  EXPECT_NE(played.lines[Find(played.lines, "saved record:")].find(", car " + car),
            std::string::npos)
      << account;
  EXPECT_NE(played.lines.back().find(", car " + car + ", game seconds"), std::string::npos)
      << account;
}

TEST_F(KartSessionTest, AnObstacleWorldSessionTellsWhatItsObstaclesDidAndEnds) {
  app::KartOptions options = FreshSession("kart-obstacles", 1);
  options.world = content::kObstacleWorldId;

  const Outcome played = Play(options);
  const std::string account = Joined(played.lines);
  // It ends within its limits: the autopilot keeps to the centre here and completes the world.
  EXPECT_EQ(played.code, app::kExitSuccess) << account;
  EXPECT_TRUE(Has(played.lines, "start: world 13")) << account;
  const size_t loaded = Find(played.lines, "world loaded: 13");
  ASSERT_LT(loaded, played.lines.size()) << account;
  // The crate on the centre line is knocked loose, and the trigger across the track fires the
  // barrier's animation once the car drives through it.
  EXPECT_LT(Find(played.lines, "obstacle PushableCrate: knocked loose", loaded),
            played.lines.size())
      << account;
  EXPECT_LT(Find(played.lines, "obstacle TriggerAnimation: set off, Barrier plays Open", loaded),
            played.lines.size())
      << account;
  EXPECT_GT(played.counts.obstacles, 0) << account;
  EXPECT_NE(played.lines.back().find(", obstacle events "), std::string::npos) << account;
}

TEST_F(KartSessionTest, AHubSessionDrivesIntoAGateAndGoesOnInTheWorldItLoads) {
  app::KartOptions options = FreshSession("kart-hub", 1);
  options.world = content::kHubWorldId;

  const Outcome played = Play(options);
  const std::string account = Joined(played.lines);
  EXPECT_EQ(played.code, app::kExitSuccess) << account;
  const size_t hub = Find(played.lines, "world loaded: 14");
  const size_t gate =
      Find(played.lines, "gate to world 1: touched, the world is unlocked, loading it", hub);
  const size_t world = Find(played.lines, "world loaded: 1 ", gate);
  const size_t done = Find(played.lines, "level complete: world 1 ", world);
  EXPECT_LT(hub, gate) << account;
  EXPECT_LT(gate, world) << account;
  EXPECT_LT(world, done) << account;
  EXPECT_LT(done, played.lines.size()) << account;
  // The hub's own last flag is left alone: the hub is not completed.
  EXPECT_FALSE(Has(played.lines, "level complete: world 14")) << account;
}

TEST_F(KartSessionTest, ASessionThatNeverCompletesItsWorldsFailsWithTheReason) {
  const std::string dir = DataDir("kart-idle");
  std::filesystem::create_directories(dir);
  const std::string script = dir + "/presses.txt";
  std::ofstream(script) << "5 tap Up\n";  // starts the world, then never drives
  app::KartOptions options;
  options.fresh = true;
  options.dataDir = dir + "/data";
  options.script = script;
  options.worlds = 1;
  options.worldsGiven = true;
  std::ostringstream out;
  app::KartSession session(options, out);
  EXPECT_EQ(session.Run(), app::kExitSessionFailed);
  EXPECT_EQ(session.failure(), "world 1 was not completed within 240 s of game time");
  EXPECT_NE(out.str().find("stopped: world 1 was not completed"), std::string::npos);
}

TEST_F(KartSessionTest, AScriptThatCannotBeReadIsAUsageError) {
  app::KartOptions options;
  options.script = DataDir("kart-no-script") + "/missing.txt";
  std::ostringstream out;
  app::KartSession session(options, out);
  EXPECT_EQ(session.Run(), app::kExitUsage);
  EXPECT_EQ(session.failure(), "cannot read the script " + options.script);
}

}  // namespace
