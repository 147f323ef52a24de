// Enter / stay / exit calls for solid and trigger contacts.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "engine/core/Lifetime.h"
#include "engine/physics/Physics.h"
#include "tests/engine/physics/PhysicsTestKit.h"
#include "tests/support/EngineTest.h"

namespace kart::testing {
namespace {

using engine::Collider;
using engine::GameObject;
using engine::Rigidbody;
using engine::Vector3;
using ::testing::ElementsAre;

// Listeners write into one shared list, in order of delivery, as "label event other". Folded gives
// the story of one listener and CountOf counts exact lines, so a test can check both the order and
// the pairing of calls.
class ContactsTest : public EngineTest {
 protected:
  // The lines of `label`, with runs of identical stays folded into one "... xN".
  std::vector<std::string> Folded(const std::string& label) const {
    std::vector<std::string> out;
    int run = 0;
    for (const std::string& line : lines) {
      // The space after the label keeps one label from matching a longer one that starts with it.
      // rfind from position 0 is a starts-with test.
      if (line.rfind(label + " ", 0) != 0) continue;
      const std::string event = line.substr(label.size() + 1);
      // The last entry may already carry a count, so it is compared by its beginning. Three stays
      // on the ground become "CollisionStay ground", then "... x2", then "... x3"; a single stay
      // keeps no suffix. Only neighbouring lines fold, so stays with two objects that alternate
      // remain separate.
      if (!out.empty() && event.find("Stay") != std::string::npos &&
          out.back().rfind(event, 0) == 0) {
        out.back() = event + " x" + std::to_string(++run);
        continue;
      }
      run = 1;
      out.push_back(event);
    }
    for (std::string& line : out) {
      if (line.size() > 3 && line.substr(line.size() - 3) == " x1") line.resize(line.size() - 3);
    }
    return out;
  }
  // Matches the whole line, label included, and counts stays one by one since nothing is folded
  // here.
  int CountOf(const std::string& line) const {
    return static_cast<int>(std::count(lines.begin(), lines.end(), line));
  }

