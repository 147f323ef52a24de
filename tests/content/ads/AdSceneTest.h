#pragma once
// Fixture of the whole-scene ad tests: the facade started on the sample SDK asset, the sample ad
// views and an event system, with what callers and event handlers hear recorded in one timeline.

#include <any>
#include <initializer_list>
#include <optional>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Runner.h"
#include "engine/core/Screen.h"
#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "sdk/AdBridge.h"
#include "sdk/PlaceholderModule.h"
#include "tests/sdk/PlaceholderFixture.h"

namespace kart::testing {

// One thing heard: a caller's state or an ad event, with its format and data texts.
struct Heard {
  std::string what;
  std::vector<std::string> datas;
  bool operator==(const Heard&) const = default;
  friend void PrintTo(const Heard& heard, std::ostream* out) {
    *out << '"' << heard.what << '"';
    for (const std::string& data : heard.datas) *out << " [" << data << ']';
  }
};

class AdSceneTest : public PlaceholderTest {
 protected:
  AdSceneTest() : PlaceholderTest(false) {}

  // Starts the facade on the sample asset, listening to the events of the given formats.
  Brix::AdBridge* StartFacade(std::initializer_list<Brix::AD_TYPE> heardFormats) {
    engine::Screen::SetResolution(1080, 1920);
    engine::GameObject::Create("EventSystem")->AddComponent<engine::EventSystem>();
    Brix::AdBridge* bridge = engine::GameObject::Create("AdBridge")->AddComponent<Brix::AdBridge>();
    for (Brix::AD_TYPE format : heardFormats) {
      for (auto& [event, handler] : (*bridge->Callbacks)[format].Event) {
        handler->Add(Brix::AdEventHandler::Handler::Lambda(
            [this, format, event = event](Brix::AD_NETWORK network,
                                          const Brix::AdEventDatas& datas) {
              Heard heard{engine::ToString(format) + " " + engine::ToString(event) + " from " +
                              engine::ToString(network),
                          {}};
              for (const std::any& entry : datas) heard.datas.push_back(Describe(entry));
              timeline.push_back(std::move(heard));
            }));
      }
    }
    return bridge;
  }

  // A callback that writes its states into the timeline under `name`.
  Brix::AdUnitModule::UnitCallback Caller(std::string name) {
    return [this, name](int id, Brix::AdUnitState state) {
      timeline.push_back({name + " " + std::to_string(id) + " " + engine::ToString(state), {}});
    };
  }

  // The timeline heard since the last call.
  std::vector<Heard> TakeHeard() { return std::exchange(timeline, {}); }

  static Brix::PlaceholderModule* Placeholder(Brix::AdBridge* bridge, Brix::AD_TYPE format) {
    return ModuleOf<Brix::PlaceholderModule>(bridge->GetModule(Brix::AD_NETWORK::Base), format);
  }

  std::vector<Heard> timeline;

 private:
  static std::string Describe(const std::any& entry) {
    if (const auto* text = std::any_cast<std::string>(&entry)) return *text;
    if (const auto* number = std::any_cast<int>(&entry)) return std::to_string(*number);
    return entry.has_value() ? "?" : "(none)";
  }
};

}  // namespace kart::testing
