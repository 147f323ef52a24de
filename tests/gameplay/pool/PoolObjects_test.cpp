// The effect pool and its pooled instances.

#include "gameplay/pool/PoolObjects.h"

#include <gtest/gtest.h>

#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Lifetime.h"
#include "engine/core/Runner.h"
#include "engine/core/Template.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/ParticleSystem.h"
#include "gameplay/pool/RecycleObject.h"
#include "tests/support/EngineTest.h"
#include "tests/support/MathAssertions.h"

namespace {

using CustomExtension::Generic::PoolObjects;
using CustomExtension::Generic::RecycleObject;
using engine::GameObject;
using engine::Quaternion;
using engine::Vector3;
using kart::testing::Near;
using kart::testing::SameRotation;

// Exercises a pool that hands out copies of template objects, takes them back and hands the same
// ones out again. MakeTemplate builds an inactive template, SpawnObject gives out a copy or a
// waiting instance, and Recycle or a timed wait returns it; Pooled and Out check the two states an
// instance moves between. The pool keeps its entries by the template object's name, so tests use
// distinct names to keep cases apart and equal names to make them share. Frames last a fixed
// quarter second, which lets the timed tests count frames.
class NotOnTheTemplate : public engine::Component {};

// Exact in binary, so frame counts land on the waits' due times.
constexpr float kFrame = 0.25f;

// Pool, template and the targets used below all lie at different places, so a wrong position shows
// where it was taken from.
const Vector3 kPoolPosition{10.0f, 0.0f, 0.0f};
const Vector3 kTemplatePosition{5.0f, 5.0f, 5.0f};
const Quaternion kTemplateRotation = Quaternion::Euler(0.0f, 90.0f, 0.0f);

// Gives each test one pool and an inactive holder for templates. Spawned copies are recognised by
// pointer, by tag or by parent.
class PoolFixture : public kart::testing::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    GameObject* poolObject = GameObject::Create("Pool");
    poolObject->transform()->set_position(kPoolPosition);
    pool = poolObject->AddComponent<PoolObjects>();
    templates = GameObject::Create("Templates");
    // Whatever is put under this holder is inactive in the hierarchy even if its own flag is on,
    // so a template does not run or play while it serves as the source of copies.
    templates->SetActive(false);
  }

  // Registers an engine template whose root carries a RecycleObject (with `authored` values),
  // a particle system and `tag`, and returns its live template object, kept inactive like an
  // authored template and named after the template's last segment.
  RecycleObject* MakeTemplate(const std::string& templateName,
                              std::function<void(RecycleObject&)> authored = {},
                              std::string tag = "Untagged") {
    // The builder captures by copy because it outlives this call: it runs once just below and
    // again when the pool makes further copies.
    const engine::Template* made =
        engine::Templates::Register(templateName, [authored, tag](GameObject& root) {
          root.set_tag(tag);
          root.AddComponent<RecycleObject>([&](RecycleObject& r) {
            if (authored) authored(r);
          });
          root.AddComponent<engine::ParticleSystem>();
        });
    GameObject* object = engine::Instantiate(*made, templates->transform());
    // Instantiating adds "(Clone)" to the name; this puts back the plain one, which the pool uses
    // as its key. "PoolTest/A/Spark" becomes "Spark".
    object->set_name(made->rootName());
    object->transform()->SetPositionAndRotation(kTemplatePosition, kTemplateRotation);
    return object->GetComponent<RecycleObject>();
  }

  // The seconds are captured by value, as the returned function is called after this one has
  // ended.
  static std::function<void(RecycleObject&)> AutoRecycleAfter(float seconds) {
    return [seconds](RecycleObject& r) {
      r.isAutoRecyle = true;
      r.timeAutoRecyle = seconds;
    };
  }

  // Counts frames, not game time: four frames are 1 s at full speed but 0.5 s at a time scale of
  // 0.5.
  static void Frames(int count) { engine::Runner::StepFrames(count, kFrame); }

  // Returned: deactivated, under the pool's object, no longer available.
  ::testing::AssertionResult Pooled(RecycleObject* instance) const {
    if (instance->gameObject()->activeSelf()) return ::testing::AssertionFailure() << "active";
    if (instance->transform()->parent() != pool->transform())
      return ::testing::AssertionFailure() << "not under the pool";
    if (instance->IsAvailable()) return ::testing::AssertionFailure() << "still available";
    return ::testing::AssertionSuccess();
  }
  static ::testing::AssertionResult Out(RecycleObject* instance) {
    // Asks about the whole hierarchy, so an instance that is active itself but sits under an
    // inactive parent does not count as out.
    if (!instance->gameObject()->activeInHierarchy())
      return ::testing::AssertionFailure() << "inactive";
    if (!instance->IsAvailable()) return ::testing::AssertionFailure() << "not available";
    return ::testing::AssertionSuccess();
  }

  PoolObjects* pool = nullptr;
  GameObject* templates = nullptr;
};

