// The sample game scene: the game manager reaches its parts (the follow cameras among them) and
// the garage loads beside it.

#include "content/scenes/GameScenes.h"

#include <gtest/gtest.h>

#include <iterator>

#include "content/camera/CameraRigContent.h"
#include "engine/core/Lifetime.h"
#include "engine/core/Runner.h"
#include "engine/core/SceneManager.h"
#include "game/GM.h"
#include "game/data/GM_ShopItem.h"
#include "game/data/LocalDataLoader.h"
#include "game/data/UserLocalData.h"
#include "game/flow/GM_Camera.h"
#include "game/flow/GM_Sound.h"
#include "tests/support/EngineTest.h"

namespace {

class KartScene : public kart::testing::EngineTest {};

TEST_F(KartScene, TheGameManagerIsWiredAndTheGarageLoadsAdditively) {
  engine::SceneManager::LoadScene(content::kKartScene);
  GM* gm = GM::Instant();
  ASSERT_TRUE(gm->actions);
  EXPECT_TRUE(gm->dataLoader);
  EXPECT_TRUE(gm->shopItem);
  EXPECT_TRUE(gm->sound);
  // The camera part is the rig's, and it listens to this game manager's hub.
  ASSERT_TRUE(gm->camera);
  EXPECT_EQ(gm->camera->_arrVirtualCamera.size(), std::size(content::kCameraBodyFollowOffsets));
  EXPECT_TRUE(gm->actions->OnCarReferentCurrentChange.HasListeners());
  // The record was loaded from the (empty) store: the authored first-run record.
  EXPECT_FALSE(Data::UserLocalData::Instance()->listWorldData.empty());
  engine::Runner::Step();
  EXPECT_TRUE(engine::SceneManager::GetSceneByName(content::kGarageScene).isLoaded());
  EXPECT_EQ(engine::SceneManager::GetActiveScene().name(), content::kKartScene);
  EXPECT_EQ(log.CountContaining("couldn't be loaded"), 0);
}

// The record loader outlives scene loads on a root of its own; the game manager stays in the
// game scene.
TEST_F(KartScene, TheRecordLoaderHasItsOwnRootAndTheGameManagerStaysInTheGameScene) {
  engine::SceneManager::LoadScene(content::kKartScene);
  GM* gm = GM::Instant();
  ASSERT_TRUE(gm->dataLoader);
  engine::GameObject* loader = gm->dataLoader->gameObject();
  EXPECT_NE(loader, gm->gameObject());
  EXPECT_EQ(loader->transform()->parent(), nullptr);
  EXPECT_NE(loader->scene().name(), content::kKartScene);
  EXPECT_EQ(gm->gameObject()->scene().name(), content::kKartScene);

  // Loaded again, the scene brings a new game manager that keeps the same loader and record.
  Data::UserLocalData* record = Data::UserLocalData::Instance();
  const engine::Ref<GM> first = gm;
  engine::SceneManager::LoadScene(content::kKartScene);
  engine::Runner::Step();
  EXPECT_FALSE(first);
  ASSERT_NE(GM::Instant(), nullptr);
  EXPECT_EQ(GM::Instant()->dataLoader.Get(), loader->GetComponent<LocalDataLoader>());
  EXPECT_EQ(engine::FindObjectsOfType<LocalDataLoader>().size(), 1u);
  EXPECT_EQ(Data::UserLocalData::Instance(), record);
}

}  // namespace
