// The tween record pool: a record freed by a finished, killed or orphaned tween is reused by the
// next tween, carries nothing of its last use, and old handles never reach it.

#include "engine/tween/TweenManager.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Lifetime.h"
#include "engine/core/Runner.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/tween/AnimationCurve.h"
#include "engine/tween/Tween.h"
#include "engine/tween/Tweens.h"
#include "tests/support/EngineTest.h"

namespace {

using engine::Ease;
using engine::GameObject;
using engine::Runner;
using engine::Transform;
using engine::Tween;
using engine::TweenManager;
using engine::Tweens;

// Longer than a string's inline buffer, as the game's per-object fade ids are.
constexpr const char* kLongId = "1234567Car_Sound_Controller";

class TweenPoolTest : public kart::testing::EngineTest {
 protected:
  static int Records() { return TweenManager::Get().RecordCount(); }
  static Transform* NewObject(float x = 0.0f) {
    Transform* t = GameObject::Create("tweened")->transform();
    t->set_localPosition({x, 0, 0});
    return t;
  }
  static float X(const Transform* t) { return t->localPosition().x; }
  static float After(const Transform* t, float dt) {
    Runner::Step(dt);
    return X(t);
  }
};

// Everything a tween can be given, on one tween whose callbacks hold `token`.
Tween FullyDressed(const std::shared_ptr<int>& token, int& calls) {
  return Tweens::Value(0.0f, 5.0f, 1.0f, [token](float) {})
      .SetId(kLongId)
      .SetEase(engine::AnimationCurve::EaseInOut(0, 0, 1, 1))
      .SetDelay(0.5f)
      .SetRelative()
      .SetUpdate(true)
      .OnUpdate([token, &calls] { ++calls; })
      .OnComplete([token, &calls] { calls += 100; });
}

TEST_F(TweenPoolTest, AReusedRecordCarriesNothingOfItsLastTween) {
  auto token = std::make_shared<int>(0);
  int oldCalls = 0;
  const Tween old = FullyDressed(token, oldCalls);
  const int records = Records();
  old.Kill();
  Runner::Step(0.1f);  // the pass frees the killed tween's record
  EXPECT_EQ(token.use_count(), 1) << "the freed record still holds its driver or callbacks";

  // The next tween takes the same record and starts from the defaults: no id, the default ease,
  // no delay, an absolute end, scaled time, no callbacks.
  Transform* t = NewObject(2.0f);
  const Tween fresh = Tweens::LocalMove(t, {10, 0, 0}, 1.0f);
  EXPECT_EQ(Records(), records);
  EXPECT_NE(fresh, old);
  EXPECT_EQ(fresh.id(), "");
  EXPECT_FALSE(Tweens::IsTweening(kLongId));
  Runner::Step(0.25f);
  EXPECT_NEAR(X(t), 2.0f + 8.0f * 0.4375f, 1e-4f);  // OutQuad from the start, at once
  engine::Time::set_timeScale(0.0f);
  Runner::Step(0.25f);
  EXPECT_NEAR(X(t), 5.5f, 1e-4f);
  engine::Time::set_timeScale(1.0f);
  Runner::StepFrames(10, 0.1f);
  EXPECT_FLOAT_EQ(X(t), 10.0f);
  EXPECT_EQ(oldCalls, 0);
  EXPECT_EQ(Records(), records);
}

// A record keeps its curve's storage for the next tween: the next, shorter curve is all it eases
// by.
TEST_F(TweenPoolTest, AReusedRecordEasesByItsNewCurveAlone) {
  const engine::AnimationCurve bump({{0.0f, 0.0f}, {0.25f, 2.0f}, {0.5f, 3.0f}, {1.0f, 0.0f}});
  Tweens::LocalMove(NewObject(), {1, 0, 0}, 1.0f).SetEase(bump).Kill();
  Runner::Step(0.1f);  // the pass frees the killed tween's record
  const int records = Records();

  Transform* t = NewObject();
  Tweens::LocalMove(t, {10, 0, 0}, 1.0f).SetEase(engine::AnimationCurve::Linear(0, 0, 1, 1));
  EXPECT_EQ(Records(), records);
  for (const float x : {2.5f, 5.0f, 7.5f, 10.0f}) EXPECT_NEAR(After(t, 0.25f), x, 1e-4f);
}

TEST_F(TweenPoolTest, AHandleToAnEndedTweenDoesNotReachTheRecordReusedAfterIt) {
  struct Case {
    const char* how;
    std::function<void(const Tween&, Transform*)> end;
  };
  const Case cases[] = {
      {"completed", [](const Tween&, Transform*) { Runner::StepFrames(3, 0.1f); }},
      {"killed", [](const Tween& tween, Transform*) { tween.Kill(); }},
      {"killed complete", [](const Tween& tween, Transform*) { tween.Complete(); }},
      {"target destroyed",
       [](const Tween&, Transform* t) { engine::DestroyImmediate(t->gameObject()); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.how);
    int oldCompletions = 0;
    Transform* oldTarget = NewObject();
    const Tween old = Tweens::LocalMove(oldTarget, {1, 0, 0}, 0.2f).SetId("old").OnComplete([&] {
      ++oldCompletions;
    });
    c.end(old, oldTarget);
    Runner::Step(0.1f);  // the pass frees the ended tween's record
    const int records = Records();
    const int completionsAtEnd = oldCompletions;

    Transform* t = NewObject();
    const Tween fresh = Tweens::LocalMove(t, {10, 0, 0}, 1.0f).SetEase(Ease::Linear);
    EXPECT_EQ(Records(), records);
    EXPECT_FALSE(old.IsActive());
    EXPECT_FALSE(old.IsPlaying());
    EXPECT_EQ(old.Duration(), 0.0f);
    EXPECT_EQ(old.id(), "");
    // Nothing done through the old handle reaches the new tween.
    old.SetId("taken").SetEase(Ease::InBounce).SetDelay(5.0f).OnComplete([&] {
      oldCompletions += 100;
    });
    old.Pause();
    old.Kill(true);
    EXPECT_TRUE(fresh.IsPlaying());
    EXPECT_EQ(fresh.id(), "");
    EXPECT_FALSE(Tweens::IsTweening("taken"));
    Runner::StepFrames(5, 0.1f);
    EXPECT_NEAR(X(t), 5.0f, 1e-4f);
    Runner::StepFrames(5, 0.1f);
    EXPECT_FLOAT_EQ(X(t), 10.0f);
    EXPECT_FALSE(fresh.IsActive());
    EXPECT_EQ(oldCompletions, completionsAtEnd);
  }
}

}  // namespace
