/*
 * Pins down the static state behind engine::Application: its settings, the URLs it was asked to
 * open and the quit sequence. Because that state outlives a test, the fixture resets it before and
 * after each one. Quit runs the registered handlers in the order they were added, keeps the exit
 * code and remembers that it was requested; later calls change nothing until Reset.
 */
#include "engine/core/Application.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "tests/support/LogCapture.h"

namespace {

using engine::Application;
using engine::NetworkReachability;
using engine::RuntimePlatform;

class ApplicationTest : public ::testing::Test {
 protected:
  void SetUp() override { Application::Reset(); }
  // Handlers in these tests capture locals by reference, so they must not stay registered for a
  // later test that calls Quit.
  void TearDown() override { Application::Reset(); }
};

TEST_F(ApplicationTest, ResetRestoresEveryDefault) {
  Application::set_version("2.3.4");
  Application::set_identifier("com.other.app");
  Application::set_platform(RuntimePlatform::IPhonePlayer);
  Application::set_isEditor(true);
  Application::set_isDevelopmentBuild(true);
  Application::set_isPlaying(false);
  Application::set_targetFrameRate(30);
  Application::set_internetReachability(NetworkReachability::NotReachable);
  Application::OpenURL("https://example.com");
  int calls = 0;
  Application::AddQuitHandler([&calls] { ++calls; });
  // Runs the handler once, which is why calls is expected to be 1, not 0, after the second Quit at
  // the end. It also sets the exit code to 3, so the reset has something to undo.
  Application::Quit(3);

  Application::Reset();
  EXPECT_EQ(Application::version(), "1.0.0");
  EXPECT_EQ(Application::identifier(), "com.kart.game");
  EXPECT_EQ(Application::platform(), RuntimePlatform::Android);
  EXPECT_TRUE(Application::isMobilePlatform());
  EXPECT_FALSE(Application::isEditor());
  EXPECT_FALSE(Application::isDevelopmentBuild());
  EXPECT_TRUE(Application::isPlaying());
  EXPECT_EQ(Application::targetFrameRate(), -1);
  EXPECT_EQ(Application::internetReachability(), NetworkReachability::ReachableViaLocalAreaNetwork);
  EXPECT_TRUE(Application::openedUrls().empty());
  EXPECT_FALSE(Application::quitRequested());
  EXPECT_EQ(Application::exitCode(), 0);

  // Handlers registered before the reset are gone.
  Application::Quit();
  EXPECT_EQ(calls, 1);
}

TEST_F(ApplicationTest, QuitRunsEachHandlerOnceInOrder) {
  std::vector<std::string> calls;
  Application::AddQuitHandler([&] { calls.push_back("first"); });
  // The returned id is the handle for removing a single handler while its neighbours keep their
  // places.
  const int removed = Application::AddQuitHandler([&] { calls.push_back("removed"); });
  // An exception from one handler is logged as an error and does not keep the following ones from
  // running.
  Application::AddQuitHandler([&] {
    calls.push_back("throws");
    throw std::runtime_error("save failed");
  });
  Application::AddQuitHandler([&] {
    calls.push_back("last");
    // Quit works with the handlers that were there when it began, so this one must not show up in
    // calls.
    Application::AddQuitHandler([&] { calls.push_back("added while quitting"); });
    Application::Quit();  // re-entrant request: ignored
  });
  Application::RemoveQuitHandler(removed);

  // Has to exist before Quit, since that is when the error is logged.
  kart::testing::LogCapture log;
  Application::Quit(2);
  // The first request wins: the handlers do not run again and the exit code stays 2.
  Application::Quit(5);

  EXPECT_EQ(calls, (std::vector<std::string>{"first", "throws", "last"}));
  EXPECT_TRUE(Application::quitRequested());
  EXPECT_EQ(Application::exitCode(), 2);
  EXPECT_EQ(log.Count(engine::LogLevel::Error, "save failed"), 1);
}

TEST_F(ApplicationTest, SettersAndRecordedUrls) {
  Application::set_internetReachability(NetworkReachability::ReachableViaCarrierDataNetwork);
  EXPECT_EQ(Application::internetReachability(),
            NetworkReachability::ReachableViaCarrierDataNetwork);
  Application::set_internetReachability(NetworkReachability::NotReachable);
  EXPECT_EQ(Application::internetReachability(), NetworkReachability::NotReachable);

  Application::set_platform(RuntimePlatform::LinuxPlayer);
  // The answer is derived from the platform: true for the default Android, false for LinuxPlayer.
  EXPECT_FALSE(Application::isMobilePlatform());
  EXPECT_EQ(engine::ToString(Application::platform()), "LinuxPlayer");
  EXPECT_EQ(engine::ToString(RuntimePlatform::IPhonePlayer), "IPhonePlayer");

  Application::OpenURL("market://details?id=com.kart.game");
  Application::OpenURL("https://example.com/privacy");
  // Addresses are kept unchanged and in call order, whatever their scheme.
  EXPECT_EQ(Application::openedUrls(),
            (std::vector<std::string>{"market://details?id=com.kart.game",
                                      "https://example.com/privacy"}));
}

}  // namespace
