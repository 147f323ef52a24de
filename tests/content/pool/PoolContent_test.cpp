// The sample pool content: effect templates, the prewarmed pool, and effects returning.

#include "content/pool/PoolContent.h"

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Lifetime.h"
#include "engine/core/Runner.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Template.h"
#include "engine/render/ParticleSystem.h"
#include "gameplay/pool/PoolObjects.h"
#include "tests/support/EngineTest.h"

namespace {

using namespace CustomExtension::Generic;
class PoolContentCheck : public kart::testing::EngineTest {};

TEST_F(PoolContentCheck, EffectsSpawnPlayAndRecycleThemselves) {
  engine::GameObject* poolObject =
      engine::Instantiate(*engine::Templates::Find(content::kPoolObjectsTemplate));
  ASSERT_NE(poolObject, nullptr);
  PoolObjects* pool = poolObject->GetComponent<PoolObjects>();
  EXPECT_EQ(PoolObjects::Instant(), pool);
  // The children are counted only after one frame, and the count has to match both prewarmed sets
  // together, contact and respawn.
  engine::Runner::Step(0.25f);
  EXPECT_EQ(pool->transform()->childCount(),
            content::kContactVFXPrepared + content::kRespawnVFXPrepared);
  RecycleObject* contact = content::PooledTemplate(content::kContactVFXTemplate);
  RecycleObject* respawn = content::PooledTemplate(content::kRespawnVFXTemplate);
  ASSERT_NE(contact, nullptr);
  ASSERT_NE(respawn, nullptr);
  EXPECT_EQ(contact->gameObject()->name(), "ContactVFX");
  EXPECT_EQ(respawn->gameObject()->name(), "RespawnVFX");
  EXPECT_FALSE(contact->gameObject()->activeInHierarchy());
  // A second lookup must give the same pointer: the template is built once and then shared.
  EXPECT_EQ(contact, content::PooledTemplate(content::kContactVFXTemplate));
  RecycleObject* fx = pool->SpawnObject(contact, engine::Vector3{1, 2, 3});
  ASSERT_NE(fx, nullptr);
  EXPECT_EQ(fx->transform()->parent(), pool->transform());
  auto* ps = fx->GetComponent<engine::ParticleSystem>();
  EXPECT_TRUE(ps->isPlaying());
  // Three frames of 0.25 s make 0.75 s, when the effect must still be active; the fourth reaches
  // 1.0 s, when it must have ended. Changing the effect's duration or the step size means
  // reworking both counts.
  engine::Runner::StepFrames(3, 0.25f);
  EXPECT_TRUE(fx->gameObject()->activeSelf());
  engine::Runner::StepFrames(1, 0.25f);
  // The effect is switched off, not destroyed, so fx and ps can still be read here.
  EXPECT_FALSE(fx->gameObject()->activeSelf());
  EXPECT_FALSE(ps->isPlaying());
  // Index 3 has to hold a prewarmed respawn effect, so this check depends on the prepared counts
  // and on the order in which the pool creates its children.
  EXPECT_EQ(pool->SpawnObject(respawn, engine::Vector3{}),
            pool->transform()->GetChild(3)->gameObject()->GetComponent<RecycleObject>());
  for (auto& l : log.lines()) std::cout << l.text << "\n";
}

TEST_F(PoolContentCheck, SurvivesSceneLoadAndReset) {
  RecycleObject* contact = content::PooledTemplate(content::kContactVFXTemplate);
  // The Ref tells whether the template object is still alive after the load, which the raw pointer
  // can't.
  engine::Ref<RecycleObject> ref(contact);
  engine::SceneManager::LoadScene("Kart");
  engine::Runner::Step();
  EXPECT_TRUE(ref);
  EXPECT_EQ(content::PooledTemplate(content::kContactVFXTemplate), contact);
  EXPECT_EQ(content::PooledTemplate("FX/Nope"), nullptr);
  for (auto& l : log.lines()) std::cout << l.text << "\n";
}
// By default gtest runs tests in declaration order, so this lookup comes after earlier tests have
// built the template and been torn down. Run alone through a filter, it covers only a first
// lookup.
TEST_F(PoolContentCheck, AfterReset) {
  RecycleObject* contact = content::PooledTemplate(content::kContactVFXTemplate);
  ASSERT_NE(contact, nullptr);
  EXPECT_FALSE(contact->gameObject()->activeInHierarchy());
}

}  // namespace
