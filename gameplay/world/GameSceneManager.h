#pragma once
// Sets the application's frame rate when the game scene starts, before any other component of
// the scene starts.

#include "util/Singleton.h"

namespace Scripts::Manager {

class GameSceneManager : public Plugins::Kovrin::Scripts::Singleton::Singleton<GameSceneManager> {
 public:
  static constexpr int kExecutionOrder = -1000;

  int targetFameRate = 60;

  void Start() override;
  int ExecutionOrder() const override { return kExecutionOrder; }
};

}  // namespace Scripts::Manager
