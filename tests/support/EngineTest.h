#pragma once
// Fixture: every test starts and ends with a fresh engine on the virtual clock.

#include <gtest/gtest.h>

#include "tests/support/LogCapture.h"

namespace kart::testing {

void ResetEngine();

class EngineTest : public ::testing::Test {
 protected:
  void SetUp() override { ResetEngine(); }
  void TearDown() override { ResetEngine(); }

  LogCapture log;
};

}  // namespace kart::testing
