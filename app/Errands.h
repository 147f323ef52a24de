#pragma once
// What the autopilot's player does besides driving, once a frame through the same fingers:
// answers the popups the game puts in the way (the booster unlock popup's Claim, the rating
// popup's Not now, the special offer's Claim when a rewarded ad is ready, else its No thanks
// once it shows, the free-car popup's Claim once the car is full), uses a booster
// from the stock once a session while a world runs, and visits the garage once a session from
// the level-complete popup: there it moves along the cards to the first locked car sold for
// rewarded ads, watches ads towards it until it unlocks (or none is ready for a while) and
// leaves with it.

#include <array>
#include <cstddef>

#include "app/TouchPad.h"

namespace engine {
class Button;
}  // namespace engine
class UI_Popup_LevelComplete;

namespace app {

class Errands {
 public:
  // Seconds a world runs before the booster is used.
  static constexpr float kBoosterAfterSeconds = 3.0f;
  // Seconds between two taps, so the screen a tap changes has settled (a popup's closing
  // animation starts again at each press of its button).
  static constexpr float kTapSeconds = 0.5f;
  // Seconds in the garage after which the player leaves whatever is left to do.
  static constexpr float kGarageLimitSeconds = 30.0f;

  explicit Errands(TouchPad& pad) : pad_(pad) {}

  // Acts this frame (call it only while no full-screen ad covers the screen); true while an
  // errand keeps the player's hands off the driving (a popup or the garage is on screen).
  bool Run(float seconds, bool worldRunning, float runningSince);
  // On the paid level-complete popup: a tap on its garage button when the session's visit is
  // still to come; true when tapped (the garage's Back goes on to the next world).
  bool TakeGarage(UI_Popup_LevelComplete& popup);

  bool boosterUsed() const { return boosterUsed_; }
  bool garageVisited() const { return garageTaken_; }

 private:
  // A tap on a button the player can press now, at most one every kTapSeconds.
  bool Tap(engine::Button* button);
  bool AnswerPopups();
  void UseBooster(float seconds, bool worldRunning, float runningSince);
  // True while the garage is on screen.
  bool VisitGarage(float seconds);

  enum class Answered { GetItem, RateUs, SpecialOffer, FreeCar, Count };

  TouchPad& pad_;
  std::array<bool, static_cast<size_t>(Answered::Count)> answered_{};
  bool boosterUsed_ = false;
  bool garageTaken_ = false;
  bool garageLeft_ = false;
  float garageSince_ = -1;
  // The car the visit watches ads for, or -1 when none is sold for ads.
  int targetCar_ = -1;
  float now_ = 0;
  float lastTap_ = -1000.0f;
};

}  // namespace app
