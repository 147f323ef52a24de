/*
 * Passes log lines to the registered sinks and turns exceptions into text. Every logging call ends
 * in Write, which walks one shared list under its mutex; AddSink and RemoveSink change that list
 * under the same mutex.
 */
#include "engine/core/Debug.h"

#include <mutex>
#include <utility>
#include <vector>

namespace engine {
namespace {

struct SinkList {
  std::mutex mutex;
  std::vector<std::pair<int, Debug::Sink>> sinks;
  int nextId = 1;
};

SinkList& Sinks() {
  static SinkList list;
  return list;
}

std::string ExceptionText(const std::exception& e) { return e.what(); }

}  // namespace

void Debug::Log(std::string_view message) { Write(LogLevel::Info, message); }
void Debug::LogWarning(std::string_view message) { Write(LogLevel::Warning, message); }
void Debug::LogError(std::string_view message) { Write(LogLevel::Error, message); }

void Debug::LogException(const std::exception& e) { Write(LogLevel::Error, ExceptionText(e)); }

void Debug::LogException(const std::exception_ptr& e) {
  Write(LogLevel::Error, InnermostExceptionText(e));
}

// The mutex is not recursive and stays held while sinks run, so a sink must not log, add or remove
// sinks itself.
void Debug::Write(LogLevel level, std::string_view message) {
  SinkList& list = Sinks();
  std::lock_guard lock(list.mutex);
  for (auto& [id, sink] : list.sinks) sink(level, message);
}

int Debug::AddSink(Sink sink) {
  SinkList& list = Sinks();
  std::lock_guard lock(list.mutex);
  int id = list.nextId++;
  list.sinks.emplace_back(id, std::move(sink));
  return id;
}

void Debug::RemoveSink(int id) {
  SinkList& list = Sinks();
  std::lock_guard lock(list.mutex);
  std::erase_if(list.sinks, [id](const auto& entry) { return entry.first == id; });
}

std::string InnermostExceptionText(const std::exception_ptr& e) {
  if (!e) return {};
  try {
    // An exception from std::throw_with_nested can be both types, so nested_exception is caught
    // first; the other order would stop at the outer text.
    std::rethrow_exception(e);
  } catch (const std::nested_exception& nested) {
    if (nested.nested_ptr()) return InnermostExceptionText(nested.nested_ptr());
    // A null nested_ptr means nothing was being handled when the wrapper was built, so it is
    // rethrown to read its own text.
    try {
      throw;
    } catch (const std::exception& outer) {
      return outer.what();
    } catch (...) {
      return "unknown exception";
    }
  } catch (const std::exception& ex) {
    return ex.what();
  } catch (...) {
    return "unknown exception";
  }
}

}  // namespace engine
