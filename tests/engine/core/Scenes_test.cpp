// Scenes, templates and the persistent scene.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Lifetime.h"
#include "engine/core/Runner.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Template.h"
#include "tests/support/EngineTest.h"

namespace {

using engine::GameObject;
using engine::LoadSceneMode;
using engine::Runner;
using engine::SceneManager;

// Checks how scenes and templates are built, woken, unloaded and walked, by recording lifecycle
// callbacks in the order they happen. Two scene builders and one template are registered once for
// the suite; the Waker components they attach push "label.Callback" strings into this shared list,
// which SetUp empties before each test. A test then loads or instantiates and compares the whole
// list, so a missing, extra or misplaced callback fails. Asynchronous loads and unloads take
// effect in a later Runner::Step, so the checks made before and after that step tell a queued
// request from a finished one.
std::vector<std::string> events;

class Waker : public engine::Behaviour {
 public:
  // Set by the initializer passed to AddComponent, which runs before Awake; otherwise the first
  // event would read just ".Awake".
  std::string label;
  bool sawSibling = false;
  void Awake() override {
    // The parent test comes first because a root has none. childCount() includes this object, so a
    // count above 1 means that at least one sibling already exists.
    sawSibling = transform()->parent() && transform()->parent()->childCount() > 1;
    events.push_back(label + ".Awake");
  }
  void Start() override { events.push_back(label + ".Start"); }
  void Update() override { events.push_back(label + ".Update"); }
};

std::vector<std::string> Names(const std::vector<GameObject*>& objects) {
  std::vector<std::string> names;
  for (const GameObject* go : objects) names.push_back(go->name());
  return names;
}

class Scenes : public kart::testing::EngineTest {
 protected:
  // Runs once for the whole suite, so the tests rely on these registrations still being in place
  // after the per-test EngineTest::SetUp().
  static void SetUpTestSuite() {
    SceneManager::Register("Alpha", 0, [] {
      GameObject* root = GameObject::Create("alphaRoot");
      root->AddComponent<Waker>([](Waker& w) { w.label = "alpha"; });
      GameObject::Create("alphaSecond");
    });
    SceneManager::Register("Beta", 1, [] {
      GameObject::Create("betaRoot")->AddComponent<Waker>([](Waker& w) { w.label = "beta"; });
    });
    engine::Templates::Register("FX/Spark", [](GameObject& root) {
      root.AddComponent<Waker>([](Waker& w) { w.label = "sparkRoot"; });
      // "a" gets its Waker before "b" is created. If Awake ran as soon as the component was
      // attached, it would count one child and sawSibling would stay false.
      GameObject* a = GameObject::Create("a", root.transform());
      a->AddComponent<Waker>([](Waker& w) { w.label = "sparkChild"; });
      GameObject::Create("b", root.transform());
    });
  }
  void SetUp() override {
    EngineTest::SetUp();
    // The list is a global that outlives the fixture object, so events from an earlier test would
    // otherwise show up in this one's comparison.
    events.clear();
  }
};

TEST_F(Scenes, SynchronousLoadBuildsAndWakesTheScene) {
  engine::Scene alpha = SceneManager::LoadScene("Alpha");
  EXPECT_TRUE(alpha.isLoaded());
  EXPECT_EQ(alpha.name(), "Alpha");
  EXPECT_EQ(alpha.buildIndex(), 0);
  EXPECT_EQ(alpha.rootCount(), 2);
  EXPECT_EQ(SceneManager::GetActiveScene(), alpha);
  // "alphaSecond" has no Waker and adds no entry. There is no "alpha.Start" yet either, because
  // Start waits for a frame to be stepped.
  EXPECT_EQ(events, (std::vector<std::string>{"alpha.Awake"}));
}

TEST_F(Scenes, AsyncLoadCompletesAtTheStartOfTheNextFrame) {
  SceneManager::LoadScene("Alpha");
  auto op = SceneManager::LoadSceneAsync("Beta", LoadSceneMode::Additive);
  int completions = 0;
  op->AddCompleted([&](engine::AsyncOperation& done) {
    ++completions;
    EXPECT_EQ(done.scene().name(), "Beta");
  });
  // The request alone changes nothing: the operation reports no progress and the scene count still
  // covers just Alpha until a frame begins.
  EXPECT_FALSE(op->isDone());
  EXPECT_EQ(op->progress(), 0.0f);
  EXPECT_EQ(SceneManager::sceneCount(), 1);
  // Drops "alpha.Awake" from the synchronous load, leaving the list to what the next step
  // produces.
  events.clear();

  Runner::Step(0.001f);
  EXPECT_TRUE(op->isDone());
  EXPECT_EQ(op->progress(), 1.0f);
  EXPECT_EQ(completions, 1);
  // Awake at completion, Start before the first Update, in the same frame.
  EXPECT_EQ(events, (std::vector<std::string>{"beta.Awake", "alpha.Start", "beta.Start",
                                              "alpha.Update", "beta.Update"}));
  // Additive loads leave the active scene; loaded scenes are in load order.
  EXPECT_EQ(SceneManager::GetActiveScene().name(), "Alpha");
  ASSERT_EQ(SceneManager::sceneCount(), 2);
  EXPECT_EQ(SceneManager::GetSceneAt(1).name(), "Beta");
  // A callback added after completion runs at once.
  op->AddCompleted([&](engine::AsyncOperation&) { ++completions; });
  EXPECT_EQ(completions, 2);
}

TEST_F(Scenes, SingleLoadUnloadsEverySceneButThePersistentOne) {
  SceneManager::LoadScene("Alpha");
  // Created while Alpha is active, so the keeper would go down with Alpha if it were not moved to
  // the persistent scene before the single load.
  GameObject* keeper = GameObject::Create("keeper");
  engine::DontDestroyOnLoad(keeper);
  // A Ref turns false once its object is destroyed, which lets the test ask about alphaRoot after
  // the load; a raw pointer would dangle there.
  engine::Ref<GameObject> alphaRoot(GameObject::Find("alphaRoot"));
  SceneManager::LoadScene(1);  // by build index
  EXPECT_FALSE(alphaRoot);
  EXPECT_TRUE(engine::IsAlive(keeper));
  EXPECT_EQ(keeper->scene().name(), "DontDestroyOnLoad");
  // The persistent scene still holds the keeper but is not counted, so Beta alone makes 1.
  EXPECT_EQ(SceneManager::sceneCount(), 1);
  EXPECT_EQ(SceneManager::GetActiveScene().name(), "Beta");
}

TEST_F(Scenes, DontDestroyOnLoadOfAChildIsRefused) {
  GameObject* parent = GameObject::Create("parent");
  GameObject* child = GameObject::Create("child", parent->transform());
  engine::DontDestroyOnLoad(child);
  // A refused call leaves the child where it was, in its parent's scene, and reports the refusal
  // in the log.
  EXPECT_EQ(child->scene(), parent->scene());
  EXPECT_EQ(log.CountContaining("DontDestroyOnLoad only works for root"), 1);
}

TEST_F(Scenes, UnloadAsyncDestroysTheSceneNextFrame) {
  SceneManager::LoadScene("Alpha");
  SceneManager::LoadScene("Beta", LoadSceneMode::Additive);
  engine::Ref<GameObject> betaRoot(GameObject::Find("betaRoot"));
  auto op = SceneManager::UnloadSceneAsync("Beta");
  // Unloading is queued, so objects of the scene stay usable until the next frame starts.
  EXPECT_TRUE(betaRoot);
  Runner::Step(0.001f);
  EXPECT_TRUE(op->isDone());
  EXPECT_FALSE(betaRoot);
  EXPECT_EQ(SceneManager::sceneCount(), 1);
  EXPECT_FALSE(op->scene().isLoaded());
  EXPECT_EQ(op->scene().name(), "Beta");  // old handles still answer their name
}

TEST_F(Scenes, UnknownSceneIsLoggedAndNeverCompletes) {
  auto op = SceneManager::LoadSceneAsync("Nowhere");
  // Two frames are one more than a successful asynchronous load needs, so an operation that is
  // still not done here was not merely late.
  Runner::StepFrames(2);
  EXPECT_FALSE(op->isDone());
  // Counted before the synchronous attempt below, so the single message belongs to the
  // asynchronous request.
  EXPECT_EQ(log.CountContaining("Scene 'Nowhere' couldn't be loaded"), 1);
  // The synchronous form reports failure through an invalid handle, which callers have to test
  // with IsValid().
  EXPECT_FALSE(SceneManager::LoadScene("Nowhere").IsValid());
}

TEST_F(Scenes, InstantiateBuildsTheWholeTreeBeforeAnythingWakes) {
  const engine::Template* spark = engine::Templates::Find("FX/Spark");
  ASSERT_NE(spark, nullptr);
  GameObject* copy =
      engine::Instantiate(*spark, engine::Vector3(1, 2, 3), engine::Quaternion::identity());
  // The clone is named after the last part of the template path "FX/Spark", with "(Clone)" added.
  EXPECT_EQ(copy->name(), "Spark(Clone)");
  EXPECT_EQ(copy->transform()->position(), engine::Vector3(1, 2, 3));
  // The parent wakes before its child. "b" carries no Waker and so leaves no trace in the list.
  EXPECT_EQ(events, (std::vector<std::string>{"sparkRoot.Awake", "sparkChild.Awake"}));
  // The child's Awake saw its sibling "b", built after it by the factory.
  auto* child = copy->transform()->Find("a")->gameObject()->GetComponent<Waker>();
  EXPECT_TRUE(child->sawSibling);
}

TEST_F(Scenes, InstantiateOfALiveObjectRebuildsFromItsTemplateAtItsPose) {
  GameObject* first = engine::Instantiate(*engine::Templates::Find("FX/Spark"));
  first->transform()->set_position(engine::Vector3(5, 0, 0));
  // Changed after the build, so a copy of the live component would carry "changed" while a rebuild
  // from the template gives "sparkRoot" again.
  first->GetComponent<Waker>()->label = "changed";
  GameObject* second = engine::Instantiate(*first);
  ASSERT_NE(second, nullptr);
  EXPECT_EQ(second->transform()->position(), engine::Vector3(5, 0, 0));
  EXPECT_EQ(second->GetComponent<Waker>()->label, "sparkRoot");  // run-time values not copied
  // The factory's own "a" and "b": the children of the first object are not added on top of them.
  EXPECT_EQ(second->transform()->childCount(), 2);

  GameObject* byCode = GameObject::Create("byCode");
  // An object made directly by Create has no template to rebuild from, so the result is null and
  // callers must check for it.
  EXPECT_EQ(engine::Instantiate(*byCode), nullptr);
  EXPECT_EQ(log.CountContaining("was not built from a template"), 1);
}

TEST_F(Scenes, InstantiateInsideASceneBuilderWaitsForTheScene) {
  SceneManager::Register("WithSpark", 7, [] {
    engine::Instantiate(*engine::Templates::Find("FX/Spark"));
    // Pushed after Instantiate returns but expected first in the list, which shows that the
    // clone's Awake calls are held back until the builder has finished.
    events.push_back("builder done");
  });
  SceneManager::LoadScene("WithSpark");
  EXPECT_EQ(events,
            (std::vector<std::string>{"builder done", "sparkRoot.Awake", "sparkChild.Awake"}));
}

TEST_F(Scenes, RemovedRootsLeaveTheOthersInOrderWithTheirPositions) {
  std::vector<GameObject*> roots;
  for (const char* name : {"r0", "r1", "r2", "r3", "r4", "r5"}) {
    roots.push_back(GameObject::Create(name));
  }
  const engine::Scene scene = roots[0]->scene();
  // The vector keeps raw pointers, so entries 1 and 3 dangle once destroyed and must not be used
  // again; the steps below touch entries 0, 2, 4 and 5.
  engine::DestroyImmediate(roots[1]);
  engine::DestroyImmediate(roots[3]);
  EXPECT_EQ(Names(scene.GetRootGameObjects()), (std::vector<std::string>{"r0", "r2", "r4", "r5"}));
  EXPECT_EQ(scene.rootCount(), 4);
  // r4 started at index 4, and two roots before it are gone, so it is now at 2.
  EXPECT_EQ(roots[4]->transform()->GetSiblingIndex(), 2);

  roots[5]->transform()->SetSiblingIndex(0);
  GameObject* late = GameObject::Create("late");
  EXPECT_EQ(Names(scene.GetRootGameObjects()),
            (std::vector<std::string>{"r5", "r0", "r2", "r4", "late"}));
  // Leaving the roots for a parent and coming back puts an object last.
  roots[0]->transform()->SetParent(roots[2]->transform());
  // "late" was at index 4; with r0 gone from the front part of the list it moves down to 3.
  EXPECT_EQ(late->transform()->GetSiblingIndex(), 3);
  roots[0]->transform()->SetParent(nullptr);
  EXPECT_EQ(Names(scene.GetRootGameObjects()),
            (std::vector<std::string>{"r5", "r2", "r4", "late", "r0"}));
  EXPECT_EQ(roots[0]->transform()->GetSiblingIndex(), 4);
  // Lookups walk the roots in that order too.
  EXPECT_EQ(GameObject::Find("r4"), roots[4]);
}

TEST_F(Scenes, RootsDestroyedWhileTheSceneIsWalkedAreSkipped) {
  // Destroying most roots while a lookup walks them: the walk goes on over the survivors.
  std::vector<engine::Ref<GameObject>> roots;
  // Refs are kept because the walk below destroys five of these objects while the vector still
  // refers to them.
  for (int i = 0; i < 8; ++i) roots.emplace_back(GameObject::Create("w" + std::to_string(i)));
  std::vector<std::string> visited;
  engine::Runtime::Get().ForEachObject(
      [&](GameObject* go) {
        visited.push_back(go->name());
        if (go->name() == "w1") {
          // Destroys w2 to w6 from inside the callback, while the walk stands at w1. The next live
          // root is w7, so the walk has to cope with five entries vanishing ahead of it.
          for (int i = 2; i < 7; ++i) engine::DestroyImmediate(roots[i].Get());
        }
        // Returning true lets the walk go on to the next object.
        return true;
      },
      false);
  EXPECT_EQ(visited, (std::vector<std::string>{"w0", "w1", "w7"}));
  EXPECT_EQ(Names(roots[0]->scene().GetRootGameObjects()),
            (std::vector<std::string>{"w0", "w1", "w7"}));
  EXPECT_EQ(roots[7]->transform()->GetSiblingIndex(), 2);
}

TEST_F(Scenes, UnloadedScenesLeaveNoRecordAndTheirHandlesKeepTheirName) {
  SceneManager::LoadScene("Alpha");
  // Taken after Alpha is loaded, so the baseline holds Alpha's record and whatever else the
  // runtime keeps; the fifty rounds must come back to exactly this number.
  const size_t records = engine::Runtime::Get().scenes().size();
  std::vector<engine::Scene> old;
  for (int i = 0; i < 50; ++i) {
    old.push_back(SceneManager::LoadScene("Beta", LoadSceneMode::Additive));
    SceneManager::UnloadSceneAsync(old.back());
    // The unload is carried out by this step. Without it, Beta scenes would pile up from round to
    // round.
    Runner::Step(0.001f);
  }
  EXPECT_EQ(engine::Runtime::Get().scenes().size(), records);
  EXPECT_EQ(SceneManager::sceneCount(), 1);
  for (const engine::Scene& scene : {old.front(), old.back()}) {
    EXPECT_TRUE(scene.IsValid());
    EXPECT_FALSE(scene.isLoaded());
    EXPECT_EQ(scene.name(), "Beta");
    EXPECT_EQ(scene.buildIndex(), 1);
    EXPECT_EQ(scene.rootCount(), 0);
    EXPECT_TRUE(scene.GetRootGameObjects().empty());
  }
  // Both were loaded under the same name and build index, yet each load has its own identity, so
  // the handles compare unequal.
  EXPECT_NE(old.front(), old.back());
  EXPECT_FALSE(SceneManager::GetSceneByName("Beta").IsValid());
  EXPECT_EQ(SceneManager::GetActiveScene().name(), "Alpha");
  // A handle made from the id of a scene that is gone knows nothing of it.
  EXPECT_FALSE(engine::Scene(old.front().handle()).IsValid());
}

}  // namespace
