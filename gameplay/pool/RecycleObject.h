#pragma once
// The component on the root of every poolable object: a template's (see PoolObjects) and every
// instance made from it. An instance remembers the template name it was made under and goes
// back to the pool with Recycle, by hand or, with isAutoRecyle, timeAutoRecyle seconds of game
// time after each spawn. An object placed in a scene by hand (IsNotSpawnObj) is destroyed by
// Recycle instead.

#include <functional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Routine.h"

namespace CustomExtension::Generic {

class RecycleObject : public engine::Behaviour {
 public:
  // Authored.
  bool IsNotSpawnObj = false;
  bool isAutoRecyle = false;
  // Invoked at the start of every Recycle, also when the instance was already returned.
  std::function<void()> OnRecylable;
  // Seconds of scaled game time from a spawn to the automatic return.
  float timeAutoRecyle = 0.0f;

  const std::string& OriginalName() const { return originalName; }
  void SetOriginalName(std::string name) { originalName = std::move(name); }
  // True while the instance is out in the scene and may be returned.
  bool IsAvailable() const { return isAvailabe; }
  void set_IsAvailable(bool value) { isAvailabe = value; }

  void Start() override;

  // Called by the pool once the instance is placed and active.
  virtual void OnSpawn();
  virtual void Recycle();

  // Waits timeAutoRecyle seconds of game time, then recycles once. Deactivation (a return by
  // hand) ends it, so a returned instance is never returned a second time by an old wait.
  engine::Routine IEAutoRecyle();

 private:
  std::string originalName;
  bool isAvailabe = false;
};

}  // namespace CustomExtension::Generic
