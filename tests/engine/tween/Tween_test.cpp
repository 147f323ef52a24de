// Tweens on the virtual clock: values along their eases, completion, ids, time scale, targets
// that die or go inactive, delays and delayed calls, counters, jumps, rotations, and routines
// and tasks that wait for a tween.

#include "engine/tween/Tween.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Lifetime.h"
#include "engine/core/Routine.h"
#include "engine/core/Runner.h"
#include "engine/core/Task.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/math/Quaternion.h"
#include "engine/render/Material.h"
#include "engine/tween/AnimationCurve.h"
#include "engine/tween/Tweens.h"
#include "tests/support/EngineTest.h"

namespace {

using engine::AnimationCurve;
using engine::Color;
using engine::Ease;
using engine::GameObject;
using engine::Quaternion;
using engine::RotateMode;
using engine::Runner;
using engine::Time;
using engine::Transform;
using engine::Tween;
using engine::Tweens;
using engine::Vector3;

// Runs tweens on a clock that moves only when a test calls Runner::Step or StepFrames, then reads
// positions, flags and call counts between frames. A test creates a target object, starts a tween
// through Tweens, often shapes it through the returned handle, and steps until the moment of
// interest. The fixture supplies objects and a linear slide to x = 10, which keeps expected
// positions easy to work out. Gauge is a bare component with one float, for a property tween to
// write into. Steps of 0.25 are exact in binary floating point, while sums of 0.1 are not, so most
// interior values are compared with a tolerance.
class Gauge : public engine::Behaviour {
 public:
  float fill = 0.0f;
};

class TweenTest : public kart::testing::EngineTest {
 protected:
  static Transform* NewObject(const char* name = "tweened") {
    return GameObject::Create(name)->transform();
  }
  static float X(const Transform* t) { return t->localPosition().x; }
  // Sets a linear ease explicitly because new tweens otherwise take the default one. From x = 0,
  // the position is then ten times the elapsed share of the duration: 0.25 s of a one-second slide
  // gives 2.5.
  static Tween Slide(Transform* t, float duration = 1.0f) {
    return Tweens::LocalMove(t, {10, 0, 0}, duration).SetEase(Ease::Linear);
  }
};

TEST_F(TweenTest, ValuesFollowTheirEaseAndEndExactly) {
  struct Case {
    Ease ease;
    float atQuarter;
    float atHalf;
  };
  // Fractions of the way from start to end, scaled by 10 when checked. OutBack is past its end at
  // half time, so its object must stand at about 10.88 there, not be clamped to 10.
  const Case cases[] = {
      {Ease::Linear, 0.25f, 0.5f},
      {Ease::InQuad, 0.0625f, 0.25f},
      {Ease::OutQuad, 0.4375f, 0.75f},
      {Ease::InOutQuad, 0.125f, 0.5f},
      {Ease::OutCubic, 0.578125f, 0.875f},
      {Ease::InOutSine, 0.1464466f, 0.5f},
      {Ease::OutBack, 0.8174097f, 1.0876975f},
  };
  // Filled in the order of the cases, so the same index finds an object and its expected values in
  // the loops below.
  std::vector<Transform*> objects;
  for (const Case& c : cases) {
    objects.push_back(NewObject());
    Tweens::LocalMove(objects.back(), {10, 0, 0}, 1.0f).SetEase(c.ease);
  }
  Runner::Step(0.25f);
  for (size_t i = 0; i < objects.size(); ++i) {
    EXPECT_NEAR(X(objects[i]), 10 * cases[i].atQuarter, 1e-4f) << engine::EnumName(cases[i].ease);
  }
  Runner::Step(0.25f);
  for (size_t i = 0; i < objects.size(); ++i) {
    EXPECT_NEAR(X(objects[i]), 10 * cases[i].atHalf, 1e-4f) << engine::EnumName(cases[i].ease);
  }
  Runner::StepFrames(2, 0.25f);
  // Compared exactly: whatever the ease, the last step has to leave the end value itself, not a
  // rounded neighbour.
  for (Transform* t : objects) EXPECT_EQ(t->localPosition(), Vector3(10, 0, 0));
}

TEST_F(TweenTest, NewTweensTakeTheDefaultEase) {
  Transform* plain = NewObject();
  Tweens::LocalMove(plain, {10, 0, 0}, 1.0f);
  // Changed after the first tween exists and before the second, to show that a tween keeps the
  // default that held when it was made.
  Tweens::set_defaultEase(Ease::Linear);
  Transform* linear = NewObject();
  Tweens::LocalMove(linear, {10, 0, 0}, 1.0f);
  Runner::Step(0.25f);
  EXPECT_NEAR(X(plain), 4.375f, 1e-4f);  // OutQuad, the default until changed
  EXPECT_NEAR(X(linear), 2.5f, 1e-4f);
}

TEST_F(TweenTest, CompletesOnceAfterAnUpdatePerStep) {
  Transform* t = NewObject();
  int updates = 0, completions = 0;
  float xAtCompletion = -1;
  // Reading the position inside the completion callback proves that the end value is written
  // before the callback runs.
  const Tween tween = Slide(t).OnUpdate([&] { ++updates; }).OnComplete([&] {
    ++completions;
    xAtCompletion = X(t);
  });
  EXPECT_TRUE(tween.IsActive());
  Runner::StepFrames(9, 0.1f);
  EXPECT_EQ(completions, 0);
  EXPECT_TRUE(tween.IsPlaying());
  // The first of these five steps reaches 1 s and completes the tween; the other four must add
  // neither an update nor a second completion. That is why 14 steps yield 10 updates.
  Runner::StepFrames(5, 0.1f);
  EXPECT_EQ(updates, 10);
  EXPECT_EQ(completions, 1);
  EXPECT_EQ(xAtCompletion, 10.0f);
  EXPECT_FALSE(tween.IsActive());
  EXPECT_EQ(Tweens::ActiveCount(), 0);
}

TEST_F(TweenTest, KillByIdStopsOnlyThatIdAndCompletesWhenAsked) {
  for (bool complete : {false, true}) {
    SCOPED_TRACE(complete ? "complete" : "stop");
    Transform* a = NewObject();
    Transform* b = NewObject();
    Transform* other = NewObject();
    int completions = 0;
    // A second tween with the same id leaves the first one running.
    Slide(a).SetId("slide").OnComplete([&] { ++completions; });
    Slide(b).SetId("slide").OnComplete([&] { ++completions; });
    Slide(other).SetId("other");
    // Half of the second has passed, so both slides stand at x = 5. That is the value they must
    // hold when stopped without completion.
    Runner::StepFrames(2, 0.25f);
    EXPECT_TRUE(Tweens::IsTweening("slide"));

    // Returns how many tweens it ended. The checks right after it run before any further step, so
    // the id is free and the completions have been called by the time Kill returns.
    EXPECT_EQ(Tweens::Kill("slide", complete), 2);
    EXPECT_FALSE(Tweens::IsTweening("slide"));
    EXPECT_EQ(completions, complete ? 2 : 0);
    const float held = complete ? 10.0f : 5.0f;
    // A survivor would move on to 7.5 in this step, as the tween with the other id does.
    Runner::Step(0.25f);
    EXPECT_FLOAT_EQ(X(a), held);
    EXPECT_FLOAT_EQ(X(b), held);
    EXPECT_FLOAT_EQ(X(other), 7.5f);
    EXPECT_EQ(Tweens::Kill("nothing"), 0);
    // The tween named "other" is still a quarter second short of its end; it is removed so that
    // the second pass starts with none running.
    Tweens::KillAll();
  }
}

// A popup opens in two tweens of one id; killing the id with completion finishes the first, and
// the second, which the first's completion starts, runs on.
TEST_F(TweenTest, KillByIdSparesTweensStartedByTheKilledOnesCompletion) {
  Transform* panel = NewObject();
  Tween second;
  Tweens::Scale(panel, 1.3f, 0.3f).SetId("open").OnComplete([&] {
    second = Tweens::Scale(panel, 1.0f, 0.15f).SetId("open");
  });
  // Counts only the tween that was alive at the call. The one its completion starts has the same
  // id, yet is neither counted nor killed.
  EXPECT_EQ(Tweens::Kill("open", true), 1);
  // No step has run yet: killing with completion writes the end value at once.
  EXPECT_EQ(panel->localScale(), Vector3(1.3f, 1.3f, 1.3f));
  EXPECT_TRUE(second.IsActive());
  Runner::StepFrames(3, 0.1f);
  EXPECT_EQ(panel->localScale(), Vector3::one());
}

TEST_F(TweenTest, KillByTargetAndFromInsideACallback) {
  Transform* t = NewObject();
  Transform* other = NewObject();
  Slide(t);
  Tweens::Scale(t, 2.0f, 1.0f);
  Slide(other);
  // Neither tween was given a target explicitly; a transform tween belongs to the transform it
  // moves. Both the slide and the scale go, and only the other object's slide remains.
  EXPECT_EQ(Tweens::Kill(t), 2);
  EXPECT_EQ(Tweens::ActiveCount(), 1);

  // Killed by its own last update: it does not complete.
  int updates = 0;
  bool completed = false;
  // Declared before the tween exists because the update callback captures it by reference; by the
  // first step it holds the handle, so the callback can kill the very tween that is calling it.
  Tween self;
  self = Slide(t, 0.3f).OnUpdate([&] {
    if (++updates == 3) self.Kill();
  });
  self.OnComplete([&] { completed = true; });
  Runner::StepFrames(5, 0.1f);
  EXPECT_EQ(updates, 3);
  EXPECT_FALSE(completed);
}

TEST_F(TweenTest, UnscaledTweensAndDelayedCallsRunWhileTimeIsStopped) {
  Time::set_timeScale(0.0f);
  Transform* scaled = NewObject();
  Transform* unscaled = NewObject();
  Slide(scaled);
  Slide(unscaled).SetUpdate(true);
  int realCalls = 0, gameCalls = 0;
  // Without the last argument a delayed call counts real time, unlike a tween, which follows the
  // time scale unless SetUpdate(true) is given. Passing false below ties the call to game time.
  Tweens::DelayedCall(0.5f, [&] { ++realCalls; });
  Tweens::DelayedCall(
      0.5f, [&] { ++gameCalls; }, false);
  Runner::StepFrames(6, 0.1f);
  EXPECT_EQ(X(scaled), 0.0f);
  EXPECT_NEAR(X(unscaled), 6.0f, 1e-4f);
  EXPECT_EQ(realCalls, 1);
  EXPECT_EQ(gameCalls, 0);
  Time::set_timeScale(1.0f);
  // Game time starts counting only now: 0.5 s brings the scaled slide to 5 and the game-time call
  // to its due moment, with nothing made up for the stopped frames.
  Runner::StepFrames(5, 0.1f);
  EXPECT_EQ(gameCalls, 1);
  EXPECT_NEAR(X(scaled), 5.0f, 1e-4f);
}

TEST_F(TweenTest, DelayedCallFiresOnceAndCanBeKilledById) {
  int calls = 0;
  Tweens::DelayedCall(0.5f, [&] { ++calls; });
  Tweens::DelayedCall(0.5f, [&] { calls += 100; }).SetId("cancelled");
  Runner::Step(0.25f);
  EXPECT_EQ(Tweens::Kill("cancelled"), 1);
  // Brings the total to 0.45 s, just short of the delay; the 0.05 s step after it makes the call
  // due.
  Runner::Step(0.2f);
  EXPECT_EQ(calls, 0);
  Runner::Step(0.05f);
  EXPECT_EQ(calls, 1);
  Runner::StepFrames(10, 0.1f);
  EXPECT_EQ(calls, 1);
}

TEST_F(TweenTest, DestroyedTargetsStopTheirTweensWithoutCallingBack) {
  int calls = 0;
  // A transform tween whose object goes away.
  Transform* moved = NewObject();
  Slide(moved).OnUpdate([&] { ++calls; }).OnComplete([&] { calls += 100; });
  // A property tween writing into a component, and a delayed call into it: neither may touch
  // the component once it is destroyed.
  GameObject* holder = GameObject::Create("holder");
  auto* gauge = holder->AddComponent<Gauge>();
  // The engine cannot tell from the two lambdas which object they use, so SetTarget names the
  // component. Without it nothing would end this tween when the gauge is destroyed, and the setter
  // would write through a dangling pointer.
  Tweens::To([gauge] { return gauge->fill; },
             [gauge, &calls](float v) {
               gauge->fill = v;
               ++calls;
             },
             1.0f, 1.0f)
      .SetTarget(gauge)
      .OnComplete([&] { calls += 100; });
  Tweens::DelayedCall(0.5f, [gauge, &calls] {
    gauge->fill = -1;
    calls += 100;
  }).SetTarget(gauge);

  // A tween whose target dies in its last update does not complete either.
  Transform* last = NewObject();
  // Lasts exactly one step, so the update that destroys the target is also the one after which the
  // tween would have completed.
  Tweens::LocalMove(last, {1, 0, 0}, 0.25f)
      .OnUpdate([last] { engine::DestroyImmediate(last->gameObject()); })
      .OnComplete([&] { calls += 100; });

  Runner::Step(0.25f);
  // One update of the moving object plus one write to the gauge. A completion or delayed call
  // would have added 100.
  EXPECT_EQ(calls, 2);
  // Destroy is deferred, so this object's tween may still be stepped during the next frame. The
  // counter is therefore zeroed only after that frame, and the silence is measured from there.
  engine::Destroy(moved->gameObject());  // at the end of this frame
  engine::DestroyImmediate(gauge);
  Runner::Step(0.25f);
  calls = 0;
  Runner::StepFrames(10, 0.1f);
  EXPECT_EQ(calls, 0);
  EXPECT_EQ(Tweens::ActiveCount(), 0);
}

TEST_F(TweenTest, DeactivatingTheTargetDoesNotStopItsTween) {
  Transform* t = NewObject();
  bool completed = false;
  Slide(t).OnComplete([&] { completed = true; });
  Runner::StepFrames(2, 0.25f);
  // Half the slide is still to come, and all of it runs on an inactive object, writing its
  // position as before.
  t->gameObject()->SetActive(false);
  Runner::StepFrames(6, 0.1f);
  EXPECT_TRUE(completed);
  EXPECT_EQ(X(t), 10.0f);
}

TEST_F(TweenTest, CounterWritesWholeNumbersAndEndsOnItsTarget) {
  std::vector<int> values;
  Tweens::Counter(0, 7, 1.0f, [&](int v) { values.push_back(v); }).SetEase(Ease::Linear);
  Runner::StepFrames(12, 0.1f);
  // Values are rounded to the nearest whole number, not cut off: the steps give 0.7, 1.4, 2.1,
  // 2.8, 3.5 and so on, hence 1, 1, 2, 3, 4. Repeats are passed on too, and the two steps after
  // the end add nothing.
  EXPECT_EQ(values, (std::vector<int>{1, 1, 2, 3, 4, 4, 5, 6, 6, 7}));

  int shown = 100;
  // Counting down under the default ease; only the landing on the exact target matters here.
  Tweens::Counter(100, 40, 1.0f, [&](int v) { shown = v; });
  Runner::StepFrames(11, 0.1f);
  EXPECT_EQ(shown, 40);
}

TEST_F(TweenTest, ValueTweenHandsEachValueToItsCallback) {
  float volume = -1;
  Tweens::Value(1.0f, 0.0f, 2.0f, [&](float v) { volume = v; }).SetEase(Ease::Linear);
  Runner::StepFrames(2, 0.25f);
  // Half a second of two is a quarter of the way from 1 down to 0.
  EXPECT_FLOAT_EQ(volume, 0.75f);
  Runner::StepFrames(8, 0.25f);
  EXPECT_EQ(volume, 0.0f);
}

TEST_F(TweenTest, JumpArcsOverTheStraightPathAndLandsOnTheEnd) {
  struct Case {
    int jumps;
    float atQuarterHeight;
    float atHalfHeight;
  };
  // Heights are above the straight path. One hop is a parabola of height 5: at a quarter of the
  // time it stands at 4 * 5 * 0.25 * 0.75 = 3.75, and at half it peaks. With two hops, a quarter
  // is the first peak and half is the touchdown between them.
  for (const Case& c : {Case{1, 3.75f, 5.0f}, Case{2, 5.0f, 0.0f}}) {
    SCOPED_TRACE(c.jumps);
    Transform* car = NewObject();
    car->set_position({0, 2, 0});
    Tweens::Jump(car, {10, 2, 20}, 5.0f, c.jumps, 1.0f).SetEase(Ease::Linear);
    Runner::Step(0.25f);
    EXPECT_NEAR(car->position().x, 2.5f, 1e-4f);
    EXPECT_NEAR(car->position().y, 2 + c.atQuarterHeight, 1e-4f);
    Runner::Step(0.25f);
    EXPECT_NEAR(car->position().z, 10.0f, 1e-4f);
    EXPECT_NEAR(car->position().y, 2 + c.atHalfHeight, 1e-4f);
    Runner::StepFrames(2, 0.25f);
    EXPECT_EQ(car->position(), Vector3(10, 2, 20));
  }
}

TEST_F(TweenTest, RotationsReachTheirAnglesByMode) {
  const auto euler = [](float x, float y, float z) { return Quaternion::Euler(x, y, z); };
  struct Case {
    const char* name;
    bool local;
    RotateMode mode;
    Quaternion start;
    Vector3 angles;
    Quaternion half;
    Quaternion end;
  };
  const Quaternion tilted = euler(30, 0, 0);
  // Fast and FastBeyond360 take the angles as the end rotation, while the two add modes turn by
  // them from the start. The order of the product picks the axis: a turn multiplied on the right
  // goes about the object's own axis, on the left about the parent's. The tilted start makes the
  // two results differ.
  const Case cases[] = {
      {"fast",
       false,
       RotateMode::Fast,
       euler(0, 0, 0),
       {0, 90, 0},
       euler(0, 45, 0),
       euler(0, 90, 0)},
      // The full turn is taken, not the no-turn the end rotation alone would give.
      {"beyond 360",
       false,
       RotateMode::FastBeyond360,
       euler(0, 0, 0),
       {0, 360, 0},
       euler(0, 180, 0),
       euler(0, 0, 0)},
      {"half turn about the own y axis",
       true,
       RotateMode::LocalAxisAdd,
       tilted,
       {0, 180, 0},
       tilted * euler(0, 90, 0),
       tilted * euler(0, 180, 0)},
      {"half turn about the parent's y axis",
       true,
       RotateMode::WorldAxisAdd,
       tilted,
       {0, 180, 0},
       euler(0, 90, 0) * tilted,
       euler(0, 180, 0) * tilted},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Transform* t = NewObject();
    // The object has no parent, so its local and world rotations are the same. That lets one start
    // value and one pair of checks serve both Rotate and LocalRotate.
    t->set_localRotation(c.start);
    (c.local ? Tweens::LocalRotate(t, c.angles, 1.0f, c.mode)
             : Tweens::Rotate(t, c.angles, 1.0f, c.mode))
        .SetEase(Ease::Linear);
    Runner::StepFrames(2, 0.25f);
    // Checking halfway is what tells the modes apart: a full turn ends where it began, so the end
    // alone could not show that the object turned at all.
    EXPECT_LT(Quaternion::Angle(t->localRotation(), c.half), 0.05f);
    Runner::StepFrames(2, 0.25f);
    EXPECT_LT(Quaternion::Angle(t->localRotation(), c.end), 0.05f);
  }
}

TEST_F(TweenTest, LookAtTurnsTowardsThePoint) {
  Transform* car = NewObject();
  car->set_position({0, 1, 0});
  // The point is at the car's own height, so the direction to it is exactly +X, with no pitch.
  Tweens::LookAt(car, {10, 1, 0}, 0.25f);
  Runner::StepFrames(2, 0.2f);
  EXPECT_LT(Vector3::Angle(car->forward(), Vector3::right()), 0.05f);
}

TEST_F(TweenTest, DelayPostponesTheStartAndItsStartValue) {
  Transform* t = NewObject();
  Slide(t).SetDelay(0.4f);
  Runner::Step(0.25f);
  t->set_localPosition({2, 0, 0});  // moved while the tween waits
  Runner::Step(0.25f);              // the delay ends 0.1 s into this frame
  // The delay uses up 0.4 s of the 0.5 s stepped, and the remaining 0.1 s already moves the
  // object. The start is read when the delay ends, so the slide covers the 8 units from 2 to 10,
  // not the 10 from where the object was made.
  EXPECT_NEAR(X(t), 2 + 8 * 0.1f, 1e-4f);
  Runner::Step(0.25f);
  EXPECT_NEAR(X(t), 2 + 8 * 0.35f, 1e-4f);
}

TEST_F(TweenTest, RelativeEndIsAnOffsetFromTheStart) {
  Transform* t = NewObject();
  t->set_localPosition({1, 0, 0});
  // The offset of 3 is added to the start at 1 and ends at 4; read as an absolute position, the
  // end would be 3.
  Tweens::LocalMove(t, {3, 0, 0}, 1.0f).SetRelative();
  Runner::StepFrames(4, 0.25f);
  EXPECT_EQ(t->localPosition(), Vector3(4, 0, 0));
}

TEST_F(TweenTest, PausedTweensHoldUntilPlayedAgain) {
  Transform* t = NewObject();
  const Tween tween = Slide(t);
  Runner::Step(0.25f);
  tween.Pause();
  EXPECT_TRUE(tween.IsActive());
  EXPECT_FALSE(tween.IsPlaying());
  // These 0.75 s are not counted towards the tween. If they were, it would jump to the end on Play
  // instead of continuing from 2.5 to 5.
  Runner::StepFrames(3, 0.25f);
  EXPECT_FLOAT_EQ(X(t), 2.5f);
  tween.Play();
  Runner::Step(0.25f);
  EXPECT_FLOAT_EQ(X(t), 5.0f);
}

TEST_F(TweenTest, AuthoredCurveEasesOverItsOwnTimeSpan) {
  Transform* t = NewObject();
  // The curve is two units long but the tween lasts one second, so progress is stretched over the
  // curve's span: a quarter of the tween reads the curve at 0.5, where it gives 0.15625.
  Slide(t).SetEase(AnimationCurve::EaseInOut(0.0f, 0.0f, 2.0f, 1.0f));
  Runner::Step(0.25f);
  EXPECT_NEAR(X(t), 10 * 0.15625f, 1e-4f);
  Runner::StepFrames(3, 0.25f);
  EXPECT_EQ(X(t), 10.0f);
}

// A popup's opening: grow to an overshoot, then settle, on unscaled time while the game is
// paused, the second tween started by the first one's completion.
TEST_F(TweenTest, ChainedTweensRunOneAfterTheOther) {
  Time::set_timeScale(0.0f);
  Transform* panel = NewObject();
  panel->set_localScale(Vector3::zero());
  // The second tween needs its own SetUpdate(true), since the setting is not passed on from the
  // first; with the time scale at zero it would otherwise never move.
  Tweens::Scale(panel, 1.3f, 0.3f).SetUpdate(true).SetId("open").OnComplete([panel] {
    Tweens::Scale(panel, 1.0f, 0.15f).SetUpdate(true).SetId("open2");
  });
  Runner::StepFrames(6, 0.05f);
  // The six steps use up the first tween's 0.3 s. The second has been started by the completion
  // but not yet stepped, so the overshoot scale is still in place.
  EXPECT_NEAR(panel->localScale().x, 1.3f, 1e-5f);
  EXPECT_TRUE(Tweens::IsTweening("open2"));
  Runner::StepFrames(3, 0.05f);
  EXPECT_NEAR(panel->localScale().x, 1.0f, 1e-5f);
  EXPECT_EQ(Tweens::ActiveCount(), 0);
}

// A tween made inside a frame is stepped from the next frame on.
TEST_F(TweenTest, TweenStartedInUpdateIsFirstSteppedNextFrame) {
  class Starter : public engine::Behaviour {
   public:
    Tween started;
    void Update() override {
      // The frame test limits this to the first frame; checking only for an inactive tween would
      // start another each time one ended.
      if (!started.IsActive() && Time::frameCount() == 1) {
        started = Tweens::LocalMove(transform(), {10, 0, 0}, 1.0f).SetEase(Ease::Linear);
      }
    }
  };
  auto* starter = GameObject::Create("starter")->AddComponent<Starter>();
  Runner::Step(0.25f);
  EXPECT_TRUE(starter->started.IsActive());
  EXPECT_EQ(X(starter->transform()), 0.0f);
  EXPECT_EQ(starter->started.Elapsed(), 0.0f);
  Runner::Step(0.25f);
  EXPECT_FLOAT_EQ(X(starter->transform()), 2.5f);
}

TEST_F(TweenTest, RoutineAndTaskWaitForATween) {
  auto* owner = GameObject::Create("owner")->AddComponent<engine::Behaviour>();
  Transform* t = NewObject();
  const Tween tween = Slide(t, 0.5f);
  float seenByRoutine = -1, seenByTask = -1;
  // The lambda captures nothing and takes what it needs as parameters. A coroutine keeps copies of
  // its parameters, while captures live in the lambda object, a temporary that is gone once this
  // statement ends.
  owner->StartRoutine([](Tween w, Transform* moved, float* seen) -> engine::Routine {
    co_await w.WaitForCompletion();
    *seen = moved->localPosition().x;
  }(tween, t, &seenByRoutine));
  [](Tween w, Transform* moved, float* seen) -> engine::Task {
    co_await w.AsyncWaitForCompletion();
    *seen = moved->localPosition().x;
  }(tween, t, &seenByTask)
                                                    .Forget();
  Runner::Step(0.25f);
  EXPECT_EQ(seenByRoutine, -1.0f);
  Runner::Step(0.25f);  // completes in this frame's tween pass, after routines ran
  EXPECT_EQ(seenByRoutine, -1.0f);
  EXPECT_EQ(seenByTask, 10.0f);  // tasks resume after tweens in the same frame
  Runner::Step(0.25f);
  EXPECT_EQ(seenByRoutine, 10.0f);

  // A killed tween releases its waiters too.
  bool released = false;
  // Five seconds long, so the single short step below could not release the waiter by completing
  // the tween; only the kill can.
  const Tween killed = Slide(t, 5.0f);
  owner->StartRoutine([](Tween w, bool* done) -> engine::Routine {
    co_await w.WaitForCompletion();
    *done = true;
  }(killed, &released));
  killed.Kill();
  Runner::Step(0.1f);
  EXPECT_TRUE(released);
}

TEST_F(TweenTest, MaterialColourStopsWhenTheMaterialIsGone) {
  auto material = std::make_shared<engine::Material>("Fade", nullptr);
  material->set_color(Color(1, 1, 1, 1));
  // The tween is handed a bare pointer rather than a share in the material, so the reset below
  // takes the material away while half of the fade is still to come.
  Tweens::MaterialColor(material.get(), Color(1, 1, 1, 0), 1.0f).SetEase(Ease::Linear);
  Runner::StepFrames(2, 0.25f);
  EXPECT_FLOAT_EQ(material->color().a, 0.5f);
  material.reset();
  Runner::Step(0.25f);
  EXPECT_EQ(Tweens::ActiveCount(), 0);
}

TEST_F(TweenTest, ThrowingSetterIsLoggedOnceAndStopsOnlyItsTween) {
  Transform* t = NewObject();
  Slide(t);
  Tweens::To([] { return 0.0f; }, [](float) { throw std::runtime_error("setter failed"); }, 1.0f,
             1.0f);
  Runner::StepFrames(3, 0.1f);
  // Three frames but one message: the first exception ends the tween, so its setter is not called
  // again in the later frames. The slide beside it keeps its pace and reaches 3.
  EXPECT_EQ(log.CountContaining("setter failed"), 1);
  EXPECT_NEAR(X(t), 3.0f, 1e-4f);
  EXPECT_EQ(Tweens::ActiveCount(), 1);
}

TEST_F(TweenTest, EngineResetDropsEveryTweenWithoutCallingBack) {
  Transform* t = NewObject();
  int calls = 0;
  const Tween tween = Slide(t).OnComplete([&] { ++calls; });
  Tweens::DelayedCall(0.1f, [&] { ++calls; });
  Tweens::set_defaultEase(Ease::InBounce);
  // Called with a slide, a delayed call and a changed default ease all in place, so that one reset
  // has to clear the tweens and bring back OutQuad.
  Runner::Reset();
  EXPECT_FALSE(tween.IsActive());
  EXPECT_EQ(Tweens::ActiveCount(), 0);
  EXPECT_EQ(Tweens::defaultEase(), Ease::OutQuad);
  // Two seconds would be ample for both the slide and the delayed call to finish, had either
  // survived.
  Runner::StepFrames(20, 0.1f);
  EXPECT_EQ(calls, 0);
  // Handles from before the reset never name the tweens made after it.
  Transform* fresh = NewObject();
  // A new tween has to be running for the last check to mean anything: the old handle must stay
  // inactive even though a live tween exists again.
  Slide(fresh);
  EXPECT_FALSE(tween.IsActive());
}

}  // namespace
