// The SDK's scene singleton base.

#include "sdk/Singleton.h"

#include <gtest/gtest.h>

#include "engine/core/Lifetime.h"
#include "engine/core/Runner.h"
#include "tests/support/EngineTest.h"

namespace Brix {
// A manager as the SDK declares them.
class SampleManager : public Singleton<SampleManager> {
 public:
  // Counts the runs of Awake, including those of an instance that is about to be destroyed as a
  // duplicate.
  int starts = 0;
  void Awake() override {
    // The base does the registering and the duplicate check, so an override that left out this
    // call would never be registered by its own start-up.
    Singleton::Awake();
    ++starts;
  }
};
}  // namespace Brix

namespace {

using Brix::SampleManager;
using engine::GameObject;

const char* kMissing = "[Tovar3rdLib]==> Singleton doesnt exist!!! <==";
// The log uses the short type name, while the created object's name carries the namespace too.
const char* kCreated = "[Tovar3rdLib]==> Auto create SampleManager !!! <==";

class SdkSingleton : public kart::testing::EngineTest {};

TEST_F(SdkSingleton, NoComponentCreatesOneNamedAfterTheFullType) {
  SampleManager* made = SampleManager::Instant();
  EXPECT_EQ(made->gameObject()->name(), "Singleton_Brix.SampleManager");
  EXPECT_EQ(log.Count(engine::LogLevel::Warning, kMissing), 1);
  EXPECT_EQ(log.Count(engine::LogLevel::Warning, kCreated), 1);
  log.Clear();
  // Once registered, the instance is returned without another search, warning or creation.
  EXPECT_EQ(SampleManager::Instant(), made);
  EXPECT_TRUE(log.lines().empty());
}

TEST_F(SdkSingleton, AnActiveComponentInTheSceneIsFoundAfterOneWarning) {
  // An inactive object's component has not run its creation hook, so nothing is registered.
  GameObject* placed = GameObject::Create("placed");
  placed->SetActive(false);
  SampleManager* component = placed->AddComponent<SampleManager>();
  placed->SetActive(true);  // registers through the hook
  EXPECT_EQ(SampleManager::Instant(), component);
  EXPECT_EQ(log.Count(kMissing), 0);

  // Destroyed at once, not at the end of the frame, so the first component is gone before the
  // second wakes.
  engine::DestroyImmediate(placed);
  GameObject* second = GameObject::Create("second");
  second->SetActive(false);
  SampleManager* unregistered = second->AddComponent<SampleManager>();
  second->SetActive(true);
  log.Clear();
  EXPECT_EQ(SampleManager::Instant(), unregistered);
  // No creation was logged, so the read returned the placed component and made no object of its
  // own.
  EXPECT_EQ(log.Count(kCreated), 0);
}

TEST_F(SdkSingleton, ALaterInstanceOnAnotherObjectDestroysItsObjectAtTheEndOfTheFrame) {
  SampleManager* first = SampleManager::Instant();
  GameObject* other = GameObject::Create("other");
  // Taken while the object lives, so its end can be observed without touching a dangling pointer.
  engine::Ref<GameObject> otherRef(other);
  SampleManager* second = other->AddComponent<SampleManager>();
  EXPECT_EQ(second->starts, 1);  // the subclass's own start-up still ran
  EXPECT_TRUE(otherRef);
  engine::Runner::Step();
  EXPECT_FALSE(otherRef);
  EXPECT_EQ(SampleManager::Instant(), first);
}

TEST_F(SdkSingleton, ASecondComponentOnTheRegisteredObjectKeepsTheFirstRegistered) {
  SampleManager* first = SampleManager::Instant();
  // Here the duplicate shares its object with the registered instance. Destroying that object
  // would take the first down as well, so both components stay.
  SampleManager* second = first->gameObject()->AddComponent<SampleManager>();
  engine::Runner::Step();
  EXPECT_TRUE(engine::IsAlive(second));
  EXPECT_EQ(SampleManager::Instant(), first);
}

TEST_F(SdkSingleton, ADestroyedInstanceIsReplacedOnTheNextRead) {
  engine::Ref<SampleManager> first(SampleManager::Instant());
  engine::DestroyImmediate(first->gameObject());
  log.Clear();
  SampleManager* second = SampleManager::Instant();
  // Compared as references because the new component might be given the old one's address, which
  // would make raw pointers look equal.
  EXPECT_NE(engine::Ref<SampleManager>(second), first);
  EXPECT_EQ(log.Count(kCreated), 1);
}

}  // namespace
