#pragma once
// The game manager's part for screens the flow opens by itself: the special offer after a number
// of deaths in a row without a new flag (counted from iFirstShowCondition on, at most one offer
// per entry of arrIntShowWhenDieSameCP in a run), and the closing of the black fade once the new
// car is grounded or the new world has loaded (a car that never reports grounded does not leave
// the screen black). The counters are not saved.

#include <cstdint>
#include <vector>

#include "engine/core/Component.h"

namespace Gameplay::Elements {
class CheckPoint;
}  // namespace Gameplay::Elements
namespace Gameplay::Elements::Gate {
class WorldManager;
}  // namespace Gameplay::Elements::Gate

class GM_Flow_UI : public engine::Behaviour {
 public:
  static constexpr const char* kOpenOfferLog =
      "GM_Flow_UI -> OnPlayerDie -> OpenPopup special offer";

  // ---- authored

  // The lowest iLevelFake at which deaths count.
  int32_t iFirstShowCondition = 0;
  // Deaths in a row needed for the first, second, ... offer of a run.
  std::vector<int32_t> arrIntShowWhenDieSameCP;

  // ---- state

  // Deaths in a row since the last new flag, new world or offer.
  int32_t _iDeadCountContinue = 0;
  // Offers shown in this run.
  int32_t _iPopupShowCount = 0;

  // ---- listeners

  void OnPlayerDie();
  void OnPlayerReachCheckPoint(Gameplay::Elements::CheckPoint* from,
                               Gameplay::Elements::CheckPoint* to);
  void OnNewWorldLoaded(Gameplay::Elements::Gate::WorldManager* world);
  // True closes the black fade; false is ignored.
  void OnCarGroundedChange(bool grounded);

  void Start() override;
  void OnDestroy() override;

 private:
  // Starts the black fade's closing fade when it shows.
  static void CloseBlackFade();

  bool _bSubscribed = false;
};