// ---- spawning and reuse --------------------------------------------------------------------

class PoolSpawn : public PoolFixture {};

TEST_F(PoolSpawn, ReturnedInstancesComeBackFirstInFirstOut) {
  RecycleObject* spark = MakeTemplate("PoolTest/Spark");
  RecycleObject* first = pool->SpawnObject(spark, Vector3{1, 0, 0});
  RecycleObject* second = pool->SpawnObject(spark, Vector3{2, 0, 0});
  ASSERT_NE(first, nullptr);
  ASSERT_NE(second, nullptr);
  EXPECT_NE(first, second);
  EXPECT_NE(first, spark);
  for (RecycleObject* made : {first, second}) {
    EXPECT_EQ(made->OriginalName(), "Spark");
    EXPECT_EQ(made->gameObject()->name(), "Spark(Clone)");
    EXPECT_TRUE(Out(made));
  }
  // The entry is looked up by the template object's name and answers with the template, not with
  // one of its copies.
  EXPECT_EQ(pool->GetPrefab("Spark"), spark);

  first->Recycle();
  second->Recycle();
  EXPECT_TRUE(Pooled(first));
  EXPECT_TRUE(Pooled(second));
  // Put under the pool where they were.
  EXPECT_TRUE(Near(first->transform()->position(), Vector3{1, 0, 0}, 1e-4f));
  EXPECT_TRUE(Near(second->transform()->position(), Vector3{2, 0, 0}, 1e-4f));

  // Identity is what counts: the pointers come back in the order of their return, and no copy is
  // made while one is waiting.
  EXPECT_EQ(pool->SpawnObject(spark, Vector3::zero()), first);
  EXPECT_EQ(pool->SpawnObject(spark, Vector3::zero()), second);
  // Both returned instances are out again, so the queue is empty and a new copy has to be made.
  RecycleObject* third = pool->SpawnObject(spark, Vector3::zero());
  EXPECT_NE(third, first);
  EXPECT_NE(third, second);
  EXPECT_TRUE(Out(first));
  // The template itself is never handed out or woken.
  EXPECT_FALSE(spark->gameObject()->activeInHierarchy());
}

TEST_F(PoolSpawn, SpawnsAndReturnsInterleavedKeepTheQueueFirstInFirstOut) {
  RecycleObject* spark = MakeTemplate("PoolTest/Spark");
  std::deque<RecycleObject*> expected;
  // All four are spawned before any is returned, which forces four separate copies; returning them
  // in that order sets the queue's starting order.
  for (int i = 0; i < 4; ++i) expected.push_back(pool->SpawnObject(spark, Vector3::zero()));
  for (RecycleObject* instance : expected) instance->Recycle();
  // Each round takes the oldest and returns one or two: the queue's front moves through and
  // past its storage again and again.
  std::vector<RecycleObject*> out;
  for (int round = 0; round < 24; ++round) {
    RecycleObject* spawned = pool->SpawnObject(spark, Vector3::zero());
    ASSERT_EQ(spawned, expected.front()) << "round " << round;
    expected.pop_front();
    out.push_back(spawned);
    // Returns follow the cycle 0, 1, 2, so three rounds take three and give back three. The queue
    // starts at 4 and never drops below 2, so each spawn is a reuse, and the out list holds enough
    // for each return.
    const size_t returns = round % 3 == 0 ? 0 : (round % 3 == 1 ? 1 : 2);
    for (size_t r = 0; r < returns && !out.empty(); ++r) {
      out.front()->Recycle();
      expected.push_back(out.front());
      out.erase(out.begin());
    }
  }
}

