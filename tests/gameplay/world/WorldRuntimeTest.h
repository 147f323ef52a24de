#pragma once
// Fixture of the world-runtime suites: a game manager with its hub and a sound part that knows
// the flag sound, a vibration manager, the analytics bridge on a scripted backend, a player
// record whose current world row is world 3, and a small world built in code: flags with their
// trigger, display objects, effect and arrow marker under a root carrying the flag list and the
// world manager. The hub's events are recorded; a stand-in for the level bookkeeping stores the
// index of every flag taken in the saved row, as the game does. The world loader names the
// world last built as its current world.

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runner.h"
#include "engine/core/Template.h"
#include "engine/math/Vector3.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/ParticleSystem.h"
#include "game/GM.h"
#include "game/GM_Action.h"
#include "game/data/UserLocalData.h"
#include "game/data/WorldDataDynamic.h"
#include "game/flow/AudioSourceController.h"
#include "game/flow/GM_Sound.h"
#include "game/flow/VibrationManager.h"
#include "gameplay/world/CheckPoint.h"
#include "gameplay/world/CheckPointManager.h"
#include "gameplay/world/LevelGenerator.h"
#include "gameplay/world/PlayerDeadSignal.h"
#include "gameplay/world/ReachFlagSignal.h"
#include "gameplay/world/WorldManager.h"
#include "services/vibration/VibrationBackend.h"
#include "tests/sdk/FireBaseBridgeTest.h"
#include "util/DrelEventManager.h"

namespace kart::testing {

// Counts the signals published on the typed bus while it lives.
template <class Signal>
class SignalCounter : public Kovrin::EventSystem::DrelEventListener<Signal> {
 public:
  SignalCounter() { Kovrin::EventSystem::DrelEventManager::AddListener<Signal>(this); }
  ~SignalCounter() override { Kovrin::EventSystem::DrelEventManager::RemoveListener<Signal>(this); }
  SignalCounter(const SignalCounter&) = delete;
  SignalCounter& operator=(const SignalCounter&) = delete;
  void OnDrelEvent(Signal) override { ++count; }
  int count = 0;
};

class WorldRuntimeTest : public FireBaseBridgeTest {
 protected:
  using CheckPoint = Gameplay::Elements::CheckPoint;
  using CheckPointManager = World::Component::CheckPointManager;
  using WorldManager = Gameplay::Elements::Gate::WorldManager;
  using EWorldState = Gameplay::Elements::Gate::EWorldState;

  static constexpr int kWorldId = 3;
  static constexpr const char* kSoundPlayer = "WorldRuntimeTest/SoundPlayer";

  struct Reach {
    CheckPoint* from;
    CheckPoint* to;
    bool operator==(const Reach&) const = default;
  };

  // A world as built here: the root's components and the flags in course order.
  struct TestWorld {
    engine::GameObject* root = nullptr;
    CheckPointManager* flagList = nullptr;
    WorldManager* manager = nullptr;
    std::vector<CheckPoint*> flags;
  };

  void SetUp() override {
    FireBaseBridgeTest::SetUp();
    auto record = std::make_unique<Data::UserLocalData>();
    row = std::make_shared<Data::WorldDataDynamic>();
    row->iWorldId = kWorldId;
    row->bUnlocked = true;
    row->bIsCurrentWorld = true;
    record->worldDynamicDataCurrentValue = row;
    Data::UserLocalData::SetInstance(std::move(record));
    services::VibrationBackend::Get().Clear();
    CheckPointManager::SetCarRootProvider(nullptr);

    MakeGameManager();
    engine::GameObject::Create("VibrationManager")->AddComponent<Manager::VibrationManager>();
    // The loader only names the current world here: disabled, it never starts loading one.
    loader = engine::GameObject::Create("LevelGenerator")
                 ->AddComponent<Gameplay::Level::LevelGenerator>(
                     [](Gameplay::Level::LevelGenerator& g) { g.set_enabled(false); });
    Bridge();  // analytics up, its one fetch done
    engine::Runner::Step();
    log.Clear();
  }

  void TearDown() override {
    CheckPointManager::SetCarRootProvider(nullptr);
    FireBaseBridgeTest::TearDown();
    Data::UserLocalData::SetInstance(nullptr);
  }

  // ---- building

  // Flags at the given positions (roundId = index), then the flag list and the world manager on
  // the root. Components wake at once, so the flags exist before the list measures them.
  TestWorld BuildWorld(const std::vector<engine::Vector3>& positions) {
    TestWorld world;
    world.root = engine::GameObject::Create("World");
    for (size_t i = 0; i < positions.size(); ++i) {
      world.flags.push_back(MakeFlag(*world.root, static_cast<int>(i), positions[i]));
    }
    world.flagList = world.root->AddComponent<CheckPointManager>([&](CheckPointManager& m) {
      m.ListCheckPoint.assign(world.flags.begin(), world.flags.end());
    });
    world.manager = world.root->AddComponent<WorldManager>(
        [&](WorldManager& m) { m.checkPointManager = world.flagList; });
    loader->set_worldManagerCurrent(world.manager);
    return world;
  }

  // Four flags in a straight line along +z, 10 apart.
  TestWorld StraightWorld() { return BuildWorld({{0, 0, 0}, {0, 0, 10}, {0, 0, 20}, {0, 0, 30}}); }

  // A built world after its first two frames: Prepare announced, the saved flag current.
  TestWorld StartedWorld(const std::vector<engine::Vector3>& positions) {
    TestWorld world = BuildWorld(positions);
    engine::Runner::StepFrames(2);
    return world;
  }

