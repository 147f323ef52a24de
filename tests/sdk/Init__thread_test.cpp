// Ad events reported from a network client's thread reach their handlers on the main thread.

#include <gtest/gtest.h>

#include <any>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/MainThread.h"
#include "engine/core/Runner.h"
#include "sdk/Init_.h"
#include "tests/sdk/AdModuleFakes.h"
#include "tests/support/EngineTest.h"

namespace {

using Brix::AD_NETWORK;
using Brix::AD_TYPE;
using Brix::AdUnitEvent;

// A worker thread reports an event with its data, the call queues it, and the next Runner step
// delivers it to the listener. The listener stores what it saw, and the checks follow on the main
// thread.
class InitBase : public kart::testing::EngineTest {};

TEST_F(InitBase, AnEventFromAWorkerReachesItsHandlerOnTheMainThreadAtTheNextDrain) {
  // An asset without units is enough, since reporting an event needs no module.
  Brix::FakeInit* init = Brix::StartInit(AD_NETWORK::Admob, std::make_shared<Brix::Brix_Data>());
  std::vector<std::string> seen;
  bool onMain = false;
  (*init->listCallbacks())[AD_TYPE::Reward].Event[AdUnitEvent::OnRewarded]->Add(
      Brix::AdEventHandler::Handler::Lambda([&](AD_NETWORK network,
                                                const Brix::AdEventDatas& datas) {
        onMain = engine::IsMainThread();
        // Entry 1 is an empty std::any and is left unread, because casting it to a string would
        // throw.
        seen.push_back(engine::ToString(network) + " " + std::any_cast<std::string>(datas.at(0)) +
                       " " + std::any_cast<std::string>(datas.at(2)));
      }));
  std::thread worker([&] {
    init->EventCallback(AD_TYPE::Reward, AdUnitEvent::OnRewarded,
                        {std::string("r1"), std::any(), std::string("shop")});
  });
  // Joining first makes the reads below free of races and shows that delivery waits for the step,
  // not for the thread.
  worker.join();
  EXPECT_TRUE(seen.empty());
  EXPECT_EQ(log.Count("[Tovar3rdLib]==> try EventCallback of Reward - event OnRewarded "), 1);
  engine::Runner::Step();
  EXPECT_EQ(seen, std::vector<std::string>{"Admob r1 shop"});
  EXPECT_TRUE(onMain);
}

}  // namespace
