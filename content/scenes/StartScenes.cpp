// The splash scene and the loading scene: the SDK's loading screen (bar, percentage and version
// labels on a popup of its own canvas) and the loader that drives it.

#include "content/scenes/StartScenes.h"

#include "content/ContentParts.h"
#include "content/scenes/GameScenes.h"
#include "content/ui/GameCanvasContent.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/flow/LoadingScene.h"
#include "game/flow/SplashScene.h"
#include "sdk/LoadingManager.h"

namespace content {
namespace {

// Both loaders carry these build indices as numbers of their own. A changed index stops the build
// here instead of sending a loader to the wrong scene at run time.
static_assert(LoadingScene::LoadingSceneBuildIndex == kLoadingSceneIndex);
static_assert(kKartSceneIndex == 1, "the stepped loader loads the game scene as build index 1");

// Callers fetch the RectTransform straight from the result without a check, so it has to be added
// here.
engine::GameObject* Child(const char* name, engine::GameObject& parent) {
  engine::GameObject* object = engine::GameObject::Create(name, parent.transform());
  object->AddComponent<engine::RectTransform>();
  return object;
}

// y is the offset from the label's anchor, negative being further down.
engine::Text* Label(const char* name, engine::GameObject& parent, float y) {
  engine::GameObject* object = Child(name, parent);
  object->GetComponent<engine::RectTransform>()->anchoredPosition = {0, y};
  return object->AddComponent<engine::Text>();
}

// The slider shows progress through nested rects: the bar sets the size, the area stretches over
// it and the fill lies inside. The slider comes last because it needs the fill's rect, and it is
// not interactable, so the player cannot drag the progress.
engine::Slider* Bar(engine::GameObject& parent) {
  engine::GameObject* bar = Child("LoadingBar", parent);
  bar->GetComponent<engine::RectTransform>()->sizeDelta = {800, 40};
  engine::GameObject* area = Child("Fill Area", *bar);
  area->GetComponent<engine::RectTransform>()->StretchToParent();
  engine::GameObject* fill = Child("Fill", *area);
  fill->AddComponent<engine::Image>();
  return bar->AddComponent<engine::Slider>([&](engine::Slider& s) {
    s.interactable = false;
    s.fillRect = fill->GetComponent<engine::RectTransform>();
  });
}

// The widgets are made before Brix::LoadingManager, whose fields point at them.
void BuildLoadingScene() {
  engine::GameObject* canvas = engine::GameObject::Create(kLoadingCanvas);
  canvas->AddComponent<engine::RectTransform>();
  // A high order keeps this screen above canvases with a lower one, which matters because it stays
  // up while other scenes load.
  canvas->AddComponent<engine::Canvas>([](engine::Canvas& c) { c.sortingOrder = 100; });
  canvas->AddComponent<engine::CanvasScaler>([](engine::CanvasScaler& s) {
    s.uiScaleMode = engine::CanvasScaler::ScaleMode::ScaleWithScreenSize;
    s.referenceResolution = {kCanvasReferenceWidth, kCanvasReferenceHeight};
  });
  engine::GameObject* popUp = Child(kLoadingPopUp, *canvas);
  popUp->GetComponent<engine::RectTransform>()->StretchToParent();
  // Opaque black, so nothing of the scene behind shows through.
  popUp->AddComponent<engine::Image>([](engine::Image& i) { i.color = {0, 0, 0, 1}; });
  engine::Slider* bar = Bar(*popUp);
  engine::Text* percent = Label("LoadingText", *popUp, -60);
  engine::Text* version = Label("VersionText", *popUp, -800);
  // Only the popup is hidden. The manager sits on the canvas, which stays active, so it can still
  // run and show the popup later.
  popUp->SetActive(false);
  canvas->AddComponent<Brix::LoadingManager>([&](Brix::LoadingManager& m) {
    m._loadingPopUp = popUp;
    m._loading = bar;
    m._loadingText = percent;
    m._versionText = version;
  });
  // The loader has a root of its own: the screen outlives the loading scene, the loader does not.
  engine::GameObject::Create("LoadingScene")->AddComponent<LoadingScene>();
}

void BuildSplashScene() { engine::GameObject::Create("SplashScene")->AddComponent<SplashScene>(); }

}  // namespace

// The index given, not the order of these calls, sets a scene's place: loading is 0 and splash 3,
// with 1 and 2 taken by the game scenes.
void detail::RegisterStartScenes() {
  engine::SceneManager::Register(kLoadingScene, kLoadingSceneIndex, BuildLoadingScene);
  engine::SceneManager::Register(kSplashScene, kSplashSceneIndex, BuildSplashScene);
}

}  // namespace content
