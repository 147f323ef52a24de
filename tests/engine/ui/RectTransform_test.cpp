// Resolved rects in screen pixels: anchors, pivot, size and position against the parent rect,
// with the canvas's scale factor applied to canvas units.

#include "engine/ui/RectTransform.h"

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Screen.h"
#include "engine/core/Transform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "tests/support/EngineTest.h"

namespace {

using engine::GameObject;
using engine::Rect;
using engine::RectTransform;
using engine::Vector2;

// Sets anchors, pivot, size and position on an element and compares the rect it resolves to, in
// pixels with the origin at the bottom left. The canvas has a fixed scale of 2 on a 1000 x 500
// screen, so sizes and positions count double while anchors are fractions of the parent's rect.
// Rects are resolved on reading, through the chain of parents, and no frame is stepped.
class RectTransformTest : public kart::testing::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    engine::Screen::SetResolution(1000, 500);
    canvas = GameObject::Create("canvas");
    canvas->AddComponent<RectTransform>();
    canvas->AddComponent<engine::Canvas>();
    canvas->AddComponent<engine::CanvasScaler>([](auto& s) { s.scaleFactor = 2.0f; });
  }
  RectTransform* Element(GameObject* parent, Vector2 anchorMin, Vector2 anchorMax, Vector2 pivot,
                         Vector2 size, Vector2 position) {
    auto* object = GameObject::Create("element", parent->transform());
    return object->AddComponent<RectTransform>([&](RectTransform& r) {
      r.anchorMin = anchorMin;
      r.anchorMax = anchorMax;
      r.pivot = pivot;
      r.sizeDelta = size;
      r.anchoredPosition = position;
    });
  }
  GameObject* canvas = nullptr;
};

TEST_F(RectTransformTest, ResolvesAgainstTheCanvasRectAtItsScale) {
  struct Case {
    const char* name;
    Vector2 anchorMin, anchorMax, pivot, size, position;
    Rect expected;
  };
  // For the centred case the anchor is (500, 250) and the doubled position moves it to (520, 290).
  // Taking off half of 200 x 100 for the pivot gives (420, 240). When the anchors are apart, the
  // size is added to the span between them: 1000 - 20 * 2 = 960.
  const Case cases[] = {
      {"centred",
       {0.5f, 0.5f},
       {0.5f, 0.5f},
       {0.5f, 0.5f},
       {100, 50},
       {10, 20},
       {420, 240, 200, 100}},
      {"stretched with a margin",
       {0, 0},
       {1, 1},
       {0.5f, 0.5f},
       {-20, -10},
       {0, 0},
       {20, 10, 960, 480}},
      {"bottom-left corner", {0, 0}, {0, 0}, {0, 0}, {50, 50}, {5, 5}, {10, 10, 100, 100}},
      {"top-right corner", {1, 1}, {1, 1}, {1, 1}, {10, 10}, {0, 0}, {980, 480, 20, 20}},
      {"left half, offset up", {0, 0}, {0.5f, 1}, {0, 0}, {0, 0}, {0, 10}, {0, 20, 500, 500}},
  };
  for (const Case& c : cases) {
    const Rect got = Element(canvas, c.anchorMin, c.anchorMax, c.pivot, c.size, c.position)->rect();
    EXPECT_EQ(got, c.expected) << c.name << ": " << got.x << "," << got.y << " " << got.width << "x"
                               << got.height;
  }
}

TEST_F(RectTransformTest, ChildrenResolveInsideTheirParentAndFollowTheScreen) {
  RectTransform* panel =
      Element(canvas, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {100, 50}, {10, 20});
  RectTransform* leftHalf =
      Element(panel->gameObject(), {0, 0}, {0.5f, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
  // Half of the panel's 200 pixels in width and all of its 100 in height, from the panel's own
  // corner.
  EXPECT_EQ(leftHalf->rect(), (Rect{420, 240, 100, 100}));
  // The canvas is found further up the tree, past the panel, whereas the parent rect is the
  // nearest one.
  EXPECT_EQ(leftHalf->canvas(), canvas->GetComponent<engine::Canvas>());
  EXPECT_EQ(leftHalf->parentRect(), panel);

  engine::Screen::SetResolution(2000, 1000);  // the canvas grows with the screen
  // The screen centre moves to (1000, 500), so the panel's corner is at 1000 + 20 - 100 = 920 and
  // 500 + 40 - 50 = 490. The size stays, because the scale is a constant 2.
  EXPECT_EQ(leftHalf->rect(), (Rect{920, 490, 100, 100}));
}

TEST_F(RectTransformTest, AnElementOutsideACanvasResolvesAgainstTheScreenUnscaled) {
  // Created without a parent, so the fixture's canvas has no say in its rect.
  auto* loose = GameObject::Create("loose")->AddComponent<RectTransform>();
  loose->StretchToParent();
  EXPECT_EQ(loose->rect(), (Rect{0, 0, 1000, 500}));
  EXPECT_EQ(loose->canvas(), nullptr);
}

}  // namespace
