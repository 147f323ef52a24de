// Layout in the Layout phase: rows and grids with padding and spacing (inactive children
// skipped), grid columns fitted to the width, and the aspect-ratio fitter's modes.

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Runner.h"
#include "engine/core/Screen.h"
#include "engine/core/Transform.h"
#include "engine/ui/AspectRatioFitter.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "tests/support/EngineTest.h"

namespace {

using engine::GameObject;
using engine::Rect;
using engine::RectTransform;
using engine::Vector2;

// Places children under a panel that fills a canvas at scale 2, then compares their resolved
// rects. Sizes, padding and spacing are given in canvas units, while the expected rects are in
// screen pixels with y counted up from the bottom, so each unit is worth two pixels. Layout runs
// either through a frame step or by calling ApplyLayout directly; reading a rect does not run it.
class LayoutTest : public kart::testing::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    engine::Screen::SetResolution(1000, 500);  // at scale 2: 500 x 250 units
    auto* canvas = GameObject::Create("canvas");
    canvas->AddComponent<RectTransform>();
    canvas->AddComponent<engine::Canvas>();
    canvas->AddComponent<engine::CanvasScaler>([](auto& s) { s.scaleFactor = 2.0f; });
    panel = GameObject::Create("panel", canvas->transform());
    panel->AddComponent<RectTransform>()->StretchToParent();
  }
  // Without a parent the child goes under the panel. Its size is set while the component is being
  // added.
  RectTransform* Child(Vector2 size, GameObject* parent = nullptr) {
    auto* object = GameObject::Create("child", (parent ? parent : panel)->transform());
    return object->AddComponent<RectTransform>([&](RectTransform& r) { r.sizeDelta = size; });
  }
  GameObject* panel = nullptr;
};

TEST_F(LayoutTest, HorizontalGroupLinesChildrenUpFromTheTopLeft) {
  auto* group = panel->AddComponent<engine::HorizontalLayoutGroup>([](auto& g) {
    g.padding.left = 10;
    g.padding.top = 5;
    g.spacing = 4;
  });
  RectTransform* first = Child({20, 10});
  RectTransform* second = Child({30, 10});
  Child({99, 99})->gameObject()->SetActive(false);
  RectTransform* third = Child({40, 10});
  engine::Runner::Step();  // laid out in the Layout phase
  // From the left, 10 * 2 = 20; from the top, 500 - (5 + 10) * 2 = 470. The second child starts at
  // (10 + 20 + 4) * 2 = 68 and the third at (34 + 30 + 4) * 2 = 136, so the inactive child takes
  // neither width nor spacing.
  EXPECT_EQ(first->rect(), (Rect{20, 470, 40, 20}));
  EXPECT_EQ(second->rect(), (Rect{68, 470, 60, 20}));
  EXPECT_EQ(third->rect(), (Rect{136, 470, 80, 20}));

  group->set_enabled(false);  // a disabled group leaves the children where they are
  // If the group still ran, the wider second child would push the third to x = 176.
  second->sizeDelta = {50, 10};
  engine::Runner::Step();
  EXPECT_EQ(third->rect(), (Rect{136, 470, 80, 20}));
}

TEST_F(LayoutTest, GridFillsRowsOfCellsWithAFittedOrFixedColumnCount) {
  auto* grid = panel->AddComponent<engine::GridLayoutGroup>([](auto& g) {
    g.cellSize = {100, 50};
    g.spacing = {20, 10};
  });
  RectTransform* cells[5];
  // The 1 x 1 size is replaced by the grid's cell size.
  for (auto*& cell : cells) cell = Child({1, 1});
  EXPECT_EQ(grid->ColumnCount(), 4);  // (500 + 20) / 120
  grid->ApplyLayout();
  // Fourth column of the first row: x = 3 * 120 * 2 = 720, y = 500 - 50 * 2 = 400.
  EXPECT_EQ(cells[3]->rect(), (Rect{720, 400, 200, 100}));
  // The fifth cell wraps to the second row, one step of (50 + 10) * 2 = 120 pixels lower.
  EXPECT_EQ(cells[4]->rect(), (Rect{0, 280, 200, 100}));

  grid->constraint = engine::GridLayoutGroup::Constraint::FixedColumnCount;
  grid->constraintCount = 2;
  grid->ApplyLayout();
  // With two columns it opens the third row: 400 - 2 * 120 = 160.
  EXPECT_EQ(cells[4]->rect(), (Rect{0, 160, 200, 100}));
  grid->constraintCount = 0;  // taken as one column
  EXPECT_EQ(grid->ColumnCount(), 1);
}

TEST_F(LayoutTest, AspectRatioFitterModes) {
  using Mode = engine::AspectRatioFitter::AspectMode;
  // The child starts as 100 x 10 units, centred in a parent of 1000 x 500 pixels. For ratio 1,
  // fitting takes the smaller side, 500, and enveloping the larger, 1000, which overhangs by 250
  // below and above. Width 100 at ratio 2 gives height 50 units, or 100 pixels.
  const struct {
    Mode mode;
    float ratio;
    Rect expected;
  } cases[] = {
      {Mode::FitInParent, 1.0f, {250, 0, 500, 500}},
      {Mode::EnvelopeParent, 1.0f, {0, -250, 1000, 1000}},
      {Mode::FitInParent, 4.0f, {0, 125, 1000, 250}},
      {Mode::WidthControlsHeight, 2.0f, {400, 200, 200, 100}},
      {Mode::HeightControlsWidth, 2.0f, {480, 240, 40, 20}},
      {Mode::None, 2.0f, {400, 240, 200, 20}},
      {Mode::WidthControlsHeight, 0.0f, {400, 240, 200, 20}},  // no ratio: left as it is
  };
  for (const auto& c : cases) {
    RectTransform* child = Child({100, 10});
    auto* fitter = child->gameObject()->AddComponent<engine::AspectRatioFitter>([&](auto& f) {
      f.aspectMode = c.mode;
      f.aspectRatio = c.ratio;
    });
    fitter->ApplyLayout();
    const Rect got = child->rect();
    EXPECT_EQ(got, c.expected) << static_cast<int>(c.mode) << " " << c.ratio << ": " << got.x << ","
                               << got.y << " " << got.width << "x" << got.height;
  }
}

}  // namespace
