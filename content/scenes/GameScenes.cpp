// The game scene "Kart" (the game manager wired to its parts, the car manager, the world loader,
// the follow cameras, the canvas with the screen registry, the effect pool) and the garage scene.

#include "content/scenes/GameScenes.h"

#include "content/ContentParts.h"
#include "content/camera/CameraRigContent.h"
#include "content/pool/PoolContent.h"
#include "content/sound/SoundContent.h"
#include "content/ui/BoosterContent.h"
#include "content/ui/GameCanvasContent.h"
#include "content/ui/GarageContent.h"
#include "engine/core/GameObject.h"
#include "engine/core/Lifetime.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Template.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "game/GM.h"
#include "game/GM_Action.h"
#include "game/ads/AdManager.h"
#include "game/data/GM_ShopItem.h"
#include "game/data/LocalDataLoader.h"
#include "game/flow/GM_Camera.h"
#include "game/flow/GM_Car.h"
#include "game/flow/GM_Flow.h"
#include "game/flow/GM_Flow_UI.h"
#include "game/flow/GM_Garage.h"
#include "game/flow/GM_Level.h"
#include "game/flow/GM_Sound.h"
#include "game/flow/VibrationManager.h"
#include "game/ui/GM_UI.h"
#include "gameplay/world/LevelGenerator.h"

namespace content {
namespace {

void BuildKartScene() {
  engine::GameObject* root = engine::GameObject::Create("GM");
  auto* actions = root->AddComponent<GM_Action>();
  // The car manager starts first among the parts, so it hears a death before the others.
  auto* cars =
      engine::GameObject::Create("GM_Car", root->transform())->AddComponent<GM_Car>([](GM_Car& c) {
        c._recycleObjectSpawnVFX = PooledTemplate(kRespawnVFXTemplate);
      });
  // The loader keeps its object across loads: it gets a root of its own, so the game manager
  // stays in the scene it belongs to. A loader kept from an earlier load of this scene goes on
  // serving, so the record in play is not loaded again over itself.
  auto* dataLoader = engine::FindObjectOfType<LocalDataLoader>();
  if (!dataLoader) {
    dataLoader = engine::GameObject::Create("LocalDataLoader")->AddComponent<LocalDataLoader>();
  }
  auto* shopItem = root->AddComponent<GM_ShopItem>();
  auto* flow = root->AddComponent<GM_Flow>();
  auto* level = root->AddComponent<GM_Level>();
  auto* flowUI = root->AddComponent<GM_Flow_UI>(AuthorSpecialOffer);
  // The game's ad facade keeps its object across loads, as the record loader does.
  if (!engine::FindObjectOfType<AdManager>()) {
    engine::GameObject::Create("AdManager")->AddComponent<AdManager>();
  }
  engine::GameObject* soundObject =
      engine::Instantiate(*engine::Templates::Find(kGMSoundTemplate), root->transform());
  soundObject->set_name("GM_Sound");
  auto* sound = soundObject->GetComponent<GM_Sound>();
  auto* levelGenerator =
      engine::GameObject::Create("LevelGenerator")->AddComponent<Gameplay::Level::LevelGenerator>();
  GM* gm = root->AddComponent<GM>([&](GM& g) {
    g.actions = actions;
    g.cars = cars;
    g.dataLoader = dataLoader;
    g.shopItem = shopItem;
    g.flow = flow;
    g.level = level;
    g.sound = sound;
    g.levelGenerator = levelGenerator;
    g.flow_UI = flowUI;
    g._arrBoosterStaticData = SampleBoosterTable();
  });
  // The rig's camera part subscribes to the hub when it wakes: its root comes after the game
  // manager's, so it wakes after the game manager has registered.
  engine::GameObject* cameraRig = engine::Instantiate(*engine::Templates::Find(kCameraRigTemplate));
  gm->camera = cameraRig->GetComponent<GM_Camera>();
  engine::GameObject* canvas = engine::Instantiate(*engine::Templates::Find(kGameCanvasTemplate));
  gm->ui = canvas->GetComponent<GM_UI>();
  engine::GameObject::Create("EventSystem")->AddComponent<engine::EventSystem>();
  engine::GameObject::Create("VibrationManager")->AddComponent<Manager::VibrationManager>();
  engine::Instantiate(*engine::Templates::Find(kPoolObjectsTemplate));
}

// The garage's preview camera, the stand of the preview models and the canvas with the garage
// screen, hidden until the garage screen shows them.
void BuildGarageScene() {
  engine::GameObject* garage = engine::GameObject::Create("Garage");
  auto* camera = engine::GameObject::Create("CameraGarage", garage->transform())
                     ->AddComponent<engine::Camera>();
  engine::GameObject* stand = engine::GameObject::Create("CarStand", garage->transform());
  auto* canvas = engine::GameObject::Create("CanvasGarage", garage->transform())
                     ->AddComponent<engine::Canvas>();
  BuildGarageScreen(*canvas->gameObject(), *stand->transform());
  garage->AddComponent<GM_Garage>([&](GM_Garage& g) {
    g.cameraGarage = camera;
    g.canvasGarage = canvas;
  });
}
}  // namespace

void detail::RegisterGameScenes() {
  engine::SceneManager::Register(kKartScene, kKartSceneIndex, BuildKartScene);
  engine::SceneManager::Register(kGarageScene, kGarageSceneIndex, BuildGarageScene);
}

}  // namespace content
