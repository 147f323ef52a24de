// The test programs' main: registers the program's libraries, in layer order, before any test
// (or test suite set-up) runs, then runs the tests as GoogleMock's own main would.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "tests/support/EngineTest.h"

int main(int argc, char** argv) {
  ::testing::InitGoogleMock(&argc, argv);
  kart::testing::RegisterLibraries();
  return RUN_ALL_TESTS();
}
