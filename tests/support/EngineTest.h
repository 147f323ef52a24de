#pragma once
// Fixture: every test starts and ends with a fresh engine on the virtual clock.

#include <gtest/gtest.h>

#include "tests/support/LogCapture.h"

namespace kart::testing {

// Calls the registration functions of the libraries the test program links, in layer order
// (generated per program by tests/CMakeLists.txt). Idempotent; the program's main and every
// ResetEngine call it.
void RegisterLibraries();
// A fresh engine on the virtual clock, with the program's libraries registered.
void ResetEngine();

class EngineTest : public ::testing::Test {
 protected:
  void SetUp() override { ResetEngine(); }
  void TearDown() override { ResetEngine(); }

  LogCapture log;
};

}  // namespace kart::testing
