#pragma once
// The printed account of a session: one line an event, each led by the game time in seconds
// ("[  12.35] flag 2 taken ..."), and the counts its summary reports. Nothing in it depends on
// the wall clock or on addresses, so a session on the fast clock prints the same account every
// time.

#include <ostream>
#include <string>
#include <string_view>

namespace app {

class SessionAccount {
 public:
  struct Counts {
    int worldsCompleted = 0;
    int flags = 0;
    int deaths = 0;
    int ads = 0;
    int stars = 0;
    int coinsEarned = 0;
    int coinsSpent = 0;
    int purchases = 0;
    int boosters = 0;
    int garageVisits = 0;
    // Events of obstacles and gates the player would notice.
    int obstacles = 0;
    int gates = 0;
  };
  // The saved stocks of the three boosters.
  struct Stocks {
    int skip = 0;
    int gravity = 0;
    int wings = 0;
  };

  explicit SessionAccount(std::ostream& out) : out_(out) {}

  // The time written before the next lines.
  void SetTime(float seconds) { seconds_ = seconds; }

  void SceneLoaded(std::string_view scene);
  void SceneUnloaded(std::string_view scene);
  void LoadingBarStarted();
  void LoadingBarDone();
  void AdShown(std::string_view format, std::string_view placement, std::string_view unit);
  void AdClosed(std::string_view format, std::string_view placement, std::string_view unit);
  void WorldLoaded(int worldId, std::string_view name, int savedFlag);
  void WorldStarted(int worldId);
  void FlagTaken(int worldId, int flag, int lastFlag);
  void Death(int worldId, int savedFlag, std::string_view box);
  void Respawn(int flag);
  void LevelCompleted(int worldId, float playSeconds);
  void NextWorld(int worldId);
  // The level-complete popup has paid the stars of the world's completion.
  void StarsEarned(int worldId, int stars);
  // The coin balance moved from `from` to `to` within one frame.
  void CoinsChanged(int from, int to);
  void CarUnlocked(int carId);
  void CurrentCar(int carId);
  void BoosterUsed(std::string_view kind);
  void BoosterStock(std::string_view kind, int from, int to);
  void GarageOpened();
  void GarageClosed();
  // The car and the world the session was asked to start with (made current in the record).
  void CarChosen(int carId, std::string_view templateName);
  void WorldChosen(int worldId);
  // Something an obstacle of the loaded world did to or because of the car.
  void Obstacle(std::string_view name, std::string_view what);
  // A gate to `worldId` touched, or what came of its rewarded ad.
  void Gate(int worldId, std::string_view what);
  void Record(int worldId, int flag, int worldsUnlocked, int sessions, int coins,
              const Stocks& boosters, int carId);
  void Summary(int frames);
  // A line of its own (the game's log lines, why the session stopped).
  void Note(std::string_view text);

  const Counts& counts() const { return counts_; }

 private:
  void Line(std::string_view text);
  std::string Extras() const;

  std::ostream& out_;
  float seconds_ = 0;
  Counts counts_;
  // The chosen car, told by the summary; -1: none chosen.
  int chosenCar_ = -1;
};

}  // namespace app