  std::vector<std::string> lines;
};

// Stays fold into "Event other xN"; these match any count.
::testing::Matcher<std::string> StaysWith(const std::string& prefix) {
  // A prefix ending in " x" demands at least two stays, because a single one has no count; without
  // it, one stay is enough.
  return ::testing::StartsWith(prefix);
}

TEST_F(ContactsTest, BoxFallingOntoStaticGroundEntersStaysAndExits) {
  GameObject* ground = Ground();
  GameObject* crate = Box("crate", {0, 2, 0}, {1, 1, 1});
  Rigidbody* body = Body(crate, 5.0f);
  ContactLog* crateLog = Listen(crate, lines, "crate");
  ContactLog* groundLog = Listen(ground, lines, "ground");

  // Long enough for the crate to drop the 1.5 units between its underside and the ground and come
  // to rest.
  Steps(60);
  // Asserted, not expected, since the code below calls back() on these lists and needs them
  // non-empty.
  ASSERT_THAT(Folded("crate"),
              ElementsAre("CollisionEnter ground", StaysWith("CollisionStay ground x")));
  ASSERT_THAT(Folded("ground"),
              ElementsAre("CollisionEnter crate", StaysWith("CollisionStay crate x")));
  // Both sides must hear the same number of stays; a difference means a step told only one of
  // them.
  EXPECT_EQ(CountOf("crate CollisionStay ground"), CountOf("ground CollisionStay crate"));

  // Lifts the crate well clear of the ground with no speed left, so three steps cannot bring it
  // back into contact before the exit is read.
  crate->transform()->set_position({0, 5, 0});
  body->set_velocity(Vector3::zero());
  Steps(3);
  EXPECT_EQ(Folded("crate").back(), "CollisionExit ground");
  EXPECT_EQ(Folded("ground").back(), "CollisionExit crate");
  // An exit carries no contact points, yet it still names the other body.
  EXPECT_EQ(crateLog->lastCollision.contactCount(), 0);
  EXPECT_EQ(groundLog->lastCollision.rigidbody, body);
}

// The world's collision pools are sized for a course; a scene with more touching pairs than
// they hold still steps and hears every contact (Bullet takes the rest from the heap).
TEST_F(ContactsTest, MoreTouchingPairsThanThePoolsHoldAllCount) {
  Box("floor", {0, -0.5f, 0}, {200, 1, 200});
  std::vector<ContactLog*> logs;
  for (int i = 0; i < 400; ++i) {
    // Forty columns by ten rows, 2.5 apart: i % 40 picks x and the integer division i / 40 picks
    // z. Unit crates then have 1.5 between them and touch only the floor, on which they start out
    // resting.
    auto* crate = Box("crate",
                      {-50.0f + 2.5f * static_cast<float>(i % 40), 0.5f,
                       -12.0f + 2.5f * static_cast<float>(i / 40)},
                      {1, 1, 1});
    Body(crate);
    logs.push_back(Listen(crate, lines, "crate"));
  }
  Steps(10);
  for (ContactLog* log : logs) EXPECT_GT(log->collisionCalls, 0);
}

TEST_F(ContactsTest, CollisionRecordDescribesTheOtherSide) {
  GameObject* ground = Ground();
  GameObject* crate = Box("crate", {0, 1.5f, 0}, {1, 1, 1});
  Rigidbody* body = Body(crate);
  // Copies the first record so that it can be examined after the steps. Without the flag, a bounce
  // would replace the impact's record with a weaker one.
  struct FirstContact : engine::Behaviour {
    engine::Collision first;
    bool seen = false;
    void OnCollisionEnter(const engine::Collision& c) override {
      if (!seen) first = c;
      seen = true;
    }
  };
  auto* crateSide = crate->AddComponent<FirstContact>();
  auto* groundSide = ground->AddComponent<FirstContact>();
  Steps(40);
  ASSERT_TRUE(crateSide->seen && groundSide->seen);

  const engine::Collision& c = crateSide->first;
  EXPECT_EQ(c.collider, ground->GetComponent<Collider>());
  // The ground has no body, so the crate's record holds null here, while the ground's record names
  // the crate's body.
  EXPECT_EQ(c.rigidbody, nullptr);
  EXPECT_EQ(c.gameObject, ground);
  EXPECT_EQ(c.transform, ground->transform());
  // The ground approaches the falling crate from below.
  EXPECT_GT(c.relativeVelocity.y, 2.0f);
  ASSERT_GT(c.contactCount(), 0);
  for (const engine::ContactPoint& p : c.contacts()) {
    // The normal points towards the object that receives the record: up for the crate, down for
    // the ground.
    EXPECT_NEAR(p.normal.y, 1.0f, 1e-3f);
    EXPECT_NEAR(p.point.y, 0.0f, 0.05f);
    EXPECT_EQ(p.thisCollider, crate->GetComponent<Collider>());
    EXPECT_EQ(p.otherCollider, ground->GetComponent<Collider>());
  }
  EXPECT_GT(c.impulse.y, 0.0f);

  // The same impact seen from the ground: other side, velocity and normal are all reversed.
  const engine::Collision& g = groundSide->first;
  EXPECT_EQ(g.collider, crate->GetComponent<Collider>());
  EXPECT_EQ(g.rigidbody, body);
  EXPECT_LT(g.relativeVelocity.y, -2.0f);
  EXPECT_NEAR(g.GetContact(0).normal.y, -1.0f, 1e-3f);
  // Valid indices end at the count minus one, so the count itself is the first that must throw.
  EXPECT_THROW(g.GetContact(g.contactCount()), engine::ArgumentOutOfRangeException);
}

TEST_F(ContactsTest, BodyFallsThroughAStaticTriggerWithEnterStayExit) {
  GameObject* zone = Box("zone", {0, 0, 0}, {4, 1, 4}, true);
  GameObject* ball = Sphere("ball", {0, 3, 0}, 0.25f);
  Body(ball);
  Listen(zone, lines, "zone");
  Listen(ball, lines, "ball");
  Steps(60);
  EXPECT_LT(ball->transform()->position().y, -3.0f);  // triggers do not hold bodies up
  // Exactly one enter and one exit around the stays, so the contact must not flicker while the
  // ball crosses the zone.
  EXPECT_THAT(Folded("zone"),
              ElementsAre("TriggerEnter ball", StaysWith("TriggerStay ball"), "TriggerExit ball"));
  EXPECT_THAT(Folded("ball"),
              ElementsAre("TriggerEnter zone", StaysWith("TriggerStay zone"), "TriggerExit zone"));
}

// The game's car: a dynamic body with a kinematic child body carrying the trigger box, driven
// through a static trigger flag.
TEST_F(ContactsTest, KinematicChildTriggerSeesAStaticTriggerFlag) {
  Box("road", {0, -0.5f, 20}, {10, 1, 100});
  GameObject* car = Box("car", {0, 0.5f, 0}, {1.8f, 1, 4});
  Body(car, 1200.0f);
  GameObject* triggerBox =
      Box("[Cube] Trigger Box", {0, 0.5f, 0}, {1.5f, 1, 3}, true, car->transform());
  Body(triggerBox, 1.0f, true, false);
  GameObject* flag = Box("flag", {0, 1, 20}, {4, 2, 1}, true);
  Listen(flag, lines, "flag");
  Listen(triggerBox, lines, "box");
  Listen(car, lines, "car");
  Steps(5);
  // 150 moves of 0.25 take the car 37.5 units, past the flag at 20. The stride is far shorter than
  // the flag's depth of 1, so no step can jump over it.
  for (int i = 0; i < 150; ++i) {
    car->transform()->Translate({0, 0, 0.25f}, engine::Space::World);
    Steps(1);
  }
  ASSERT_GT(car->transform()->position().z, 30.0f);
  // The 3 long box and the 1 deep flag overlap for about 4 units, some 16 steps, which must count
  // as one visit with a single enter and a single exit.
  EXPECT_EQ(CountOf("flag TriggerEnter [Cube] Trigger Box"), 1);
  EXPECT_EQ(CountOf("flag TriggerExit [Cube] Trigger Box"), 1);
  EXPECT_EQ(CountOf("box TriggerEnter flag"), 1);
  EXPECT_EQ(CountOf("box TriggerExit flag"), 1);
  // The car's solid collider meets the flag too, as its own pair; the trigger box's pair goes
  // to the box's own body object only, so the car hears the flag once.
  EXPECT_EQ(CountOf("flag TriggerEnter car"), 1);
  EXPECT_EQ(CountOf("car TriggerEnter flag"), 1);
  // The box overlaps the car's own collider: a pair of two bodies like any other.
  EXPECT_EQ(CountOf("car TriggerEnter [Cube] Trigger Box"), 1);
  EXPECT_EQ(CountOf("box TriggerEnter car"), 1);
}

TEST_F(ContactsTest, KinematicTriggerMovedByItsTransformEntersAndLeavesAStaticTrigger) {
  GameObject* flag = Box("flag", {0, 0, 0}, {1, 1, 1}, true);
  GameObject* probe = Box("probe", {5, 0, 0}, {1, 1, 1}, true);
  Body(probe, 1.0f, true);
  Listen(flag, lines, "flag");
  Steps(2);
  // Moved through the transform alone, with no velocity, so the overlap has to be found from the
  // new position at the next step.
  probe->transform()->set_position({0.5f, 0, 0});
  Steps(3);
  probe->transform()->set_position({5, 0, 0});
  Steps(2);
  // Three steps inside give one enter and two stays: the step that reports the enter sends no
  // stay. Of the two steps after leaving, only the first reports anything.
  EXPECT_THAT(Folded("flag"),
              ElementsAre("TriggerEnter probe", "TriggerStay probe x2", "TriggerExit probe"));
}

TEST_F(ContactsTest, CallsReachTheColliderObjectAndTheBodyObjectDisabledOnesIncluded) {
  Ground();
  GameObject* car = GameObject::Create("car");
  car->transform()->set_position({0, 2, 0});
  // The collider sits on the child and the body on the parent, so one contact has two receivers.
  GameObject* hull = Box("hull", {0, 2, 0}, {1, 1, 1}, false, car->transform());
  Body(car);
  // Disabled on purpose: contact calls must reach a behaviour even when it is switched off.
  Listen(car, lines, "car")->set_enabled(false);
  Listen(hull, lines, "hull");
  Steps(60);
  EXPECT_EQ(CountOf("car CollisionEnter ground"), 1);
  EXPECT_EQ(CountOf("hull CollisionEnter ground"), 1);
  EXPECT_EQ(CountOf("ground CollisionEnter hull"), 0);  // nobody listens on the ground
  // The parent and the child must be called in the same steps.
  EXPECT_EQ(CountOf("car CollisionStay ground"), CountOf("hull CollisionStay ground"));
}

struct LeaveCase {
  const char* name;
  std::function<void(GameObject* crate)> leave;
  std::function<void(GameObject* crate)> comeBack;  // null when the crate is gone
};

// Runs the same scene for the different ways a collider can leave the world.
class ContactsLeaveTest : public ContactsTest, public ::testing::WithParamInterface<LeaveCase> {};

// Exits are delivered at once when a touching collider leaves the world, to both sides, and
// enters start again when it comes back.
TEST_P(ContactsLeaveTest, LeavingWhileTouchingDeliversPairedExits) {
  const LeaveCase& c = GetParam();
  GameObject* ground = Ground();
  // The zone spans y 0 to 2 around the crate, so the crate has a solid contact and a trigger
  // contact at once and both kinds of exit are tested.
  GameObject* zone = Box("zone", {0, 1, 0}, {3, 2, 3}, true);
  GameObject* crate = Box("crate", {0, 0.5f, 0}, {1, 1, 1});
  Body(crate);
  Listen(ground, lines, "ground");
  Listen(zone, lines, "zone");
  Listen(crate, lines, "crate");
  Steps(5);
  ASSERT_EQ(CountOf("ground CollisionEnter crate"), 1);
  ASSERT_EQ(CountOf("zone TriggerEnter crate"), 1);

  // No step follows before the checks, so the exits have to be delivered inside the call itself.
  c.leave(crate);
  EXPECT_EQ(Folded("ground").back(), "CollisionExit crate");
  EXPECT_EQ(Folded("zone").back(), "TriggerExit crate");
  EXPECT_EQ(CountOf("ground CollisionExit crate"), 1);
  // The side that leaves must hear its exit too, even when its whole object is destroyed, so the
  // call has to come before its components are gone.
  EXPECT_EQ(CountOf("crate CollisionExit ground"), 1);
  EXPECT_EQ(CountOf("zone TriggerExit crate"), 1);
  EXPECT_EQ(CountOf("crate TriggerExit zone"), 1);
  // After the exits nothing more may arrive: no late second exit and no further stays. Ground and
  // zone overlap as well, but neither has a body, so they add no lines.
  const size_t after = lines.size();
  Steps(3);
  EXPECT_EQ(lines.size(), after);
  // Must return before crate is used again, because in the destroyed case the pointer no longer
  // refers to a living object.
  if (!c.comeBack) return;
  c.comeBack(crate);
  Steps(3);
  // Two in total, the first touch and the return, so coming back counts as a new contact and not
  // as a continued stay.
  EXPECT_EQ(CountOf("ground CollisionEnter crate"), 2);
  EXPECT_EQ(CountOf("crate CollisionEnter ground"), 2);
  EXPECT_EQ(CountOf("zone TriggerEnter crate"), 2);
}

// The two destroying ways pass a null comeBack, which ends the test after the exit checks.
INSTANTIATE_TEST_SUITE_P(
    Ways, ContactsLeaveTest,
    ::testing::Values(
        LeaveCase{"ColliderDisabled",
                  [](GameObject* g) { g->GetComponent<Collider>()->set_enabled(false); },
                  [](GameObject* g) { g->GetComponent<Collider>()->set_enabled(true); }},
        LeaveCase{"ObjectDeactivated", [](GameObject* g) { g->SetActive(false); },
                  [](GameObject* g) { g->SetActive(true); }},
        LeaveCase{"ColliderDestroyed",
                  [](GameObject* g) { engine::DestroyImmediate(g->GetComponent<Collider>()); },
                  nullptr},
        LeaveCase{"ObjectDestroyed", [](GameObject* g) { engine::DestroyImmediate(g); }, nullptr}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ContactsTest, DestroyingTheOtherSideInsideEnterKeepsCallsPaired) {
  GameObject* ground = Ground();
  // Destroys the other object while its contact is being reported, so delivery has to cope with a
  // collider that vanishes between two receivers.
  struct Crusher : engine::Behaviour {
    void OnCollisionEnter(const engine::Collision& c) override {
      engine::DestroyImmediate(c.collider->gameObject());
    }
  };
  // Added before the listener, yet the listener must still hear the enter for a crate that the
  // crusher has already destroyed.
  ground->AddComponent<Crusher>();
  Listen(ground, lines, "ground");
  for (int i = 0; i < 3; ++i) {
    // Placed 2 apart, so the unit crates touch the ground but not each other.
    GameObject* crate = Box("crate", {static_cast<float>(i) * 2, 1, 0}, {1, 1, 1});
    Body(crate);
    Listen(crate, lines, "crate");
  }
  Steps(60);
  EXPECT_EQ(CountOf("ground CollisionEnter crate"), 3);
  // The ground heard three enters and must therefore hear three exits, although the crates ended
  // inside the enter calls.
  EXPECT_EQ(CountOf("ground CollisionExit crate"), 3);
  // The ground heard first (it is older); the crates were gone before their turn.
  EXPECT_EQ(CountOf("crate CollisionEnter ground"), 0);
  EXPECT_EQ(CountOf("crate CollisionExit ground"), 0);
  EXPECT_TRUE(engine::FindObjectsOfType<Rigidbody>().empty());
}

TEST_F(ContactsTest, IgnoredLayersPassThroughWithoutCalls) {
  GameObject* ground = Ground();
  ground->set_layer(9);
  GameObject* ghost = Box("ghost", {0, 2, 0}, {1, 1, 1});
  ghost->set_layer(8);
  Body(ghost);
  // This one starts on the surface and not above it, so it shows that an ignored pair gives no
  // support even when already touching.
  GameObject* crate = Box("crate", {3, 0.5f, 0}, {1, 1, 1});
  crate->set_layer(8);
  Body(crate);
  Listen(ground, lines, "ground");
  // Set after the objects exist but before the first step, so the rule has to apply to colliders
  // already in the world.
  engine::Physics::IgnoreLayerCollision(8, 9);
  Steps(40);
  EXPECT_LT(ghost->transform()->position().y, -1.0f);
  EXPECT_EQ(CountOf("ground CollisionEnter ghost"), 0);
  EXPECT_LT(crate->transform()->position().y, -1.0f);

  // Turned back on: a new crate lands; switched off again while it rests: it exits and sinks.
  engine::Physics::IgnoreLayerCollision(8, 9, false);
  GameObject* late = Box("late", {-3, 0.5f, 0}, {1, 1, 1});
  late->set_layer(8);
  Body(late);
  Steps(10);
  ASSERT_EQ(CountOf("ground CollisionEnter late"), 1);
  EXPECT_NEAR(late->transform()->position().y, 0.5f, 0.02f);
  // The layers are given in the opposite order this time: the rule belongs to the pair, whichever
  // comes first.
  engine::Physics::IgnoreLayerCollision(9, 8);
  Steps(20);
  EXPECT_EQ(CountOf("ground CollisionExit late"), 1);
  EXPECT_LT(late->transform()->position().y, 0.0f);
}

TEST_F(ContactsTest, ALayerChangeAtRunTimeIsSeenAtTheNextStep) {
  GameObject* ground = Ground();
  ground->set_layer(9);
  // The rule is in force from the start, but the crate is still on its default layer and lands
  // normally. Only moving it to layer 8 brings it under the rule.
  engine::Physics::IgnoreLayerCollision(8, 9);
  GameObject* crate = Box("crate", {0, 0.5f, 0}, {1, 1, 1});
  Body(crate);
  Listen(ground, lines, "ground");
  Steps(5);
  ASSERT_EQ(CountOf("ground CollisionEnter crate"), 1);
  crate->set_layer(8);
  // The contact that already exists must end with an exit, not just stop sending stays.
  Steps(2);
  EXPECT_EQ(CountOf("ground CollisionExit crate"), 1);
}

TEST_F(ContactsTest, KinematicAndStaticSolidsOverlapSilently) {
  GameObject* wall = Box("wall", {0, 0, 0}, {1, 1, 1});
  GameObject* mover = Box("mover", {0.5f, 0, 0}, {1, 1, 1});
  // Kinematic, so neither side can be pushed. The two overlap by half a unit, but a solid pair
  // without a dynamic body makes no calls.
  Body(mover, 1.0f, true);
  Listen(wall, lines, "wall");
  Listen(mover, lines, "mover");
  Steps(5);
  EXPECT_TRUE(lines.empty());
}

TEST_F(ContactsTest, TurningATouchingColliderIntoATriggerSwapsTheKindOfCalls) {
  GameObject* ground = Ground();
  GameObject* crate = Box("crate", {0, 0.5f, 0}, {1, 1, 1});
  Body(crate, 1.0f, true);  // kinematic: stays put whichever kind it is
  // The crate's top is at y = 1 and the ball reaches down to 0.95, so they touch from the first
  // step.
  GameObject* ball = Sphere("ball", {0, 1.2f, 0}, 0.25f);
  Body(ball);
  Listen(crate, lines, "crate");
  Steps(5);
  ASSERT_EQ(CountOf("crate CollisionEnter ball"), 1);
  crate->GetComponent<Collider>()->set_isTrigger(true);
  // A single step must close the solid contact and open the trigger one, so the listener is never
  // left with an enter that has no matching exit.
  Steps(1);
  EXPECT_EQ(CountOf("crate CollisionExit ball"), 1);
  EXPECT_EQ(CountOf("crate TriggerEnter ball"), 1);
  (void)ground;
}

}  // namespace
}  // namespace kart::testing
