#pragma once
// The engine's exception types. Their names and default texts follow the C# runtime the game was
// written for, because logs and analytics quote exception messages verbatim.
//
// Argument exceptions append the argument's name the way .NET Core 3.0+ does:
//   "Specified argument was out of the range of valid values. (Parameter 'index')"

#include <stdexcept>
#include <string>
#include <string_view>

namespace engine {

// Common base, so guards can catch every engine error in one place.
class Exception : public std::runtime_error {
 public:
  explicit Exception(const std::string& message) : std::runtime_error(message) {}
};

class ArgumentException : public Exception {
 public:
  ArgumentException();
  // `message` is the reason; a non-empty `paramName` is appended as " (Parameter 'name')".
  explicit ArgumentException(std::string_view message, std::string paramName = {});

  const std::string& ParamName() const noexcept { return paramName_; }

 private:
  std::string paramName_;
};

class ArgumentNullException : public ArgumentException {
 public:
  explicit ArgumentNullException(std::string paramName);
  ArgumentNullException(std::string paramName, std::string_view message);
};

class ArgumentOutOfRangeException : public ArgumentException {
 public:
  explicit ArgumentOutOfRangeException(std::string paramName);
  ArgumentOutOfRangeException(std::string paramName, std::string_view message);
};

class InvalidOperationException : public Exception {
 public:
  InvalidOperationException();
  explicit InvalidOperationException(const std::string& message) : Exception(message) {}
};

class KeyNotFoundException : public Exception {
 public:
  KeyNotFoundException();
  // Names the missing key: "The given key '<key>' was not present in the dictionary."
  explicit KeyNotFoundException(std::string_view key);
};

class NullReferenceException : public Exception {
 public:
  NullReferenceException();
  explicit NullReferenceException(const std::string& message) : Exception(message) {}
};

// Thrown when code reaches through a handle to an engine object that has been destroyed.
class MissingReferenceException : public Exception {
 public:
  explicit MissingReferenceException(const std::string& message) : Exception(message) {}
  // The engine's standard text for a destroyed object of the given (short) type name.
  static MissingReferenceException ForDestroyedObject(std::string_view typeName);
};

class NotImplementedException : public Exception {
 public:
  NotImplementedException();
  explicit NotImplementedException(const std::string& message) : Exception(message) {}
};

// Bad composite-format patterns, format specifiers and unparsable text.
class FormatException : public Exception {
 public:
  FormatException();
  explicit FormatException(const std::string& message) : Exception(message) {}
};

}  // namespace engine
