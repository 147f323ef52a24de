// Course parts: switched on two frames apart at start, and the authoring tools that lay them out
// and choose which stay active.

#include "gameplay/world/PartWorldManager.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Lifetime.h"
#include "engine/core/Runner.h"
#include "gameplay/world/MappingElement.h"
#include "tests/support/EngineTest.h"

namespace {

using engine::GameObject;
using engine::Runner;
using Gameplay::InGameHelper::PartWorldManager;

// Builds small courses of areas and checks which areas are active, where they lie and what is
// parented to them. Make creates a root, its areas and the manager, and Active reads the outcome
// back in the order of areaList. The start-up tests let Runner::Step drive the manager, so the
// number of steps matters, while the others call its methods directly with no frame passing. The
// authoring test depends on its order: areas are laid out first, then elements are assigned to
// them, and only then are there children to move to the container.
class PartWorldManagerTest : public kart::testing::EngineTest {
 protected:
  // `count` areas named Area_i at z = 10 * (i + 1), inactive unless told otherwise.
  PartWorldManager* Make(int count, bool active = false) {
    GameObject* root = GameObject::Create("Parts");
    std::vector<engine::Ref<engine::Transform>> areas;
    for (int i = 0; i < count; ++i) {
      GameObject* area = GameObject::Create("Area_" + std::to_string(i), root->transform());
      area->transform()->set_position({0, 0, 10.0f * static_cast<float>(i + 1)});
      area->SetActive(active);
      areas.push_back(area->transform());
    }
    // The callback fills the list while the component is being added, so the returned manager
    // already has its areas. A count of 0 gives it an empty list.
    return root->AddComponent<PartWorldManager>([&](PartWorldManager& m) { m.areaList = areas; });
  }