TEST_F(PoolSpawn, ARepeatedRecycleQueuesOnceButCallsBackEveryTime) {
  RecycleObject* spark = MakeTemplate("PoolTest/Spark");
  RecycleObject* instance = pool->SpawnObject(spark, Vector3::zero());
  int callbacks = 0;
  instance->OnRecylable = [&] { ++callbacks; };

  instance->Recycle();
  // The instance is already waiting: the callback runs again, but the queue must not gain a second
  // entry for it.
  instance->Recycle();
  EXPECT_EQ(callbacks, 2);
  EXPECT_TRUE(Pooled(instance));

  EXPECT_EQ(pool->SpawnObject(spark, Vector3::zero()), instance);
  // A second entry would hand this caller an object that the line above has already given out.
  RecycleObject* next = pool->SpawnObject(spark, Vector3::zero());
  EXPECT_NE(next, instance) << "queued twice, handed out twice";
}

TEST_F(PoolSpawn, TemplatesWithTheSameObjectNameShareTheFirstOnesEntry) {
  // The paths differ but both end in Spark, so the object names are equal; the tags record which
  // template a copy was made from.
  RecycleObject* first = MakeTemplate("PoolTest/A/Spark", {}, "A");
  RecycleObject* second = MakeTemplate("PoolTest/B/Spark", {}, "B");
  ASSERT_EQ(first->gameObject()->name(), second->gameObject()->name());

  EXPECT_EQ(pool->SpawnObject(first, Vector3::zero())->tag(), "A");
  // Asked for the second template, the pool still copies the first, because the entry of that name
  // belongs to the template that registered it.
  RecycleObject* fromSecond = pool->SpawnObject(second, Vector3::zero());
  EXPECT_EQ(fromSecond->tag(), "A");
  EXPECT_EQ(fromSecond->OriginalName(), "Spark");
  EXPECT_EQ(pool->GetPrefab("Spark"), first);

  // A returned copy is reused for either template.
  fromSecond->Recycle();
  // Both templates draw on one queue, so the instance returned above satisfies a request made with
  // either.
  EXPECT_EQ(pool->SpawnObject(second, Vector3::zero()), fromSecond);
}

TEST_F(PoolSpawn, AQueuedInstanceDestroyedMeanwhileYieldsNothingAndLeavesTheQueue) {
  RecycleObject* spark = MakeTemplate("PoolTest/Spark");
  RecycleObject* instance = pool->SpawnObject(spark, Vector3::zero());
  instance->Recycle();
  // Destroyed at once rather than at the end of the frame, so the queue holds a dead entry when
  // the next spawn reaches it.
  engine::DestroyImmediate(instance->gameObject());

  // This call uses up the dead entry and answers null instead of trying again, so callers have to
  // expect null; the following call finds the queue empty and makes a copy.
  EXPECT_EQ(pool->SpawnObject(spark, Vector3::zero()), nullptr);
  RecycleObject* fresh = pool->SpawnObject(spark, Vector3::zero());
  ASSERT_NE(fresh, nullptr);
  EXPECT_TRUE(Out(fresh));
}

TEST_F(PoolSpawn, NothingToCopyYieldsNoObject) {
  // A template object made by code has no engine template to copy it from.
  GameObject* byCode = GameObject::Create("ByCode", templates->transform());
  RecycleObject* handMade = byCode->AddComponent<RecycleObject>();
  RecycleObject* destroyed = MakeTemplate("PoolTest/Gone");
  engine::DestroyImmediate(destroyed->gameObject());

  struct Case {
    const char* name;
    engine::Ref<RecycleObject> prefab;
  };
  const Case cases[] = {{"none", nullptr}, {"destroyed", destroyed}, {"made by code", handMade}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    log.Clear();
    EXPECT_EQ(pool->SpawnObject(c.prefab, Vector3::zero()), nullptr);
    EXPECT_EQ(pool->SpawnObject(c.prefab, nullptr), nullptr);
    EXPECT_EQ(pool->SpawnObject(c.prefab, Vector3::zero(), Quaternion::identity()), nullptr);
    EXPECT_EQ(pool->SpawnObject<engine::ParticleSystem>(c.prefab, nullptr), nullptr);
    // Four calls in different forms, each logging exactly one line; the log is cleared at the top
    // of the loop so that cases do not add up.
    EXPECT_EQ(log.lines().size(), 4u);
  }
  // The refused calls leave nothing behind under the pool.
  EXPECT_EQ(pool->transform()->childCount(), 0);
}

