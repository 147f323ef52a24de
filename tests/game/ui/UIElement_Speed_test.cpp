// The speedometer on the virtual clock: ticks lit by the car's forward speed over its top speed
// (reverse over a fixed 10), the label, and the direction stream told on the hub.

#include "game/ui/UIElement_Speed.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Lifetime.h"
#include "engine/core/Runner.h"
#include "engine/core/Time.h"
#include "engine/math/Quaternion.h"
#include "engine/physics/Rigidbody.h"
#include "game/GM.h"
#include "game/GM_Action.h"
#include "gameplay/vehicles/CarReferent.h"
#include "tests/support/EngineTest.h"
#include "tests/support/GameManager.h"

namespace {

using engine::GameObject;
using engine::Vector3;

// Drives a speedometer with a car whose velocity the tests set by hand, one physics step at a
// time. `AnnounceCar` makes the car and tells the hub about it, and it must come before `Drive`,
// which uses the `car` and `body` it stores. After each step the tests read back the lit ticks,
// the label and the two direction groups, while the fixture's listener gathers direction events in
// `heard`. Tick counting and bar colouring are also checked by direct calls, without a car.
constexpr engine::Color32 kHighest{0, 255, 0, 255};
constexpr engine::Color32 kLowest{255, 0, 0, 255};

class Speedometer : public kart::testing::EngineTest {
 protected:
  // Does not step, so the meter has not started when a test begins. It also leaves `heard` as it
  // is, which matters to a test that calls it a second time.
  void SetUp() override {
    EngineTest::SetUp();
    actions = kart::testing::CreateGameManager()->actions.Get();
    // Listens before the meter exists, so that its first direction event is caught too.
    actions->OnCarSpeedChangeUpDown += engine::Event<bool>::Handler::Lambda(
        [this](bool up) { heard.push_back(up ? "up" : "down"); });
    GameObject* object = GameObject::Create("Speedometer");
    up = GameObject::Create("Up", object->transform());
    down = GameObject::Create("Down", object->transform());
    label = GameObject::Create("Label", object->transform())->AddComponent<engine::Text>();
    meter = object->AddComponent<UIElement_Speed>([this](UIElement_Speed& s) {
      s._colorSpeedHightest = kHighest;
      s._colorSpeedLowest = kLowest;
      s._tmpSpeed = label;
      s._objSpeedUpParent = up;
      s._objSpeedDownParent = down;
      // With 8 ticks a top speed of 40 makes each forward tick worth 5; the 5 reverse ticks over a
      // fixed 10 are worth 2 each.
      s._arrImgSpeedElementUp = Ticks(8, *up);
      s._arrImgSpeedElementDown = Ticks(5, *down);
    });
  }

  static std::vector<engine::Ref<engine::Image>> Ticks(int count, GameObject& group) {
    std::vector<engine::Ref<engine::Image>> ticks;
    for (int i = 0; i < count; ++i) {
      ticks.emplace_back(
          GameObject::Create("Tick", group.transform())->AddComponent<engine::Image>());
    }
    return ticks;
  }
  // A car heading along +x (no gravity: its velocity stays as set), announced on the hub.
  CarReferent* AnnounceCar(int maxSpeed) {
    GameObject* object = GameObject::Create("Car");
    // A quarter turn about the vertical axis points the car along +x, so the z drift added in
    // `Drive` is purely sideways.
    object->transform()->set_rotation(engine::Quaternion::Euler(0, 90, 0));
    body = object->AddComponent<engine::Rigidbody>();
    body->set_useGravity(false);
    car = object->AddComponent<CarReferent>([&](CarReferent& c) {
      c.rb = body;
      c.shopItemStaticData.iMaxSpeed = maxSpeed;
    });
    actions->OnCarReferentCurrentChange(nullptr, car);
    return car;
  }
  // One physics step at `speed` along the car's heading, a sideways drift on top.
  void Drive(float speed) {
    // The drift tells forward speed from total speed. At 4.9 ahead the total is about 5.7, which
    // would show "5" and light one forward tick, where the table expects "4" and none.
    body->set_velocity(car->transform()->forward() * speed + Vector3(0, 0, 3));
    engine::Runner::Step(engine::Time::fixedDeltaTime());
  }
  static int Lit(const std::vector<engine::Ref<engine::Image>>& ticks) {
    int lit = 0;
    for (const auto& tick : ticks) lit += tick->gameObject()->activeSelf() ? 1 : 0;
    return lit;
  }

