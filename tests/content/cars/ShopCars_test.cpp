// Every car of the sample catalogue can be driven and previewed: its car template is a wheel car
// (a kart-model car for a kart) carrying its own shop record, and its preview model is a
// registered template.

#include <gtest/gtest.h>

#include "drivemodels/KartDriveModel.h"
#include "drivemodels/WheelCarDriveModel.h"
#include "engine/core/GameObject.h"
#include "engine/core/Lifetime.h"
#include "engine/core/Template.h"
#include "engine/physics/WheelCollider.h"
#include "game/data/ShopItemStaticData.h"
#include "gameplay/vehicles/CarReferent.h"
#include "tests/support/EngineTest.h"

namespace {

class ShopCars : public kart::testing::EngineTest {};

TEST_F(ShopCars, EveryCatalogueCarHasADrivableTemplateWithItsRecordAndAPreviewModel) {
  const auto catalogue = ShopItemStaticData::LoadCatalogue();
  ASSERT_FALSE(catalogue->empty());
  for (const ShopItemStaticData& row : *catalogue) {
    SCOPED_TRACE(row.objPrefab);
    EXPECT_NE(engine::Templates::Find(row.objModelPrefab), nullptr) << row.objModelPrefab;
    const engine::Template* car = engine::Templates::Find(row.objPrefab);
    ASSERT_NE(car, nullptr);
    engine::GameObject* root = engine::Instantiate(*car);
    const auto* hub = root->GetComponent<CarReferent>();
    ASSERT_NE(hub, nullptr);
    EXPECT_EQ(hub->shopItemStaticData.iShopItemId, row.iShopItemId);
    EXPECT_EQ(hub->shopItemStaticData.iMaxSpeed, row.iMaxSpeed);
    if (hub->eCarPack == ECarPack::Kart) {
      EXPECT_NE(root->GetComponent<KartDriveModel>(), nullptr);
    } else {
      EXPECT_NE(root->GetComponent<WheelCarDriveModel>(), nullptr);
    }
    EXPECT_EQ(root->GetComponentsInChildren<engine::WheelCollider>().size(), 4u);
    engine::DestroyImmediate(root);
  }
  EXPECT_EQ(log.CountContaining("has objPrefab"), 0);
}

}  // namespace
