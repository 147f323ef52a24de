/*
 * Builds the message texts of the engine's exception types. The argument exceptions all funnel
 * into the two-argument ArgumentException constructor, which appends the parameter name through
 * WithParamName; the others hand a finished text straight to Exception. The full message is fixed
 * at construction.
 */
#include "engine/core/Exceptions.h"

#include <utility>

namespace engine {

namespace {

// "Bad value." with "index" gives "Bad value. (Parameter 'index')"; an empty name leaves the
// message as it was.
std::string WithParamName(std::string_view message, std::string_view paramName) {
  std::string text(message);
  if (!paramName.empty()) {
    text += " (Parameter '";
    text += paramName;
    text += "')";
  }
  return text;
}

constexpr std::string_view kArgumentMessage = "Value does not fall within the expected range.";
constexpr std::string_view kArgumentNullMessage = "Value cannot be null.";
constexpr std::string_view kOutOfRangeMessage =
    "Specified argument was out of the range of valid values.";

}  // namespace

ArgumentException::ArgumentException() : ArgumentException(kArgumentMessage) {}

// The base is initialised before paramName_, so the message has already read paramName when the
// move empties it. Swapping the two roles would lose the name from the text.
ArgumentException::ArgumentException(std::string_view message, std::string paramName)
    : Exception(WithParamName(message, paramName)), paramName_(std::move(paramName)) {}

ArgumentNullException::ArgumentNullException(std::string paramName)
    : ArgumentException(kArgumentNullMessage, std::move(paramName)) {}

// Takes the name first and the message second, the reverse of the ArgumentException constructor it
// calls; both convert from string literals, so a swapped call still compiles.
ArgumentNullException::ArgumentNullException(std::string paramName, std::string_view message)
    : ArgumentException(message, std::move(paramName)) {}

ArgumentOutOfRangeException::ArgumentOutOfRangeException(std::string paramName)
    : ArgumentException(kOutOfRangeMessage, std::move(paramName)) {}

ArgumentOutOfRangeException::ArgumentOutOfRangeException(std::string paramName,
                                                         std::string_view message)
    : ArgumentException(message, std::move(paramName)) {}

InvalidOperationException::InvalidOperationException()
    : Exception("Operation is not valid due to the current state of the object.") {}

KeyNotFoundException::KeyNotFoundException()
    : Exception("The given key was not present in the dictionary.") {}

// The key is copied into a std::string because operator+ does not join a string and a string_view
// here.
KeyNotFoundException::KeyNotFoundException(std::string_view key)
    : Exception("The given key '" + std::string(key) + "' was not present in the dictionary.") {}

NullReferenceException::NullReferenceException()
    : Exception("Object reference not set to an instance of an object.") {}

// Only builds the exception; the caller has to throw it.
MissingReferenceException MissingReferenceException::ForDestroyedObject(std::string_view typeName) {
  return MissingReferenceException(
      "The object of type '" + std::string(typeName) +
      "' has been destroyed but you are still trying to access it.\n"
      "Your script should either check if it is null or you should not destroy the object.");
}

NotImplementedException::NotImplementedException()
    : Exception("The method or operation is not implemented.") {}

FormatException::FormatException()
    : Exception("One of the identified items was in an invalid format.") {}

}  // namespace engine
