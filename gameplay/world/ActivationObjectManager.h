#pragma once
// Activates authored objects at set moments: `awake` entries when the manager is created, the
// others when it first starts, at once (`start`) or 1 or 5 frames later (`delay1fame`,
// `delay5fame`).

#include <cstdint>
#include <functional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/EnumNames.h"
#include "engine/core/Ref.h"
#include "engine/core/Task.h"

namespace Scripts::Manager {

enum class ActiveType : int32_t { start = 0, awake = 1, delay1fame = 2, delay5fame = 3 };
ENGINE_ENUM_NAMES(ActiveType, start, awake, delay1fame, delay5fame);

struct ObjectActive {
  engine::Ref<engine::Component> Object;  // its object is the one activated
  Scripts::Manager::ActiveType ActiveType = Scripts::Manager::ActiveType::start;
};

class ActivationObjectManager : public engine::Behaviour {
 public:
  std::vector<ObjectActive> ActiveWhenStart;

  void Awake() override;
  void Start() override;

  // Waits `fameDelay` frames (counted in the frame pass after the update), then calls `OnComplete`.
  static engine::Task DelayFame(int fameDelay, std::function<void()> OnComplete);

 private:
  // Activates the entry's object; an entry without one is logged and skipped.
  static void Activate(const ObjectActive& entry);
};

}  // namespace Scripts::Manager
