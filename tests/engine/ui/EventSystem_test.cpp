// Touches into pointer events: which target a screen position hits (canvas order, sibling order,
// groups that let raycasts through), presses, clicks, drags past the threshold, enter and exit,
// and events bubbling to the nearest handler.

#include "engine/ui/EventSystem.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Runner.h"
#include "engine/core/Screen.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "tests/support/EngineTest.h"

namespace {

using engine::GameObject;
using engine::PointerEventData;
using engine::TouchPhase;
using engine::Vector2;

std::vector<std::string> events;

// Logs every pointer event its object handles as "name:event".
class Recorder : public engine::Behaviour,
                 public engine::IPointerDownHandler,
                 public engine::IPointerUpHandler,
                 public engine::IPointerClickHandler,
                 public engine::IPointerEnterHandler,
                 public engine::IPointerExitHandler,
                 public engine::IBeginDragHandler,
                 public engine::IDragHandler,
                 public engine::IEndDragHandler {
 public:
  void OnPointerDown(PointerEventData&) override { Log("down"); }
  void OnPointerUp(PointerEventData&) override { Log("up"); }
  void OnPointerClick(PointerEventData&) override { Log("click"); }
  void OnPointerEnter(PointerEventData&) override { Log("enter"); }
  void OnPointerExit(PointerEventData&) override { Log("exit"); }
  void OnBeginDrag(PointerEventData&) override { Log("begin"); }
  void OnDrag(PointerEventData& data) override {
    Log("drag " + std::to_string(static_cast<int>(data.position.x)));
  }
  void OnEndDrag(PointerEventData&) override { Log("end"); }

 private:
  void Log(const std::string& what) { events.push_back(gameObject()->name() + ":" + what); }
};

class EventSystemTest : public kart::testing::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    events.clear();
    // The reference resolution is half the screen: canvas units are two pixels.
    engine::Screen::SetResolution(1000, 500);
    GameObject::Create("events")->AddComponent<engine::EventSystem>();
    canvas = Canvas("canvas", 0);
  }

  static GameObject* Canvas(const char* name, int sortingOrder) {
    auto* object = GameObject::Create(name);
    object->AddComponent<engine::RectTransform>();
    object->AddComponent<engine::Canvas>([&](auto& c) { c.sortingOrder = sortingOrder; });
    object->AddComponent<engine::CanvasScaler>([](auto& s) {
      s.uiScaleMode = engine::CanvasScaler::ScaleMode::ScaleWithScreenSize;
      s.referenceResolution = {500, 250};
    });
    object->AddComponent<engine::GraphicRaycaster>();
    return object;
  }
  // An image of size (in canvas units) centred at offset from the parent's centre.
  static GameObject* Widget(const char* name, GameObject* parent, Vector2 size,
                            Vector2 offset = {}) {
    auto* object = GameObject::Create(name, parent->transform());
    object->AddComponent<engine::RectTransform>([&](auto& r) {
      r.sizeDelta = size;
      r.anchoredPosition = offset;
    });
    object->AddComponent<engine::Image>();
    return object;
  }
  static void Touch(TouchPhase phase, Vector2 position, Vector2 delta = {}) {
    engine::InputFeed::SetTouches({engine::Touch{0, position, delta, phase}});
    engine::Runner::Step();
  }
  static void Tap(Vector2 position) {
    Touch(TouchPhase::Began, position);
    Touch(TouchPhase::Ended, position);
  }

  GameObject* canvas = nullptr;
};

TEST_F(EventSystemTest, ATapOnAButtonClicksItAndATapBesideItDoesNot) {
  // 100 x 50 units centred: pixels 400..600 by 200..300.
  auto* button = Widget("button", canvas, {100, 50})->AddComponent<engine::Button>();
  int clicks = 0;
  button->onClick += engine::Event<>::Handler::Lambda([&] { ++clicks; });
  Tap({590, 295});
  EXPECT_EQ(clicks, 1);
  Tap({610, 250});
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(EventSystemTest::canvas->GetComponent<engine::GraphicRaycaster>()->Raycast({610, 250}),
            nullptr);
  // Down on the button, up beside it: no click.
  Touch(TouchPhase::Began, {500, 250});
  Touch(TouchPhase::Ended, {700, 250});
  EXPECT_EQ(clicks, 1);
}

TEST_F(EventSystemTest, EventsGoToTheTopMostTargetAndBubbleToTheNearestHandler) {
  GameObject* back = Widget("back", canvas, {200, 100});
  back->AddComponent<Recorder>();
  GameObject* front = Widget("front", canvas, {200, 100});  // later sibling: on top
  front->AddComponent<Recorder>();
  GameObject* label = Widget("label", front, {20, 20});  // no handler: its parent hears it
  (void)label;
  Tap({500, 250});
  EXPECT_EQ(events, (std::vector<std::string>{"front:enter", "front:down", "front:up",
                                              "front:click", "front:exit"}));

  events.clear();
  GameObject* overlay = Canvas("overlay", 5);  // higher sort order, created first or not
  Widget("popup", overlay, {200, 100})->AddComponent<Recorder>();
  GameObject* under = Canvas("under", -5);
  Widget("hidden", under, {200, 100})->AddComponent<Recorder>();
  Tap({500, 250});
  EXPECT_EQ(events.front(), "popup:enter");

  events.clear();  // a group that lets raycasts through uncovers what is behind
  overlay->AddComponent<engine::CanvasGroup>([](auto& g) { g.blocksRaycasts = false; });
  Touch(TouchPhase::Began, {500, 250});
  EXPECT_EQ(events, (std::vector<std::string>{"front:enter", "front:down"}));
  // ... unless a group below ignores its parents.
  GameObject* popup = GameObject::Find("popup");
  popup->AddComponent<engine::CanvasGroup>([](auto& g) { g.ignoreParentGroups = true; });
  EXPECT_EQ(engine::EventSystem::RaycastTop({500, 250}), popup);
}

