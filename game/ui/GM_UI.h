#pragma once
// The game manager's screen registry. Every screen and popup is a registered scene object; code
// addresses a screen by a component type it carries and asks this registry to open, close or
// find it. One popup is current at a time; popups opened meanwhile wait in a queue (oldest
// first, no duplicates); the main screens are never queued and come back when nothing waits.
//
// Lookup for type T: the candidate starts as entry 0 of _listObjUI and becomes each entry, in
// order, whose object carries a T; so the last entry with a T wins, and entry 0 is the target
// when none carries one. A screen is active when its own active flag is set (whatever its
// parents). An entry whose object is gone is skipped.

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

class GM_UI : public engine::Behaviour {
 public:
  using ScreenRef = engine::Ref<engine::GameObject>;

  // ---- authored on the scene object

  // Every screen and popup; entry 0 is the fallback target of every lookup.
  std::vector<ScreenRef> _listObjUI;
  // The main screens (also in _listObjUI).
  std::vector<ScreenRef> _listObjMainUI;

  // Raised with the screen after it is shown, and after it is hidden.
  engine::Event<engine::GameObject*> ON_UI_OPEN;
  engine::Event<engine::GameObject*> ON_UI_CLOSE;

  // ---- operations

  // Finds T's screen; when no popup shows or waits, hides every other active screen. A popup
  // opened while another is current is queued (left hidden); otherwise it becomes the current
  // popup. Then the screen is shown. Opening a screen that is already active tells its
  // IScreenReopenHandler components, queued or not.
  template <class T>
  void OpenUI() {
    Open(&Carries<T>);
  }
  // The same; returns the target's T (also when it was only queued), null when it has none.
  template <class T>
  T* GetAndOpenUI() {
    engine::GameObject* target = Open(&Carries<T>);
    return target ? target->GetComponent<T>() : nullptr;
  }
  // The target's T, changing nothing; entry 0's T (maybe none) when no entry carries one.
  template <class T>
  T* GetUI() const {
    engine::GameObject* target = Find(&Carries<T>);
    return target ? target->GetComponent<T>() : nullptr;
  }
  // Clears the current popup if it is the target; hides an active target and shows the first
  // queued popup (which stays queued and does not become current); with nothing queued, shows
  // every main screen.
  template <class T>
  void CloseUI() {
    Close(&Carries<T>);
  }

  void AddUI(engine::GameObject* objUI);
  // Appends the screen to the queue unless it is there already.
  void AddObjToPendingList(engine::GameObject* objUI);

  // Parameterless forms for buttons authored in scenes: OpenUI of the world-select popup (in a
  // development build only), OpenUI of the settings popup, CloseUI of the world-select popup.
  void FakeOpenUI_Popup_SelectLevel();
  void FakeOpenSetting();
  void FakeCloseUI_Popup_SelectLevel();

  // ---- state, for readers

  engine::GameObject* objPopupOpenCurrent() const { return _objPopupOpenCurrent.Get(); }
  const std::vector<ScreenRef>& listObjPopupPendingToOpen() const {
    return _listObjPopupPendingToOpen;
  }

 private:
  using Predicate = bool (*)(const engine::GameObject&);
  template <class T>
  static bool Carries(const engine::GameObject& object) {
    return object.GetComponent<T>() != nullptr;
  }

  // The lookup; with hideOthers, OpenUI's walk that hides the entries without T on its way.
  engine::GameObject* Walk(Predicate carries, bool hideOthers);
  engine::GameObject* Find(Predicate carries) const;
  engine::GameObject* Open(Predicate carries);
  void Close(Predicate carries);

  bool IsMain(const engine::GameObject* object) const;
  bool NothingShowsOrWaits() const;
  void Show(engine::GameObject* screen);
  void Hide(engine::GameObject* screen);
  void RemovePending(const engine::GameObject* screen);
  // The oldest queued screen still alive, or null.
  engine::GameObject* FirstPending();
  void ShowMainScreens();

  ScreenRef _objPopupOpenCurrent;
  std::vector<ScreenRef> _listObjPopupPendingToOpen;
};