TEST_F(PoolSpawn, ADestroyedTemplateGivesWayToTheNextOneOfItsName) {
  RecycleObject* old = MakeTemplate("PoolTest/Old/Spark", {}, "old");
  pool->SpawnObject(old, Vector3::zero());
  engine::DestroyImmediate(old->gameObject());
  // A registered name counts only while its template is alive, which lets another template take
  // the name over.
  EXPECT_FALSE(pool->HasPrefabInPool("Spark"));

  RecycleObject* replacement = MakeTemplate("PoolTest/New/Spark", {}, "new");
  // The tag shows that the copy comes from the replacement and not from the destroyed template.
  EXPECT_EQ(pool->SpawnObject(replacement, Vector3::zero())->tag(), "new");
  EXPECT_TRUE(pool->HasPrefabInPool("Spark"));
  EXPECT_EQ(pool->GetPrefab("Spark"), replacement);
}

TEST_F(PoolSpawn, GetNewObjectAnswersNothingForAnUnknownName) {
  // Asking by an unknown name does not create an entry for it, as the last check confirms.
  EXPECT_EQ(pool->GetNewObject("Nobody"), nullptr);
  EXPECT_EQ(pool->GetPrefab("Nobody"), nullptr);
  EXPECT_FALSE(pool->HasPrefabInPool("Nobody"));
}

TEST_F(PoolSpawn, ThePoolIsTheScenesSingleton) {
  EXPECT_EQ(PoolObjects::Instant(), pool);
  engine::DestroyImmediate(pool->gameObject());
  // With the scene's pool gone, asking for the singleton makes a new object, recognisable by its
  // generated name.
  PoolObjects* made = PoolObjects::Instant();
  EXPECT_EQ(made->gameObject()->name(), "Singleton_CustomExtension.Generic.PoolObjects");
}

// ---- placement -----------------------------------------------------------------------------

class PoolPlacement : public PoolFixture {};

// One value for each way of calling SpawnObject that the placement table covers.
enum class Form { UnderParent, NoParent, Position, PositionAndRotation };
// Where an instance should hang: a new copy given no parent goes to the scene root, while a reused
// one given no parent stays under the pool it waited in.
enum class Expected { SceneRoot, Pool, GivenParent };

TEST_F(PoolPlacement, EachFormPlacesNewAndReusedInstances) {
  const Vector3 parentPosition{0.0f, 0.0f, 3.0f};
  const Vector3 target{1.0f, 2.0f, 3.0f};
  const Quaternion turned = Quaternion::Euler(0.0f, 0.0f, 45.0f);
  struct Case {
    const char* name;
    Form form;
    bool reused;
    Expected parent;
    Vector3 position;
    Quaternion rotation;
  };
  // Without a parent or a position, a new copy lands at the origin and a reused one at the pool's
  // own position. With a parent, both land on that parent. The template's rotation holds unless
  // one is passed, and the template's position is not kept in any case.
  const Case cases[] = {
      {"parent, new", Form::UnderParent, false, Expected::GivenParent, parentPosition,
       kTemplateRotation},
      {"parent, reused", Form::UnderParent, true, Expected::GivenParent, parentPosition,
       kTemplateRotation},
      {"no parent, new", Form::NoParent, false, Expected::SceneRoot, Vector3::zero(),
       kTemplateRotation},
      {"no parent, reused", Form::NoParent, true, Expected::Pool, kPoolPosition, kTemplateRotation},
      {"position, new", Form::Position, false, Expected::SceneRoot, target, kTemplateRotation},
      {"position, reused", Form::Position, true, Expected::Pool, target, kTemplateRotation},
      {"position and rotation, new", Form::PositionAndRotation, false, Expected::SceneRoot, target,
       turned},
      {"position and rotation, reused", Form::PositionAndRotation, true, Expected::Pool, target,
       turned},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A name of its own gives each case an entry and queue of its own, so an instance left by an
    // earlier case cannot be handed out here.
    RecycleObject* spark = MakeTemplate(std::string("PoolTest/") + c.name);
    // Spawned and returned at a place that no case expects, so a reuse that kept its old position
    // would fail.
    if (c.reused) pool->SpawnObject(spark, Vector3{7, 7, 7})->Recycle();
    GameObject* parentObject = GameObject::Create("Parent");
    parentObject->transform()->set_position(parentPosition);
    engine::Transform* parent = parentObject->transform();

    RecycleObject* spawned = nullptr;
    switch (c.form) {
      case Form::UnderParent:
        spawned = pool->SpawnObject(spark, parent);
        break;
      case Form::NoParent:
        // A null pointer selects the form that takes a parent, with no parent given.
        spawned = pool->SpawnObject(spark, nullptr);
        break;
      case Form::Position:
        spawned = pool->SpawnObject(spark, target);
        break;
      case Form::PositionAndRotation:
        spawned = pool->SpawnObject(spark, target, turned);
        break;
    }
    ASSERT_NE(spawned, nullptr);
    engine::Transform* placed = spawned->transform();
    const engine::Transform* expectedParent = c.parent == Expected::SceneRoot ? nullptr
                                              : c.parent == Expected::Pool    ? pool->transform()
                                                                              : parent;
    EXPECT_EQ(placed->parent(), expectedParent);
    EXPECT_TRUE(Near(placed->position(), c.position, 1e-4f));
    EXPECT_TRUE(SameRotation(placed->rotation(), c.rotation, 0.01f));
    EXPECT_TRUE(Out(spawned));
    // Holds for new and reused instances alike: coming out of the pool has the effect playing.
    EXPECT_TRUE(spawned->GetComponent<engine::ParticleSystem>()->isPlaying());
    // Takes a child spawned under it along, so the next case starts with a parent of its own.
    engine::DestroyImmediate(parentObject);
  }
}

