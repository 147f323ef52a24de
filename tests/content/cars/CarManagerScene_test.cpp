// The game scene's car manager on the sample content: the current car spawns, stands on the
// saved flag of the world that loads, and comes back to the saved flag after a fall into a death
// box.

#include <gtest/gtest.h>

#include "content/cars/PrometheusCarContent.h"
#include "engine/core/Runner.h"
#include "engine/core/Transform.h"
#include "engine/math/Quaternion.h"
#include "engine/physics/Rigidbody.h"
#include "game/GM.h"
#include "game/data/ShopItemStaticData.h"
#include "game/data/UserLocalData.h"
#include "game/flow/GM_Camera.h"
#include "game/flow/GM_Car.h"
#include "gameplay/vehicles/CarReferent.h"
#include "gameplay/world/CheckPoint.h"
#include "gameplay/world/CheckPointManager.h"
#include "tests/content/CourseSceneTest.h"
#include "tests/support/MathAssertions.h"

namespace {

using engine::Vector3;
using kart::testing::Near;

constexpr float kStep = 0.02f;

// The ground point under a root, for comparing where the car stands with where a flag is.
Vector3 Ground(const Vector3& v) { return {v.x, 0, v.z}; }

class CarManagerScene : public kart::testing::CourseSceneTest {
 protected:
  void SetUp() override {
    CourseSceneTest::SetUp();
    // The sample car becomes the current car before the scene's first frame.
    Data::UserLocalData* record = Data::UserLocalData::Instance();
    for (const ShopItemStaticData& row : *ShopItemStaticData::LoadCatalogue()) {
      if (row.objPrefab == content::kPrometheusCarTemplate) carId = row.iShopItemId;
    }
    record->UnlockShopItem(carId);
    record->SetCurrentShopItem(carId);
    actions->OnPlayerDie += engine::Event<>::Handler::Lambda([this] { ++deaths; });
    ASSERT_TRUE(engine::Runner::RunUntil([this] { return world != nullptr; }, 5.0f, kStep));
    engine::Runner::StepFrames(2, kStep);  // the respawn onto the saved flag
    cars = GM::Instant()->cars.Get();
    ASSERT_NE(cars, nullptr);
  }

  Vector3 FlagPosition(int index) const {
    return world->checkPointManager->ListCheckPoint[static_cast<size_t>(index)]
        ->transform()
        ->position();
  }

  int carId = -1;
  int deaths = 0;
  GM_Car* cars = nullptr;
};

TEST_F(CarManagerScene, TheCurrentCarSpawnsOnTheSavedFlagAndComesBackThereAfterAFall) {
  CarReferent* car = cars->carReferentCurrent();
  ASSERT_NE(car, nullptr);
  EXPECT_EQ(car->shopItemStaticData.iShopItemId, carId);
  EXPECT_EQ(car->transform()->parent(), cars->transform());
  EXPECT_EQ(log.Count("GM_Car -> TeleCarToCurrentCP"), 1);
  // Followed by the cameras and measured by the flag progress.
  ASSERT_NE(GM::Instant()->camera, nullptr);
  EXPECT_EQ(GM::Instant()->camera->_arrVirtualCamera.at(0)->Follow, GM_Camera::FollowTarget(car));
  EXPECT_EQ(World::Component::CheckPointManager::CurrentCarRoot(), car->transform());
  // On its springs above the first flag, facing along the course.
  engine::Runner::RunFor(1.0f, kStep);
  EXPECT_TRUE(Near(Ground(car->transform()->position()), Ground(FlagPosition(0)), 0.05f));
  EXPECT_NEAR(car->transform()->position().y - FlagPosition(0).y, content::kPrometheusRideHeight,
              0.05f);
  EXPECT_GT(car->transform()->forward().z, 0.99f);

  // Off the meadow's right edge, with the second flag saved: a death box catches the fall.
  Data::UserLocalData::Instance()->WorldDynamicDataCurrent()->iCheckPointCurrent = 1;
  car->transform()->set_position({17, content::kPrometheusRideHeight + 0.05f, 60});
  car->transform()->set_rotation(engine::Quaternion::Euler(0, 90, 0));
  car->rb->set_velocity({6, 0, 0});
  ASSERT_TRUE(engine::Runner::RunUntil([this] { return deaths > 0; }, 1.5f, kStep));
  engine::Runner::RunFor(1.0f, kStep);
  EXPECT_EQ(deaths, 1);
  EXPECT_TRUE(car->gameObject()->activeSelf());
  EXPECT_TRUE(Near(Ground(car->transform()->position()), Ground(FlagPosition(1)), 0.05f));
  EXPECT_NEAR(car->transform()->position().y - FlagPosition(1).y, content::kPrometheusRideHeight,
              0.05f);
  EXPECT_GT(car->transform()->forward().z, 0.99f);
  EXPECT_EQ(log.CountContaining("rror"), 0);
}

}  // namespace
