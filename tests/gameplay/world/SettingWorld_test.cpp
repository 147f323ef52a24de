// Render settings of a world: installing them into the renderer and baking the renderer's
// settings back into the assets.

#include "gameplay/world/SettingWorld.h"

#include <gtest/gtest.h>

#include <memory>

#include "engine/render/RenderSettings.h"
#include "engine/render/Shader.h"
#include "tests/support/EngineTest.h"

namespace {

using engine::Color;
using engine::FogMode;
using engine::RenderSettings;
using Gameplay::Level::FogSetting;
using Gameplay::Level::LightingSetting;
using Gameplay::Level::MaterialAsset;
using Gameplay::Level::SettingWorld;

// Moves sky, ambient light and fog values between setting assets and the global RenderSettings, in
// both directions. MakeSetting builds a complete setting whose InstallSetting writes to the
// renderer, while the Bake methods read the renderer into an asset. RenderSettings is shared
// static state, so each test that reads it first resets it or sets the values it relies on. SetUp
// registers the sky shader before a test body runs, so the shader name in a sky asset can be found
// when its material is made.
class RenderSetting : public kart::testing::EngineTest {
 protected:
  static std::shared_ptr<SettingWorld> MakeSetting(bool isFog) {
    auto lighting = std::make_shared<LightingSetting>();
    lighting->ambientColor = Color(0.3f, 0.4f, 0.5f, 1.0f);
    lighting->realtimeShadowColor = Color(0.9f, 0.0f, 0.0f, 1.0f);
    auto fog = std::make_shared<FogSetting>();
    fog->isFog = isFog;
    fog->fogColor = Color(0.7f, 0.6f, 0.5f, 1.0f);
    fog->fogMode = FogMode::Exponential;
    fog->start = 12.0f;
    fog->end = 240.0f;
    auto sky = std::make_shared<MaterialAsset>();
    sky->name = "Sky";
    sky->shader = "SettingWorldTest/Sky";
    auto setting = std::make_shared<SettingWorld>();
    setting->lightingSetting = lighting;
    setting->fogSetting = fog;
    setting->skyBox = sky;
    return setting;
  }
  void SetUp() override {
    EngineTest::SetUp();
    engine::Shader::Register("SettingWorldTest/Sky");
  }
};

TEST_F(RenderSetting, InstallingSetsSkyAmbientLightAndEveryFogValue) {
  for (bool isFog : {true, false}) {
    SCOPED_TRACE(isFog);
    RenderSettings::Reset();
    // Starts from the opposite value, so installing has to write the flag both ways: a setting
    // without fog must switch fog off, not merely leave it.
    RenderSettings::set_fog(!isFog);
    log.Clear();
    const auto setting = MakeSetting(isFog);
    setting->InstallSetting();
    // Compares pointers, which works because material() hands out the same object on every call.
    EXPECT_EQ(RenderSettings::skybox(), setting->skyBox->material());
    EXPECT_EQ(RenderSettings::ambientLight(), Color(0.3f, 0.4f, 0.5f, 1.0f));
    EXPECT_EQ(RenderSettings::fog(), isFog);
    // Colour, mode and distances are written even in the round where fog is off.
    EXPECT_EQ(RenderSettings::fogColor(), Color(0.7f, 0.6f, 0.5f, 1.0f));
    EXPECT_EQ(RenderSettings::fogMode(), FogMode::Exponential);
    EXPECT_EQ(RenderSettings::fogStartDistance(), 12.0f);
    EXPECT_EQ(RenderSettings::fogEndDistance(), 240.0f);
    // Exactly two lines, in this order; the log was cleared above, so none is left from the
    // previous round.
    ASSERT_EQ(log.lines().size(), 2u);
    EXPECT_EQ(log.lines()[0].text, "install fog setting");
    EXPECT_EQ(log.lines()[1].text, isFog ? "isenale fog True" : "isenale fog False");
  }
}

TEST_F(RenderSetting, ASettingWithoutSkyClearsTheSkyAndMissingPartsLeaveTheRendererAlone) {
  // Any non-null material will do here: it makes the null sky below a value that was written, not
  // one that was there already.
  const auto before = std::make_shared<engine::Material>("Before", nullptr);
  RenderSettings::set_skybox(before);
  RenderSettings::set_ambientLight(Color::red());
  RenderSettings::set_fogColor(Color::blue());
  SettingWorld bare;
  // A missing sky is itself installed, as null, but missing lighting and fog parts are skipped.
  // The fog lines are absent from the log for the same reason.
  bare.InstallSetting();
  EXPECT_EQ(RenderSettings::skybox(), nullptr);
  EXPECT_EQ(RenderSettings::ambientLight(), Color::red());
  EXPECT_EQ(RenderSettings::fogColor(), Color::blue());
  EXPECT_TRUE(log.lines().empty());
}

TEST_F(RenderSetting, BakingCopiesTheRenderersSettingsAndInstallingGivesThemBack) {
  RenderSettings::set_ambientLight(Color(0.1f, 0.2f, 0.3f, 1.0f));
  RenderSettings::set_fog(true);
  RenderSettings::set_fogColor(Color(0.4f, 0.5f, 0.6f, 1.0f));
  RenderSettings::set_fogMode(FogMode::ExponentialSquared);
  RenderSettings::set_fogStartDistance(5.0f);
  RenderSettings::set_fogEndDistance(55.0f);
  // Fresh assets, so the values checked below can only have come from the renderer.
  LightingSetting lighting;
  lighting.BakeLightingSetting();
  FogSetting fog;
  fog.BakeFogSetting();
  EXPECT_EQ(lighting.ambientColor, Color(0.1f, 0.2f, 0.3f, 1.0f));
  EXPECT_TRUE(fog.isFog);
  EXPECT_EQ(fog.fogColor, Color(0.4f, 0.5f, 0.6f, 1.0f));
  EXPECT_EQ(fog.fogMode, FogMode::ExponentialSquared);
  // Baking copies the floats without computing on them, so exact equality holds.
  EXPECT_EQ(fog.start, 5.0f);
  EXPECT_EQ(fog.end, 55.0f);

  // Wipes the baked values from the renderer, so the second half passes only if the assets bring
  // them back.
  RenderSettings::Reset();
  lighting.InstallLightSetting();
  fog.InstallFogSetting();
  EXPECT_EQ(RenderSettings::ambientLight(), Color(0.1f, 0.2f, 0.3f, 1.0f));
  EXPECT_TRUE(RenderSettings::fog());
  EXPECT_EQ(RenderSettings::fogColor(), Color(0.4f, 0.5f, 0.6f, 1.0f));
  EXPECT_EQ(RenderSettings::fogMode(), FogMode::ExponentialSquared);
  EXPECT_EQ(RenderSettings::fogStartDistance(), 5.0f);
  EXPECT_EQ(RenderSettings::fogEndDistance(), 55.0f);
}

TEST_F(RenderSetting, ASkyMaterialIsMadeOnceWithItsAuthoredValues) {
  MaterialAsset sky;
  sky.name = "Sky_Noon";
  sky.shader = "SettingWorldTest/Sky";
  sky.colors = {{"_SkyTint", Color(0.2f, 0.4f, 0.8f, 1.0f)}};
  sky.floats = {{"_Exposure", 1.5f}};
  // The first call makes the material and the asset keeps it; the second returns that same object,
  // so whoever holds it shares one material.
  const engine::MaterialPtr material = sky.material();
  EXPECT_EQ(sky.material(), material);
  EXPECT_EQ(material->name(), "Sky_Noon");
  EXPECT_EQ(material->shader(), engine::Shader::Find("SettingWorldTest/Sky"));
  EXPECT_EQ(material->GetColor("_SkyTint"), Color(0.2f, 0.4f, 0.8f, 1.0f));
  EXPECT_EQ(material->GetFloat("_Exposure"), 1.5f);
  // A registered shader and authored values give no message.
  EXPECT_TRUE(log.lines().empty());
}

}  // namespace
