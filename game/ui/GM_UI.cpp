/*
 * Opens and closes registered screens through one shared lookup, Walk, driven by a predicate for
 * the component type. Open claims the current-popup slot or joins the queue; Close frees the slot,
 * shows the next waiting popup or brings the main screens back. Activating and hiding run screen
 * hooks that may call in here again, so the slot and queue are updated before those calls, and
 * handles are checked after them.
 */
#include "game/ui/GM_UI.h"

#include <algorithm>

#include "engine/core/Debug.h"
#include "game/ui/DeveloperTool.h"
#include "game/ui/IScreenReopenHandler.h"
#include "game/ui/PopupSetting.h"
#include "game/ui/UI_Popup_SelectLevel.h"

using engine::GameObject;

void GM_UI::AddUI(GameObject* objUI) {
  if (!objUI) {
    engine::Debug::LogError("GM_UI -> AddUI -> no screen given");
    return;
  }
  _listObjUI.emplace_back(objUI);
}

void GM_UI::AddObjToPendingList(GameObject* objUI) {
  if (!objUI) return;
  const bool listed =
      std::any_of(_listObjPopupPendingToOpen.begin(), _listObjPopupPendingToOpen.end(),
                  [objUI](const ScreenRef& ref) { return ref.Get() == objUI; });
  if (!listed) _listObjPopupPendingToOpen.emplace_back(objUI);
}

void GM_UI::FakeOpenUI_Popup_SelectLevel() {
  if (DeveloperTool::Allowed("GM_UI -> FakeOpenUI_Popup_SelectLevel")) {
    OpenUI<UI_Popup_SelectLevel>();
  }
}

void GM_UI::FakeOpenSetting() { OpenUI<PopupSetting>(); }

void GM_UI::FakeCloseUI_Popup_SelectLevel() { CloseUI<UI_Popup_SelectLevel>(); }

// Walks by index: hiding runs the screens' hooks, which may register more screens.
GameObject* GM_UI::Walk(Predicate carries, bool hideOthers) {
  // Entry 0 is read below as the fallback, so an empty list must stop here.
  if (_listObjUI.empty()) {
    engine::Debug::LogError("GM_UI -> no screen is registered");
    return nullptr;
  }
  GameObject* candidate = _listObjUI[0].Get();
  for (size_t i = 0; i < _listObjUI.size(); ++i) {
    GameObject* entry = _listObjUI[i].Get();
    if (!entry) continue;
    // An entry with the component is not hidden, even when a later one wins. For the others the
    // popup state is read anew each time, because a hook run by an earlier Hide may have opened a
    // popup.
    if (carries(*entry)) {
      candidate = entry;
    } else if (hideOthers && NothingShowsOrWaits() && entry->activeSelf()) {
      Hide(entry);
    }
  }
  if (!candidate) engine::Debug::LogError("GM_UI -> the fallback screen (entry 0) is gone");
  return candidate;
}

GameObject* GM_UI::Find(Predicate carries) const {
  // The cast is sound because Walk changes no member when hideOthers is false.
  return const_cast<GM_UI*>(this)->Walk(carries, false);
}

GameObject* GM_UI::Open(Predicate carries) {
  GameObject* target = Walk(carries, true);
  if (!target) return nullptr;
  // Showing the screen can run code that destroys it; the handle then reads null, and so does the
  // result.
  const ScreenRef targetRef(target);
  const bool wasActive = target->activeSelf();
  bool queued = false;
  // Main screens skip both slot and queue, so they are shown at once even while a popup is
  // current.
  if (!IsMain(target)) {
    if (_objPopupOpenCurrent) {
      AddObjToPendingList(target);
      queued = true;
    } else {
      _objPopupOpenCurrent = target;
    }
  }
  if (!queued) Show(target);
  // Already showing: no activation follows, so its components hear of the request here.
  if (wasActive && targetRef) {
    for (auto* handler : target->GetComponents<IScreenReopenHandler>()) {
      handler->OnScreenReopened();
    }
  }
  return targetRef.Get();
}

void GM_UI::Close(Predicate carries) {
  GameObject* target = Walk(carries, false);
  // Cleared before the hide, so a popup opened from the closing screen's own hooks can take the
  // slot instead of being queued.
  if (target && _objPopupOpenCurrent.Get() == target) _objPopupOpenCurrent = nullptr;
  if (target && target->activeSelf()) {
    target->SetActive(false);
    // Must come before FirstPending, which could otherwise return the screen just closed.
    RemovePending(target);
    ON_UI_CLOSE.Invoke(target);
    // With A current and B queued, closing A shows B but leaves it queued, which keeps the main
    // screens from returning; closing B empties the queue and they come back.
    if (GameObject* next = FirstPending()) Show(next);
  }
  // Also runs when the target was already inactive, so a close that hides nothing can still
  // restore the main screens.
  if (!FirstPending()) ShowMainScreens();
}

bool GM_UI::IsMain(const GameObject* object) const {
  return std::any_of(_listObjMainUI.begin(), _listObjMainUI.end(),
                     [object](const ScreenRef& ref) { return ref.Get() == object; });
}

bool GM_UI::NothingShowsOrWaits() const {
  return !_objPopupOpenCurrent && _listObjPopupPendingToOpen.empty();
}

void GM_UI::Show(GameObject* screen) {
  const ScreenRef ref(screen);
  screen->SetActive(true);
  if (ref) ON_UI_OPEN.Invoke(screen);
}

void GM_UI::Hide(GameObject* screen) {
  const ScreenRef ref(screen);
  screen->SetActive(false);
  if (ref) ON_UI_CLOSE.Invoke(screen);
}

// Removes the screen and every entry whose object is gone.
void GM_UI::RemovePending(const GameObject* screen) {
  std::erase_if(_listObjPopupPendingToOpen,
                [screen](const ScreenRef& ref) { return !ref || ref.Get() == screen; });
}

GameObject* GM_UI::FirstPending() {
  // Null matches no live screen, so this only drops entries whose object is gone.
  RemovePending(nullptr);
  return _listObjPopupPendingToOpen.empty() ? nullptr : _listObjPopupPendingToOpen.front().Get();
}

void GM_UI::ShowMainScreens() {
  for (size_t i = 0; i < _listObjMainUI.size(); ++i) {
    // Activated directly rather than through Show, so ON_UI_OPEN is not raised for them.
    if (GameObject* screen = _listObjMainUI[i].Get()) screen->SetActive(true);
  }
}