TEST_F(PoolPlacement, TypedFormsAnswerTheRequestedComponent) {
  RecycleObject* spark = MakeTemplate("PoolTest/Spark");
  GameObject* parentObject = GameObject::Create("Parent");
  parentObject->transform()->set_position(Vector3{0, 0, 3});

  // The typed form spawns as the plain one does but answers with a component of the instance; the
  // RecycleObject is still reachable from there.
  auto* underParent = pool->SpawnObject<engine::ParticleSystem>(spark, parentObject->transform());
  ASSERT_NE(underParent, nullptr);
  EXPECT_EQ(underParent->transform()->parent(), parentObject->transform());
  EXPECT_TRUE(underParent->GetComponent<RecycleObject>()->IsAvailable());

  const Vector3 target{1, 2, 3};
  // The position is meant in world space even with a parent: taken relative to the parent at z =
  // 3, the target would end up at z = 6.
  auto* atPosition =
      pool->SpawnObject<engine::ParticleSystem>(spark, target, parentObject->transform());
  ASSERT_NE(atPosition, nullptr);
  EXPECT_EQ(atPosition->transform()->parent(), parentObject->transform());
  EXPECT_TRUE(Near(atPosition->transform()->position(), target, 1e-4f));

  // The template has no such component, so the answer is null even though the template itself can
  // be copied.
  EXPECT_EQ(pool->SpawnObject<NotOnTheTemplate>(spark, nullptr), nullptr);
}

// ---- recycling -----------------------------------------------------------------------------

class PoolRecycle : public PoolFixture {};

TEST_F(PoolRecycle, AnAutoRecycledInstanceReturnsOnGameTime) {
  struct Case {
    const char* name;
    float timeScale;
    int framesBefore;  // frames of 0.25 s until just before the return
  };
  // 2 s of game time: 8 frames at full speed, 16 at half speed.
  const Case cases[] = {{"full speed", 1.0f, 7}, {"half speed", 0.5f, 15}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case sets the scale for itself, since the value of the case before would otherwise
    // still apply.
    engine::Time::set_timeScale(c.timeScale);
    RecycleObject* spark = MakeTemplate(std::string("PoolTest/") + c.name, AutoRecycleAfter(2.0f));
    RecycleObject* instance = pool->SpawnObject(spark, Vector3::zero());
    int callbacks = 0;
    instance->OnRecylable = [&] { ++callbacks; };

    // Stops one frame short: 7 x 0.25 = 1.75 s at full speed, 15 x 0.125 = 1.875 s at half speed.
    // The next frame reaches exactly 2 s.
    Frames(c.framesBefore);
    EXPECT_TRUE(Out(instance));
    Frames(1);
    EXPECT_TRUE(Pooled(instance));
    // Twenty frames are at least 2.5 s of game time in either case, longer than the wait, so one
    // that ran a second time would raise the count.
    Frames(20);
    EXPECT_EQ(callbacks, 1);
  }
}

