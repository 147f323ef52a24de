// Multicast events and delegates that compare by what they call.

#include "engine/core/Event.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "tests/support/LogCapture.h"

namespace {

// Writes to a log it does not own, so the vector must outlive the listener.
struct Listener {
  std::vector<std::string>* log;
  std::string name;
  void OnValue(int v) { log->push_back(name + std::to_string(v)); }
};

void FreeHandler(int) {}

// The list a, b, a loses its last a on the first removal, leaving a, b. Removing the first a
// instead would leave b, a and log "b2" before "a2".
TEST(Event, RaisesInSubscriptionOrderAndRemovesTheLastEqualHandler) {
  std::vector<std::string> log;
  Listener a{&log, "a"}, b{&log, "b"};
  engine::Event<int> event;
  EXPECT_FALSE(event.HasListeners());
  event.Invoke(1);  // nobody: nothing happens

  using H = engine::Event<int>::Handler;
  event += H::Of<&Listener::OnValue>(&a);
  event += H::Of<&Listener::OnValue>(&b);
  event += H::Of<&Listener::OnValue>(&a);
  event.Invoke(1);
  EXPECT_EQ(log, (std::vector<std::string>{"a1", "b1", "a1"}));

  log.clear();
  event -= H::Of<&Listener::OnValue>(&a);  // a rebuilt handler finds the registered one
  event.Invoke(2);
  EXPECT_EQ(log, (std::vector<std::string>{"a2", "b2"}));
  event -= H::Of<&Listener::OnValue>(&a);
  event -= H::Of<&Listener::OnValue>(&b);
  EXPECT_FALSE(event.HasListeners());
}

TEST(Event, ARaiseUsesTheListAsItWasWhenItBegan) {
  std::vector<std::string> log;
  engine::Event<int> event;
  using H = engine::Event<int>::Handler;
  // Handlers made from lambdas are kept in variables because one rebuilt from the same text would
  // not compare equal, and -= could not find it.
  H late = H::Lambda([&](int) { log.push_back("late"); });
  H second = H::Lambda([&](int) { log.push_back("second"); });
  event += H::Lambda([&](int) {
    log.push_back("first");
    // Neither change touches the raise in progress: second still runs and late waits. The next
    // raise sees both changes.
    event += late;
    event -= second;
  });
  event += second;
  event.Invoke(0);
  EXPECT_EQ(log, (std::vector<std::string>{"first", "second"}));
  log.clear();
  event.Invoke(0);
  EXPECT_EQ(log, (std::vector<std::string>{"first", "late"}));
}

TEST(Event, DelegatesEqualByTargetAndMethod) {
  std::vector<std::string> log;
  Listener a{&log, "a"}, b{&log, "b"};
  using D = engine::Delegate<void(int)>;
  EXPECT_EQ(D::Of<&Listener::OnValue>(&a), D::Of<&Listener::OnValue>(&a));
  EXPECT_FALSE(D::Of<&Listener::OnValue>(&a) == D::Of<&Listener::OnValue>(&b));
  EXPECT_EQ(D::Of(&FreeHandler), D::Of(&FreeHandler));
  auto lambda = D::Lambda([](int) {});
  EXPECT_EQ(lambda, lambda);
  // Two lambdas with the same text are still separate objects, so only the target's identity can
  // make them equal.
  EXPECT_FALSE(lambda == D::Lambda([](int) {}));
}

TEST(Event, AThrowingHandlerStopsTheRaise) {
  int after = 0;
  engine::Event<> event;
  using H = engine::Event<>::Handler;
  event += H::Lambda([] { throw std::runtime_error("handler failed"); });
  event += H::Lambda([&] { ++after; });
  // Invoke lets the exception reach its caller, so the second handler is not reached and after
  // stays 0.
  EXPECT_THROW(event.Invoke(), std::runtime_error);
  EXPECT_EQ(after, 0);
}

TEST(Event, ALoggedRaiseLogsAThrowingHandlerAndRunsTheRest) {
  kart::testing::LogCapture log;
  std::vector<int> heard;
  engine::Event<int> event;
  using H = engine::Event<int>::Handler;
  event += H::Lambda([&](int v) { heard.push_back(v); });
  event += H::Lambda([](int) { throw std::runtime_error("handler failed"); });
  event += H::Lambda([&](int v) { heard.push_back(v * 10); });
  // The middle handler throws, but the exception goes to the log and the third still runs: 2 is
  // followed by 2 * 10 = 20.
  event.InvokeLogged(2);
  EXPECT_EQ(heard, (std::vector<int>{2, 20}));
  EXPECT_EQ(log.CountContaining("handler failed"), 1);
}

}  // namespace
