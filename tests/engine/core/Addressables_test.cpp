// The addressable loader: an instance is built on a later frame and announced then; a release
// destroys it; tasks and routines can wait for the build.

#include "engine/core/Addressables.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Lifetime.h"
#include "engine/core/Routine.h"
#include "engine/core/Runner.h"
#include "engine/core/Task.h"
#include "engine/core/Template.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "tests/support/EngineTest.h"

namespace {

using engine::Addressables;
using engine::AssetReference;
using engine::AsyncOperationStatus;
using engine::GameObject;
using engine::InstantiateHandle;
using engine::InstantiateOperation;
using engine::Runner;
using engine::Vector3;

// Shared by Probe and Note, so build, announcement and start land in one sequence whose order can
// be compared.
std::vector<std::string> trace;

// Stamps Awake and Start with the frame they ran in, which tells the build apart from the later
// start of the same instance.
class Probe : public engine::Behaviour {
 public:
  void Awake() override { trace.push_back("Awake f" + std::to_string(engine::Time::frameCount())); }
  void Start() override { trace.push_back("Start f" + std::to_string(engine::Time::frameCount())); }
};

class AddressablesTest : public kart::testing::EngineTest {
 protected:
  // Runs once, before the first test, so the key is known to every test here. The template has a
  // Probe on its root and a single child, which the childCount check relies on.
  static void SetUpTestSuite() {
    engine::Templates::Register("AddressablesTest/World", [](GameObject& root) {
      root.AddComponent<Probe>();
      GameObject::Create("Flag", root.transform());
    });
  }
  // The trace is a global that outlives each test, so entries of the previous one have to be
  // dropped.
  void SetUp() override {
    EngineTest::SetUp();
    trace.clear();
  }
  // Writes "none" when there is no result, so a failed operation can be announced without
  // dereferencing null.
  static void Note(InstantiateOperation& op) {
    trace.push_back("completed f" + std::to_string(engine::Time::frameCount()) + " " +
                    (op.Result() ? op.Result()->name() : std::string("none")));
  }
};

TEST_F(AddressablesTest, InstanceIsBuiltAndAnnouncedAtTheStartOfTheNextFrame) {
  Runner::Step(0.1f);  // frame 1
  const InstantiateHandle op = Addressables::InstantiateAsync("AddressablesTest/World");
  op->AddCompleted(&Note);
  // The request by itself builds nothing: there is no result and no Awake until the next Step.
  EXPECT_FALSE(op->isDone());
  EXPECT_EQ(op->Result(), nullptr);
  EXPECT_TRUE(trace.empty());

  Runner::Step(0.1f);  // frame 2
  ASSERT_TRUE(op->isDone());
  EXPECT_EQ(op->Status(), AsyncOperationStatus::Succeeded);
  ASSERT_NE(op->Result(), nullptr);
  EXPECT_EQ(op->Result()->name(), "World(Clone)");
  EXPECT_EQ(op->Result()->transform()->childCount(), 1);
  // Awake runs during the build, then the callbacks, then Start, all in frame 2. A completion
  // callback can therefore set up the instance before its Start runs.
  EXPECT_EQ(trace, (std::vector<std::string>{"Awake f2", "completed f2 World(Clone)", "Start f2"}));
  EXPECT_EQ(Addressables::InstanceCount(), 1);

  // A callback added after completion runs at once.
  op->AddCompleted(&Note);
  // The last entry was "Start f2" until now, so this passes only if the late callback ran without
  // waiting for another frame.
  EXPECT_EQ(trace.back(), "completed f2 World(Clone)");
}

TEST_F(AddressablesTest, RequestMadeInsideAFrameCompletesInTheNextOne) {
  class Requester : public engine::Behaviour {
   public:
    InstantiateHandle op;
    void Update() override {
      // The filled handle keeps later Updates from asking again, so the second Step completes the
      // same request.
      if (!op) op = Addressables::InstantiateAsync("AddressablesTest/World");
    }
  };
  auto* requester = GameObject::Create("loader")->AddComponent<Requester>();
  // Update runs after the point in the frame where pending requests are built, so this Step leaves
  // the request open.
  Runner::Step(0.1f);
  ASSERT_TRUE(requester->op);
  EXPECT_FALSE(requester->op->isDone());
  Runner::Step(0.1f);
  EXPECT_TRUE(requester->op->isDone());
}

TEST_F(AddressablesTest, UnknownKeyFailsWithAnErrorAndCallsBackEmpty) {
  const InstantiateHandle op = Addressables::InstantiateAsync("AddressablesTest/Missing");
  op->AddCompleted(&Note);
  Runner::Step(0.1f);
  EXPECT_TRUE(op->isDone());
  EXPECT_EQ(op->Status(), AsyncOperationStatus::Failed);
  // A failure is delivered like a success: not at the call but in the next frame, through the same
  // callback, with an empty result. The error that is logged names the key.
  EXPECT_EQ(trace, (std::vector<std::string>{"completed f1 none"}));
  EXPECT_EQ(log.CountContaining("AddressablesTest/Missing"), 1);
}

TEST_F(AddressablesTest, ReleaseDestroysTheInstanceAtTheEndOfTheFrame) {
  const InstantiateHandle op = Addressables::InstantiateAsync("AddressablesTest/World");
  Runner::Step(0.1f);
  // A Ref turns false when its object is destroyed, so it can be tested after the Step, where a
  // raw pointer would dangle.
  engine::Ref<GameObject> root = op->Result();
  ASSERT_TRUE(root);

  EXPECT_TRUE(Addressables::ReleaseInstance(root.Get()));
  EXPECT_FALSE(Addressables::ReleaseInstance(root.Get()));  // already on its way out
  // The release takes the instance off the loader's count at once, but the object itself lives
  // until the frame has run.
  EXPECT_TRUE(root);
  EXPECT_EQ(Addressables::InstanceCount(), 0);
  Runner::Step(0.1f);
  EXPECT_FALSE(root);
  // The handle does not keep a stale pointer: its result becomes null together with the instance.
  EXPECT_EQ(op->Result(), nullptr);
  EXPECT_FALSE(Addressables::ReleaseInstance(op));  // its instance is gone
  EXPECT_FALSE(Addressables::ReleaseInstance(static_cast<GameObject*>(nullptr)));

  // An object the loader did not build is destroyed too, but reported as not its own.
  engine::Ref<GameObject> other = GameObject::Create("other");
  // False here means "not built by the loader", not "nothing happened": the object is still gone
  // after the Step.
  EXPECT_FALSE(Addressables::ReleaseInstance(other.Get()));
  Runner::Step(0.1f);
  EXPECT_FALSE(other);
}

TEST_F(AddressablesTest, ReleasingAPendingRequestCallsItOff) {
  const InstantiateHandle op = Addressables::InstantiateAsync("AddressablesTest/World");
  op->AddCompleted(&Note);
  // Returns true although no instance exists yet. The operation then counts as done, but nothing
  // is built and the callback is not called.
  EXPECT_TRUE(Addressables::ReleaseInstance(op));
  Runner::Step(0.1f);
  EXPECT_TRUE(op->isDone());
  EXPECT_EQ(op->Result(), nullptr);
  EXPECT_TRUE(trace.empty());
  EXPECT_EQ(Addressables::InstanceCount(), 0);
}

TEST_F(AddressablesTest, TasksAndRoutinesWaitForTheInstance) {
  GameObject* fromTask = nullptr;
  GameObject* fromRoutine = nullptr;
  // The handle and the output pointer are passed as parameters, not captured. Parameters are
  // copied into the coroutine frame, while captures live in the temporary lambda, which is gone
  // when the coroutine resumes.
  [](InstantiateHandle op, GameObject** out) -> engine::Task {
    *out = co_await op->Task();
  }(Addressables::InstantiateAsync("AddressablesTest/World"), &fromTask)
                                                    .Forget();
  auto* owner = GameObject::Create("owner")->AddComponent<engine::Behaviour>();
  owner->StartRoutine([](InstantiateHandle op, GameObject** out) -> engine::Routine {
    co_await op->WaitForCompletion();
    *out = op->Result();
  }(Addressables::InstantiateAsync("AddressablesTest/World"), &fromRoutine));

  // One Step is enough for both: the builds happen in this frame, and the waiting task and routine
  // also resume in it. The two requests yield two separate instances.
  Runner::Step(0.1f);
  ASSERT_NE(fromTask, nullptr);
  ASSERT_NE(fromRoutine, nullptr);
  EXPECT_NE(fromTask, fromRoutine);
  EXPECT_EQ(fromTask->name(), "World(Clone)");
}

TEST_F(AddressablesTest, InstanceGoesUnderItsParentAtTheGivenPose) {
  GameObject* parent = GameObject::Create("Worlds");
  // Moves the parent away from the origin so that the two readings of the pose differ: a position
  // relative to the parent would give (5, 0, 100), while (5, 0, 0) is expected.
  parent->transform()->set_position({0, 0, 100});
  const AssetReference reference("AddressablesTest/World");
  const InstantiateHandle op =
      reference.InstantiateAsync({5, 0, 0}, engine::Quaternion::identity(), parent->transform());
  Runner::Step(0.1f);
  ASSERT_NE(op->Result(), nullptr);
  EXPECT_EQ(op->Result()->transform()->parent(), parent->transform());
  EXPECT_EQ(op->Result()->transform()->position(), Vector3(5, 0, 0));

  // A parent destroyed before the build: nothing is built, and that is an error.
  GameObject* doomed = GameObject::Create("doomed");
  const InstantiateHandle orphan = reference.InstantiateAsync(doomed->transform());
  // Destroys the parent right now instead of at the end of a frame, so the pending request finds
  // it missing when its turn comes.
  engine::DestroyImmediate(doomed);
  Runner::Step(0.1f);
  EXPECT_EQ(orphan->Status(), AsyncOperationStatus::Failed);
  EXPECT_EQ(log.CountContaining("was destroyed"), 1);
}

// An authored record holding references, as a world catalogue entry does.
struct WorldEntry {
  // The member name doubles as the JSON key, as the texts below show, so renaming it changes the
  // authored format.
  std::vector<AssetReference> AddressableReference;
  ENGINE_JSON_RECORD(WorldEntry, AddressableReference)
};

TEST_F(AddressablesTest, AssetReferenceIsAuthoredAsItsKey) {
  WorldEntry entry;
  ASSERT_TRUE(engine::FromJsonText(
      R"({"AddressableReference":["AddressablesTest/World","Nowhere"]})", entry));
  ASSERT_EQ(entry.AddressableReference.size(), 2u);
  // Reading accepts any string as a key. Whether it can be instantiated is a separate question:
  // the first key was registered for this suite, the second was not, and both survive the round
  // trip.
  EXPECT_TRUE(entry.AddressableReference[0].RuntimeKeyIsValid());
  EXPECT_FALSE(entry.AddressableReference[1].RuntimeKeyIsValid());
  EXPECT_EQ(engine::ToJsonText(entry),
            R"({"AddressableReference":["AddressablesTest/World","Nowhere"]})");
  // An element that is not a string makes the whole record fail to read.
  EXPECT_FALSE(engine::FromJsonText(R"({"AddressableReference":[3]})", entry));
}

}  // namespace
