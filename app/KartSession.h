#pragma once
// One run of the `kart` program: the data folder, the seed and the services' stand-ins set up,
// the game started from the splash scene on the sample content, headless, and played through the
// HUD's touch areas by the autopilot or a script of presses, frame by frame on the fast or the
// real clock, until its limits; then the saved record and a summary on the account, and the
// exit code. The session listens through the game's own events where one exists (the hub, the
// loading bar's done-callbacks) and looks at the rest (scenes, ad views, the world's obstacles
// and gates) once a frame. A car or a world named by the options is made current in the saved
// record before the splash scene loads.
//
// Expects the program's libraries registered and a fresh engine; leaves the engine running (the
// program exits, tests reset it).

#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "app/Autopilot.h"
#include "app/Errands.h"
#include "app/KartOptions.h"
#include "app/PressScript.h"
#include "app/SessionAccount.h"
#include "app/TouchPad.h"
#include "app/WorldWatch.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace services::firebase {
class FirebaseBackend;
}  // namespace services::firebase
namespace Brix {
class PlaceholderModule;
class LoadingManager;
}  // namespace Brix
class GM_Action;

namespace app {

class KartSession {
 public:
  static constexpr float kFrameSeconds = 1.0f / 60.0f;
  // Without a seconds limit, a world not completed within this much game time ends the
  // session as failed; so does a start-up that never reaches a world.
  static constexpr float kWorldLimitSeconds = 240.0f;
  // Seconds a full-screen ad stays before the player closes it.
  static constexpr float kAdWatchSeconds = 1.0f;

  KartSession(KartOptions options, std::ostream& out);
  ~KartSession();
  KartSession(const KartSession&) = delete;
  KartSession& operator=(const KartSession&) = delete;

  // Plays the session; answers the exit code (kExitUsage for a script that cannot be read).
  int Run();
  // Why the session failed, or empty.
  const std::string& failure() const { return failure_; }
  const SessionAccount& account() const { return account_; }

 private:
  struct AdView {
    engine::Ref<Brix::PlaceholderModule> module;
    bool shown = false;
    float since = 0;
    // The rewarded view's reward button was tapped.
    bool rewarded = false;
  };

  bool Begin();
  // The work before each frame; false: the session is over.
  bool Tick();
  void Finish();
  float Now() const;

  void WatchScenes();
  void WatchLoadingBar();
  void WatchGame();
  void WatchAds();
  void WatchRespawn();
  void WatchGarage();
  void ApplyScript();
  // Whether a limit is reached (failure_ set when the session failed).
  bool LimitReached();

  void OnFlag(int flag);
  void OnDeath();
  void OnWorldLoaded();
  void OnWorldRunning();
  void OnWorldCompleted();
  void OnMoneyChange(int from, int to);
  // The coin moves of the frame as one line.
  void TellCoins();
  // A tap on the level-complete popup's Next once it can be pressed.
  void PressNext();

  KartOptions options_;
  SessionAccount account_;
  TouchPad pad_;
  Autopilot autopilot_{pad_};
  Errands errands_{pad_};
  PressScript script_;
  WorldWatch worldWatch_{account_};
  std::shared_ptr<services::firebase::FirebaseBackend> analytics_;
  int logSink_ = -1;

  // Owns the session's event handlers: they go with the engine.
  engine::Ref<engine::GameObject> listener_;
  engine::Ref<GM_Action> heardHub_;
  engine::Ref<Brix::LoadingManager> heardBar_;
  bool barDone_ = false;
  std::vector<std::string> scenes_;
  std::vector<AdView> ads_;
  bool adOnScreen_ = false;
  int frames_ = 0;
  float worldSince_ = 0;
  // A death waits for its respawn.
  bool respawnPending_ = false;
  bool carHidden_ = false;
  // A completion waits for Next.
  bool nextPending_ = false;
  // The loaded world runs, since this game time.
  bool worldRunning_ = false;
  bool garageShowing_ = false;
  float runningSince_ = 0;
  // A completion heard in the last frame: its world and play time.
  int completedWorld_ = 0;
  float playSeconds_ = 0;
  // The stars of the last completion are told once the popup has paid them.
  bool starsPending_ = false;
  int completedWorldId_ = 0;
  // Coin balance before the frame's first change, or -1.
  int coinsFrom_ = -1;
  int coinsTo_ = 0;
  std::string failure_;
};

}  // namespace app
