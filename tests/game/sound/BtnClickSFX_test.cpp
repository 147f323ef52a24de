// BtnClickSFX: the button's clicks play the touch sound.

#include "game/ui/BtnClickSFX.h"

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Lifetime.h"
#include "engine/ui/Button.h"
#include "tests/game/sound/SoundFixture.h"

namespace {

// Sends clicks through a real Button and reads what reaches the sound part's list of players.
// SetUp wires the sound part into the game manager first, then puts the Button and BtnClickSFX on
// one object, so a click has somewhere to play from the first test line on.
class BtnClick : public kart::testing::SoundTest {
 protected:
  void SetUp() override {
    SoundTest::SetUp();
    sound = MakeSound();
    engine::GameObject* go = engine::GameObject::Create("Button");
    button = go->AddComponent<engine::Button>();
    sfx = go->AddComponent<BtnClickSFX>();
  }
  GM_Sound* sound = nullptr;
  engine::Button* button = nullptr;
  BtnClickSFX* sfx = nullptr;
};

TEST_F(BtnClick, EachClickPlaysTheTouchSoundOnce) {
  button->OnPointerClick();
  button->OnPointerClick();
  // No frame runs between the clicks, so neither player has ended and both are still listed.
  ASSERT_EQ(sound->listAudioSourceController().size(), 2u);
  for (const auto& player : sound->listAudioSourceController()) {
    EXPECT_EQ(player->sound, EAudioSound::SFX_UITouch);
    EXPECT_EQ(ClipOf(*player), "touch");
    EXPECT_FALSE(player->audioSource()->loop);
  }
}

TEST_F(BtnClick, AButtonThatCannotBeClickedMakesNoSound) {
  button->interactable = false;
  button->OnPointerClick();
  // Interactable goes back on first, so the disabled component alone has to hold back the second
  // click.
  button->interactable = true;
  button->set_enabled(false);
  button->OnPointerClick();
  EXPECT_TRUE(sound->listAudioSourceController().empty());
}

TEST_F(BtnClick, TheButtonOutlivingTheComponentClicksSilently) {
  // Only the sound component goes; its listener must leave onClick with it.
  engine::DestroyImmediate(sfx);
  EXPECT_EQ(button->onClick.Count(), 0u);
  button->OnPointerClick();
  EXPECT_TRUE(sound->listAudioSourceController().empty());
}

TEST_F(BtnClick, WithoutAButtonTheComponentLogsAnError) {
  engine::GameObject::Create("Plain")->AddComponent<BtnClickSFX>();
  EXPECT_EQ(log.Count(engine::LogLevel::Error, "BtnClickSFX -> Awake -> no Button on Plain"), 1);
}

}  // namespace
