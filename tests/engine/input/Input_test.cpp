// Keys and touches as the frame sees them: held state, the one-frame down and up flags, axes,
// and touches settling when nothing new is fed.

#include "engine/input/Input.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/EnumNames.h"
#include "engine/core/Exceptions.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runner.h"
#include "tests/support/EngineTest.h"

namespace {

using engine::Input;
using engine::InputFeed;
using engine::KeyCode;
using engine::Touch;
using engine::TouchPhase;

// What one key reads as: held, down, up.
std::string Reading(KeyCode key) {
  return std::string(Input::GetKey(key) ? "H" : "-") + (Input::GetKeyDown(key) ? "D" : "-") +
         (Input::GetKeyUp(key) ? "U" : "-");
}

// Records how the Space key reads in Update and in LateUpdate; can feed keys in its Update.
class KeyProbe : public engine::Component {
 public:
  void Update() override {
    if (pressInUpdate) InputFeed::PressKey(KeyCode::Space);
    pressInUpdate = false;
    frames.push_back(Reading(KeyCode::Space));
  }
  void LateUpdate() override { frames.back() += "/" + Reading(KeyCode::Space); }
  bool pressInUpdate = false;
  std::vector<std::string> frames;
};

class InputTest : public kart::testing::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    probe = engine::GameObject::Create("probe")->AddComponent<KeyProbe>();
  }
  KeyProbe* probe = nullptr;
};

TEST_F(InputTest, DownAndUpHoldForTheFrameTheChangeWasFedIn) {
  InputFeed::PressKey(KeyCode::Space);
  EXPECT_EQ(Reading(KeyCode::Space), "HD-");  // between frames: the coming frame's reading
  engine::Runner::StepFrames(2);
  InputFeed::PressKey(KeyCode::Space);  // already held: nothing new
  engine::Runner::Step();
  InputFeed::ReleaseKey(KeyCode::Space);
  engine::Runner::Step();
  InputFeed::ReleaseKey(KeyCode::Space);  // already free: nothing new
  engine::Runner::Step();
  // Tapped between two frames: both flags in the next frame, not held.
  InputFeed::PressKey(KeyCode::Space);
  InputFeed::ReleaseKey(KeyCode::Space);
  engine::Runner::StepFrames(2);
  EXPECT_EQ(probe->frames, (std::vector<std::string>{"HD-/HD-", "H--/H--", "H--/H--", "--U/--U",
                                                     "---/---", "-DU/-DU", "---/---"}));
}

TEST_F(InputTest, AKeyFedDuringAFrameCountsForTheRestOfThatFrame) {
  probe->pressInUpdate = true;
  engine::Runner::StepFrames(2);
  EXPECT_EQ(probe->frames, (std::vector<std::string>{"HD-/HD-", "H--/H--"}));
}

TEST_F(InputTest, AxesFollowArrowsAndWasd) {
  struct Case {
    std::vector<KeyCode> held;
    float horizontal;
    float vertical;
  };
  const std::vector<Case> cases = {
      {{}, 0, 0},
      {{KeyCode::RightArrow}, 1, 0},
      {{KeyCode::A}, -1, 0},
      {{KeyCode::D, KeyCode::RightArrow}, 1, 0},
      {{KeyCode::LeftArrow, KeyCode::D}, 0, 0},
      {{KeyCode::W, KeyCode::LeftArrow}, -1, 1},
      {{KeyCode::DownArrow}, 0, -1},
      {{KeyCode::UpArrow, KeyCode::S}, 0, 0},
  };
  for (size_t i = 0; i < cases.size(); ++i) {
    for (KeyCode key : cases[i].held) InputFeed::PressKey(key);
    engine::Runner::Step();
    EXPECT_EQ(Input::GetAxis("Horizontal"), cases[i].horizontal) << "case " << i;
    EXPECT_EQ(Input::GetAxisRaw("Vertical"), cases[i].vertical) << "case " << i;
    InputFeed::ReleaseAllKeys();
  }
  EXPECT_EQ(Input::GetAxis("Mouse X"), 0.0f);
  EXPECT_EQ(log.Count(engine::LogLevel::Error, "Input axis \"Mouse X\" is not set up"), 1);
}

// Records the touches each Update sees, as "finger:phase@x,y+dx".
class TouchProbe : public engine::Component {
 public:
  void Update() override {
    std::string line;
    for (const Touch& t : Input::touches()) {
      if (!line.empty()) line += " ";
      line += std::to_string(t.fingerId) + ":" + engine::EnumName(t.phase) + "@" +
              std::to_string(static_cast<int>(t.position.x)) + "," +
              std::to_string(static_cast<int>(t.position.y)) + "+" +
              std::to_string(static_cast<int>(t.deltaPosition.x));
    }
    frames.push_back(line);
  }
  std::vector<std::string> frames;
};

TEST_F(InputTest, TouchesSettleWhenNothingNewIsFed) {
  auto* touches = engine::GameObject::Create("touches")->AddComponent<TouchProbe>();
  const Touch first{
      .fingerId = 0, .position = {10, 20}, .deltaPosition = {}, .phase = TouchPhase::Began};
  const Touch second{
      .fingerId = 1, .position = {30, 40}, .deltaPosition = {5, 0}, .phase = TouchPhase::Moved};
  InputFeed::SetTouches({first, second});
  engine::Runner::StepFrames(2);

  // A lifted finger is reported once as ended, then gone; a script may feed back what it read.
  std::vector<Touch> now(Input::touches().begin(), Input::touches().end());
  now[1].phase = TouchPhase::Ended;
  InputFeed::SetTouches(now);
  InputFeed::SetTouches(Input::touches());
  engine::Runner::StepFrames(2);

  EXPECT_EQ(touches->frames, (std::vector<std::string>{
                                 "0:Began@10,20+0 1:Moved@30,40+5",
                                 "0:Stationary@10,20+0 1:Stationary@30,40+0",
                                 "0:Stationary@10,20+0 1:Ended@30,40+0",
                                 "0:Stationary@10,20+0",
                             }));
  ASSERT_EQ(Input::touchCount(), 1);
  EXPECT_EQ(Input::GetTouch(0).fingerId, 0);
  for (int index : {-1, 1}) {
    EXPECT_THROW(Input::GetTouch(index), engine::ArgumentOutOfRangeException) << index;
  }
}

TEST_F(InputTest, EngineResetReleasesKeysAndTouches) {
  InputFeed::PressKey(KeyCode::W);
  InputFeed::SetTouches({Touch{}});
  engine::Runner::Step();
  engine::Runner::Reset();
  EXPECT_EQ(Reading(KeyCode::W), "---");
  EXPECT_EQ(Input::touchCount(), 0);
  // Stamps from before the reset must not come back when the frame count starts over.
  engine::Runner::StepFrames(2);
  EXPECT_EQ(Reading(KeyCode::W), "---");
}

}  // namespace
