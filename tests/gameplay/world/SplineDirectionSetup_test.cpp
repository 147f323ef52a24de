// The spline marker tool: where its markers go, what Clear removes, and the set-ups it refuses.

#include "gameplay/world/SplineDirectionSetup.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Lifetime.h"
#include "engine/core/SplineContainer.h"
#include "engine/core/Template.h"
#include "engine/core/Transform.h"
#include "tests/support/EngineTest.h"
#include "tests/support/MathAssertions.h"

namespace {

using engine::GameObject;
using engine::Quaternion;
using engine::Vector3;
using kart::testing::Near;
using kart::testing::SameRotation;
using kart::testing::Str;

class SplineDirectionSetupTest : public kart::testing::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    marker = engine::Templates::Register("Markers/Arrow", [](GameObject&) {});
    // The container sits at (10, 1, 0), turned 90 degrees about y (forward becomes right) and
    // scaled 2: its knots lie at twice their distance, turned, then moved.
    GameObject* track = GameObject::Create("Track");
    track->transform()->set_position({10, 1, 0});
    track->transform()->set_eulerAngles({0, 90, 0});
    track->transform()->set_localScale({2, 2, 2});
    container = track->AddComponent<engine::SplineContainer>([&](engine::SplineContainer& c) {
      c.splines.push_back({{{{1, 0, 0}, Quaternion::Euler(0, 45, 0)},
                            {{0, 1, 2}, Quaternion::Euler(30, 0, 0)},
                            {{0, 0, 0}, Quaternion::Euler(0, 0, -60)}}});
      // A second spline that the tool never marks.
      c.splines.push_back({{{{5, 5, 5}, Quaternion::identity()}}});
    });
    // The tool's own object is elsewhere and turned, so local and world poses differ.
    GameObject* toolObject = GameObject::Create("Markers");
    toolObject->transform()->set_position({-3, 0, 7});
    toolObject->transform()->set_eulerAngles({0, -30, 0});
    tool = toolObject->AddComponent<SplineDirectionSetup>([&](SplineDirectionSetup& t) {
      t._splineContainer = container;
      t._objPrefab = marker;
    });
  }

  // The knots of the first spline in world space, with the rotations the markers must have.
  struct Expected {
    Vector3 position;
    Quaternion rotation;
  };
  const std::vector<Expected> expected = {{{10, 1, -2}, Quaternion::Euler(0, 45, 0)},
                                          {{14, 3, 0}, Quaternion::Euler(30, 0, 0)},
                                          {{10, 1, 0}, Quaternion::Euler(0, 0, -60)}};

  // Marker i of the list sits on knot (i mod 3) and is child i of the tool's object.
  void ExpectMarkersOnKnots() const {
    const engine::Transform* parent = tool->transform();
    ASSERT_EQ(parent->childCount(), static_cast<int>(tool->_listObj.size()));
    for (size_t i = 0; i < tool->_listObj.size(); ++i) {
      SCOPED_TRACE(::testing::Message() << "marker " << i);
      const GameObject* placed = tool->_listObj[i].Get();
      ASSERT_NE(placed, nullptr);
      EXPECT_EQ(placed->name(), "Arrow(Clone)");
      EXPECT_EQ(placed->transform(), parent->GetChild(static_cast<int>(i)));
      const Expected& knot = expected[i % expected.size()];
      EXPECT_TRUE(Near(placed->transform()->position(), knot.position, 1e-4f))
          << Str(placed->transform()->position());
      EXPECT_TRUE(SameRotation(placed->transform()->rotation(), knot.rotation, 0.01f));
    }
  }

  const engine::Template* marker = nullptr;
  engine::SplineContainer* container = nullptr;
  SplineDirectionSetup* tool = nullptr;
};

TEST_F(SplineDirectionSetupTest, SpawnPlacesAMarkerOnEachKnotOfTheFirstSplineInKnotOrder) {
  tool->Spawn();
  ASSERT_EQ(tool->_listObj.size(), 3u);
  ExpectMarkersOnKnots();
}

TEST_F(SplineDirectionSetupTest, SpawnAgainWithoutClearAddsASecondMarkerOnEveryKnot) {
  tool->Spawn();
  tool->Spawn();
  ASSERT_EQ(tool->_listObj.size(), 6u);
  ExpectMarkersOnKnots();
}

TEST_F(SplineDirectionSetupTest, ClearDestroysEveryMarkerAtOnceAndEmptiesTheList) {
  tool->Spawn();
  tool->Spawn();
  const std::vector<engine::Ref<GameObject>> placed = tool->_listObj;
  // One marker already removed by hand does not stop the others going.
  engine::DestroyImmediate(placed[1]);

  tool->Clear();

  EXPECT_TRUE(tool->_listObj.empty());
  EXPECT_EQ(tool->transform()->childCount(), 0);
  for (const engine::Ref<GameObject>& marker : placed) EXPECT_FALSE(marker);

  // The tool starts over from an empty list.
  tool->Spawn();
  EXPECT_EQ(tool->_listObj.size(), 3u);
  ExpectMarkersOnKnots();
}

TEST_F(SplineDirectionSetupTest, AnIncompleteSetUpIsLoggedAndPlacesNothing) {
  struct Case {
    const char* name;
    void (*breakSetUp)(SplineDirectionSetup& tool);
    const char* error;
  };
  const Case cases[] = {
      {"no container", [](SplineDirectionSetup& t) { t._splineContainer = nullptr; },
       SplineDirectionSetup::kNoContainer},
      {"container destroyed",
       [](SplineDirectionSetup& t) { engine::DestroyImmediate(t._splineContainer); },
       SplineDirectionSetup::kNoContainer},
      {"no spline", [](SplineDirectionSetup& t) { t._splineContainer->splines.clear(); },
       SplineDirectionSetup::kNoSpline},
      {"no template", [](SplineDirectionSetup& t) { t._objPrefab = nullptr; },
       SplineDirectionSetup::kNoTemplate},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TearDown();
    SetUp();
    log.Clear();
    c.breakSetUp(*tool);

    tool->Spawn();

    EXPECT_TRUE(tool->_listObj.empty());
    EXPECT_EQ(tool->transform()->childCount(), 0);
    EXPECT_EQ(log.Count(engine::LogLevel::Error, c.error), 1);
    EXPECT_EQ(log.lines().size(), 1u);
  }
}

}  // namespace
