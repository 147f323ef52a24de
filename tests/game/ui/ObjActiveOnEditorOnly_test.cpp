// Objects marked for authoring only hide themselves in the running game.

#include "game/ui/ObjActiveOnEditorOnly.h"

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Runner.h"
#include "tests/support/EngineTest.h"

namespace {

class AuthoringOnlyObject : public kart::testing::EngineTest {};

TEST_F(AuthoringOnlyObject, HidesItselfWhenCreatedAndStaysHidden) {
  engine::GameObject* guide = engine::GameObject::Create("Guide");
  guide->AddComponent<ObjActiveOnEditorOnly>();
  EXPECT_FALSE(guide->activeSelf());
  engine::Runner::Step();
  EXPECT_FALSE(guide->activeSelf());
}

}  // namespace
