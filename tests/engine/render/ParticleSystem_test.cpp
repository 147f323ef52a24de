// Particle effects on the virtual clock: a played effect stops by itself after its duration
// unless it loops, its particles outlive the emission, and it follows its object's activation.

#include "engine/render/ParticleSystem.h"

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Runner.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "tests/support/EngineTest.h"

namespace {

using engine::GameObject;
using engine::ParticleSystem;
using engine::Runner;

// NewEffect configures the component inside AddComponent's callback, because whether it plays on
// awake must be settled before it becomes active. Tests then step the clock in frames of 0.1 and
// read three states: isPlaying while it emits, IsAlive while it emits or particles remain, and
// isStopped when neither holds. Particles live for 0.5, so a finished effect needs five more
// frames to die out.
class ParticleSystemTest : public kart::testing::EngineTest {
 protected:
  static ParticleSystem* NewEffect(float duration, bool loop, bool playOnAwake = false) {
    return GameObject::Create("effect")->AddComponent<ParticleSystem>([&](ParticleSystem& ps) {
      ps.set_duration(duration);
      ps.set_loop(loop);
      ps.set_startLifetime(0.5f);
      ps.set_playOnAwake(playOnAwake);
    });
  }
};

TEST_F(ParticleSystemTest, AOneShotEffectStopsAfterItsDurationAndALoopGoesOn) {
  ParticleSystem* once = NewEffect(1.0f, false);
  ParticleSystem* looping = NewEffect(1.0f, true);
  once->Play();
  looping->Play();
  EXPECT_TRUE(once->isPlaying());
  // Nine frames reach 0.9, short of the duration of 1.0; the tenth ends the emission.
  Runner::StepFrames(9, 0.1f);
  EXPECT_TRUE(once->isPlaying());
  Runner::Step(0.1f);
  EXPECT_FALSE(once->isPlaying());
  EXPECT_TRUE(once->IsAlive());  // its last particles still fly
  EXPECT_FALSE(once->isStopped());
  Runner::StepFrames(5, 0.1f);
  EXPECT_FALSE(once->IsAlive());
  EXPECT_TRUE(once->isStopped());

  EXPECT_TRUE(looping->isPlaying());
  // After 15 frames the clock stands at 1.5, and the loop wraps it by its duration to 0.5.
  EXPECT_NEAR(looping->time(), 0.5f, 1e-4f);
}

TEST_F(ParticleSystemTest, PlayRestartsOnlyAStoppedEffectAndStopAndClearEndIt) {
  ParticleSystem* ps = NewEffect(2.0f, false);
  ps->Play();
  Runner::StepFrames(5, 0.1f);
  ps->Play();  // already playing: goes on
  EXPECT_NEAR(ps->time(), 0.5f, 1e-4f);
  EXPECT_EQ(ps->playCount(), 1);

  // Stop ends the emission but leaves the particles flying; it takes Clear as well to reach
  // isStopped.
  ps->Stop();
  EXPECT_FALSE(ps->isPlaying());
  EXPECT_TRUE(ps->IsAlive());
  ps->Clear();
  EXPECT_TRUE(ps->isStopped());
  ps->Play();
  // A real restart begins again at time 0 and raises the play count, which the ignored Play above
  // did not.
  EXPECT_EQ(ps->time(), 0.0f);
  EXPECT_EQ(ps->playCount(), 2);
  ps->Stop(true, engine::ParticleSystemStopBehavior::StopEmittingAndClear);
  EXPECT_TRUE(ps->isStopped());
}

TEST_F(ParticleSystemTest, RunsOnGameTimeUnlessToldToUseRealTime) {
  ParticleSystem* game = NewEffect(1.0f, false);
  ParticleSystem* real = NewEffect(1.0f, false);
  real->set_useUnscaledTime(true);
  game->Play();
  real->Play();
  engine::Time::set_timeScale(0.0f);
  // Eleven frames make 1.1 of real time, past the duration of 1.0, while game time stands still at
  // scale 0.
  Runner::StepFrames(11, 0.1f);
  EXPECT_TRUE(game->isPlaying());
  EXPECT_FALSE(real->isPlaying());
}

TEST_F(ParticleSystemTest, PlaysWhenItsObjectBecomesActiveAndDeactivationClearsIt) {
  ParticleSystem* ps = NewEffect(1.0f, false, true);
  // Playback starts within AddComponent itself, with no frame stepped.
  EXPECT_TRUE(ps->isPlaying());
  ps->gameObject()->SetActive(false);
  EXPECT_TRUE(ps->isStopped());
  ps->gameObject()->SetActive(true);  // as a pooled effect does when it is spawned again
  EXPECT_TRUE(ps->isPlaying());
  EXPECT_EQ(ps->playCount(), 2);
}

TEST_F(ParticleSystemTest, PlayAndStopReachChildEffectsUnlessToldNotTo) {
  ParticleSystem* parent = NewEffect(1.0f, true);
  GameObject* child = GameObject::Create("sparks", parent->transform());
  auto* sparks =
      child->AddComponent<ParticleSystem>([](ParticleSystem& ps) { ps.set_playOnAwake(false); });
  parent->Play(false);
  EXPECT_FALSE(sparks->isPlaying());
  // The parent is already playing, yet the call must still be passed on to the child.
  parent->Play();
  EXPECT_TRUE(sparks->isPlaying());
  parent->Stop(true, engine::ParticleSystemStopBehavior::StopEmittingAndClear);
  EXPECT_TRUE(sparks->isStopped());
  EXPECT_FALSE(parent->IsAlive());
}

// Effects further down and on inactive objects are reached too, and an effect counts as alive
// while any effect below it is.
TEST_F(ParticleSystemTest, ChildCallsReachEveryDescendantActiveOrNot) {
  ParticleSystem* root = NewEffect(1.0f, false);
  // Like NewEffect, but for an object that already has its place in the hierarchy.
  auto addEffect = [](GameObject* object) {
    return object->AddComponent<ParticleSystem>([](ParticleSystem& ps) {
      ps.set_playOnAwake(false);
      ps.set_loop(false);
      ps.set_duration(1.0f);
    });
  };
  GameObject* hidden = GameObject::Create("hidden", root->transform());
  // Switched off before its effects are added, so `hidden` and the `deep` object below it are both
  // inactive in the scene.
  hidden->SetActive(false);
  ParticleSystem* inHidden = addEffect(hidden);
  ParticleSystem* deep = addEffect(GameObject::Create("deep", hidden->transform()));
  ParticleSystem* second = addEffect(GameObject::Create("second", root->transform()));

  root->Play();
  for (ParticleSystem* effect : {root, inHidden, deep, second}) EXPECT_TRUE(effect->isPlaying());
  root->Stop(true, engine::ParticleSystemStopBehavior::StopEmittingAndClear);
  EXPECT_FALSE(root->IsAlive());
  // Only the deepest effect plays now. The root counts as alive through it, and passing false
  // limits the question to the root itself.
  deep->Play();
  EXPECT_TRUE(root->IsAlive());
  EXPECT_FALSE(root->IsAlive(false));
  // Both calls must reach `deep`: Clear drops the particles and Stop ends the emission, and no
  // frame lies between them in which new ones could appear. If either missed it, the root would
  // still be alive.
  root->Clear();
  root->Stop();
  EXPECT_FALSE(root->IsAlive());
}

}  // namespace
