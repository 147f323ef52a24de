// Transform: hierarchy, sibling order, local and world pose.

#include "engine/core/Transform.h"

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "tests/support/EngineTest.h"
#include "tests/support/MathAssertions.h"

namespace {

using engine::GameObject;
using engine::Quaternion;
using engine::Vector3;
using kart::testing::ExpectNear;

// Checks that transforms combine parent and local poses correctly and keep hierarchy, sibling
// order and activation consistent when objects are moved between parents. Tests build small trees
// with GameObject::Create, change one transform and read the effect on another. World values are
// computed through the parent chain, so a move of the parent shows in the child without touching
// it. Poses are compared with a tolerance of 1e-4 because rotations are inexact in floating point.
class TransformTest : public kart::testing::EngineTest {};

TEST_F(TransformTest, WorldPoseComposesParentTranslationRotationAndScale) {
  GameObject* parent = GameObject::Create("parent");
  parent->transform()->set_position(Vector3(10, 0, 0));
  parent->transform()->set_rotation(Quaternion::Euler(0, 90, 0));
  parent->transform()->set_localScale(Vector3(2, 2, 2));
  GameObject* child = GameObject::Create("child", parent->transform());
  // Traced outwards: the scale makes (0, 0, 1) into (0, 0, 2), the rotation turns it to (2, 0, 0),
  // and the parent's position gives (12, 0, 0).
  child->transform()->set_localPosition(Vector3(0, 0, 1));

  // Forward of a parent turned 90 degrees about Y is +X (left-handed).
  ExpectNear(child->transform()->position(), Vector3(12, 0, 0), 1e-4f);
  ExpectNear(child->transform()->forward(), Vector3(1, 0, 0), 1e-4f);
  ExpectNear(child->transform()->lossyScale(), Vector3(2, 2, 2), 1e-4f);

  // Setting a world position solves for the local one: (10, 4, 0) less the parent's (10, 0, 0)
  // leaves (0, 4, 0), and dividing by the scale of 2 gives (0, 2, 0).
  child->transform()->set_position(Vector3(10, 4, 0));
  ExpectNear(child->transform()->localPosition(), Vector3(0, 2, 0), 1e-4f);
  ExpectNear(parent->transform()->InverseTransformPoint(Vector3(12, 0, 0)), Vector3(0, 0, 1),
             1e-4f);

  // The step is rotated but not scaled: the parent moves by 1, not 2, from x 10 to 11, and takes
  // the child along.
  parent->transform()->Translate(Vector3(0, 0, 1));  // along its own forward (+X)
  ExpectNear(child->transform()->position(), Vector3(11, 4, 0), 1e-4f);
}

TEST_F(TransformTest, SetParentKeepsWorldPoseOrLocalPose) {
  GameObject* parent = GameObject::Create("parent");
  parent->transform()->set_position(Vector3(0, 5, 0));
  GameObject* a = GameObject::Create("a");
  a->transform()->set_position(Vector3(1, 1, 1));
  // By default the world pose is kept, so the local y becomes 1 - 5 = -4.
  a->transform()->SetParent(parent->transform());
  ExpectNear(a->transform()->position(), Vector3(1, 1, 1), 1e-4f);
  ExpectNear(a->transform()->localPosition(), Vector3(1, -4, 1), 1e-4f);

  GameObject* b = GameObject::Create("b");
  b->transform()->set_position(Vector3(1, 1, 1));
  // With false the local pose is kept instead, and the object jumps to world y 5 + 1 = 6.
  b->transform()->SetParent(parent->transform(), false);
  ExpectNear(b->transform()->position(), Vector3(1, 6, 1), 1e-4f);

  b->transform()->SetParent(nullptr);
  ExpectNear(b->transform()->position(), Vector3(1, 6, 1), 1e-4f);
  EXPECT_EQ(parent->transform()->childCount(), 1);
}

TEST_F(TransformTest, SiblingOrderAndFindByPath) {
  GameObject* root = GameObject::Create("root");
  GameObject* a = GameObject::Create("a", root->transform());
  GameObject* b = GameObject::Create("b", root->transform());
  GameObject* c = GameObject::Create("c", root->transform());
  GameObject::Create("deep", b->transform());

  // The order goes from a, b, c to c, a, b; moving a last then gives c, b, a.
  c->transform()->SetAsFirstSibling();
  EXPECT_EQ(root->transform()->GetChild(0), c->transform());
  EXPECT_EQ(a->transform()->GetSiblingIndex(), 1);
  a->transform()->SetAsLastSibling();
  EXPECT_EQ(root->transform()->GetChild(2), a->transform());
  EXPECT_EQ(root->transform()->Find("b/deep")->gameObject()->name(), "deep");
  EXPECT_EQ(root->transform()->Find("b/missing"), nullptr);
  // Three children make 0 to 2 the valid indexes. A bad index throws, whereas a path that isn't
  // found gives null.
  EXPECT_THROW(root->transform()->GetChild(3), engine::ArgumentOutOfRangeException);
}

TEST_F(TransformTest, CannotParentToOwnDescendant) {
  GameObject* root = GameObject::Create("root");
  GameObject* child = GameObject::Create("child", root->transform());
  root->transform()->SetParent(child->transform());
  // The refused call leaves the old link alone; accepting it would make a cycle that walks up the
  // parents could not leave.
  EXPECT_EQ(root->transform()->parent(), nullptr);
  EXPECT_EQ(log.CountContaining("child of itself"), 1);
}

TEST_F(TransformTest, ReparentingUnderAnInactiveParentDisables) {
  struct Flag : engine::Behaviour {
    int enables = 0, disables = 0;
    void OnEnable() override { ++enables; }
    void OnDisable() override { ++disables; }
  };
  GameObject* inactive = GameObject::Create("inactive");
  inactive->SetActive(false);
  GameObject* go = GameObject::Create("go");
  auto* flag = go->AddComponent<Flag>();
  go->transform()->SetParent(inactive->transform());
  EXPECT_EQ(flag->disables, 1);
  EXPECT_FALSE(go->activeInHierarchy());
  go->transform()->SetParent(nullptr);
  // One call came when the component was added to an active object, the second when the object
  // left its inactive parent.
  EXPECT_EQ(flag->enables, 2);
}

TEST_F(TransformTest, HasChangedIsSetOnOwnAndInheritedMoves) {
  GameObject* parent = GameObject::Create("parent");
  GameObject* child = GameObject::Create("child", parent->transform());
  // Cleared by hand, so that the true value below can only come from the parent's rotation.
  child->transform()->hasChanged = false;
  parent->transform()->Rotate(Vector3(0, 10, 0));
  EXPECT_TRUE(child->transform()->hasChanged);
}

}  // namespace
