#pragma once
// What the placeholder network's format modules share: the ad view made once from an object
// template of the resources, the description text that says which format, unit and network the
// view stands for, the fake load (a second of scaled time, then one draw in two fails and is
// tried again a second later) and the guarded call of the caller's callback.

#include <string>
#include <string_view>
#include <unordered_map>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "sdk/AdEnums.h"
#include "sdk/AdUnitModule.h"

namespace engine {
class RectTransform;
}  // namespace engine

namespace Brix {

class PlaceholderModule : public AdUnitModule {
 public:
  // The view (null until Init made it).
  engine::GameObject* view() const { return _view.Get(); }
  // Whether a fake load of the ID is under way.
  bool IsLoading(int ID) const;
  // The ID shown last (0 at first).
  int shownID() const { return ID; }

  // Places a view's strip or rectangle by anchors: a band of size b at the top or bottom edge,
  // chosen by the position. A value outside the nine leaves the anchors alone.
  static void Place(engine::RectTransform& rect, BannerPosition position, float b);

 protected:
  // Makes the view from the template under this module's object, inactive, unless it exists.
  // A missing template throws: the module cannot be made.
  engine::GameObject* CreateView(std::string_view templateName);
  // The unit id at position ID of the format's list; empty outside it.
  std::string UnitIdAt(int ID) const;
  // The ID of a unit id: its first position in the format's list.
  int IdOf(const std::string& unitId) const;
  // Whether ID names an entry of the format's list.
  bool HasUnit(int ID) const;
  // Activates the view and writes its description of the unit at ID into the view's first text.
  void ShowView(int ID);
  void HideView();
  // Places the view's first child by the asset's banner position with band b.
  void PlaceFirstChild(float b);

  // (Re)starts the fake load of the ID: a load already under way for it is dropped.
  void StartFakeLoad(int ID);
  // The outcome of one fake-load draw.
  virtual void OnFakeLoadFailed(int ID) = 0;
  virtual void OnFakeLoaded(int ID) = 0;
  // A show draw: true nine times in ten.
  static bool DrawShowSucceeds();
  // The banner and MREC show: on a successful draw the view shows the unit, OnStripShown runs
  // and the caller hears Open; on a failed one the caller hears Interupt.
  void ShowStrip(int ID, const UnitCallback& callback);
  virtual void OnStripShown(int /*ID*/) {}

  // Calls the callback, if any; an error from it is logged as
  // `failText` + the error's text + `tail` and goes no further.
  static void CallGuarded(const UnitCallback& callback, int ID, AdUnitState state,
                          const std::string& failText, std::string_view tail);
  // Reports an event of this format with the unit id of ID first in its data.
  void Report(AdUnitEvent event, int ID, std::string_view information = {});
  // The tag followed by the text formatted with the format name and, where given, the unit id.
  std::string Tagged(std::string_view pattern) const;
  std::string Tagged(std::string_view pattern, int ID) const;

  // The ID shown last.
  int ID = 0;

 private:
  engine::Routine FakeLoad(int ID);

  engine::Ref<engine::GameObject> _view;
  std::unordered_map<int, engine::RoutineHandle> _loads;
};

}  // namespace Brix