  static CheckPoint* MakeFlag(engine::GameObject& root, int roundId, const engine::Vector3& at) {
    engine::GameObject* flag =
        engine::GameObject::Create("CheckPoint_" + std::to_string(roundId), root.transform());
    flag->transform()->set_position(at);
    flag->AddComponent<engine::BoxCollider>([](engine::BoxCollider& c) {
      c.set_isTrigger(true);
      c.set_size({8, 4, 1});
    });
    engine::GameObject* red = engine::GameObject::Create("Red", flag->transform());
    engine::GameObject* green = engine::GameObject::Create("Green", flag->transform());
    auto* effect = engine::GameObject::Create("Effect", flag->transform())
                       ->AddComponent<engine::ParticleSystem>([](engine::ParticleSystem& p) {
                         p.set_playOnAwake(false);
                         p.set_loop(false);
                       });
    engine::GameObject* arrow = engine::GameObject::Create("Arrow", flag->transform());
    return flag->AddComponent<CheckPoint>([&](CheckPoint& c) {
      c.roundId = roundId;
      c.redFlag = red;
      c.greenFlag = green;
      c.checkPointEffect = effect;
      c._tfArrowDirection = arrow->transform();
    });
  }

  // A collider on an object with the given tag, far from every flag, for calling the trigger
  // hooks directly.
  static engine::Collider* Probe(const std::string& tag = "Player") {
    engine::GameObject* go = engine::GameObject::Create("Probe_" + tag);
    go->set_tag(tag);
    go->transform()->set_position({500, 500, 500});
    return go->AddComponent<engine::BoxCollider>();
  }

  // The player's car root (no collider: it only stands where the progress measure looks).
  static engine::GameObject* Car(const engine::Vector3& at) {
    engine::GameObject* car = engine::GameObject::Create("Car");
    car->set_tag("Player");
    car->transform()->set_position(at);
    return car;
  }

  // ---- reading

  // level_start / level_end as "name level world_id", after the frame in which the bridge hands
  // them to the service (it sends from its main-thread queue).
  std::vector<std::string> LevelEvents() {
    engine::Runner::Step();
    std::vector<std::string> out;
    for (const services::firebase::AnalyticsEvent& e : backend->analytics().Events()) {
      if (e.name != "level_start" && e.name != "level_end") continue;
      out.push_back(e.name + " " + e.Find("level")->ToText() + " " + e.Find("world_id")->ToText());
    }
    return out;
  }

  int FlagSoundsPlayed() const { return sound->timesPlayed(EAudioSound::SFX_CheckpointReached); }

  static std::vector<std::int64_t> Vibrations() {
    std::vector<std::int64_t> out;
    for (const auto& request : services::VibrationBackend::Get().requests())
      out.push_back(request.milliseconds);
    return out;
  }

  std::shared_ptr<Data::WorldDataDynamic> row;
  Gameplay::Level::LevelGenerator* loader = nullptr;
  GM_Action* hub = nullptr;
  GM_Sound* sound = nullptr;
  std::vector<Reach> reaches;
  std::vector<EWorldState> states;
  std::vector<std::pair<EMissionName, float>> missions;
  std::vector<float> rates;
  int deaths = 0;

 private:
  void MakeGameManager() {
    engine::Templates::Register(kSoundPlayer, [](engine::GameObject& root) {
      auto* source = root.AddComponent<engine::AudioSource>();
      root.AddComponent<AudioSourceController>(
          [&](AudioSourceController& c) { c._audioSource = source; });
    });
    mixer = engine::AudioMixer::Create("WorldRuntimeTestMixer");
    mixer->ExposeParameter("Sound", 0.0f);
    mixer->ExposeParameter("Music", 0.0f);

    engine::GameObject* gmObject = engine::GameObject::Create("GM");
    hub = gmObject->AddComponent<GM_Action>();
    sound = engine::GameObject::Create("GM_Sound")->AddComponent<GM_Sound>([&](GM_Sound& s) {
      s._bTestMode = true;
      s._listAudioClipSound = {
          {EAudioSound::SFX_CheckpointReached, {engine::AudioClip::Create("flag", 0.5f)}, 1.0f}};
      s._audioSourceSoundController = engine::Templates::Find(kSoundPlayer);
      s._audioSourceMusicController = engine::Templates::Find(kSoundPlayer);
      s._audioMixerGroupSound = mixer->AddGroup("Sound");
      s._audioMixerGroupMusic = mixer->AddGroup("Music");
    });
    gmObject->AddComponent<GM>([&](GM& g) {
      g.actions = hub;
      g.sound = sound;
    });
    // The level bookkeeping subscribes before the world: it stores the flag taken.
    hub->OnPlayerReachCheckPoint += engine::Event<CheckPoint*, CheckPoint*>::Handler::Lambda(
        [this](CheckPoint* from, CheckPoint* to) {
          reaches.push_back({from, to});
          row->iCheckPointCurrent = to->roundId;
        });
    hub->OnWorldStateChange +=
        engine::Event<EWorldState>::Handler::Lambda([this](EWorldState s) { states.push_back(s); });
    hub->OnMissionCompleted += engine::Event<EMissionName, float>::Handler::Lambda(
        [this](EMissionName name, float points) { missions.emplace_back(name, points); });
    hub->OnUpdateCarProgress +=
        engine::Event<float>::Handler::Lambda([this](float r) { rates.push_back(r); });
    hub->OnPlayerDie += engine::Event<>::Handler::Lambda([this] { ++deaths; });
  }

  std::shared_ptr<engine::AudioMixer> mixer;
};

}  // namespace kart::testing
