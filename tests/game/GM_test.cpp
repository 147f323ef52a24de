// The game manager and its event hub.

#include "game/GM.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Lifetime.h"
#include "engine/core/Runner.h"
#include "engine/core/SceneManager.h"
#include "tests/support/EngineTest.h"
#include "tests/support/GameManager.h"

namespace {

using engine::GameObject;

// A listener as the game's parts are written: subscribes when it starts, unsubscribes when
// destroyed, only while the game manager and its hub still exist.
class MoneyListener : public engine::Behaviour {
 public:
  // The pointer must be set in the AddComponent callback, because OnMoney writes through it
  // without a null check. The vector has to outlive the last raise of the event.
  std::vector<std::string>* log = nullptr;
  std::string label;
  // Subscription waits for Start, so a listener is absent from the hub until the next
  // Runner::Step. Tests that expect calls step once before they invoke the event.
  void Start() override { GM::Instant()->actions->OnMoneyChangeTo += Handler(); }
  void OnDestroy() override {
    // ActionsIfAlive gives null once the manager is gone, which lets a listener be destroyed
    // before or after it. Asking GM::Instant() here instead would assume that a manager still
    // exists.
    if (GM_Action* actions = GM::ActionsIfAlive()) actions->OnMoneyChangeTo -= Handler();
  }
  void OnMoney(int from, int to) {
    log->push_back(label + ":" + std::to_string(from) + ">" + std::to_string(to));
  }

 private:
  engine::Event<int, int>::Handler Handler() {
    // A new handler is built for += and another for -=. The removal finds its entry because both
    // name the same method and the same object, so the two must keep coming from this one
    // function.
    return engine::Event<int, int>::Handler::Of<&MoneyListener::OnMoney>(this);
  }
};

class GameManager : public kart::testing::EngineTest {
 protected:
  GM* MakeManager() { return kart::testing::CreateGameManager(); }
};

TEST_F(GameManager, StartsLoadingTheGarageAdditivelyWithoutWaiting) {
  // The garage name is registered here only when it is not registered yet, which keeps an existing
  // entry. An empty builder is enough, since the test asks only whether the scene is valid and
  // loaded.
  if (!engine::SceneManager::IsRegistered(GM::GarageSceneName)) {
    engine::SceneManager::Register(GM::GarageSceneName, 50, [] {});
  }
  engine::SceneManager::Register("GMTestGame", 51, [] {
    GameObject* go = GameObject::Create("GM");
    // The hub is added before the manager so that its pointer exists when the callback wires it
    // into gm.actions.
    GM_Action* actions = go->AddComponent<GM_Action>();
    go->AddComponent<GM>([&](GM& gm) { gm.actions = actions; });
  });
  engine::SceneManager::LoadScene("GMTestGame");
  // LoadScene has built the game scene by now, but the garage is merely requested. The single Step
  // below finishes it, and the active scene keeps its name because the garage is added beside it.
  EXPECT_FALSE(engine::SceneManager::GetSceneByName("Env_Garage").IsValid());
  engine::Runner::Step();
  EXPECT_TRUE(engine::SceneManager::GetSceneByName("Env_Garage").isLoaded());
  EXPECT_EQ(engine::SceneManager::GetActiveScene().name(), "GMTestGame");
}

TEST_F(GameManager, ListenersRunInSubscriptionOrderAndARaiseWithoutListenersDoesNothing) {
  GM* gm = MakeManager();
  gm->actions->OnPlayerDie.Invoke();  // nobody listens: no effect, no error
  std::vector<std::string> log;
  for (const char* label : {"first", "second", "third"}) {
    GameObject::Create(label)->AddComponent<MoneyListener>([&](MoneyListener& l) {
      l.log = &log;
      l.label = label;
    });
  }
  engine::Runner::Step();
  gm->actions->OnMoneyChangeTo.Invoke(10, 20);
  EXPECT_EQ(log, (std::vector<std::string>{"first:10>20", "second:10>20", "third:10>20"}));
}

TEST_F(GameManager, AListenerDestroyedWithItsSubscriptionLeavesTheOthers) {
  GM* gm = MakeManager();
  std::vector<std::string> log;
  auto* a = GameObject::Create("a")->AddComponent<MoneyListener>([&](MoneyListener& l) {
    l.log = &log;
    l.label = "a";
  });
  GameObject::Create("b")->AddComponent<MoneyListener>([&](MoneyListener& l) {
    l.log = &log;
    l.label = "b";
  });
  engine::Runner::Step();
  // Destruction is immediate, so OnDestroy has removed a's handler before the raise below. Only
  // b's handler is left to write, giving "b:1>2".
  engine::DestroyImmediate(a->gameObject());
  gm->actions->OnMoneyChangeTo.Invoke(1, 2);
  EXPECT_EQ(log, (std::vector<std::string>{"b:1>2"}));
}

TEST_F(GameManager, TeardownAfterTheManagerNeitherTouchesTheHubNorCreatesAManager) {
  GM* gm = MakeManager();
  std::vector<std::string> log;
  auto* listener = GameObject::Create("late")->AddComponent<MoneyListener>(
      [&](MoneyListener& l) { l.log = &log; });
  engine::Runner::Step();
  // The manager goes first on purpose: the listener's OnDestroy then runs with no hub to leave.
  engine::DestroyImmediate(gm->gameObject());
  EXPECT_EQ(GM::ActionsIfAlive(), nullptr);
  engine::DestroyImmediate(listener->gameObject());
  EXPECT_TRUE(engine::FindObjectsOfType<GM>(true).empty());
  EXPECT_EQ(log.size(), 0u);
}

}  // namespace
