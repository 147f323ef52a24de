#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "engine/core/Application.h"

namespace {

using engine::Application;
using engine::NetworkReachability;

// Service clients poll reachability and the quit request from their own threads while the main
// thread changes them; the thread sanitizer checks that these reads are race-free.
TEST(ApplicationThreads, ReachabilityAndQuitAreReadableFromWorkers) {
  Application::Reset();
  std::atomic<bool> stop{false};
  std::atomic<int> unexpected{0};
  std::thread reader([&] {
    while (!stop.load()) {
      const NetworkReachability r = Application::internetReachability();
      if (r != NetworkReachability::NotReachable &&
          r != NetworkReachability::ReachableViaLocalAreaNetwork) {
        ++unexpected;
      }
      (void)Application::quitRequested();
    }
  });
  for (int i = 0; i < 2000; ++i) {
    Application::set_internetReachability(i % 2
                                              ? NetworkReachability::NotReachable
                                              : NetworkReachability::ReachableViaLocalAreaNetwork);
  }
  Application::Quit();
  stop = true;
  reader.join();
  EXPECT_EQ(unexpected.load(), 0);
  EXPECT_TRUE(Application::quitRequested());
  Application::Reset();
}

}  // namespace
