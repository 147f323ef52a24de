#pragma once
// Engine log: every line goes to the registered sinks (the app prints, tests capture).

#include <exception>
#include <functional>
#include <string>
#include <string_view>

namespace engine {

enum class LogLevel { Info, Warning, Error };

class Debug {
 public:
  using Sink = std::function<void(LogLevel, std::string_view)>;

  static void Log(std::string_view message);
  static void LogWarning(std::string_view message);
  static void LogError(std::string_view message);
  // Logs the exception's text at error level; guards that "log and go on" use it.
  static void LogException(const std::exception& e);
  static void LogException(const std::exception_ptr& e);
  static void Write(LogLevel level, std::string_view message);

  // Sinks may be added and removed from any thread; lines are delivered under a lock.
  static int AddSink(Sink sink);
  static void RemoveSink(int id);
};

// The text of the innermost exception (nested exceptions are unwrapped), for guards.
std::string InnermostExceptionText(const std::exception_ptr& e);

}  // namespace engine
