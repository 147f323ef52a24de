// Fading obstacles: a car landing on one makes it fade, vanish and come back; the fade's
// material switch; an obstacle without a renderer.

#include "gameplay/obstacles/FadingObstacle.h"

#include <gtest/gtest.h>

#include <memory>

#include "engine/core/Runner.h"
#include "engine/core/Time.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "gameplay/obstacles/ColliderContacter3D.h"
#include "gameplay/obstacles/FadeMethod.h"
#include "tests/gameplay/obstacles/ObstacleTest.h"

namespace {

using engine::Runner;
using k3stor::ColliderContacter3D;
using k3stor::FadeMethod;
using k3stor::FadingObstacle;

class FadingObstacleTest : public kart::testing::ObstacleTest {
 protected:
  // A platform below the origin: its solid part (collider, relay and renderer) under a root that
  // carries the fader and the obstacle.
  FadingObstacle* Platform(bool withRenderer = true) {
    engine::GameObject* root = engine::GameObject::Create("Platform");
    engine::GameObject* solid = Block("Solid", {0, -2, 0}, {6, 1, 6});
    solid->transform()->SetParent(root->transform());
    if (withRenderer) {
      auto material = std::make_shared<engine::Material>("Stone", nullptr);
      material->set_color({0.5f, 0.5f, 0.5f, 1.0f});
      solid->AddComponent<engine::MeshRenderer>(
          [&](engine::MeshRenderer& r) { r.set_sharedMaterial(material); });
    }
    auto* relay = solid->AddComponent<ColliderContacter3D>();
    fader = root->AddComponent<FadeMethod>();
    return root->AddComponent<FadingObstacle>([&](FadingObstacle& f) {
      f._fDelay = 1.0f;
      f._fDelayReviveAfterDisappear = 3.0f;
      f._colliderContacter3D = relay;
      f._fadeMethod = fader;
    });
  }

  float Alpha() const { return fader->Materials[0]->color().a; }

  static void RunTo(double time) {
    Runner::RunUntil([&] { return engine::Time::timeAsDouble() >= time; }, 60.0f);
  }

  FadeMethod* fader = nullptr;
};

TEST_F(FadingObstacleTest, ACarLandingOnItIsDroppedASecondLaterAndItComesBackThreeSecondsOn) {
  FadingObstacle* platform = Platform();
  engine::GameObject* solid = platform->_colliderContacter3D->gameObject();
  engine::Rigidbody* car = PhysicsCar({0, 0, 0});
  // The landing: the first contact starts the fade.
  ASSERT_TRUE(Runner::RunUntil([&] { return Alpha() < 1.0f; }, 3.0f));
  const double hit = engine::Time::timeAsDouble();

  RunTo(hit + 0.5);
  EXPECT_TRUE(solid->activeSelf());
  EXPECT_GT(Alpha(), 0.0f);
  EXPECT_LT(Alpha(), 1.0f);
  EXPECT_GT(car->transform()->position().y, -1.5f);  // still held up
  RunTo(hit + 1.05);
  EXPECT_FALSE(solid->activeSelf());
  EXPECT_FLOAT_EQ(Alpha(), 0.0f);
  RunTo(hit + 3.9);
  EXPECT_FALSE(solid->activeSelf());
  EXPECT_LT(car->transform()->position().y, -3.0f);  // fell through
  RunTo(hit + 4.1);
  EXPECT_TRUE(solid->activeSelf());  // solid again, fading in
  EXPECT_LT(Alpha(), 0.5f);
  RunTo(hit + 5.2);
  EXPECT_FLOAT_EQ(Alpha(), 1.0f);
  EXPECT_TRUE(solid->activeSelf());
}

TEST_F(FadingObstacleTest, TheFadeSwitchesEveryMaterialToTransparentForGood) {
  Platform();
  fader->StartFade();
  fader->Revive();  // fading back in does not undo the switch
  Runner::RunFor(1.5f);
  const engine::Material& m = *fader->Materials[0];
  EXPECT_EQ(m.GetInt("_SrcBlend"), 5);
  EXPECT_EQ(m.GetInt("_DstBlend"), 10);
  EXPECT_EQ(m.GetInt("_ZWrite"), 0);
  EXPECT_EQ(m.GetInt("_Surface"), 1);
  EXPECT_EQ(m.renderQueue(), 3000);
  EXPECT_FALSE(m.GetShaderPassEnabled("DepthOnly"));
  EXPECT_TRUE(m.GetShaderPassEnabled("SHADOWCASTER"));
  EXPECT_EQ(m.GetTag("RenderType", false), "Transparent");
  EXPECT_TRUE(m.IsKeywordEnabled("_SURFACE_TYPE_TRANSPARENT"));
  EXPECT_TRUE(m.IsKeywordEnabled("_ALPHAPREMULTIPLY_ON"));
  // Red, green and blue are kept; the renderer's own instance is what fades.
  EXPECT_FLOAT_EQ(m.color().r, 0.5f);
  auto* renderer = fader->Renderers.at(0);
  EXPECT_EQ(fader->Materials[0], renderer->material());
}

TEST_F(FadingObstacleTest, WithoutARendererAHitIsLoggedAndNothingHappens) {
  FadingObstacle* platform = Platform(false);
  engine::GameObject* solid = platform->_colliderContacter3D->gameObject();
  PhysicsCar({0, 0, 0});
  Runner::RunFor(3.0f);
  EXPECT_TRUE(solid->activeSelf());
  EXPECT_GE(log.CountContaining(FadingObstacle::kNothingToFade), 1);
  EXPECT_FALSE(platform->IsInvoking("Revive"));
}

}  // namespace