TEST_F(EventSystemTest, OverlayCanvasesAreHitBeforeWhatACameraDraws) {
  GameObject* cameraObject = GameObject::Create("camera");
  auto* camera = cameraObject->AddComponent<engine::Camera>();
  GameObject* drawn = Canvas("drawn", 5);
  drawn->GetComponent<engine::Canvas>()->renderMode = engine::RenderMode::ScreenSpaceCamera;
  drawn->GetComponent<engine::Canvas>()->worldCamera = camera;
  Widget("overlay", canvas, {100, 50});
  Widget("camera", drawn, {100, 50});
  const auto hitAt = [] {
    GameObject* hit = engine::EventSystem::current()->RaycastTop({500, 250});
    return hit ? hit->name() : std::string("nothing");
  };
  // A higher sort order does not lift a camera's canvas over an overlay.
  EXPECT_EQ(hitAt(), "overlay");
  // Without its camera the canvas is an overlay of its own, above by its order.
  camera->set_enabled(false);
  EXPECT_EQ(hitAt(), "camera");
  // Two canvases of one camera: the higher order is on top.
  camera->set_enabled(true);
  drawn->GetComponent<engine::Canvas>()->sortingOrder = -5;
  canvas->GetComponent<engine::Canvas>()->renderMode = engine::RenderMode::ScreenSpaceCamera;
  canvas->GetComponent<engine::Canvas>()->worldCamera = camera;
  EXPECT_EQ(hitAt(), "overlay");
}

TEST_F(EventSystemTest, ANonInteractableButtonTakesThePressButIgnoresIt) {
  auto* behind = Widget("behind", canvas, {200, 100})->AddComponent<engine::Button>();
  auto* front = Widget("front", canvas, {100, 50})->AddComponent<engine::Button>();
  std::vector<std::string> clicked;
  behind->onClick += engine::Event<>::Handler::Lambda([&] { clicked.push_back("behind"); });
  front->onClick += engine::Event<>::Handler::Lambda([&] { clicked.push_back("front"); });
  front->interactable = false;
  Tap({500, 250});
  EXPECT_TRUE(clicked.empty());
  front->interactable = true;
  auto* group = front->gameObject()->AddComponent<engine::CanvasGroup>();
  group->interactable = false;
  Tap({500, 250});
  EXPECT_TRUE(clicked.empty());
  group->interactable = true;
  Tap({500, 250});
  EXPECT_EQ(clicked, (std::vector<std::string>{"front"}));
}

TEST_F(EventSystemTest, ADragBeginsPastTheThresholdAndEndsWhenTheFingerLifts) {
  Widget("panel", canvas, {200, 100})->AddComponent<Recorder>();
  Touch(TouchPhase::Began, {500, 250});
  Touch(TouchPhase::Moved, {505, 250}, {5, 0});  // under the threshold
  Touch(TouchPhase::Moved, {520, 250}, {15, 0});
  Touch(TouchPhase::Stationary, {520, 250});  // no movement: no drag event
  Touch(TouchPhase::Moved, {560, 250}, {40, 0});
  Touch(TouchPhase::Ended, {1000, 500});  // lifted outside: no click
  EXPECT_EQ(events,
            (std::vector<std::string>{"panel:enter", "panel:down", "panel:begin", "panel:drag 520",
                                      "panel:drag 560", "panel:up", "panel:end", "panel:exit"}));
}

TEST_F(EventSystemTest, PressingAndDraggingASliderSetsItsValueAlongTheFillArea) {
  // The slider spans pixels 300..700; its fill area 400..600 (100 units at two pixels each).
  GameObject* sliderObject = Widget("slider", canvas, {200, 20});
  GameObject* area = Widget("fill area", sliderObject, {100, 20});
  GameObject* fill = Widget("fill", area, {100, 20});
  auto* slider = sliderObject->AddComponent<engine::Slider>([&](engine::Slider& s) {
    s.set_maxValue(10.0f);
    s.fillRect = fill->GetComponent<engine::RectTransform>();
  });
  std::vector<float> changes;
  slider->onValueChanged +=
      engine::Event<float>::Handler::Lambda([&](float v) { changes.push_back(v); });
  Touch(TouchPhase::Began, {450, 250});            // a quarter along the fill area
  Touch(TouchPhase::Moved, {455, 250}, {5, 0});    // under the drag threshold: no change
  Touch(TouchPhase::Moved, {550, 250}, {95, 0});   // three quarters
  Touch(TouchPhase::Moved, {690, 250}, {140, 0});  // past the area's end (on the slider)
  Touch(TouchPhase::Ended, {690, 250});
  EXPECT_EQ(changes, (std::vector<float>{2.5f, 7.5f, 10.0f}));

  // Without a fill the slider's own rect is the area; a slider that is not interactable, or
  // under a group that is not, keeps its value.
  slider->fillRect = nullptr;
  Tap({400, 250});
  EXPECT_FLOAT_EQ(slider->value(), 2.5f);
  slider->interactable = false;
  Tap({700, 250});
  slider->interactable = true;
  sliderObject->AddComponent<engine::CanvasGroup>([](auto& g) { g.interactable = false; });
  Tap({700, 250});
  EXPECT_FLOAT_EQ(slider->value(), 2.5f);
}

}  // namespace
