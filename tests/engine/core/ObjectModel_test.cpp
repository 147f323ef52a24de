// The object model and the frame: hook order, Start timing, activation, destruction, handles.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Lifetime.h"
#include "engine/core/Runner.h"
#include "engine/core/Time.h"
#include "tests/support/EngineTest.h"

namespace {

using engine::GameObject;
using engine::Runner;

// One list for all objects, so it shows the order of hooks across objects as well as within one.
// It outlives a test and is emptied in SetUp().
std::vector<std::string> calls;

// Records every hook as "<object name>.<hook>".
class Recorder : public engine::Behaviour {
 public:
  int authored = 0;
  // Copy of `authored` taken in Awake(); -1 means that Awake() has not run.
  int authoredSeenInAwake = -1;

  void Awake() override {
    authoredSeenInAwake = authored;
    Record("Awake");
  }
  void OnEnable() override { Record("OnEnable"); }
  void Start() override { Record("Start"); }
  void FixedUpdate() override { Record("FixedUpdate"); }
  void Update() override { Record("Update"); }
  void LateUpdate() override { Record("LateUpdate"); }
  void OnDisable() override { Record("OnDisable"); }
  void OnDestroy() override { Record("OnDestroy"); }

 private:
  // Asks for the name at the time of the call, so it is also needed during OnDisable and
  // OnDestroy, while the object is being torn down.
  void Record(const char* hook) { calls.push_back(name() + "." + hook); }
};

// Records like its base but runs ahead of components with the default order, since lower values go
// first.
class Early : public Recorder {
 public:
  int ExecutionOrder() const override { return -100; }
};

// A component that is not a Behaviour and records nothing; used for lookups and ids.
class Plain : public engine::Component {};

class ObjectModel : public kart::testing::EngineTest {
 protected:
  void SetUp() override {
    // The base fixture goes first, so hooks recorded up to this point are dropped by the clear.
    EngineTest::SetUp();
    calls.clear();
  }
};

TEST_F(ObjectModel, AddComponentSetsAuthoredValuesBeforeAwakeAndEnablesAtOnce) {
  GameObject* go = GameObject::Create("A");
  // The callback runs between construction and Awake(), which is the place to set values that
  // Awake() reads. Both hooks have run by the time AddComponent returns, without any frame.
  auto* r = go->AddComponent<Recorder>([](Recorder& c) { c.authored = 7; });
  EXPECT_EQ(r->authoredSeenInAwake, 7);
  EXPECT_EQ(calls, (std::vector<std::string>{"A.Awake", "A.OnEnable"}));
}

TEST_F(ObjectModel, OneFrameRunsHooksInFrameOrder) {
  GameObject::Create("A")->AddComponent<Recorder>();
  calls.clear();
  // 0.02 s is exactly one fixed step, so FixedUpdate runs once, after Start and before Update.
  Runner::Step(0.02f);
  EXPECT_EQ(calls,
            (std::vector<std::string>{"A.Start", "A.FixedUpdate", "A.Update", "A.LateUpdate"}));
  calls.clear();
  Runner::Step(0.01f);  // half a fixed step: no FixedUpdate this frame
  EXPECT_EQ(calls, (std::vector<std::string>{"A.Update", "A.LateUpdate"}));
  Runner::Step(0.03f);  // 0.04 accumulated: two fixed steps
  // Only FixedUpdate is counted, because the list still holds the previous frame's entries, none
  // of which is a FixedUpdate.
  EXPECT_EQ(std::count(calls.begin(), calls.end(), "A.FixedUpdate"), 2);
}

TEST_F(ObjectModel, ExecutionOrderThenCreationOrderWithinAPhase) {
  GameObject::Create("first")->AddComponent<Recorder>();
  GameObject::Create("second")->AddComponent<Recorder>();
  GameObject::Create("early")->AddComponent<Early>();
  calls.clear();
  // A frame far shorter than the fixed step keeps FixedUpdate out of the lists; many tests below
  // do the same.
  Runner::Step(0.001f);
  // Just the three Start calls are compared, since the frame's Update calls follow them. "early"
  // was created last and still goes first.
  EXPECT_EQ(std::vector<std::string>(calls.begin(), calls.begin() + 3),
            (std::vector<std::string>{"early.Start", "first.Start", "second.Start"}));
  calls.clear();
  Runner::Step(0.001f);
  // A phase finishes for all objects before the next one begins.
  EXPECT_EQ(calls, (std::vector<std::string>{"early.Update", "first.Update", "second.Update",
                                             "early.LateUpdate", "first.LateUpdate",
                                             "second.LateUpdate"}));
}

TEST_F(ObjectModel, ComponentCreatedDuringUpdateStartsNextFrameBeforeItsFirstUpdate) {
  struct Spawner : engine::Behaviour {
    bool spawned = false;
    void Update() override {
      // Update runs again in the second frame, where another spawn would add entries to the list.
      if (spawned) return;
      spawned = true;
      GameObject::Create("late")->AddComponent<Recorder>();
    }
  };
  GameObject::Create("spawner")->AddComponent<Spawner>();
  Runner::Step(0.001f);
  // Awake and OnEnable run inside AddComponent, in the middle of the update phase. The newcomer
  // gets neither Start nor LateUpdate in this frame.
  EXPECT_EQ(calls, (std::vector<std::string>{"late.Awake", "late.OnEnable"}));
  calls.clear();
  Runner::Step(0.001f);
  EXPECT_EQ(calls, (std::vector<std::string>{"late.Start", "late.Update", "late.LateUpdate"}));
}

TEST_F(ObjectModel, InactiveObjectWakesOnFirstActivation) {
  GameObject* go = GameObject::Create("A");
  // Deactivated before the component is added, so AddComponent must hold back Awake and OnEnable.
  go->SetActive(false);
  auto* r = go->AddComponent<Recorder>([](Recorder& c) { c.authored = 3; });
  EXPECT_TRUE(calls.empty());
  Runner::Step();
  EXPECT_TRUE(calls.empty());
  // Waking happens inside this call and not at the next frame, and the authored value set earlier
  // is still there.
  go->SetActive(true);
  EXPECT_EQ(calls, (std::vector<std::string>{"A.Awake", "A.OnEnable"}));
  EXPECT_EQ(r->authoredSeenInAwake, 3);
}

TEST_F(ObjectModel, SetActiveCascadesDownTheHierarchy) {
  GameObject* parent = GameObject::Create("P");
  GameObject* child = GameObject::Create("C", parent->transform());
  GameObject* grandchild = GameObject::Create("G", child->transform());
  parent->AddComponent<Recorder>();
  child->AddComponent<Recorder>();
  grandchild->AddComponent<Recorder>();
  calls.clear();

  parent->SetActive(false);
  // Parents come before their children on the way down.
  EXPECT_EQ(calls, (std::vector<std::string>{"P.OnDisable", "C.OnDisable", "G.OnDisable"}));
  EXPECT_FALSE(grandchild->activeInHierarchy());
  // The object's own flag is untouched; only the combined state with its ancestors became false.
  EXPECT_TRUE(grandchild->activeSelf());

  calls.clear();
  child->SetActive(false);  // no change in hierarchy state: parent already inactive
  parent->SetActive(true);
  // C was switched off by its own flag meanwhile, so the cascade stops there and G below it stays
  // off too.
  EXPECT_EQ(calls, (std::vector<std::string>{"P.OnEnable"}));
  calls.clear();
  child->SetActive(true);
  EXPECT_EQ(calls, (std::vector<std::string>{"C.OnEnable", "G.OnEnable"}));
}

// Hooks that change other objects while a cascade runs: each nested change finishes on its own,
// and the outer cascade goes on with what is left.
class Meddler : public engine::Behaviour {
 public:
  GameObject* deactivate = nullptr;
  GameObject* destroy = nullptr;
  GameObject* activate = nullptr;
  // The order of the three actions is fixed and shows up in the expected calls. A null pointer
  // skips its action.
  void OnDisable() override {
    calls.push_back(name() + ".Meddler.OnDisable");
    if (deactivate) deactivate->SetActive(false);
    if (destroy) engine::DestroyImmediate(destroy);
    if (activate) activate->SetActive(true);
  }
};

TEST_F(ObjectModel, CascadesNestedInsideHooksEachRunWhole) {
  GameObject* parent = GameObject::Create("P");
  GameObject* a = GameObject::Create("A", parent->transform());
  GameObject* b = GameObject::Create("B", parent->transform());
  GameObject* other = GameObject::Create("X");
  GameObject* otherChild = GameObject::Create("Y", other->transform());
  GameObject* sleeper = GameObject::Create("Z");
  // Put to sleep before it gets its Recorder, so its Awake is still due when the Meddler activates
  // it.
  sleeper->SetActive(false);
  for (GameObject* go : {parent, a, b, other, otherChild, sleeper}) go->AddComponent<Recorder>();
  // With two Recorders on X, the nested deactivation has to get through several components as well
  // as a child.
  other->AddComponent<Recorder>();
  // The Meddler sits between two Recorders on A, so the second one shows whether the outer cascade
  // resumes on the same object. B is a later sibling that the outer cascade has not reached yet.
  a->AddComponent<Meddler>([&](Meddler& m) {
    m.deactivate = other;
    m.destroy = b;
    m.activate = sleeper;
  });
  a->AddComponent<Recorder>();
  calls.clear();

  parent->SetActive(false);
  // B.OnDisable appears once, from the destroy: the outer cascade must not visit B again after it
  // is gone.
  EXPECT_EQ(calls, (std::vector<std::string>{"P.OnDisable", "A.OnDisable", "A.Meddler.OnDisable",
                                             "X.OnDisable", "X.OnDisable",
                                             "Y.OnDisable",                 // nested deactivation
                                             "B.OnDisable", "B.OnDestroy",  // nested destroy
                                             "Z.Awake", "Z.OnEnable",       // nested activation
                                             "A.OnDisable"}));  // the outer cascade goes on
  EXPECT_FALSE(otherChild->activeInHierarchy());
  // Z is not below P, so the outer deactivation does not affect it.
  EXPECT_TRUE(sleeper->activeInHierarchy());
}

TEST_F(ObjectModel, DisabledBehaviourAwakesButDoesNotEnableOrStart) {
  GameObject* go = GameObject::Create("A");
  // Disabled before Awake would run. Awake depends on the object being active, OnEnable and Start
  // also on the component being enabled.
  auto* r = go->AddComponent<Recorder>([](Recorder& c) { c.set_enabled(false); });
  Runner::StepFrames(2);
  EXPECT_EQ(calls, (std::vector<std::string>{"A.Awake"}));
  calls.clear();
  r->set_enabled(true);
  Runner::Step(0.001f);
  // Start was still owed, so it comes in the first frame after enabling, ahead of that frame's
  // Update.
  EXPECT_EQ(calls, (std::vector<std::string>{"A.OnEnable", "A.Start", "A.Update", "A.LateUpdate"}));
}

TEST_F(ObjectModel, DestroyTakesEffectAtEndOfFrameAndHandlesTurnFalse) {
  GameObject* go = GameObject::Create("A");
  GameObject* child = GameObject::Create("C", go->transform());
  auto* r = go->AddComponent<Recorder>();
  child->AddComponent<Recorder>();
  engine::Ref<GameObject> goRef(go);
  engine::Ref<Recorder> componentRef(r);
  engine::Ref<GameObject> childRef(child);
  const engine::Ref<Recorder> copy = componentRef;

  // Only schedules the destruction: the object still takes part in the whole next frame, including
  // its first Start.
  engine::Destroy(go);
  EXPECT_TRUE(goRef);  // still alive until the end of the frame
  calls.clear();
  Runner::Step(0.001f);
  EXPECT_FALSE(goRef);
  EXPECT_FALSE(componentRef);
  // The child was never passed to Destroy; it goes with its parent.
  EXPECT_FALSE(childRef);
  // Two dead handles to the same component still compare equal to each other, and also to nullptr
  // as the next check shows.
  EXPECT_EQ(componentRef, copy);  // identity survives destruction
  EXPECT_TRUE(componentRef == nullptr);
  EXPECT_EQ(componentRef.Get(), nullptr);
  // Get() returns null for a dead handle, whereas access through the arrow throws.
  EXPECT_THROW(componentRef->authored++, engine::MissingReferenceException);
  // The frame ran first; destruction: own OnDisable and OnDestroy, then the children's.
  EXPECT_EQ(calls, (std::vector<std::string>{"A.Start", "C.Start", "A.Update", "C.Update",
                                             "A.LateUpdate", "C.LateUpdate", "A.OnDisable",
                                             "A.OnDestroy", "C.OnDisable", "C.OnDestroy"}));
}

TEST_F(ObjectModel, DestroyWithDelayWaitsForGameTime) {
  engine::Ref<GameObject> go(GameObject::Create("A"));
  engine::Destroy(go, 0.5f);
  // 0.45 s in steps of 0.05 s stays below the delay; the further 0.1 s brings the total to 0.55 s.
  Runner::RunFor(0.45f, 0.05f);
  EXPECT_TRUE(go);
  Runner::RunFor(0.1f, 0.05f);
  EXPECT_FALSE(go);
}

TEST_F(ObjectModel, DestroyImmediateOfComponentInsideItsOwnUpdateIsSafe) {
  struct SelfDestroyer : engine::Behaviour {
    int value = 0;
    void Update() override {
      engine::DestroyImmediate(this);
      value = 1;  // memory stays valid until the end of the frame
    }
  };
  GameObject* go = GameObject::Create("A");
  // Held as a handle because the raw pointer must not be used once the frame that destroys the
  // component has ended.
  engine::Ref<SelfDestroyer> ref(go->AddComponent<SelfDestroyer>());
  // Runs on past the end of the first frame, so the later frames have to cope with the component
  // being gone.
  Runner::StepFrames(3);
  EXPECT_FALSE(ref);
  EXPECT_EQ(go->GetComponent<SelfDestroyer>(), nullptr);
  EXPECT_EQ(go->componentCount(), 1u);  // only the transform is left
}

TEST_F(ObjectModel, OnDestroyOnlyForComponentsThatAwoke) {
  GameObject* go = GameObject::Create("A");
  go->SetActive(false);
  go->AddComponent<Recorder>();
  // The object was never active with the component on it, so Awake never ran and neither OnDisable
  // nor OnDestroy is owed.
  engine::DestroyImmediate(go);
  EXPECT_TRUE(calls.empty());
}

TEST_F(ObjectModel, GetComponentMatchesBasesAndSearchesChildrenAndParents) {
  GameObject* root = GameObject::Create("root");
  GameObject* child = GameObject::Create("child", root->transform());
  GameObject* hidden = GameObject::Create("hidden", root->transform());
  hidden->SetActive(false);
  auto* early = child->AddComponent<Early>();
  auto* hiddenRecorder = hidden->AddComponent<Recorder>();
  root->AddComponent<Plain>();

  EXPECT_EQ(child->GetComponent<Recorder>(), early);  // base class matches
  EXPECT_EQ(root->GetComponentInChildren<Recorder>(), early);
  // The search leaves out the inactive "hidden" object; passing true in the next check brings it
  // in.
  EXPECT_EQ(root->GetComponentsInChildren<Recorder>().size(), 1u);
  EXPECT_EQ(root->GetComponentsInChildren<Recorder>(true).size(), 2u);
  // The search starts on an inactive object, hence the true. It climbs to the root, the one place
  // with a Plain.
  EXPECT_EQ(hidden->GetComponentInParent<Plain>(true), root->GetComponent<Plain>());
  // A lookup on a component searches its object, and the transform is itself a component there.
  EXPECT_EQ(hiddenRecorder->GetComponent<engine::Transform>(), hidden->transform());
}

TEST_F(ObjectModel, FindObjectOfTypeSkipsInactiveUnlessAsked) {
  GameObject* off = GameObject::Create("off");
  // Added while the object is active and created before the live one, so a search that ignored
  // activity could return it.
  off->AddComponent<Recorder>();
  off->SetActive(false);
  GameObject* on = GameObject::Create("on");
  auto* live = on->AddComponent<Recorder>();

  EXPECT_EQ(engine::FindObjectOfType<Recorder>(), live);
  EXPECT_EQ(engine::FindObjectsOfType<Recorder>().size(), 1u);
  EXPECT_EQ(engine::FindObjectsOfType<Recorder>(true).size(), 2u);
  // Lookup by name passes over inactive objects too.
  EXPECT_EQ(GameObject::Find("off"), nullptr);
  EXPECT_EQ(GameObject::Find("on"), on);
}

TEST_F(ObjectModel, TagsAndLayers) {
  GameObject* go = GameObject::Create("car");
  go->set_tag("Player");
  go->set_layer(8);
  go->set_layer(32);  // out of range: refused and logged
  EXPECT_TRUE(go->CompareTag("Player"));
  // The refused value leaves the earlier layer in place.
  EXPECT_EQ(go->layer(), 8);
  EXPECT_EQ(GameObject::FindWithTag("Player"), go);
  EXPECT_EQ(log.CountContaining("layer"), 1);
}

TEST_F(ObjectModel, InstanceIdsAreUniqueAndComponentsShareTheObjectName) {
  GameObject* a = GameObject::Create("A");
  auto* c = a->AddComponent<Plain>();
  EXPECT_NE(a->GetInstanceID(), c->GetInstanceID());
  EXPECT_NE(a->GetInstanceID(), a->transform()->GetInstanceID());
  // A component has no name of its own: setting it renames the object.
  c->set_name("B");
  EXPECT_EQ(a->name(), "B");
}

TEST_F(ObjectModel, HandlesResolveWhileTheTableGrowsAndReusesSlots) {
  // Thousands of objects fill several of the table's chunks; every third goes at once, and
  // as many again take the freed slots.
  constexpr int kObjects = 20000;
  std::vector<GameObject*> objects;
  std::vector<engine::Ref<GameObject>> refs;
  for (int i = 0; i < kObjects; ++i) objects.push_back(GameObject::Create("n"));
  refs.assign(objects.begin(), objects.end());
  for (int i = 0; i < kObjects; i += 3) engine::DestroyImmediate(objects[i]);
  std::vector<engine::Ref<GameObject>> later;
  // 20000 new objects outnumber the 6667 destroyed ones, so freed slots are reused and the table
  // grows as well.
  for (int i = 0; i < kObjects; ++i) later.emplace_back(GameObject::Create("m"));
  for (int i = 0; i < kObjects; ++i) {
    // Handles to destroyed objects must stay null even where a later object now sits in the same
    // slot, and the surviving ones must still find their object after the growth.
    ASSERT_EQ(refs[i].Get(), i % 3 == 0 ? nullptr : objects[i]) << "object " << i;
    ASSERT_TRUE(later[i]) << "later object " << i;
  }
}

TEST_F(ObjectModel, ApplicationMessagesReachActiveEnabledComponents) {
  struct Listener : engine::Behaviour {
    std::vector<std::string> got;
    void OnApplicationPause(bool p) override { got.push_back(p ? "pause" : "resume"); }
    void OnApplicationFocus(bool f) override { got.push_back(f ? "focus" : "blur"); }
    void OnApplicationQuit() override { got.push_back("quit"); }
  };
  auto* on = GameObject::Create("on")->AddComponent<Listener>();
  auto* off = GameObject::Create("off")->AddComponent<Listener>();
  // Disabled while its object stays active: that alone is enough to miss the messages.
  off->set_enabled(false);
  Runner::SetApplicationPaused(true);
  Runner::SetApplicationFocus(false);
  // Delivers the message and returns, so the checks below still run.
  Runner::Quit();
  EXPECT_EQ(on->got, (std::vector<std::string>{"pause", "blur", "quit"}));
  EXPECT_TRUE(off->got.empty());
}

TEST_F(ObjectModel, ExceptionInAHookIsLoggedAndTheFrameGoesOn) {
  struct Thrower : engine::Behaviour {
    void Update() override { throw std::runtime_error("boom"); }
  };
  // Created before A, so it throws first in the update phase; A.Update in the list then proves
  // that the phase went on.
  GameObject::Create("T")->AddComponent<Thrower>();
  GameObject::Create("A")->AddComponent<Recorder>();
  Runner::Step(0.001f);
  EXPECT_EQ(log.Count(engine::LogLevel::Error, "boom"), 1);
  EXPECT_NE(std::find(calls.begin(), calls.end(), "A.Update"), calls.end());
}

}  // namespace