  GM_Action* actions = nullptr;
  UIElement_Speed* meter = nullptr;
  GameObject* up = nullptr;
  GameObject* down = nullptr;
  engine::Text* label = nullptr;
  engine::Rigidbody* body = nullptr;
  CarReferent* car = nullptr;
  std::vector<std::string> heard;
};

TEST_F(Speedometer, TicksFollowTheForwardSpeedOverTheTopSpeedAndTheReverseOverTen) {
  struct Case {
    int maxSpeed;
    float speed;
    int litUp;
    int litDown;
    const char* label;
    bool forward;
  };
  // Both bars are worked out whichever way the car goes, from the speed cut to a whole number.
  // 12.7 becomes 12: 12 / 5 lights 2 forward ticks, and 12 / 2 gives 6, held to the 5 reverse
  // ticks there are. Direction only decides which group is shown.
  const Case cases[] = {
      {40, 12.7f, 2, 5, "12", true},  // floor(12 / 5); reverse full from 10
      {40, 40.0f, 8, 5, "40", true},  // the top speed lights every tick
      {40, 55.0f, 8, 5, "55", true},  // and no more beyond it
      {40, 4.9f, 0, 2, "4", true},    // below one tick
      {40, -3.6f, 0, 1, "3", false},  // truncated to -3: floor(3 / 2) reverse
      {40, -0.5f, 0, 0, "0", true},   // truncated to 0: forward
      {0, 12.0f, 0, 5, "12", true},   // no top speed: no forward tick
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.maxSpeed << " / " << c.speed);
    // True for every case but the first, which uses the fixture as already set up. The others
    // rebuild it, so no direction or lit tick carries over from the case before.
    if (&c != cases) {
      TearDown();
      SetUp();
    }
    // The meter has to be started before the car is announced, or it could miss the announcement.
    engine::Runner::Step();  // the meter starts
    AnnounceCar(c.maxSpeed);
    Drive(c.speed);
    EXPECT_EQ(Lit(meter->_arrImgSpeedElementUp), c.litUp);
    EXPECT_EQ(Lit(meter->_arrImgSpeedElementDown), c.litDown);
    EXPECT_EQ(meter->_f1StickCurrent, c.litUp);
    EXPECT_EQ(meter->_f1StickCurrentDown, c.litDown);
    EXPECT_EQ(label->text, c.label);
    EXPECT_EQ(up->activeSelf(), c.forward);
    EXPECT_EQ(down->activeSelf(), !c.forward);
  }
}

TEST_F(Speedometer, LitTicksIsBoundedAndEmptyForAnEmptyBarOrAWorthlessTick) {
  struct Case {
    float speed;
    float perTick;
    int ticks;
    int lit;
  };
  // Speed counts by its size, so -12 lights as many as 12. The quotient for 1e30 is far beyond an
  // int and must still come out as 8. A tick worth zero, a negative amount or infinity lights
  // none.
  const Case cases[] = {
      {12, 5, 8, 2},
      {-12, 5, 8, 2},
      {1e30f, 5, 8, 8},
      {12, 0, 8, 0},
      {12, 5, 0, 0},
      {12, -5, 8, 0},
      {12, std::numeric_limits<float>::infinity(), 8, 0},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(UIElement_Speed::LitTicks(c.speed, c.perTick, c.ticks), c.lit)
        << c.speed << " / " << c.perTick << " / " << c.ticks;
  }
}

TEST_F(Speedometer, ShowsNothingBeforeACarAndTellsEachFlipOfDirectionOnce) {
  // A marker text, so that any write before a car arrives would show.
  label->text = "authored";
  engine::Runner::StepFrames(5);
  EXPECT_EQ(label->text, "authored");
  EXPECT_TRUE(heard.empty());
  EXPECT_TRUE(up->activeSelf());
  EXPECT_TRUE(down->activeSelf());

  AnnounceCar(40);
  std::vector<std::string> colours;
  // Seven speeds make three events: 5 tells "up", -2 "down" and 0 "up" again, as zero counts as
  // forward. -0.5 is cut to 0 and so causes no flip.
  for (float speed : {5.0f, 6.0f, -2.0f, -3.0f, 0.0f, -0.5f, 4.0f}) {
    Drive(speed);
    colours.push_back(engine::Color32(label->color) == kHighest ? "high" : "low");
  }
  EXPECT_EQ(heard, (std::vector<std::string>{"up", "down", "up"}));
  EXPECT_EQ(colours,
            (std::vector<std::string>{"high", "high", "low", "low", "high", "high", "high"}));
  EXPECT_TRUE(up->activeSelf());
  EXPECT_FALSE(down->activeSelf());

  // The stream ends with the meter.
  engine::Destroy(meter->gameObject());
  engine::Runner::Step();
  // The last direction told was up, so this reverse speed would add a fourth event if the meter
  // were still listening.
  Drive(-5.0f);
  EXPECT_EQ(heard.size(), 3u);
}

TEST_F(Speedometer, FillColorBlendsEachBarFromTheZeroColour) {
  meter->_colorSpeedZero = {0, 0, 0, 255};
  // Called directly, with no frame run. The blend goes by index over the last index, so the first
  // tick has the zero colour exactly and the last has the bar's full colour.
  meter->FillColor();
  const auto& ticksUp = meter->_arrImgSpeedElementUp;
  EXPECT_EQ(engine::Color32(ticksUp.front()->color), meter->_colorSpeedZero);
  EXPECT_EQ(engine::Color32(ticksUp.back()->color), kHighest);
  EXPECT_EQ(engine::Color32(ticksUp[4]->color).g, 145);  // 255 * 4 / 7, truncated
  EXPECT_EQ(engine::Color32(meter->_arrImgSpeedElementDown.back()->color), kLowest);
}

}  // namespace
