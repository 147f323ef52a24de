// VibrationManager's gate and the player-death feedback on the typed signal bus.

#include <gtest/gtest.h>

#include <typeindex>

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Lifetime.h"
#include "engine/core/Runner.h"
#include "game/flow/PlayerDeadFeedBack.h"
#include "game/flow/VibrationManager.h"
#include "gameplay/world/PlayerDeadSignal.h"
#include "services/vibration/VibrationBackend.h"
#include "tests/game/sound/SoundFixture.h"
#include "util/DrelEventManager.h"

namespace {

using engine::Runner;
using Gameplay::PLayer::PlayerDeadFeedBack;
using Manager::VibrationManager;
using Scripts::Event::PlayerDeadSignal;
using services::VibrationBackend;

// Follows a vibration request from its callers to the list VibrationBackend records.
// VibrationManager passes a length on only if the setting and the platform allow it, and
// PlayerDeadFeedBack turns a PlayerDeadSignal into a request through that manager. Both components
// take up their work in their first frame, so a Runner step has to come before the calls that are
// expected to count.
class Vibration : public kart::testing::SoundTest {
 protected:
  VibrationManager* MakeManager() {
    auto* manager = engine::GameObject::Create("Vibration")->AddComponent<VibrationManager>();
    Runner::Step();
    return manager;
  }
  static std::vector<std::int64_t> Lengths() {
    std::vector<std::int64_t> out;
    for (const auto& request : VibrationBackend::Get().requests())
      out.push_back(request.milliseconds);
    return out;
  }
};

TEST_F(Vibration, TheManagerInitialisesTheDeviceServiceWhenItStarts) {
  auto* manager = engine::GameObject::Create("Vibration")->AddComponent<VibrationManager>();
  // Adding the component must not touch the device yet; the frame below does.
  EXPECT_EQ(VibrationBackend::Get().initCount(), 0);
  Runner::Step();
  EXPECT_EQ(VibrationBackend::Get().initCount(), 1);
  EXPECT_EQ(VibrationManager::Instance(), manager);
}

TEST_F(Vibration, VibratesOnlyWithTheSettingOnAndOnAPhone) {
  struct Case {
    bool vibrateSetting;
    engine::RuntimePlatform platform;
    bool vibrates;
  };
  for (const Case c : {Case{true, engine::RuntimePlatform::Android, true},
                       Case{true, engine::RuntimePlatform::IPhonePlayer, true},
                       Case{false, engine::RuntimePlatform::Android, false},
                       Case{true, engine::RuntimePlatform::LinuxPlayer, false}}) {
    SCOPED_TRACE(engine::ToString(c.platform));
    // The backend keeps its requests from one case to the next, so without this a later case would
    // also see the earlier 50.
    VibrationBackend::Get().Clear();
    Data::UserLocalData::Instance()->SettingData.SetEnableVibrate(c.vibrateSetting);
    engine::Application::set_platform(c.platform);
    MakeManager()->Vibrating(50);
    EXPECT_EQ(Lengths(), c.vibrates ? std::vector<std::int64_t>{50} : std::vector<std::int64_t>{});
  }
}

TEST_F(Vibration, TheDeathFeedbackVibratesFor100MsOnEveryPlayerDeadSignal) {
  MakeManager();
  engine::GameObject::Create("Player")->AddComponent<PlayerDeadFeedBack>();
  PlayerDeadSignal::TriggerEvent();  // not listening before it starts
  Runner::Step();
  PlayerDeadSignal::TriggerEvent();
  VibrationManager::Instance()->Vibrating(50);  // a flag taken
  PlayerDeadSignal::TriggerEvent();
  // The signal sent before the first frame leaves nothing. The other three calls appear in order,
  // 100 for each death and the flag's own 50 between them.
  EXPECT_EQ(Lengths(), (std::vector<std::int64_t>{100, 50, 100}));
}

TEST_F(Vibration, WithVibrationOffNeitherDeathNorFlagVibrates) {
  MakeManager();
  engine::GameObject::Create("Player")->AddComponent<PlayerDeadFeedBack>();
  Runner::Step();
  // The setting changes after both components have started, so it must be read at each request and
  // not remembered from the start.
  Data::UserLocalData::Instance()->SettingData.SetEnableVibrate(false);
  PlayerDeadSignal::TriggerEvent();
  VibrationManager::Instance()->Vibrating(50);
  EXPECT_TRUE(VibrationBackend::Get().requests().empty());
}

TEST_F(Vibration, TheDeathFeedbackStopsListeningWhenDestroyed) {
  MakeManager();
  auto* feedback = engine::GameObject::Create("Player")->AddComponent<PlayerDeadFeedBack>();
  Runner::Step();
  // The feedback is the one listener this test adds, so the bus should drop the signal's entry
  // when it goes.
  EXPECT_TRUE(Kovrin::EventSystem::DrelEventManager::HasEntry(typeid(PlayerDeadSignal)));
  engine::DestroyImmediate(feedback->gameObject());
  EXPECT_FALSE(Kovrin::EventSystem::DrelEventManager::HasEntry(typeid(PlayerDeadSignal)));
  // A signal without listeners must pass quietly and reach no destroyed component.
  PlayerDeadSignal::TriggerEvent();
  EXPECT_TRUE(VibrationBackend::Get().requests().empty());
}

}  // namespace
