/*
 * Checks the exact default and custom messages of the engine's exceptions, the parameter name they
 * carry, and the base classes they can be caught by. Messages are compared as whole strings, so a
 * change of punctuation or of the line break in the destroyed-object text fails a row.
 */
#include "engine/core/Exceptions.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace {

// Copies the text out of what(), since the pointer would not outlive the temporary exceptions the
// rows are built from.
template <class E>
std::string MessageOf(const E& exception) {
  return exception.what();
}

TEST(Exceptions, MessagesReadAsTheCSharpRuntimeWritesThem) {
  using namespace engine;
  struct Row {
    std::string actual;
    const char* expected;
  };
  const Row rows[] = {
      {MessageOf(ArgumentOutOfRangeException("index")),
       "Specified argument was out of the range of valid values. (Parameter 'index')"},
      {MessageOf(ArgumentOutOfRangeException("count", "Count must be positive.")),
       "Count must be positive. (Parameter 'count')"},
      {MessageOf(ArgumentNullException("listener")),
       "Value cannot be null. (Parameter 'listener')"},
      {MessageOf(ArgumentException("Bad placement.", "placement")),
       "Bad placement. (Parameter 'placement')"},
      {MessageOf(ArgumentException("Bad placement.")), "Bad placement."},
      {MessageOf(ArgumentException()), "Value does not fall within the expected range."},
      {MessageOf(InvalidOperationException()),
       "Operation is not valid due to the current state of the object."},
      {MessageOf(KeyNotFoundException("level_3")),
       "The given key 'level_3' was not present in the dictionary."},
      {MessageOf(KeyNotFoundException()), "The given key was not present in the dictionary."},
      {MessageOf(NullReferenceException()),
       "Object reference not set to an instance of an object."},
      {MessageOf(NotImplementedException()), "The method or operation is not implemented."},
      {MessageOf(FormatException()), "One of the identified items was in an invalid format."},
      {MessageOf(MissingReferenceException::ForDestroyedObject("GameObject")),
       "The object of type 'GameObject' has been destroyed but you are still trying to access it.\n"
       "Your script should either check if it is null or you should not destroy the object."},
  };
  // The comparison does not stop at the first mismatch, so one run reports each wrong message.
  for (const Row& row : rows) EXPECT_EQ(row.actual, row.expected);
}

TEST(Exceptions, ArgumentExceptionsCarryTheParameterName) {
  // Thrown as the derived type and caught as ArgumentException, which shows that the name survives
  // the catch by base reference.
  try {
    throw engine::ArgumentOutOfRangeException("index");
  } catch (const engine::ArgumentException& e) {
    EXPECT_EQ(e.ParamName(), "index");
  }
  EXPECT_EQ(engine::ArgumentNullException("key").ParamName(), "key");
  // A single string is the message for ArgumentException, but the parameter name for the null and
  // out-of-range types. Here "m" is the message, so the name is empty.
  EXPECT_EQ(engine::ArgumentException("m").ParamName(), "");
}

TEST(Exceptions, AllAreEngineExceptions) {
  // Each throw sits in its own lambda, and std::function gives these different closure types one
  // element type for the array.
  const std::function<void()> throwers[] = {
      [] { throw engine::ArgumentOutOfRangeException("i"); },
      [] { throw engine::ArgumentNullException("p"); },
      [] { throw engine::InvalidOperationException(); },
      [] { throw engine::KeyNotFoundException("k"); },
      [] { throw engine::NullReferenceException(); },
      [] { throw engine::MissingReferenceException("gone"); },
      [] { throw engine::NotImplementedException(); },
      [] { throw engine::FormatException(); },
  };
  // EXPECT_THROW also accepts types derived from the one named, so this passes for a subclass of
  // engine::Exception and fails for an unrelated type.
  for (const auto& thrower : throwers) EXPECT_THROW(thrower(), engine::Exception);
  EXPECT_THROW(throw engine::ArgumentNullException("p"), engine::ArgumentException);
}

}  // namespace
