// The utility library's scene and process-wide singletons.

#include "util/Singleton.h"

#include <gtest/gtest.h>

#include "engine/core/Lifetime.h"
#include "engine/core/Runner.h"
#include "engine/core/SceneManager.h"
#include "tests/support/EngineTest.h"
#include "util/ProjectSingleton.h"

namespace {

using engine::GameObject;
using Plugins::Kovrin::Scripts::Singleton::Singleton;

class Manager : public Singleton<Manager> {};
class Keeper : public Singleton<Keeper> {};

class UtilSingleton : public kart::testing::EngineTest {};

TEST_F(UtilSingleton, InstanceCreatesOneObjectNamedAfterTheClass) {
  Manager* first = Manager::Instance();
  EXPECT_EQ(log.Count(engine::LogLevel::Warning, "Auto_create Singleton"), 1);
  // The object starts out as "Manager_AutoCreated"; Awake, run while AddComponent attaches the
  // Manager, renames it to the short class name.
  EXPECT_EQ(first->gameObject()->name(), "Manager");
  EXPECT_EQ(Manager::Instance(), first);
  EXPECT_EQ(log.Count("Auto_create Singleton"), 1);
  EXPECT_EQ(engine::FindObjectsOfType<Manager>().size(), 1u);
}

TEST_F(UtilSingleton, InstanceFindsAnActiveComponentInTheScene) {
  // Placed while not playing, so neither creation hook held them.
  engine::Application::set_isPlaying(false);
  GameObject* inactive = GameObject::Create("inactive");
  inactive->AddComponent<Manager>();
  inactive->SetActive(false);
  GameObject* placed = GameObject::Create("placed");
  Manager* active = placed->AddComponent<Manager>();
  engine::Application::set_isPlaying(true);

  // Awake returned early for both components because play was off, so the static reference is
  // still empty and Instance() has to search. The search passes over the inactive Manager although
  // it was added first.
  EXPECT_FALSE(Manager::HasInstance());
  EXPECT_EQ(Manager::Instance(), active);
  EXPECT_EQ(log.Count("Auto_create Singleton"), 0);
}

TEST_F(UtilSingleton, DestroyedInstanceIsSearchedAgainAndCurrentKeepsTheOldOne) {
  Manager* first = Manager::Instance();
  engine::Ref<Manager> held = Manager::Current();
  engine::DestroyImmediate(first->gameObject());
  EXPECT_FALSE(Manager::HasInstance());
  // TryGetInstance only reads the held reference, so unlike Instance() it neither searches nor
  // creates a replacement.
  EXPECT_EQ(Manager::TryGetInstance(), nullptr);
  // Comparing references goes by which component they name, so these are equal even though both
  // convert to false.
  EXPECT_EQ(Manager::Current(), held);  // still the destroyed component
  EXPECT_FALSE(Manager::Current());
  Manager* second = Manager::Instance();
  EXPECT_NE(engine::Ref<Manager>(second), held);
  EXPECT_EQ(log.Count("Auto_create Singleton"), 2);
}

// Each Awake overwrites the static reference, first with the component on "a", then with the one
// on "b". Instance() finds that one alive and returns it without a search.
TEST_F(UtilSingleton, TheComponentCreatedLastIsHeld) {
  GameObject::Create("a")->AddComponent<Manager>();
  Manager* b = GameObject::Create("b")->AddComponent<Manager>();
  EXPECT_EQ(Manager::Instance(), b);
  EXPECT_EQ(engine::FindObjectsOfType<Manager>().size(), 2u);  // nothing is destroyed
}

TEST_F(UtilSingleton, KeptSingletonSurvivesSceneLoadsAndLogsItsOldName) {
  engine::SceneManager::Register("UtilSingletonNext", 90, [] {});
  GameObject* go = GameObject::Create("Original Name");
  // The initializer has to run before Awake, which reads IsDestroyOnLoad once to decide whether
  // the object is kept.
  Keeper* keeper = go->AddComponent<Keeper>([](Keeper& k) { k.IsDestroyOnLoad = false; });
  // Awake logs before it renames the object, hence the old name here and "Keeper" after the load.
  EXPECT_EQ(log.Count(engine::LogLevel::Info, "dont destroy on load Original Name"), 1);
  engine::SceneManager::LoadScene("UtilSingletonNext");
  EXPECT_TRUE(engine::IsAlive(keeper));
  EXPECT_EQ(go->name(), "Keeper");
  EXPECT_EQ(Keeper::Instance(), keeper);
}

// With play off, Awake returns before both the rename and the assignment, so the object keeps its
// name and nothing is held.
TEST_F(UtilSingleton, NotPlayingSkipsTheCreationHook) {
  engine::Application::set_isPlaying(false);
  GameObject* go = GameObject::Create("editor");
  go->AddComponent<Manager>();
  EXPECT_EQ(go->name(), "editor");
  EXPECT_FALSE(Manager::HasInstance());
}

struct Settings : Plugins::Kovrin::Scripts::Singleton::ProjectSingleton<Settings> {
  int value = 0;
};
struct OtherSettings : Utils::Pattern::ProjectSingleton<OtherSettings> {
  int value = 0;
};

TEST(ProjectSingleton, CreatedOnFirstReadAndNeverEmpty) {
  Settings* first = Settings::Instance();
  EXPECT_EQ(Settings::Instance(), first);
  first->value = 5;
  // Passing null drops the only owner of the old object, so first dangles from here on. The next
  // read sees a fresh Settings whose value is 0, not 5.
  Settings::SetInstance(nullptr);
  EXPECT_NE(Settings::Instance(), nullptr);
  EXPECT_EQ(Settings::Instance()->value, 0);
  auto replacement = std::make_unique<Settings>();
  replacement->value = 9;
  Settings::SetInstance(std::move(replacement));
  EXPECT_EQ(Settings::Instance()->value, 9);
}

TEST(ProjectSingleton, TheTwoCopiesKeepSeparateInstances) {
  OtherSettings::Instance()->value = 3;
  // This swaps in a new Settings only; OtherSettings has its own static instance and still reads
  // 3.
  Settings::SetInstance(nullptr);
  EXPECT_EQ(OtherSettings::Instance()->value, 3);
}

}  // namespace
