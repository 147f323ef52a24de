#pragma once
// A game manager with its hub and a GM_Camera authored with three virtual follow cameras (all
// on, as a scene might author them) and an active speed effect object.

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/render/VirtualCamera.h"
#include "game/GM.h"
#include "game/GM_Action.h"
#include "game/flow/GM_Camera.h"
#include "tests/support/EngineTest.h"
#include "tests/support/GameManager.h"

namespace kart::testing {

class CameraTest : public EngineTest {
 protected:
  static constexpr int kCameras = 3;

  void SetUp() override {
    EngineTest::SetUp();
    gm = kart::testing::CreateGameManager();
    hub = gm->actions.Get();
    // The game manager asks for the garage scene, which these tests do not build.
    log.Clear();
  }

  // The cameras and the effect exist before the component, as in an authored scene.
  GM_Camera* MakeCamera() {
    for (int i = 0; i < kCameras; ++i) {
      engine::GameObject* go = engine::GameObject::Create("VirtualCamera_" + std::to_string(i));
      virtualCameras.push_back(go->AddComponent<engine::VirtualCamera>());
    }
    speedEffect = engine::GameObject::Create("SpeedEffect");
    engine::GameObject* go = engine::GameObject::Create("GM_Camera");
    return go->AddComponent<GM_Camera>([&](GM_Camera& c) {
      for (engine::VirtualCamera* v : virtualCameras) c._arrVirtualCamera.emplace_back(v);
      c.objSpeedEffect = speedEffect;
    });
  }

  std::vector<bool> ActiveCameras() const {
    std::vector<bool> active;
    for (engine::VirtualCamera* v : virtualCameras) active.push_back(v->gameObject()->activeSelf());
    return active;
  }

  void SetActiveCameras(const std::vector<bool>& active) {
    for (size_t i = 0; i < virtualCameras.size(); ++i)
      virtualCameras[i]->gameObject()->SetActive(active[i]);
  }

  GM_Action* hub = nullptr;
  GM* gm = nullptr;
  std::vector<engine::VirtualCamera*> virtualCameras;
  engine::GameObject* speedEffect = nullptr;
};

}  // namespace kart::testing
