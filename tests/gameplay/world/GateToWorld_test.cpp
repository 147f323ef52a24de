// A gate's look: which of its looks and labels shows for a world index, what the label says,
// and when the look is refreshed.

#include "gameplay/world/GateToWorld.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"
#include "game/data/CacheInGame.h"
#include "gameplay/world/WorldManager.h"
#include "tests/support/EngineTest.h"

namespace {

using Gameplay::Elements::Gate::GateToWorld;

class GateToWorldLook : public kart::testing::EngineTest {
 protected:
  void TearDown() override {
    Data::CacheInGame::Instance()->TemporaryWorldIdFromMiniGame = -1;
    EngineTest::TearDown();
  }

  // A gate (inactive until Open) with `looks` looks and `labels` labels.
  GateToWorld* Gate(int looks, int labels, int worldId = 0) {
    root = engine::GameObject::Create("Gate");
    root->SetActive(false);
    return root->AddComponent<GateToWorld>([&](GateToWorld& gate) {
      gate.worldId = worldId;
      for (int i = 0; i < looks; ++i) gate.gateVfxList.push_back(Child("Look"));
      for (int i = 0; i < labels; ++i) {
        engine::GameObject* label = Child("Label");
        label->AddComponent<engine::Text>();
        gate.worldNameTxtList.push_back(label);
      }
    });
  }

  engine::GameObject* Child(const char* name) {
    return engine::GameObject::Create(name, root->transform());
  }

  // Indexes of the active entries of a list.
  static std::vector<int> Shown(const std::vector<engine::Ref<engine::GameObject>>& list) {
    std::vector<int> shown;
    for (int i = 0; i < static_cast<int>(list.size()); ++i) {
      if (list[static_cast<std::size_t>(i)]->activeSelf()) shown.push_back(i);
    }
    return shown;
  }

  static std::string LabelText(const GateToWorld& gate, int index) {
    return gate.worldNameTxtList[static_cast<std::size_t>(index)]
        ->GetComponent<engine::Text>()
        ->text;
  }

  engine::GameObject* root = nullptr;
};

TEST_F(GateToWorldLook, ShowsOneLookAndOneLabelPerWorldIndexWrappingEachListOnItsOwn) {
  struct Case {
    int looks, labels, wId, look, label;
    const char* text;
  };
  const Case cases[] = {
      {3, 3, 2, 2, 2, "World 3"},
      {3, 2, 4, 1, 0, "World 5"},
      {3, 3, 0, 0, 0, "World 1"},
      // Negative indexes count from the end of each list.
      {3, 2, -1, 2, 1, "World 0"},
      {4, 3, -5, 3, 1, "World -4"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.wId);
    GateToWorld* gate = Gate(c.looks, c.labels);
    // Stale state from an earlier look is cleared.
    for (const auto& look : gate->gateVfxList) look->SetActive(true);
    gate->ValidateGateVisual(c.wId);
    EXPECT_EQ(Shown(gate->gateVfxList), std::vector<int>{c.look});
    EXPECT_EQ(Shown(gate->worldNameTxtList), std::vector<int>{c.label});
    EXPECT_EQ(LabelText(*gate, c.label), c.text);
  }
  EXPECT_TRUE(log.lines().empty());
}

TEST_F(GateToWorldLook, EnablingAndSettingTheWorldRefreshTheLookAReturnGateFollowsTheCache) {
  GateToWorld* gate = Gate(3, 3, 1);
  root->SetActive(true);
  EXPECT_EQ(Shown(gate->gateVfxList), std::vector<int>{1});
  EXPECT_EQ(LabelText(*gate, 1), "World 2");

  // The world's end gate is set through its world manager.
  auto* manager = root->AddComponent<Gameplay::Elements::Gate::WorldManager>(
      [&](Gameplay::Elements::Gate::WorldManager& m) { m.EndGate = gate; });
  manager->SetEndGateWorld(2);
  EXPECT_EQ(gate->WorldId(), 2);
  EXPECT_EQ(Shown(gate->gateVfxList), std::vector<int>{2});
  EXPECT_EQ(LabelText(*gate, 2), "World 3");

  GateToWorld* back = Gate(3, 3, 2);
  back->returnToWorld = true;
  Data::CacheInGame::Instance()->TemporaryWorldIdFromMiniGame = 0;
  root->SetActive(true);
  EXPECT_TRUE(back->ReturnToWorld());
  EXPECT_EQ(Shown(back->gateVfxList), std::vector<int>{0});
  EXPECT_EQ(LabelText(*back, 0), "World 1");
  back->SetWorldId(1);  // travel changes, the look stays on the cache
  EXPECT_EQ(Shown(back->gateVfxList), std::vector<int>{0});
}

TEST_F(GateToWorldLook, AnEmptyListIsLoggedAndTheOtherListStillShows) {
  GateToWorld* noLabels = Gate(2, 0, 1);
  noLabels->ValidateGateVisual(1);
  EXPECT_EQ(Shown(noLabels->gateVfxList), std::vector<int>{1});
  GateToWorld* noLooks = Gate(0, 2, 1);
  noLooks->ValidateGateVisual(1);
  EXPECT_EQ(LabelText(*noLooks, 1), "World 2");
  EXPECT_EQ(log.CountContaining("GateToWorld -> ValidateGateVisual : the gate \"Gate\" has"), 2);
}

}  // namespace
