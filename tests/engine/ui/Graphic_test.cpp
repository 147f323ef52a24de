// Images, raw images and texts: fill amounts kept in range, rects from the element, and text
// markup shown as written when it must not be interpreted.

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "tests/support/EngineTest.h"

namespace {

using engine::GameObject;

// Checks what image and text components report, without drawing anything or stepping a frame. Both
// graphics on one object read their rect from the RectTransform beside them, and text derives its
// shown string from the stored one at each read.
class GraphicTest : public kart::testing::EngineTest {};

TEST_F(GraphicTest, FillAmountIsClampedAndRectsComeFromTheElement) {
  auto* object = GameObject::Create("image");
  auto* image = object->AddComponent<engine::Image>();
  EXPECT_FLOAT_EQ(image->fillAmount(), 1.0f);
  EXPECT_TRUE(image->raycastTarget);
  EXPECT_EQ(image->rect(), engine::Rect{});  // no RectTransform yet
  const struct { float set, expected; } fills[] = {{0.25f, 0.25f}, {-1.0f, 0.0f}, {3.0f, 1.0f}};
  for (const auto& fill : fills) {
    image->set_fillAmount(fill.set);
    EXPECT_FLOAT_EQ(image->fillAmount(), fill.expected) << fill.set;
  }
  // Added after the image, which must still find it: the rect is looked up when asked for, not
  // fixed at creation.
  auto* rect = object->AddComponent<engine::RectTransform>();
  rect->StretchToParent();
  auto* raw = object->AddComponent<engine::RawImage>();
  EXPECT_EQ(image->rect(), rect->rect());
  EXPECT_EQ(raw->rect(), rect->rect());
}

TEST_F(GraphicTest, RichTextHidesItsTagsAndPlainTextShowsEveryCharacter) {
  auto* text = GameObject::Create("label")->AddComponent<engine::Text>();
  // Only known tags that are closed with a bracket vanish. An unknown tag, a lone "<" and an
  // unfinished "<b" stay as text.
  const struct {
    const char* text;
    const char* shown;
  } cases[] = {
      {"<b>Free</b> <color=#ff0000>coins</color>", "Free coins"},
      {"<size=40><i>big</i></size>", "big"},
      {"a < b and <unknown> stays", "a < b and <unknown> stays"},
      {"open <b", "open <b"},
  };
  for (const auto& c : cases) {
    text->text = c.text;
    EXPECT_EQ(text->displayedText(), c.shown) << c.text;
  }
  // Suits text that must appear exactly as given; it also switches rich text off, so the same kind
  // of tags now shows.
  text->SetPlainText("<b>Win</b> <color=red>now</color>");
  EXPECT_FALSE(text->supportRichText);
  EXPECT_EQ(text->displayedText(), "<b>Win</b> <color=red>now</color>");
}

}  // namespace
