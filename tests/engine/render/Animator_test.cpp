// Animator parameters: bools, floats, ints and triggers keep what was set, a name used as the
// wrong type is refused with a warning, and every accepted change is recorded in order.

#include "engine/render/Animator.h"

#include <gtest/gtest.h>

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "tests/support/EngineTest.h"

namespace {

using engine::Animator;
using Type = engine::AnimatorControllerParameterType;

// Tests set parameters by name on one Animator, made afresh in SetUp, then read back the values
// and the list of recorded changes. No frame is stepped, so each write has to be visible at once.
// The first test declares nothing: an unknown bool reads as false, and a setter is accepted for a
// name not seen before. The second declares the name first, which fixes its type.
class AnimatorTest : public kart::testing::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    animator = engine::GameObject::Create("wing")->AddComponent<Animator>();
  }
  Animator* animator = nullptr;
};

TEST_F(AnimatorTest, ParametersKeepTheirValuesAndChangesAreRecorded) {
  EXPECT_FALSE(animator->GetBool("Wings"));
  animator->SetBool("Wings", true);
  animator->SetFloat("Speed", 2.5f);
  animator->SetInteger("Gear", 3);
  animator->SetTrigger("Open");
  EXPECT_TRUE(animator->GetBool("Wings"));
  EXPECT_EQ(animator->GetFloat("Speed"), 2.5f);
  EXPECT_EQ(animator->GetInteger("Gear"), 3);
  EXPECT_TRUE(animator->IsTriggerSet("Open"));
  animator->ResetTrigger("Open");
  animator->SetBool("Wings", false);
  EXPECT_FALSE(animator->IsTriggerSet("Open"));
  EXPECT_FALSE(animator->GetBool("Wings"));

  // Four sets, the trigger reset and the second SetBool make six; the reads add none. ASSERT stops
  // the test here, because the indexing below would otherwise run past the end.
  ASSERT_EQ(animator->changes().size(), 6u);
  const auto& changes = animator->changes();
  EXPECT_EQ(changes[0].name, "Wings");
  EXPECT_EQ(changes[0].type, Type::Bool);
  EXPECT_EQ(changes[0].value, 1.0);
  EXPECT_EQ(changes[2].value, 3.0);
  EXPECT_EQ(changes[3].type, Type::Trigger);
  EXPECT_EQ(changes[4].value, 0.0);  // the reset
  EXPECT_EQ(changes[5].value, 0.0);
  animator->ClearChanges();
  EXPECT_TRUE(animator->changes().empty());
}

TEST_F(AnimatorTest, ANameUsedAsAnotherTypeIsRefusedWithAWarning) {
  animator->AddParameter("Wings", Type::Bool);
  EXPECT_TRUE(animator->HasParameter("Wings"));
  animator->SetTrigger("Wings");
  animator->SetFloat("Wings", 1.0f);
  EXPECT_EQ(log.Count(engine::LogLevel::Warning, "Parameter 'Wings' does not exist."), 2);
  EXPECT_FALSE(animator->GetBool("Wings"));
  // Reading a bool as a float yields 0 rather than a converted value.
  EXPECT_EQ(animator->GetFloat("Wings"), 0.0f);
  // Neither the refused setters nor AddParameter leave a record, and the refusals add no second
  // parameter.
  EXPECT_TRUE(animator->changes().empty());
  EXPECT_EQ(animator->parameterCount(), 1);
}

}  // namespace
