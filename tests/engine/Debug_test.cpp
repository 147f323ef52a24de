/*
 * Checks that engine::Debug log calls reach an installed LogCapture in call order with their
 * levels, and that InnermostExceptionText digs through nested exceptions to the original message.
 */
#include "engine/core/Debug.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "tests/support/LogCapture.h"

namespace {

TEST(Debug, SinksReceiveLinesWithLevel) {
  kart::testing::LogCapture log;
  engine::Debug::Log("a");
  engine::Debug::LogWarning("b");
  engine::Debug::LogError("c");
  ASSERT_EQ(log.lines().size(), 3u);
  EXPECT_EQ(log.lines()[1].level, engine::LogLevel::Warning);
  EXPECT_EQ(log.Count(engine::LogLevel::Error, "c"), 1);
}

TEST(Debug, InnermostExceptionIsUnwrapped) {
  std::exception_ptr caught;
  try {
    try {
      throw std::runtime_error("inner");
    } catch (...) {
      // throw_with_nested wraps whichever exception is being handled, so it has to be called
      // inside this handler.
      std::throw_with_nested(std::logic_error("outer"));
    }
  } catch (...) {
    caught = std::current_exception();
  }
  EXPECT_EQ(engine::InnermostExceptionText(caught), "inner");
}

}  // namespace
