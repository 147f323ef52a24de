/*
 * Keeps a label showing the saved level number, refreshed each time the hub reports a newly loaded
 * world.
 */
#include "game/ui/UIElement_Level.h"

#include "engine/core/Debug.h"
#include "engine/core/Format.h"
#include "game/GM.h"
#include "game/GM_Action.h"
#include "game/data/UserLocalData.h"

namespace {

using WorldHandler = engine::Event<Gameplay::Elements::Gate::WorldManager*>::Handler;

}  // namespace

void UIElement_Level::OnNewWorldLoaded(Gameplay::Elements::Gate::WorldManager* /*world*/) {
  UpdateText();
}

void UIElement_Level::UpdateText() {
  if (engine::Text* label = _tmpLevel.Get()) {
    // The number comes from the saved data, not from the loaded world: an iLevelFake of 7 gives
    // "LEVEL 7".
    label->text = engine::Format("LEVEL {0}", Data::UserLocalData::Instance()->iLevelFake);
  }
}

void UIElement_Level::Start() {
  // Written before subscribing, so the label is filled even if the world loaded earlier or the hub
  // is missing.
  UpdateText();
  GM_Action* actions = GM::ActionsIfAlive();
  if (!actions) {
    engine::Debug::LogError("UIElement_Level -> Start -> the game manager has no hub");
    return;
  }
  actions->OnNewWorldLoaded += WorldHandler::Of<&UIElement_Level::OnNewWorldLoaded>(this);
  _bSubscribed = true;
}

void UIElement_Level::OnDestroy() {
  if (!_bSubscribed) return;
  if (GM_Action* actions = GM::ActionsIfAlive()) {
    actions->OnNewWorldLoaded -= WorldHandler::Of<&UIElement_Level::OnNewWorldLoaded>(this);
  }
}
