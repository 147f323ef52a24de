// The touch area's pointer catcher: a press held for a while and a drag, through the event
// system, recorded in screen pixels and game seconds and raised again on its events.

#include "game/ui/UIInputController.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Runner.h"
#include "engine/core/Screen.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "tests/support/EngineTest.h"

namespace {

using engine::Runner;
using engine::TouchPhase;
using engine::Vector2;

// Feeds made-up touches to a real event system and canvas holding one touch area. `Touch` sets the
// current touch, remembers its position for the next movement and runs one frame, so each call is
// one step of a gesture. Listeners on the five pointer events write the event and its x position
// to `heard`, which checks order and place together. The positions and times the area recorded are
// read from it afterwards.
class InputController : public kart::testing::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    // A fixed size, so the pixel positions used by the test fall inside the area.
    engine::Screen::SetResolution(1000, 500);
    engine::GameObject::Create("EventSystem")->AddComponent<engine::EventSystem>();
    auto* canvas = engine::GameObject::Create("Canvas");
    canvas->AddComponent<engine::RectTransform>();
    canvas->AddComponent<engine::Canvas>();
    canvas->AddComponent<engine::GraphicRaycaster>();
    // 400 x 200 pixels centred on the screen: 300..700 by 150..350.
    auto* area = engine::GameObject::Create("Area", canvas->transform());
    area->AddComponent<engine::RectTransform>([](auto& r) { r.sizeDelta = {400, 200}; });
    // The raycaster hits graphics, so the area needs an image to receive the touches.
    area->AddComponent<engine::Image>();
    input = area->AddComponent<UIInputController>();
    using Handler = UIInputController::PointerEvent::Handler;
    const auto note = [this](const char* what) {
      return Handler::Lambda([this, what](const engine::PointerEventData& data) {
        heard.push_back(std::string(what) + " " + std::to_string(static_cast<int>(data.position.x)));
      });
    };
    input->ON_POINTER_DOWN += note("down");
    input->ON_POINTER_UP += note("up");
    input->ON_DRAG_BEGIN += note("begin");
    input->ON_DRAG += note("drag");
    input->ON_DRAG_END += note("end");
  }
  void TearDown() override {
    // The touch feed is static and outlives the fixture, so a touch left in it would reach the
    // next test.
    engine::InputFeed::SetTouches({});
    EngineTest::TearDown();
  }
  void Touch(TouchPhase phase, Vector2 at) {
    // The movement is taken from the previous position, so `last` may only be updated after this
    // line.
    engine::InputFeed::SetTouches({engine::Touch{0, at, at - last, phase}});
    last = at;
    Runner::Step();
  }

  UIInputController* input = nullptr;
  Vector2 last;
  std::vector<std::string> heard;
};

TEST_F(InputController, RecordsAPressAndADragAndRaisesThemAgain) {
  Runner::Step();
  // Read before the frame that handles the touch, so that frame's length is added to get the time
  // of the press.
  const float down = engine::Time::time() + Runner::kDefaultFrame;
  Touch(TouchPhase::Began, {400, 200});
  EXPECT_NEAR(input->fTimeOnPointerBegin(), down, 1e-4f);
  // No new touch is fed while the press is held, and no event is heard between "down" and "begin".
  Runner::RunFor(0.5f);
  Touch(TouchPhase::Moved, {450, 210});  // past the drag threshold: the drag begins
  Touch(TouchPhase::Moved, {500, 230});
  Touch(TouchPhase::Ended, {520, 240});
  // The first move past the threshold raises both "begin" and "drag" at 450. Lifting raises "up"
  // before "end" and no further "drag".
  EXPECT_EQ(heard, (std::vector<std::string>{"down 400", "begin 450", "drag 450", "drag 500",
                                             "up 520", "end 520"}));
  EXPECT_EQ(input->v2OnPointerDownPos(), Vector2(400, 200));
  EXPECT_EQ(input->v2OnPointerUpPos(), Vector2(520, 240));
  // The half second of holding plus one frame for each of the three touches after it.
  EXPECT_NEAR(input->fTimeOnPointerHolded(), 0.5f + 3 * Runner::kDefaultFrame, 0.02f);
  EXPECT_EQ(input->v2DragBeginPos(), Vector2(450, 210));
  EXPECT_EQ(input->v2DragEndPos(), Vector2(520, 240));
  // From (450, 210) to (500, 230), where the last drag event came. The lift at (520, 240) raises
  // no drag, so it does not change this.
  EXPECT_EQ(input->v2DragCurrentDirection(), Vector2(50, 20));
  // Counted from the start of the drag, not of the press: one frame for the second move and one
  // for the lift.
  EXPECT_NEAR(input->fTimeHolded(), 2 * Runner::kDefaultFrame, 1e-3f);
}

}  // namespace
