#pragma once
// Steps frames: on a virtual clock for tests (frames of a chosen length, nothing sleeps), or on
// the real clock at the target frame rate for the app.

#include <functional>

namespace engine {

class Runner {
 public:
  static constexpr float kDefaultFrame = 1.0f / 60.0f;

  // One frame of `dt` seconds.
  static void Step(float dt = kDefaultFrame);
  static void StepFrames(int frames, float dt = kDefaultFrame);
  // Frames of `dt` until `seconds` of unscaled time have passed.
  static void RunFor(float seconds, float dt = kDefaultFrame);
  // Frames until `done` answers true (checked after each frame); false when time ran out.
  static bool RunUntil(const std::function<bool()>& done, float maxSeconds,
                       float dt = kDefaultFrame);
  // The app's loop: real frame times, paced to the target frame rate (as fast as it can when
  // the rate is not positive), until `keepRunning` answers false or the app quits.
  static void RunRealTime(const std::function<bool()>& keepRunning);

  // Destroys every object and scene and resets the clocks and schedulers.
  static void Reset();

  static void SetApplicationPaused(bool paused);
  static void SetApplicationFocus(bool focused);
  // Sends OnApplicationQuit to every active component.
  static void Quit();
};

}  // namespace engine
