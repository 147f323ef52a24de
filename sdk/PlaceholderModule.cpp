/*
 * Carries the work that the placeholder formats have in common. A format makes its view once with
 * CreateView, then calls StartFakeLoad, whose routine answers through the virtual OnFakeLoadFailed
 * and OnFakeLoaded. Showing goes through DrawShowSucceeds and ShowView, and strips have the whole
 * sequence in ShowStrip. Unit IDs are positions in the format's list, and the helpers that turn
 * them into text accept positions outside it.
 */
#include "sdk/PlaceholderModule.h"

#include <algorithm>
#include <exception>
#include <utility>
#include <vector>

#include "engine/core/Debug.h"
#include "engine/core/Exceptions.h"
#include "engine/core/Format.h"
#include "engine/core/Random.h"
#include "engine/core/Resources.h"
#include "engine/core/Template.h"
#include "engine/core/Transform.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "sdk/Brix_Data.h"
#include "sdk/CONSTANT.h"
#include "sdk/Init_.h"

namespace Brix {

// Entries stay in _loads after their load has ended, so finding one is not enough: the handle
// itself must be tested as well.
bool PlaceholderModule::IsLoading(int ID) const {
  const auto it = _loads.find(ID);
  return it != _loads.end() && static_cast<bool>(it->second);
}

// Anchors are fractions of the parent, so b is too. With b = 0.1, TopLeft spans x 0 to 0.5 and y
// 0.9 to 1, while BottomCenter spans x 0.1 to 0.9 and y 0 to 0.1: in the middle column b also sets
// the side margins. The three centre-row positions share the top band.
void PlaceholderModule::Place(engine::RectTransform& rect, BannerPosition position, float b) {
  using P = BannerPosition;
  const auto set = [&rect](float minX, float minY, float maxX, float maxY) {
    rect.anchorMin = {minX, minY};
    rect.anchorMax = {maxX, maxY};
  };
  switch (position) {
    case P::TopLeft:
    case P::CenterLeft: return set(0, 1 - b, 0.5f, 1);
    case P::TopCenter:
    case P::Centered: return set(b, 1 - b, 1 - b, 1);
    case P::TopRight:
    case P::CenterRight: return set(0.5f, 1 - b, 1, 1);
    case P::BottomLeft: return set(0, 0, 0.5f, b);
    case P::BottomCenter: return set(b, 0, 1 - b, b);
    case P::BottomRight: return set(0.5f, 0, 1, b);
  }
}

engine::GameObject* PlaceholderModule::CreateView(std::string_view templateName) {
  if (_view) return _view.Get();
  const engine::Template* source = engine::Resources::LoadTemplate(templateName);
  if (!source) {
    throw engine::InvalidOperationException("no ad template '" + std::string(templateName) +
                                            "' in the resources");
  }
  engine::GameObject* view = engine::Instantiate(*source, transform());
  if (!view) {
    throw engine::InvalidOperationException("ad template '" + std::string(templateName) +
                                            "' made no object");
  }
  // Deactivated before it is stored, so the view stays hidden until ShowView activates it.
  view->SetActive(false);
  _view = view;
  return view;
}

std::string PlaceholderModule::UnitIdAt(int ID) const {
  const std::vector<std::string> ids = _unitIDs();
  if (ID < 0 || ID >= static_cast<int>(ids.size())) return {};
  return ids[static_cast<size_t>(ID)];
}

// An unknown id gives the length of the list, for example 3 in a list of three; HasUnit refuses
// that ID and UnitIdAt turns it into an empty text.
int PlaceholderModule::IdOf(const std::string& unitId) const {
  const std::vector<std::string> ids = _unitIDs();
  return static_cast<int>(std::find(ids.begin(), ids.end(), unitId) - ids.begin());
}

bool PlaceholderModule::HasUnit(int ID) const {
  return ID >= 0 && ID < static_cast<int>(_unitIDs().size());
}

void PlaceholderModule::ShowView(int ID) {
  engine::GameObject* shown = view();
  if (!shown) return;
  shown->SetActive(true);
  auto* text = shown->GetComponentInChildren<engine::Text>(true);
  if (!text) return;
  // The network is looked up only for an ID within the list; any other is described as Base with
  // an empty unit id.
  const AD_NETWORK unitNetwork =
      HasUnit(ID) ? _moduleSDK->Brix_Data()->getAdNetOfID(_adFomart, ID) : AD_NETWORK::Base;
  text->SetPlainText(engine::Format("Quarn SDK {0} base \n", _adFomart) + " ID: " + UnitIdAt(ID) +
                     " \n" + engine::Format(" Ad network: {0}", unitNetwork));
}

void PlaceholderModule::HideView() {
  if (engine::GameObject* shown = view()) shown->SetActive(false);
}

void PlaceholderModule::PlaceFirstChild(float b) {
  engine::GameObject* shown = view();
  const Init_* owner = _moduleSDK.Get();
  // Without a view, an owner or a child there is nothing to place, and the call has no effect.
  if (!shown || !owner || shown->transform()->childCount() == 0) return;
  auto* rect = shown->transform()->GetChild(0)->gameObject()->GetComponent<engine::RectTransform>();
  if (rect) Place(*rect, owner->Brix_Data()->BannerPosition, b);
}

void PlaceholderModule::StartFakeLoad(int ID) {
  // The first load of an ID adds an empty handle here. A running one must be stopped before it is
  // replaced, or two loops would draw for the same unit and deliver two sets of outcomes.
  engine::RoutineHandle& running = _loads[ID];
  if (running) StopRoutine(running);
  running = StartRoutine(FakeLoad(ID));
}

engine::Routine PlaceholderModule::FakeLoad(int ID) {
  // No limit and no back-off: a unit keeps trying every second until a draw succeeds.
  while (true) {
    co_await engine::WaitForSeconds(1.0f);
    // The draw is 0 or 1, and 1 ends the loop. A unit that fails twice and then succeeds gets
    // OnFakeLoadFailed after about one and two seconds and OnFakeLoaded after about three.
    if (engine::Random::Range(0, 2) == 1) break;
    OnFakeLoadFailed(ID);
  }
  OnFakeLoaded(ID);
}

// Draws from 0 to 9, of which only 0 is a failure.
bool PlaceholderModule::DrawShowSucceeds() { return engine::Random::Range(0, 10) != 0; }

void PlaceholderModule::ShowStrip(int unit, const UnitCallback& callback) {
  const std::string fail = engine::Format("call back on {0} fail: Error: ", _adFomart);
  if (!DrawShowSucceeds()) {
    engine::Debug::LogError(
        Tagged("{0}==> {1} show failed! This is fake sitiuation for testing purpose,") +
        "dont worry, your code is OK <==");
    CallGuarded(callback, unit, AdUnitState::Interupt, fail, "");
    return;
  }
  ID = unit;
  ShowView(unit);
  engine::Debug::Log(Tagged("{0}==> {1} show! <=="));
  // One guard covers both calls: if OnStripShown throws, the error is logged and the caller does
  // not hear Open, though the view is already up and ID already set.
  try {
    OnStripShown(unit);
    if (callback) callback(unit, AdUnitState::Open);
  } catch (const std::exception& e) {
    engine::Debug::LogError(fail + e.what() + " ");
  } catch (...) {
    engine::Debug::LogError(fail + "unknown error ");
  }
}

void PlaceholderModule::CallGuarded(const UnitCallback& callback, int ID, AdUnitState state,
                                    const std::string& failText, std::string_view tail) {
  if (!callback) return;
  try {
    callback(ID, state);
  } catch (const std::exception& e) {
    engine::Debug::LogError(failText + e.what() + std::string(tail));
  } catch (...) {
    engine::Debug::LogError(failText + "unknown error" + std::string(tail));
  }
}

// The unit id comes first even when it is empty, so the optional information, such as the reason
// of a failed load, keeps the second place. Without an owner the event is dropped.
void PlaceholderModule::Report(AdUnitEvent event, int ID, std::string_view information) {
  AdEventDatas datas{UnitIdAt(ID)};
  if (!information.empty()) datas.emplace_back(std::string(information));
  if (Init_* owner = _moduleSDK.Get()) owner->EventCallback(_adFomart, event, std::move(datas));
}

std::string PlaceholderModule::Tagged(std::string_view pattern) const {
  return engine::Format(pattern, CONSTANT::Prefix, _adFomart);
}

std::string PlaceholderModule::Tagged(std::string_view pattern, int ID) const {
  return engine::Format(pattern, CONSTANT::Prefix, _adFomart, UnitIdAt(ID));
}

}  // namespace Brix
