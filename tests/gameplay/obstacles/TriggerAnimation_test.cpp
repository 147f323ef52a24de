// Trigger animations: what each style does when the player enters and leaves, and the parts
// reported missing at start.

#include "gameplay/obstacles/TriggerAnimation.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/core/Runner.h"
#include "engine/render/Animator.h"
#include "engine/render/ParticleSystem.h"
#include "tests/gameplay/obstacles/ObstacleTest.h"

namespace {

using engine::Runner;
using k3stor::TriggerAnimation;
using Style = TriggerAnimation::TriggerStyle;

// Builds a trigger aimed at a target object, calls its enter and exit callbacks directly with a
// probe collider, and reads the result from the target's animator, body and active state and from
// the particle play count. Trigger assembles the scene from a style and a choice of parts, then
// runs one frame so that the component has started before a callback reaches it. The target and
// effect fields hold what the latest Trigger call made, and the accessors read through them.
class TriggerAnimationTest : public kart::testing::ObstacleTest {
 protected:
  struct Parts {
    bool animator = true;
    bool body = true;
    bool targetActive = true;
  };

  // A trigger aimed at a target object with the given parts and one particle effect.
  TriggerAnimation* Trigger(Style style, Parts parts) {
    // Each call replaces target and effect, so what a test checks afterwards concerns only the
    // newest trigger; objects of earlier calls stay in the scene.
    target = engine::GameObject::Create("Gate");
    if (parts.animator) target->AddComponent<engine::Animator>();
    if (parts.body)
      target->AddComponent<engine::Rigidbody>([](engine::Rigidbody& b) { b.set_isKinematic(true); });
    // Deactivated only after its components are added. The trigger sits on an object of its own,
    // so it still starts when the target is inactive.
    target->SetActive(parts.targetActive);
    // Without play on awake the count begins at 0, and each later play comes from a trigger.
    effect = engine::GameObject::Create("Sparks")->AddComponent<engine::ParticleSystem>(
        [](engine::ParticleSystem& p) { p.set_playOnAwake(false); });
    TriggerAnimation* trigger =
        Block("Trigger", {}, {4, 4, 4}, true)->AddComponent<TriggerAnimation>([&](TriggerAnimation& t) {
          t.triggerStyle = style;
          t.animationName = "Open";
          t.triggerObject = target;
          t.particles = {effect};
        });
    Runner::Step();  // started
    return trigger;
  }

  engine::Animator* animator() const { return target->GetComponent<engine::Animator>(); }
  // Needs a target built with a body, since the component found is dereferenced at once.
  bool Kinematic() const { return target->GetComponent<engine::Rigidbody>()->isKinematic(); }

  engine::GameObject* target = nullptr;
  engine::ParticleSystem* effect = nullptr;
};

TEST_F(TriggerAnimationTest, EachStyleActsOnThePlayersEntryAndExit) {
  engine::Collider* player = Probe();

  TriggerAnimation* t = Trigger(Style::AnimatorTrigger, {});
  t->OnTriggerEnter(player);
  EXPECT_TRUE(animator()->IsTriggerSet("Open"));
  EXPECT_EQ(effect->playCount(), 1);  // particles play whatever the style
  EXPECT_TRUE(Kinematic());
  EXPECT_EQ(log.Count("TriggerAnimation -> OnTriggerEnter -> " + player->gameObject()->name()), 1);

  t = Trigger(Style::AnimatorBool, {});
  t->OnTriggerEnter(player);
  t->OnTriggerExit(player);
  EXPECT_TRUE(animator()->GetBool("Open"));  // the bool style keeps its bool

  t = Trigger(Style::Particle, {});
  t->OnTriggerEnter(player);
  t->OnTriggerExit(player);
  EXPECT_EQ(effect->playCount(), 1);
  // The size is asserted before changes()[0] is read. A single change also shows that the entry
  // wrote nothing to the animator in this style; only the exit did.
  ASSERT_EQ(animator()->changes().size(), 1u);  // the exit clears the bool
  EXPECT_EQ(animator()->changes()[0].name, "Open");
  EXPECT_EQ(animator()->changes()[0].value, 0.0);

  t = Trigger(Style::PhysicsBody, {});
  t->OnTriggerEnter(player);
  EXPECT_FALSE(Kinematic());

  // The animator keeps its default of true. The entry both wakes the target and frees its body,
  // and the exit then leaves it awake.
  t = Trigger(Style::SceneObject, {.body = true, .targetActive = false});
  t->OnTriggerEnter(player);
  EXPECT_TRUE(target->activeSelf());
  EXPECT_FALSE(Kinematic());
  t->OnTriggerExit(player);
  EXPECT_TRUE(target->activeSelf());  // kept: it has a body

  // With neither animator nor body the exit undoes the entry and puts the target back to inactive.
  t = Trigger(Style::SceneObject, {.animator = false, .body = false, .targetActive = false});
  t->OnTriggerEnter(player);
  EXPECT_TRUE(target->activeSelf());
  t->OnTriggerExit(player);
  EXPECT_FALSE(target->activeSelf());
}

TEST_F(TriggerAnimationTest, OnlyThePlayerSetsItOff) {
  TriggerAnimation* t = Trigger(Style::SceneObject, {.body = false, .targetActive = false});
  // The tag decides before anything else happens: neither the style's action nor the particles
  // run.
  t->OnTriggerEnter(Probe("Untagged"));
  EXPECT_FALSE(target->activeSelf());
  EXPECT_EQ(effect->playCount(), 0);
}

TEST_F(TriggerAnimationTest, MissingPartsAreReportedAtStartAndSkipped) {
  // The returned trigger is not needed, because the frame stepped inside Trigger already produces
  // the start reports.
  Trigger(Style::PhysicsBody, {.animator = false, .body = false});
  EXPECT_EQ(log.Count("Animator component not found on Gate"), 1);
  EXPECT_EQ(log.Count("Rigidbody component not found on Gate"), 1);

  log.Clear();
  // Borrows the effect of the trigger above, which was never entered, so its count is still 0 and
  // the one play expected below comes from this object's entry.
  auto* bare = engine::GameObject::Create("Bare")->AddComponent<TriggerAnimation>(
      [&](TriggerAnimation& a) { a.particles = {effect}; });
  Runner::Step();
  EXPECT_EQ(log.Count(std::string(TriggerAnimation::kNoTriggerObject) + "Bare"), 1);
  bare->OnTriggerEnter(Probe());
  bare->OnTriggerExit(Probe());
  EXPECT_EQ(effect->playCount(), 1);  // what is set still plays
}

}  // namespace
