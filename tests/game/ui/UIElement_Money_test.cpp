// The coin counter on the virtual clock: it shows the balance when it starts, counts each change
// over a second of game time, and a change while counting restarts from that change's old value.

#include "game/ui/UIElement_Money.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Runner.h"
#include "engine/core/Time.h"
#include "game/GM.h"
#include "game/GM_Action.h"
#include "game/data/UserLocalData.h"
#include "tests/support/EngineTest.h"
#include "tests/support/GameManager.h"

namespace {

constexpr float kFrame = 0.05f;

class CoinCounter : public kart::testing::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    kart::testing::CreateGameManager();
    Data::UserLocalData::Instance()->CoinArchived = 100;
    engine::GameObject* object = engine::GameObject::Create("Money");
    label = object->AddComponent<engine::Text>();
    object->AddComponent<UIElement_Money>([this](UIElement_Money& m) { m._tmpMoney = label; });
    engine::Runner::Step(kFrame);
  }
  int Shown() const { return std::stoi(label->text); }
  // The shown numbers, frame by frame, for `seconds` of game time.
  std::vector<int> Watch(float seconds) {
    std::vector<int> shown;
    const int frames = static_cast<int>(seconds / kFrame + 0.5f);
    for (int i = 0; i < frames; ++i) {
      engine::Runner::Step(kFrame);
      shown.push_back(Shown());
    }
    return shown;
  }
  static bool Rising(const std::vector<int>& values) {
    for (size_t i = 1; i < values.size(); ++i) {
      if (values[i] < values[i - 1]) return false;
    }
    return true;
  }

  engine::Text* label = nullptr;
};

TEST_F(CoinCounter, CountsAChangeOverOneSecondOfGameTime) {
  EXPECT_EQ(label->text, "100");
  Data::UserLocalData::Instance()->set_PlayerCurrentCoin(160);
  const std::vector<int> firstHalf = Watch(0.5f);
  EXPECT_TRUE(Rising(firstHalf));
  EXPECT_GT(firstHalf.back(), 100);
  EXPECT_LT(firstHalf.back(), 160);
  const std::vector<int> secondHalf = Watch(0.5f);
  EXPECT_EQ(secondHalf.back(), 160);
  EXPECT_TRUE(Rising(secondHalf));
  EXPECT_EQ(Watch(1.0f), std::vector<int>(20, 160));
}

TEST_F(CoinCounter, ACountRunsOnGameTime) {
  engine::Time::set_timeScale(0.5f);
  Data::UserLocalData::Instance()->set_PlayerCurrentCoin(160);
  EXPECT_LT(Watch(1.5f).back(), 160);
  EXPECT_EQ(Watch(0.6f).back(), 160);
}

TEST_F(CoinCounter, AChangeWhileCountingRestartsFromItsOldValue) {
  Data::UserLocalData& record = *Data::UserLocalData::Instance();
  record.set_PlayerCurrentCoin(160);
  const int midway = Watch(0.5f).back();
  ASSERT_LT(midway, 160);
  record.set_PlayerCurrentCoin(200);
  // Only the new count writes from here on: from 160, the event's old value, up to 200.
  const std::vector<int> recount = Watch(1.0f);
  EXPECT_GE(recount.front(), 160);
  EXPECT_TRUE(Rising(recount));
  EXPECT_EQ(recount.back(), 200);
}

}  // namespace
