#pragma once
// Fixture of the FireBaseBridge suites: a fresh scripted backend installed as the process's
// client, and the shared Brix_Data asset with a few authored remote defaults.

#include <memory>
#include <string>

#include "engine/core/Runner.h"
#include "sdk/Brix_Data.h"
#include "sdk/FireBaseBridge.h"
#include "services/firebase/FirebaseBackend.h"
#include "services/firebase/FirebaseService.h"
#include "tests/support/EngineTest.h"

namespace kart::testing {

class FireBaseBridgeTest : public EngineTest {
 protected:
  using Backend = services::firebase::FirebaseBackend;

  void SetUp() override {
    EngineTest::SetUp();
    backend = std::make_shared<Backend>();
    services::firebase::FirebaseService::Install(backend);
    Brix::DictRemoteData defaults;
    defaults.Add("inter_player_dead", "true");
    defaults.Add("first_time_delay", "30");
    defaults.Add("open_ad_on_off", "false");
    Brix::Brix_Data::Load()->FirebaseRemoteDatas = defaults;
    log.Clear();
  }

  void TearDown() override {
    // Workers first, so none posts into the queue while the engine tears it down.
    backend->JoinWorkers();
    EngineTest::TearDown();
    services::firebase::FirebaseService::Install(nullptr);
  }

  // The server's values for the one fetch: one overrides a default, one is new.
  static Backend::FetchScript FetchOf(Backend::ValueList values) {
    Backend::FetchScript script;
    script.values = std::move(values);
    return script;
  }
  static Backend::FetchScript UsualFetch() {
    return FetchOf({{"inter_player_dead", "false"}, {"new_key", "7"}});
  }

  Brix::FireBaseBridge* Bridge() { return Brix::FireBaseBridge::Instant(); }

  // Brings the bridge up with every request held: the dependency check, then the fetch, then
  // the activation each wait for a release.
  Brix::FireBaseBridge* HeldBridge() {
    backend->HoldRequests(true);
    return Bridge();
  }
  // Completes the held check, fetch and activation (caller-thread completions).
  void ReleaseFetch() {
    for (int i = 0; i < 3 && backend->HeldCount() > 0; ++i) backend->ReleaseHeld();
  }

  std::shared_ptr<Backend> backend;
};

}  // namespace kart::testing
