/*
 * Adds a sink to the engine's debug log, stores a copy of each line it receives and counts the
 * stored lines by exact text, level or fragment.
 */
#include "tests/support/LogCapture.h"

#include <algorithm>

namespace kart::testing {

// The sink captures this, so the object must stay at one address and the destructor has to remove
// the sink.
LogCapture::LogCapture()
    : sinkId_(engine::Debug::AddSink([this](engine::LogLevel level, std::string_view text) {
        // Copies the text, since a view does not own its characters.
        lines_.push_back({level, std::string(text)});
      })) {}

LogCapture::~LogCapture() { engine::Debug::RemoveSink(sinkId_); }

int LogCapture::Count(const std::string& text) const {
  return static_cast<int>(std::count_if(lines_.begin(), lines_.end(),
                                        [&](const LogLine& l) { return l.text == text; }));
}

int LogCapture::Count(engine::LogLevel level, const std::string& text) const {
  return static_cast<int>(std::count_if(lines_.begin(), lines_.end(), [&](const LogLine& l) {
    return l.level == level && l.text == text;
  }));
}

int LogCapture::CountContaining(const std::string& fragment) const {
  return static_cast<int>(std::count_if(lines_.begin(), lines_.end(), [&](const LogLine& l) {
    return l.text.find(fragment) != std::string::npos;
  }));
}

}  // namespace kart::testing
