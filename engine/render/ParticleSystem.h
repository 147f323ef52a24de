#pragma once
// ParticleSystem: a headless particle effect. It keeps what callers and tests read: whether it
// plays, how far into its cycle it is and whether particles are still alive. A playing system
// emits for `duration` seconds and then stops by itself, unless it loops; its last particles
// live `startLifetime` seconds more. Time is the game clock (or the unscaled clock when
// `useUnscaledTime`), advanced in the frame's update.
//
// With `playOnAwake` (the default) it plays whenever its object becomes active; deactivating the
// object stops and clears it. Play, Stop and Clear act on the systems of child objects too,
// unless told otherwise.

#include "engine/core/Component.h"

namespace engine {

enum class ParticleSystemStopBehavior { StopEmittingAndClear, StopEmitting };

class ParticleSystem : public Component {
 public:
  // Authored values (their usual defaults).
  float duration() const { return duration_; }
  void set_duration(float seconds) { duration_ = seconds; }
  bool loop() const { return loop_; }
  void set_loop(bool value) { loop_ = value; }
  float startLifetime() const { return startLifetime_; }
  void set_startLifetime(float seconds) { startLifetime_ = seconds; }
  bool playOnAwake() const { return playOnAwake_; }
  void set_playOnAwake(bool value) { playOnAwake_ = value; }
  bool useUnscaledTime() const { return useUnscaledTime_; }
  void set_useUnscaledTime(bool value) { useUnscaledTime_ = value; }

  // Starts from the beginning of the cycle; a playing system goes on as it is.
  void Play(bool withChildren = true);
  void Stop(bool withChildren = true,
            ParticleSystemStopBehavior behavior = ParticleSystemStopBehavior::StopEmitting);
  // Removes every live particle; a playing system goes on emitting.
  void Clear(bool withChildren = true);

  bool isPlaying() const { return playing_; }
  bool isStopped() const { return !playing_ && !IsAlive(false); }
  bool isEmitting() const { return playing_; }
  // Playing, or particles still alive.
  bool IsAlive(bool withChildren = true) const;
  // Seconds into the current cycle.
  float time() const { return static_cast<float>(time_); }
  // Times Play started it (tests read how often an effect went off).
  int playCount() const { return playCount_; }

  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

 private:
  template <class F>
  void ForEach(bool withChildren, F&& action);
  void PlaySelf();
  void StopSelf(ParticleSystemStopBehavior behavior);

  float duration_ = 5.0f;
  bool loop_ = true;
  float startLifetime_ = 5.0f;
  bool playOnAwake_ = true;
  bool useUnscaledTime_ = false;

  bool playing_ = false;
  // Clock readings accumulate in double, so a run of equal frames ends on the frame it should.
  double time_ = 0.0;
  double lingering_ = 0.0;  // seconds the last particles still live after emission ended
  bool hasParticles_ = false;
  int playCount_ = 0;
};

}  // namespace engine
