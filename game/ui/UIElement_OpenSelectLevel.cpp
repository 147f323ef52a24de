/*
 * Opens the world-select popup from a button and labels that button with the current world's id.
 * Awake hooks the press and Start hooks the hub's new-world event. The build type is checked
 * separately in Awake, Start and OnClickBtn, so each path holds by itself.
 */
#include "game/ui/UIElement_OpenSelectLevel.h"

#include "engine/core/Application.h"
#include "engine/core/Debug.h"
#include "engine/core/Format.h"
#include "engine/core/GameObject.h"
#include "game/GM.h"
#include "game/GM_Action.h"
#include "game/data/UserLocalData.h"
#include "game/ui/GM_UI.h"
#include "game/ui/UI_Popup_SelectLevel.h"

namespace {

using WorldHandler = engine::Event<Gameplay::Elements::Gate::WorldManager*>::Handler;

}  // namespace

void UIElement_OpenSelectLevel::OnNewWorldLoaded(
    Gameplay::Elements::Gate::WorldManager* /*world*/) {
  // The world passed by the event is not used; the id comes from the player's data. Without a
  // current row the label keeps its earlier text.
  const Data::WorldDataDynamic* row = Data::UserLocalData::Instance()->WorldDynamicDataCurrent();
  if (!row) {
    engine::Debug::LogError("UIElement_OpenSelectLevel -> OnNewWorldLoaded -> no current world");
    return;
  }
  if (engine::Text* label = _tmpMapLevel.Get()) {
    label->text = engine::Format("Map {0}", row->iWorldId);
  }
}

void UIElement_OpenSelectLevel::OnClickBtn() {
  // The press is refused here as well, because Awake adds the click handler in every build.
  if (!engine::Application::isDevelopmentBuild()) {
    engine::Debug::LogWarning(
        "UIElement_OpenSelectLevel -> OnClickBtn -> the world select works only in a "
        "development build");
    return;
  }
  if (GM_UI* ui = GM::Instant()->ui.Get()) {
    ui->OpenUI<UI_Popup_SelectLevel>();
  } else {
    engine::Debug::LogError("UIElement_OpenSelectLevel -> OnClickBtn -> no screen registry");
  }
}

void UIElement_OpenSelectLevel::Awake() {
  // Hiding the object does not end Awake: the click handler below is still added.
  if (!engine::Application::isDevelopmentBuild()) gameObject()->SetActive(false);
  if (engine::Button* button = _btn.Get()) {
    button->onClick += engine::Event<>::Handler::Of<&UIElement_OpenSelectLevel::OnClickBtn>(this);
  }
}

void UIElement_OpenSelectLevel::Start() {
  // Outside a development build nothing is subscribed, so the label is not updated and the flag
  // stays false for OnDestroy.
  if (!engine::Application::isDevelopmentBuild()) return;
  GM_Action* actions = GM::ActionsIfAlive();
  if (!actions) {
    engine::Debug::LogError("UIElement_OpenSelectLevel -> Start -> the game manager has no hub");
    return;
  }
  actions->OnNewWorldLoaded += WorldHandler::Of<&UIElement_OpenSelectLevel::OnNewWorldLoaded>(this);
  _bSubscribed = true;
}

void UIElement_OpenSelectLevel::OnDestroy() {
  // Skips the removal when Start returned early, either for the build type or for lack of a hub.
  if (!_bSubscribed) return;
  if (GM_Action* actions = GM::ActionsIfAlive()) {
    actions->OnNewWorldLoaded -=
        WorldHandler::Of<&UIElement_OpenSelectLevel::OnNewWorldLoaded>(this);
  }
}
