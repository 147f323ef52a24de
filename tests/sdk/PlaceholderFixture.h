#pragma once
// A placeholder-network fixture: small stand-ins of the "AD/..." view templates (laid out as the
// modules expect), an asset builder, a started Init_Base with a recorded event table, and
// control of the fake draws through the engine's seeded generator.

#include <gtest/gtest.h>

#include <any>
#include <cstdint>
#include <initializer_list>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Lifetime.h"
#include "engine/core/Random.h"
#include "engine/core/Runner.h"
#include "engine/core/Template.h"
#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "sdk/AdBridge.h"
#include "sdk/Brix_Data.h"
#include "sdk/Init_Base.h"
#include "sdk/LumoEventCallback.h"
#include "sdk/MainThreadQueue.h"
#include "tests/support/EngineTest.h"

namespace kart::testing {

struct SeenEvent {
  Brix::AD_TYPE format;
  Brix::AdUnitEvent event;
  std::vector<std::string> datas;  // the text entries of the data array
  bool operator==(const SeenEvent&) const = default;
};

struct SeenAnswer {
  int id;
  Brix::AdUnitState state;
  bool operator==(const SeenAnswer&) const = default;
};

class PlaceholderTest : public EngineTest {
 protected:
  // Programs that link the sample content test its own views instead.
  explicit PlaceholderTest(bool testViews = true) : testViews_(testViews) {}

  void SetUp() override {
    EngineTest::SetUp();
    if (testViews_) RegisterViews();
  }
  void TearDown() override {
    Brix::AdBridge::IsNoAds = false;
    EngineTest::TearDown();
  }

  static engine::GameObject* Child(engine::Transform* parent, const char* name) {
    engine::GameObject* object = engine::GameObject::Create(name, parent);
    object->AddComponent<engine::RectTransform>()->StretchToParent();
    return object;
  }
  static void AddText(engine::Transform* parent) {
    Child(parent, "Text")->AddComponent<engine::Text>();
  }
  static void AddButton(engine::Transform* parent, const char* name) {
    engine::GameObject* button = Child(parent, name);
    button->AddComponent<engine::Button>();
    AddText(button->transform());
  }
  // Full-screen views: a text, then `buttons` buttons; banner and MREC: a first child holding
  // the text (and for the MREC its size button).
  static void RegisterViews() {
    const auto layer = [](engine::GameObject& root) {
      root.AddComponent<engine::RectTransform>()->StretchToParent();
      root.AddComponent<engine::Canvas>();
      root.AddComponent<engine::GraphicRaycaster>();
    };
    const auto fullScreen = [layer](int buttons) {
      return [layer, buttons](engine::GameObject& root) {
        layer(root);
        AddText(root.transform());
        for (int i = 0; i < buttons; ++i) AddButton(root.transform(), i == 0 ? "Close" : "Reward");
      };
    };
    engine::Templates::Register("AD/Aoa", fullScreen(1));
    engine::Templates::Register("AD/Interstitial", fullScreen(1));
    engine::Templates::Register("AD/Rewarded", fullScreen(2));
    engine::Templates::Register("AD/Banner", [layer](engine::GameObject& root) {
      layer(root);
      AddText(Child(root.transform(), "Strip")->transform());
    });
    engine::Templates::Register("AD/Mrecs", [layer](engine::GameObject& root) {
      layer(root);
      engine::Transform* rect = Child(root.transform(), "Rect")->transform();
      AddText(rect);
      AddButton(rect, "Size");
    });
  }

  // Every format with an empty list (as a new asset has them), then the given lists.
  static std::shared_ptr<Brix::Brix_Data> Asset(
      std::initializer_list<std::pair<Brix::AD_TYPE, std::vector<Brix::AdUnitData>>> lists) {
    auto data = std::make_shared<Brix::Brix_Data>();
    for (const auto& [type, units] : lists) data->adUnits[type].AdUnitDatas = units;
    return data;
  }

  // A placeholder initialiser started on its own object; its events are recorded in `events`.
  Brix::Init_Base* Start(std::shared_ptr<Brix::Brix_Data> data) {
    Brix::MainThreadQueue::wkr();
    auto callbacks = std::make_shared<Brix::DictUnitCallback>();
    for (int type = 0; type <= static_cast<int>(Brix::AD_TYPE::MRecs); ++type) {
      const auto format = static_cast<Brix::AD_TYPE>(type);
      callbacks->Add(format, Brix::LumoEventCallback::WithEveryEvent());
      for (auto& [event, handler] : (*callbacks)[format].Event) {
        handler->Add(Brix::AdEventHandler::Handler::Lambda(
            [this, format, event = event](Brix::AD_NETWORK, const Brix::AdEventDatas& datas) {
              SeenEvent seen{format, event, {}};
              for (const std::any& entry : datas) {
                const auto* text = std::any_cast<std::string>(&entry);
                seen.datas.push_back(text ? *text : "?");
              }
              events.push_back(seen);
            }));
      }
    }
    auto* init = engine::GameObject::Create("Ads")->AddComponent<Brix::Init_Base>();
    init->InitSDK(std::move(data), std::move(callbacks));
    return init;
  }

  template <class Module>
  static Module* ModuleOf(Brix::Init_* init, Brix::AD_TYPE format) {
    engine::Ref<Brix::AdUnitModule> module;
    if (!init->AdUnitModule().TryGetValue(format, module)) return nullptr;
    return dynamic_cast<Module*>(module.Get());
  }

  // A finger down and up on the button's centre, a frame each, through the event system.
  static void Tap(const engine::Button& button) {
    const engine::Vector2 at = button.GetComponent<engine::RectTransform>()->rect().center();
    engine::InputFeed::SetTouches({engine::Touch{0, at, {}, engine::TouchPhase::Began}});
    engine::Runner::Step();
    engine::InputFeed::SetTouches({engine::Touch{0, at, {}, engine::TouchPhase::Ended}});
    engine::Runner::Step();
    engine::InputFeed::SetTouches({});
  }

  Brix::AdUnitModule::UnitCallback Recorder() {
    return [this](int id, Brix::AdUnitState state) { answers.push_back({id, state}); };
  }

  // Seeds the engine's generator so that its next draws give `values`, each a draw of
  // Range(0, max) as the fake load (max 2) and the show (max 10) make them.
  static void SeedDraws(std::initializer_list<std::pair<int, int>> draws) {
    for (std::uint32_t seed = 1; seed < 2'000'000; ++seed) {
      engine::Random::InitState(seed);
      bool all = true;
      for (const auto& [max, value] : draws) all = all && engine::Random::Range(0, max) == value;
      if (all) {
        engine::Random::InitState(seed);
        return;
      }
    }
    ADD_FAILURE() << "no seed gives those draws";
  }

  std::vector<SeenEvent> events;
  std::vector<SeenAnswer> answers;

 private:
  bool testViews_;
};

}  // namespace kart::testing