  static std::vector<bool> Active(const PartWorldManager& parts) {
    std::vector<bool> out;
    // activeSelf is the area's own flag, so the state of the root has no part in the result.
    for (const auto& area : parts.areaList) out.push_back(area->gameObject()->activeSelf());
    return out;
  }
};

TEST_F(PartWorldManagerTest, AreasSwitchOnTwoFramesApartFromStart) {
  PartWorldManager* parts = Make(3);
  Runner::Step();  // starts: the first area at once
  EXPECT_EQ(Active(*parts), (std::vector<bool>{true, false, false}));
  EXPECT_EQ(log.Count("Area Area_0 (engine.Transform)"), 1);
  Runner::Step();
  EXPECT_EQ(Active(*parts), (std::vector<bool>{true, false, false}));
  Runner::Step();
  EXPECT_EQ(Active(*parts), (std::vector<bool>{true, true, false}));
  // Areas come on at steps 1, 3 and 5, so area i needs step 2 * i + 1 and two more frames bring
  // the last one.
  Runner::StepFrames(2);
  EXPECT_EQ(Active(*parts), (std::vector<bool>{true, true, true}));
  EXPECT_EQ(log.CountContaining("Area Area_"), 3);
}

TEST_F(PartWorldManagerTest, ADestroyedManagerSwitchesOnNoMoreAreas) {
  PartWorldManager* parts = Make(3);
  Runner::Step();
  // Copied now because areaList goes away with the manager.
  const engine::Ref<engine::Transform> last = parts->areaList[2];
  // Destroys the component alone; the root and its areas stay, so the last area can still be asked
  // for its flag.
  engine::DestroyImmediate(parts);
  Runner::StepFrames(6);
  EXPECT_FALSE(last->gameObject()->activeSelf());
}

TEST_F(PartWorldManagerTest, TheStandingPlaceKeepsItsAreaAndItsNeighboursActive) {
  struct Case {
    float z;
    std::vector<bool> active;
  };
  // Five areas over z 0 .. 50: r = z / 10.
  for (const Case& c : {
           Case{0, {true, true, false, false, false}},     // r = 0: area 0
           Case{10, {true, true, false, false, false}},    // r = 1: still area 0
           Case{10.5f, {true, true, true, false, false}},  // area 1
           Case{30, {false, true, true, true, false}},     // r = 3: area 2
           Case{49, {false, false, false, true, true}},    // area 4
           Case{-5, {true, true, false, false, false}},    // r = -0.5 truncates to area 0
           Case{-15, {true, true, true, true, true}},      // r = -1.5: area -1, nothing changes
           Case{60, {true, true, true, true, true}},       // beyond the last area: nothing changes
       }) {
    SCOPED_TRACE(c.z);
    // Each case starts with all five areas on, so a false can only come from this call and
    // "nothing changes" shows as all true.
    PartWorldManager* parts = Make(5, true);
    // The range 0 to 50 over five areas gives 10 units each: z = 10.5 is r = 1.05, which is area 1
    // and keeps areas 0 to 2. A whole r above 0 belongs to the area before it.
    parts->DisableAreaByCurrentStandPercent(c.z, 0, 50);
    EXPECT_EQ(Active(*parts), c.active);
    engine::DestroyImmediate(parts->gameObject());
  }
}

TEST_F(PartWorldManagerTest, StandingPlacesWithoutAnAreaChangeNothing) {
  PartWorldManager* parts = Make(3, true);
  parts->DisableAreaByCurrentStandPercent(5, 7, 7);  // a course of no length
  // Three areas have indexes 0 to 2, so 3 and -1 lie just outside either end.
  parts->DisableAreaByCurrentArea(3);
  parts->DisableAreaByCurrentArea(-1);
  EXPECT_EQ(Active(*parts), (std::vector<bool>{true, true, true}));
  Make(0)->DisableAreaByCurrentStandPercent(5, 0, 10);  // no areas
}

TEST_F(PartWorldManagerTest, AuthoringLaysTheAreasOutAndSortsTheCourseUnderThem) {
  PartWorldManager* parts = Make(3, true);
  GameObject* start = GameObject::Create("Start");
  start->transform()->set_position({2, 1, 100});
  GameObject* end = GameObject::Create("End");
  end->transform()->set_position({0, 0, 40});
  parts->startMap = start->transform();
  parts->endMap = end->transform();

  // The spacing uses the absolute distance, so the areas run towards +z although the end marker
  // lies behind the start. Area i lands at 100 + 20 * (i + 1), with x and y taken from the start.
  parts->PrepareMapParent();  // |40 - 100| / 3 = 20 apart, from 120
  EXPECT_EQ(parts->areaList[0]->position(), engine::Vector3(2, 1, 120));
  EXPECT_EQ(parts->areaList[2]->position(), engine::Vector3(2, 1, 160));
  EXPECT_EQ(log.Count("0") + log.Count("1") + log.Count("2"), 3);

  auto element = [](const char* name, float z) {
    GameObject* go = GameObject::Create(name);
    go->transform()->set_position({0, 0, z});
    go->AddComponent<World::Element::MappingElement>();
    return go->transform();
  };
  engine::Transform* early = element("Early", 50);
  engine::Transform* onArea = element("OnArea", 120);  // not beyond area 0: goes to area 1
  engine::Transform* late = element("Late", 170);
  // An element goes to the first area whose z is greater than its own: 50 is below 120, 120 is
  // only below 140, and 170 is beyond the last area at 160, so it keeps no parent.
  parts->AssignObjToParentByPos();
  EXPECT_EQ(early->parent(), parts->areaList[0].Get());
  EXPECT_EQ(onArea->parent(), parts->areaList[1].Get());
  EXPECT_EQ(late->parent(), nullptr);
  EXPECT_EQ(onArea->position().z, 120);  // the world pose stays

  GameObject* container = GameObject::Create("Temp");
  parts->tempAreaContainer = container->transform();
  parts->MoveObjToTempParent();
  // Two, not three: the late element was never under an area, so it is not moved.
  EXPECT_EQ(container->transform()->childCount(), 2);
  EXPECT_EQ(parts->areaList[0]->childCount(), 0);
  EXPECT_EQ(early->parent(), container->transform());
}

}  // namespace
