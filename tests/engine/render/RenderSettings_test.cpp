// Global render settings: what a world's set-up writes stays until changed, across scene loads,
// and an engine reset restores the defaults.

#include "engine/render/RenderSettings.h"

#include <gtest/gtest.h>

#include <memory>

#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/render/Material.h"
#include "engine/render/Shader.h"
#include "tests/support/EngineTest.h"

namespace {

using engine::Color;
using engine::FogMode;
using engine::RenderSettings;

// ApplyWorldSettings writes a full set of values through static setters, and the tests read them
// back after a scene load or an engine reset. There is no settings object: the state is global, so
// whatever one caller writes is seen by all. The fog mode, end distance, ambient light, fog switch
// and skybox it writes differ from the defaults checked after the reset, so a value that was not
// restored would show.
class RenderSettingsTest : public kart::testing::EngineTest {
 protected:
  static void ApplyWorldSettings(const engine::MaterialPtr& sky) {
    RenderSettings::set_skybox(sky);
    RenderSettings::set_ambientLight(Color(0.2f, 0.3f, 0.4f, 1));
    RenderSettings::set_fogColor(Color(0.7f, 0.8f, 0.9f, 1));
    RenderSettings::set_fogMode(FogMode::Linear);
    RenderSettings::set_fogStartDistance(20);
    RenderSettings::set_fogEndDistance(150);
    RenderSettings::set_fogDensity(0.05f);
    RenderSettings::set_fog(true);
  }
};

TEST_F(RenderSettingsTest, SettingsStayAcrossSceneLoadsUntilChanged) {
  // Each scene is registered under a name and number of its own, with a function that builds its
  // contents.
  engine::SceneManager::Register("RenderSettingsTest_A", 901,
                                 [] { engine::GameObject::Create("a"); });
  engine::SceneManager::Register("RenderSettingsTest_B", 902,
                                 [] { engine::GameObject::Create("b"); });
  engine::SceneManager::LoadScene("RenderSettingsTest_A");
  auto sky = std::make_shared<engine::Material>("Sky_Desert",
                                                engine::Shader::Register("Skybox/Procedural"));
  // Applied after the first scene is loaded, so the second load is the only thing between writing
  // and reading.
  ApplyWorldSettings(sky);

  engine::SceneManager::LoadScene("RenderSettingsTest_B");
  EXPECT_EQ(RenderSettings::skybox(), sky);
  // Exact comparison works for these floats because they are stored and returned without
  // arithmetic.
  EXPECT_EQ(RenderSettings::ambientLight(), Color(0.2f, 0.3f, 0.4f, 1));
  EXPECT_TRUE(RenderSettings::fog());
  EXPECT_EQ(RenderSettings::fogColor(), Color(0.7f, 0.8f, 0.9f, 1));
  EXPECT_EQ(RenderSettings::fogMode(), FogMode::Linear);
  EXPECT_EQ(RenderSettings::fogStartDistance(), 20.0f);
  EXPECT_EQ(RenderSettings::fogEndDistance(), 150.0f);
  EXPECT_EQ(RenderSettings::fogDensity(), 0.05f);
}

TEST_F(RenderSettingsTest, EngineResetRestoresTheDefaults) {
  // The material has no shader: the test only needs a skybox that is not null, to see it removed.
  ApplyWorldSettings(std::make_shared<engine::Material>("Sky", nullptr));
  kart::testing::ResetEngine();
  EXPECT_EQ(RenderSettings::skybox(), nullptr);
  EXPECT_FALSE(RenderSettings::fog());
  EXPECT_EQ(RenderSettings::fogMode(), FogMode::ExponentialSquared);
  EXPECT_EQ(RenderSettings::fogEndDistance(), 300.0f);
  EXPECT_EQ(RenderSettings::ambientLight(), Color(0.212f, 0.227f, 0.259f, 1));
}

TEST_F(RenderSettingsTest, FogModesKeepTheirAuthoredNumbersAndNames) {
  // The numbering starts at 1, so 0 is none of these modes. Reordering the enumerators would
  // change what a mode stored as a number means.
  EXPECT_EQ(static_cast<int>(FogMode::Linear), 1);
  EXPECT_EQ(static_cast<int>(FogMode::Exponential), 2);
  EXPECT_EQ(static_cast<int>(FogMode::ExponentialSquared), 3);
  // The name comes back bare, without the enum's own name in front.
  EXPECT_EQ(engine::EnumName(FogMode::ExponentialSquared), "ExponentialSquared");
}

}  // namespace
