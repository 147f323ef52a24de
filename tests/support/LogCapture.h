#pragma once
// Captures engine log lines for the lifetime of the object.

#include <string>
#include <vector>

#include "engine/core/Debug.h"

namespace kart::testing {

struct LogLine {
  engine::LogLevel level;
  std::string text;
};

class LogCapture {
 public:
  LogCapture();
  ~LogCapture();
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;

  const std::vector<LogLine>& lines() const { return lines_; }
  // Number of captured lines equal to `text` (any level, or the given one).
  int Count(const std::string& text) const;
  int Count(engine::LogLevel level, const std::string& text) const;
  // Number of captured lines containing `fragment`.
  int CountContaining(const std::string& fragment) const;
  void Clear() { lines_.clear(); }

 private:
  int sinkId_;
  std::vector<LogLine> lines_;
};

}  // namespace kart::testing
