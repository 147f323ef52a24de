#pragma once
// Steps the engine clocks the way one frame of the frame loop does, for scheduler tests that run
// without the frame loop, and traces the frame and phase in which coroutines resume.

#include <functional>
#include <string>
#include <vector>

namespace kart::testing {

// Lines like "resumed f2 frame": label, frame count and the phase of the stepped frame ("fixed",
// "update", "frame" or "end"; "idle" between frames).
struct Trace {
  std::vector<std::string> lines;
  void Mark(const std::string& label);
};

// Marks `label` when destroyed, e.g. together with the coroutine frame that holds it.
struct DestroyMark {
  Trace* trace;
  std::string label;
  ~DestroyMark() { trace->Mark(label); }
};

// What the caller runs in each phase of a stepped frame; empty ones are skipped.
struct FramePhases {
  std::function<void()> fixedStep = {};   // in each fixed step due this frame
  std::function<void()> update = {};      // step 5
  std::function<void()> frame = {};       // step 6
  std::function<void()> endOfFrame = {};  // step 8
};

// One frame of `dt` seconds: the clocks, the fixed steps now due, then update, frame and end of
// frame, each under its phase name. The phase is "idle" again afterwards, even when one throws.
void StepFrame(double dt, const FramePhases& phases);

}  // namespace kart::testing
