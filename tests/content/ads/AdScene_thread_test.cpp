// An ad event reported from a network client's own thread reaches the facade's handlers on the
// main thread, at the next drain of the queue and never before.

#include <gtest/gtest.h>

#include <any>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/Runner.h"
#include "tests/content/ads/AdSceneTest.h"

namespace {

using Brix::AD_TYPE;
using kart::testing::Heard;

class AdSceneThreads : public kart::testing::AdSceneTest {};

TEST_F(AdSceneThreads, AnEventFromAWorkerThreadIsHeardAtTheNextDrain) {
  Brix::AdBridge* bridge = StartFacade({AD_TYPE::Inter});
  Brix::Init_* network = bridge->GetModule(Brix::AD_NETWORK::Base);
  ASSERT_NE(network, nullptr);

  std::thread client([network] {
    network->EventCallback(AD_TYPE::Inter, Brix::AdUnitEvent::OnClick,
                           {std::any(std::string("base-inter-0"))});
  });
  client.join();
  EXPECT_TRUE(timeline.empty());

  engine::Runner::Step();
  EXPECT_EQ(TakeHeard(), (std::vector<Heard>{{"Inter OnClick from Base", {"base-inter-0"}}}));
}

}  // namespace
