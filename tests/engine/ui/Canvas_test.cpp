// Canvases: the list of active ones, root rects by render mode, the screen-size scaler, and the
// settings canvas groups hand down their subtree.

#include "engine/ui/Canvas.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Lifetime.h"
#include "engine/core/Screen.h"
#include "engine/core/Transform.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/RectTransform.h"
#include "tests/support/EngineTest.h"

namespace {

using engine::Canvas;
using engine::CanvasGroup;
using engine::CanvasScaler;
using engine::GameObject;
using engine::Rect;
using engine::Screen;

// Builds small object trees, changes one setting at a time and reads the result back through the
// canvas, scaler and group getters. No frame is stepped, so the expectations also show that a
// change counts at the very next read, without a layout pass. The list of active canvases and the
// screen resolution are static state, so a test sets the resolution before it checks a rect or
// scale that depends on it.
class CanvasTest : public kart::testing::EngineTest {
 protected:
  // Copies the list into a vector so that a comparison checks both its members and their order.
  static std::vector<Canvas*> Active() {
    return {Canvas::active().begin(), Canvas::active().end()};
  }
};

TEST_F(CanvasTest, OnlyEnabledCanvasesOnActiveObjectsAreListed) {
  auto* first = GameObject::Create("first")->AddComponent<Canvas>();
  auto* second = GameObject::Create("second")->AddComponent<Canvas>();
  EXPECT_EQ(Active(), (std::vector<Canvas*>{first, second}));
  first->set_enabled(false);
  EXPECT_EQ(Active(), (std::vector<Canvas*>{second}));
  second->gameObject()->SetActive(false);
  EXPECT_TRUE(Active().empty());
  // Listed again first; otherwise the empty list below would not show that destroying the object
  // removes its canvas.
  first->set_enabled(true);
  engine::DestroyImmediate(first->gameObject());
  EXPECT_TRUE(Active().empty());
}

TEST_F(CanvasTest, ScreenCanvasesCoverTheScreenAndWorldCanvasesTheirOwnRectUnscaled) {
  Screen::SetResolution(800, 600);
  auto* object = GameObject::Create("canvas");
  auto* rect = object->AddComponent<engine::RectTransform>([](auto& r) {
    r.sizeDelta = {40, 20};
    r.anchoredPosition = {100, 50};
  });
  auto* canvas = object->AddComponent<Canvas>();
  object->AddComponent<CanvasScaler>([](auto& s) { s.scaleFactor = 3.0f; });
  EXPECT_EQ(rect->rect(), (Rect{0, 0, 800, 600}));
  EXPECT_FLOAT_EQ(canvas->scaleFactor(), 3.0f);
  canvas->renderMode = engine::RenderMode::WorldSpace;
  // The centre is at (100, 50), so x = 100 - 40 / 2 = 80 and y = 50 - 20 / 2 = 40. The scaler's 3
  // no longer counts.
  EXPECT_EQ(rect->rect(), (Rect{80, 40, 40, 20}));
  EXPECT_FLOAT_EQ(canvas->scaleFactor(), 1.0f);
}

TEST_F(CanvasTest, ScaleWithScreenSizeBlendsWidthAndHeightMatches) {
  struct Case {
    int width, height;
    float referenceWidth, match, expected;
  };
  // The reference height is 600 in each case. The blend is geometric: 1600 x 600 has ratios 2 and
  // 1, and match 0.5 gives the square root of 2, not the average 1.5. At 1600 x 300 the ratios 2
  // and 0.5 cancel to 1.
  const Case cases[] = {
      {1600, 1200, 800, 0.0f, 2.0f},       {1600, 1200, 800, 1.0f, 2.0f},
      {1600, 600, 800, 0.0f, 2.0f},        {1600, 600, 800, 1.0f, 1.0f},
      {1600, 600, 800, 0.5f, 1.41421356f}, {1600, 300, 800, 0.5f, 1.0f},
      {1600, 300, 800, 7.0f, 0.5f},  // match clamped to 1
      {1600, 600, 0, 0.5f, 1.0f},    // no reference size: unscaled
  };
  auto* scaler = GameObject::Create("canvas")->AddComponent<CanvasScaler>();
  for (const Case& c : cases) {
    Screen::SetResolution(c.width, c.height);
    scaler->uiScaleMode = CanvasScaler::ScaleMode::ScaleWithScreenSize;
    scaler->referenceResolution = {c.referenceWidth, 600};
    scaler->matchWidthOrHeight = c.match;
    EXPECT_NEAR(scaler->EffectiveScaleFactor(), c.expected, 1e-5f)
        << c.width << "x" << c.height << " match " << c.match;
  }
  scaler->uiScaleMode = CanvasScaler::ScaleMode::ConstantPixelSize;
  // A zero factor would collapse the canvas, so it is read as 1.
  scaler->scaleFactor = 0.0f;
  EXPECT_FLOAT_EQ(scaler->EffectiveScaleFactor(), 1.0f);
}

TEST_F(CanvasTest, GroupsAreInheritedUntilOneIgnoresItsParents) {
  auto* top = GameObject::Create("top");
  auto* middle = GameObject::Create("middle", top->transform());
  auto* leaf = GameObject::Create("leaf", middle->transform());
  auto* topGroup = top->AddComponent<CanvasGroup>([](auto& g) { g.alpha = 0.5f; });
  auto* middleGroup = middle->AddComponent<CanvasGroup>([](auto& g) { g.alpha = 0.5f; });
  // Alphas multiply down the tree: 0.5 * 0.5 = 0.25.
  EXPECT_FLOAT_EQ(CanvasGroup::EffectiveAlpha(*leaf), 0.25f);
  EXPECT_TRUE(CanvasGroup::IsInteractable(*leaf));
  EXPECT_TRUE(CanvasGroup::BlocksRaycasts(*leaf));

  topGroup->interactable = false;
  topGroup->blocksRaycasts = false;
  EXPECT_FALSE(CanvasGroup::IsInteractable(*leaf));
  EXPECT_FALSE(CanvasGroup::BlocksRaycasts(*leaf));

  middleGroup->ignoreParentGroups = true;
  EXPECT_FLOAT_EQ(CanvasGroup::EffectiveAlpha(*leaf), 0.5f);
  EXPECT_TRUE(CanvasGroup::IsInteractable(*leaf));
  EXPECT_TRUE(CanvasGroup::BlocksRaycasts(*leaf));

  middleGroup->set_enabled(false);  // a disabled group counts for nothing, its flag included
  // This 0.5 is now the top group's alpha, no longer the middle one's; the interactable check
  // below tells the two apart.
  EXPECT_FLOAT_EQ(CanvasGroup::EffectiveAlpha(*leaf), 0.5f);
  EXPECT_FALSE(CanvasGroup::IsInteractable(*leaf));
}

}  // namespace