TEST_F(PoolRecycle, AReturnByHandEndsTheWaitAndARespawnRestartsIt) {
  RecycleObject* spark = MakeTemplate("PoolTest/Spark", AutoRecycleAfter(2.0f));
  RecycleObject* instance = pool->SpawnObject(spark, Vector3::zero());
  int callbacks = 0;
  instance->OnRecylable = [&] { ++callbacks; };

  Frames(4);  // 1 s
  instance->Recycle();
  EXPECT_EQ(callbacks, 1);
  Frames(2);  // 1.5 s
  // The first wait would have ended at 2 s; spawning again at 1.5 s sets a new end at 3.5 s.
  ASSERT_EQ(pool->SpawnObject(spark, Vector3::zero()), instance);

  Frames(7);  // 3.25 s: past the first wait's end, short of the new one's
  EXPECT_TRUE(Out(instance)) << "recycled by the wait of the earlier spawn";
  EXPECT_EQ(callbacks, 1);
  Frames(1);  // 3.5 s
  EXPECT_TRUE(Pooled(instance));
  // The callback was assigned once, before the first return, and still runs on the second: pooling
  // and spawning again keep it.
  EXPECT_EQ(callbacks, 2);
}

TEST_F(PoolRecycle, AHandPlacedObjectIsDestroyedNeverQueued) {
  GameObject* placed = GameObject::Create("Placed");
  RecycleObject* handPlaced =
      placed->AddComponent<RecycleObject>([](RecycleObject& r) { r.IsNotSpawnObj = true; });
  int callbacks = 0;
  handPlaced->OnRecylable = [&] { ++callbacks; };
  // The flag becomes set only when the component starts, so one frame has to run before it is
  // checked.
  Frames(1);
  EXPECT_TRUE(handPlaced->IsAvailable()) << "set when it first starts";

  // This handle turns false once the object is destroyed, so its end can be checked without using
  // the raw pointer again.
  engine::Ref<GameObject> alive(placed);
  handPlaced->Recycle();
  EXPECT_TRUE(alive) << "destroyed at the end of the frame";
  Frames(1);
  EXPECT_FALSE(alive);
  EXPECT_EQ(callbacks, 1);
  EXPECT_EQ(pool->transform()->childCount(), 0);
}

// ---- prewarm -------------------------------------------------------------------------------

class PoolPrewarm : public PoolFixture {};

TEST_F(PoolPrewarm, EntriesLeaveTheirInstancesWaitingUnderThePool) {
  // The wait of 0.5 s is shorter than the 2 s run further down, so a wait left over from the
  // prewarm would have time to fire.
  RecycleObject* spark = MakeTemplate("PoolTest/Spark", AutoRecycleAfter(0.5f));
  RecycleObject* smoke = MakeTemplate("PoolTest/Smoke");
  // Authored before the pool's first frame, as a scene would.
  pool->PrepareObjs = {{spark, 3}, {smoke, 0}, {nullptr, 2}, {smoke, -1}};
  Frames(1);  // the pool starts

  engine::Transform* under = pool->transform();
  // Only the first entry produces instances; counts of 0 and -1 and the entry without a template
  // add no children.
  ASSERT_EQ(under->childCount(), 3);
  std::vector<RecycleObject*> waiting;
  // The order of the children is recorded now, to be compared with the order in which the pool
  // hands them out.
  for (int i = 0; i < under->childCount(); ++i) {
    RecycleObject* instance = under->GetChild(i)->gameObject()->GetComponent<RecycleObject>();
    EXPECT_TRUE(Pooled(instance));
    EXPECT_EQ(instance->OriginalName(), "Spark");
    waiting.push_back(instance);
  }
  // Entries are numbered from 0 in the message, so entry 2 is the third one, with the null
  // template.
  EXPECT_EQ(
      log.Count(engine::LogLevel::Error, "PoolObjects -> Start -> prepare entry 2 has no template"),
      1);

  // The waits started by the prewarm spawns ended with the return.
  Frames(8);
  EXPECT_EQ(under->childCount(), 3);

  // Each instance comes out once and in order; one that had been queued a second time would
  // disturb the fourth spawn below.
  for (RecycleObject* expected : waiting) {
    EXPECT_EQ(pool->SpawnObject(spark, Vector3::zero()), expected);
  }
  // The three waiting instances are used up. A reused one would still hang under the pool, so
  // having no parent marks this as a new copy.
  RecycleObject* fourth = pool->SpawnObject(spark, Vector3::zero());
  EXPECT_EQ(fourth->transform()->parent(), nullptr) << "a new copy";
  EXPECT_FALSE(pool->HasPrefabInPool("Smoke"))
      << "an entry that prepares nothing registers nothing";
}

}  // namespace
