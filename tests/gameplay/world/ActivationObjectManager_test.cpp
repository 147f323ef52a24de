// Activation of authored objects at set moments after the manager is created and starts.

#include "gameplay/world/ActivationObjectManager.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Runner.h"
#include "engine/core/Time.h"
#include "tests/support/EngineTest.h"

namespace {

using engine::GameObject;
using Scripts::Manager::ActivationObjectManager;
using Scripts::Manager::ActiveType;
using Scripts::Manager::ObjectActive;

// Sits on an inactive object and notes the frame in which it became active.
class EnableProbe : public engine::Behaviour {
 public:
  // A list rather than a single number, so a second activation would show up as an extra entry.
  std::vector<int> enabledAtFrame;
  void OnEnable() override { enabledAtFrame.push_back(engine::Time::frameCount()); }
};

class ObjectActivation : public kart::testing::EngineTest {
 protected:
  // The object is switched off before the probe is added; in the other order OnEnable would run at
  // once and record the creation frame.
  static EnableProbe* InactiveTarget(const char* name) {
    GameObject* target = GameObject::Create(name);
    target->SetActive(false);
    return target->AddComponent<EnableProbe>();
  }
};

// The manager is created between frames 0 and 1 and starts in frame 1.
TEST_F(ObjectActivation, EachEntryBecomesActiveAtItsMoment) {
  struct Case {
    ActiveType type;
    int frame;  // frame in which the object becomes active
  };
  // The delays count from the start in frame 1: one frame gives 1 + 1 = 2, five give 1 + 5 = 6.
  // The awake entry is handled while the component is being added, still in frame 0.
  const std::vector<Case> cases = {{ActiveType::awake, 0},
                                   {ActiveType::start, 1},
                                   {ActiveType::delay1fame, 2},
                                   {ActiveType::delay5fame, 6}};
  std::vector<EnableProbe*> targets;
  std::vector<ObjectActive> entries;
  for (const Case& c : cases) {
    targets.push_back(InactiveTarget(engine::EnumName(c.type).c_str()));
    entries.push_back(ObjectActive{targets.back(), c.type});
  }
  GameObject::Create("Manager")->AddComponent<ActivationObjectManager>(
      [&](ActivationObjectManager& manager) { manager.ActiveWhenStart = entries; });
  // Frame 0 is checked before any step. Running on to frame 8, two past the last activation, shows
  // that the objects stay active.
  for (int frame = 0; frame <= 8; ++frame) {
    if (frame > 0) engine::Runner::Step();
    for (std::size_t i = 0; i < cases.size(); ++i) {
      SCOPED_TRACE(engine::EnumName(cases[i].type));
      SCOPED_TRACE(frame);
      EXPECT_EQ(targets[i]->gameObject()->activeSelf(), frame >= cases[i].frame);
    }
  }
  for (std::size_t i = 0; i < cases.size(); ++i) {
    EXPECT_EQ(targets[i]->enabledAtFrame, std::vector<int>{cases[i].frame});
  }
}

TEST_F(ObjectActivation, AnEntryWithoutAnObjectIsLoggedAndTheOthersStillActivate) {
  EnableProbe* after = InactiveTarget("After");
  GameObject::Create("Manager")->AddComponent<ActivationObjectManager>(
      [&](ActivationObjectManager& manager) {
        // The entry without an object stands first, so the second would stay inactive if the error
        // ended the pass over the list.
        manager.ActiveWhenStart = {ObjectActive{nullptr, ActiveType::awake},
                                   ObjectActive{after, ActiveType::awake}};
      });
  // No frame has run yet: awake entries are done by the time AddComponent returns.
  EXPECT_TRUE(after->gameObject()->activeSelf());
  EXPECT_EQ(log.Count(engine::LogLevel::Error,
                      "ActivationObjectManager -> Activate : an entry has no object to activate"),
            1);
}

TEST_F(ObjectActivation, DelayFameCallsBackAfterTheGivenNumberOfFrames) {
  std::vector<int> calledAt;
  const int startFrame = engine::Time::frameCount();
  // Both waits begin in the same frame and overlap, so neither may disturb the other's count.
  for (int frames : {1, 3}) {
    ActivationObjectManager::DelayFame(frames, [&calledAt] {
      calledAt.push_back(engine::Time::frameCount());
    }).Forget();
  }
  // Five frames go past the longer wait of three, so a callback that ran twice would leave an
  // extra entry.
  engine::Runner::StepFrames(5);
  EXPECT_EQ(calledAt, (std::vector<int>{startFrame + 1, startFrame + 3}));
}

}  // namespace
