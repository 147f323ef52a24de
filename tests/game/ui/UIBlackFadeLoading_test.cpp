// The black fade: opaque whenever shown, faded out and then closed through the registry, and
// stopped by showing it again, by a re-activation or by an open request while it still shows.

#include "game/ui/UIBlackFadeLoading.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Runner.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "tests/game/ui/ScreenFixture.h"

namespace {

using engine::Runner;
using kart::testing::GamePlayScreen;
using kart::testing::PopupA;
using Strings = std::vector<std::string>;

// The fade runs on the game clock: time passes in frames (a frame's scaled time is capped).
class BlackFade : public kart::testing::ScreenTest {
 protected:
  void SetUp() override {
    ScreenTest::SetUp();
    engine::GameObject* object = engine::GameObject::Create("BlackFade");
    image = object->AddComponent<engine::Image>([](auto& i) { i.color = engine::Color::clear(); });
    fade = object->AddComponent<UIBlackFadeLoading>([this](UIBlackFadeLoading& f) {
      f._fDuration = 1.0f;
      f._imgBlackFade = image;
    });
    object->SetActive(false);
    ui->AddUI(object);
  }
  float Alpha() const { return image->color.a; }
  bool Showing() const { return fade->gameObject()->activeSelf(); }

  engine::Image* image = nullptr;
  UIBlackFadeLoading* fade = nullptr;
};

TEST_F(BlackFade, ShowsOpaqueThenFadesOutAndClosesItsScreen) {
  ui->OpenUI<UIBlackFadeLoading>();
  EXPECT_EQ(image->color, engine::Color(0, 0, 0, 1));
  fade->Close();
  Runner::RunFor(0.5f);
  EXPECT_GT(Alpha(), 0.0f);
  EXPECT_LT(Alpha(), 1.0f);
  EXPECT_TRUE(engine::Tweens::IsTweening(fade->FadeId()));
  Runner::RunFor(0.6f);
  EXPECT_EQ(image->color, engine::Color(0, 0, 0, 0));
  EXPECT_FALSE(Showing());
  EXPECT_EQ(Shown(), "Main GamePlay");
  // Shown again by activation: the fade stops and it is opaque at once.
  fade->gameObject()->SetActive(true);
  fade->Close();
  Runner::RunFor(0.5f);
  fade->gameObject()->SetActive(false);
  fade->gameObject()->SetActive(true);
  EXPECT_EQ(Alpha(), 1.0f);
  Runner::RunFor(1.0f);
  EXPECT_EQ(Alpha(), 1.0f);
  EXPECT_TRUE(Showing());
}

// The level-complete flow: the fade is queued behind the current popup, shows when that popup
// closes, and is opened again for the next load while it fades out.
TEST_F(BlackFade, AnOpenRequestWhileItFadesOutStopsTheFadeSoItDoesNotCloseTheRequest) {
  ui->OpenUI<PopupA>();
  ui->OpenUI<UIBlackFadeLoading>();
  ui->OpenUI<GamePlayScreen>();
  ui->CloseUI<PopupA>();
  EXPECT_EQ(Shown(), "GamePlay BlackFade");
  fade->Close();
  Runner::RunFor(0.5f);
  ui->OpenUI<UIBlackFadeLoading>();  // showing, not current: it becomes current
  EXPECT_EQ(Alpha(), 1.0f);
  Runner::RunFor(1.0f);
  EXPECT_TRUE(Showing());
  EXPECT_EQ(Current(), "BlackFade");
  // Current and opened again while fading: queued behind itself, still stopped.
  fade->Close();
  Runner::RunFor(0.5f);
  ui->OpenUI<UIBlackFadeLoading>();
  EXPECT_EQ(Alpha(), 1.0f);
  Runner::RunFor(1.0f);
  EXPECT_TRUE(Showing());
  // A close that runs to its end closes it and lets the main screens back.
  fade->Close();
  Runner::RunFor(1.1f);
  EXPECT_FALSE(Showing());
  EXPECT_EQ(Current(), "");
  EXPECT_EQ(Shown(), "Main GamePlay");
}

TEST_F(BlackFade, WithoutAnImageTheCloseLogsAndClosesAtOnce) {
  ui->OpenUI<UIBlackFadeLoading>();
  fade->_imgBlackFade = nullptr;
  fade->Close();
  EXPECT_FALSE(Showing());
  EXPECT_EQ(
      log.Count(engine::LogLevel::Error, "UIBlackFadeLoading -> Close -> no image on BlackFade"),
      1);
}

}  // namespace
