// The sample no-ad toast: a text that rises, fades and hides itself, and never takes a touch.

#include "content/ads/NoAdContent.h"

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Runner.h"
#include "engine/core/Template.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "sdk/AdBridge.h"
#include "sdk/NoAdPopUp.h"
#include "tests/support/EngineTest.h"

namespace {

// Builds a bare canvas, puts the toast template under it and follows one toast from its first text
// to its hiding. The touch check comes before any frame runs, and the fade is then sampled at two
// moments.
class NoAdContentCheck : public kart::testing::EngineTest {};

TEST_F(NoAdContentCheck, TheToastShowsItsTextLetsTouchesThroughAndFadesAway) {
  engine::GameObject* canvas = engine::GameObject::Create("Canvas");
  canvas->AddComponent<engine::RectTransform>();
  canvas->AddComponent<engine::Canvas>();
  auto* raycaster = canvas->AddComponent<engine::GraphicRaycaster>();
  const engine::Template* source = engine::Templates::Find(Brix::AdBridge::kNoAdTemplate);
  ASSERT_NE(source, nullptr);
  engine::GameObject* toast = engine::Instantiate(*source, canvas->transform());
  ASSERT_NE(toast->GetComponent<Brix::NoAdPopUp>(), nullptr);
  const auto* text = toast->GetComponentInChildren<engine::Text>();
  ASSERT_NE(text, nullptr);
  EXPECT_EQ(text->displayedText(), content::kNoAdText);

  // Probed while the toast is still active, so a null hit means that it ignores touches, not that
  // it is already hidden.
  EXPECT_EQ(raycaster->Raycast(toast->GetComponent<engine::RectTransform>()->rect().center()),
            nullptr);
  // After 1.0 s the toast is still active but under half opacity; by 1.5 s in total it has
  // switched itself off.
  engine::Runner::RunFor(1.0f, 0.1f);
  EXPECT_TRUE(toast->activeSelf());
  EXPECT_LT(toast->GetComponent<engine::CanvasGroup>()->alpha, 0.5f);
  engine::Runner::RunFor(0.5f, 0.1f);
  EXPECT_FALSE(toast->activeSelf());
}

}  // namespace
