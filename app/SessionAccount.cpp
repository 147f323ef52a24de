/*
 * Writes a session's events as time-stamped lines and keeps the totals for its closing summary.
 * Event methods build their text and pass it to Line, which puts the current game time in front;
 * those with a total also raise it. The time is whatever SetTime last stored, so the caller must
 * set it before reporting a frame's events. Summary reads the totals without resetting them and
 * belongs after the last event.
 */
#include "app/SessionAccount.h"

#include <cstdio>

namespace app {
namespace {

// snprintf cuts off what does not fit in the buffer, so a huge value loses digits but cannot
// overrun it.
std::string Fixed(float value, int decimals) {
  char text[32];
  std::snprintf(text, sizeof text, "%.*f", decimals, static_cast<double>(value));
  return text;
}

// Makes a string that + can join, since string_view has no + with std::string before C++26.
std::string Str(std::string_view text) { return std::string(text); }

}  // namespace

void SessionAccount::Line(std::string_view text) {
  char stamp[24];
  // The time is padded to eight characters so the texts line up: 12.5 gives "[   12.50] ". From
  // 100000 seconds on, the stamp grows wider.
  std::snprintf(stamp, sizeof stamp, "[%8.2f] ", static_cast<double>(seconds_));
  out_ << stamp << text << '\n';
}

void SessionAccount::SceneLoaded(std::string_view scene) { Line("scene loaded: " + Str(scene)); }

void SessionAccount::SceneUnloaded(std::string_view scene) {
  Line("scene unloaded: " + Str(scene));
}

void SessionAccount::LoadingBarStarted() { Line("loading bar: started"); }

void SessionAccount::LoadingBarDone() { Line("loading bar: done"); }

void SessionAccount::AdShown(std::string_view format, std::string_view placement,
                             std::string_view unit) {
  // An ad counts when it is shown; AdClosed only writes a line, so an ad still open at the end is
  // in the total.
  ++counts_.ads;
  Line("ad shown: " + Str(format) + ", placement " + Str(placement) + ", unit " + Str(unit));
}

void SessionAccount::AdClosed(std::string_view format, std::string_view placement,
                              std::string_view unit) {
  Line("ad closed: " + Str(format) + ", placement " + Str(placement) + ", unit " + Str(unit));
}

void SessionAccount::WorldLoaded(int worldId, std::string_view name, int savedFlag) {
  Line("world loaded: " + std::to_string(worldId) + " (" + Str(name) + "), from flag " +
       std::to_string(savedFlag));
}

void SessionAccount::WorldStarted(int worldId) {
  Line("world " + std::to_string(worldId) + " running");
}

void SessionAccount::FlagTaken(int worldId, int flag, int lastFlag) {
  // Each call counts, whatever the flag number: the same flag reported twice adds two. The caller
  // decides what is a new flag.
  ++counts_.flags;
  Line("flag " + std::to_string(flag) + "/" + std::to_string(lastFlag) + " taken (world " +
       std::to_string(worldId) + ")");
}

void SessionAccount::Death(int worldId, int savedFlag, std::string_view box) {
  ++counts_.deaths;
  Line("death in " + Str(box) + " (world " + std::to_string(worldId) + ", after flag " +
       std::to_string(savedFlag) + ")");
}

void SessionAccount::Respawn(int flag) { Line("respawn at flag " + std::to_string(flag)); }

void SessionAccount::LevelCompleted(int worldId, float playSeconds) {
  ++counts_.worldsCompleted;
  Line("level complete: world " + std::to_string(worldId) + " in " + Fixed(playSeconds, 2) +
       " s of play");
}

void SessionAccount::NextWorld(int worldId) { Line("next: world " + std::to_string(worldId)); }

void SessionAccount::StarsEarned(int worldId, int stars) {
  // Adds the number of stars, not one per call: completions worth 3 and 2 make 5 in the summary.
  counts_.stars += stars;
  Line("stars: " + std::to_string(stars) + " for world " + std::to_string(worldId));
}

// Sees only the two balances, so a gain of 50 and a cost of 30 between them count as 20 earned and
// nothing spent. Going from 100 to 70 adds 30 to coinsSpent and prints "(-30)": to_string supplies
// the minus, while the plus has to be added. Equal balances change no total but still print "+0".
void SessionAccount::CoinsChanged(int from, int to) {
  if (to > from) counts_.coinsEarned += to - from;
  if (to < from) counts_.coinsSpent += from - to;
  const std::string change = (to >= from ? "+" : "") + std::to_string(to - from);
  Line("coins: " + std::to_string(from) + " -> " + std::to_string(to) + " (" + change + ")");
}

void SessionAccount::CarUnlocked(int carId) {
  ++counts_.purchases;
  Line("car unlocked: " + std::to_string(carId));
}

void SessionAccount::CurrentCar(int carId) { Line("current car: " + std::to_string(carId)); }

void SessionAccount::BoosterUsed(std::string_view kind) {
  ++counts_.boosters;
  Line("booster used: " + Str(kind));
}

// Leaves the boosters total alone, as stock can move either way; only BoosterUsed counts a use.
void SessionAccount::BoosterStock(std::string_view kind, int from, int to) {
  Line("booster stock: " + Str(kind) + " " + std::to_string(from) + " -> " + std::to_string(to));
}

void SessionAccount::GarageOpened() {
  ++counts_.garageVisits;
  Line("garage: opened");
}

void SessionAccount::GarageClosed() { Line("garage: closed"); }

void SessionAccount::CarChosen(int carId, std::string_view templateName) {
  // Kept for Extras to repeat in the summary. CurrentCar does not touch it, so a later change of
  // car leaves the summary with the one chosen at the start.
  chosenCar_ = carId;
  Line("start: car " + std::to_string(carId) + " (" + Str(templateName) + ")");
}

void SessionAccount::WorldChosen(int worldId) { Line("start: world " + std::to_string(worldId)); }

void SessionAccount::Obstacle(std::string_view name, std::string_view what) {
  ++counts_.obstacles;
  Line("obstacle " + Str(name) + ": " + Str(what));
}

void SessionAccount::Gate(int worldId, std::string_view what) {
  ++counts_.gates;
  Line("gate to world " + std::to_string(worldId) + ": " + Str(what));
}

// Prints the caller's values as they are; none is compared with the session's own totals or added
// to them.
void SessionAccount::Record(int worldId, int flag, int worldsUnlocked, int sessions, int coins,
                            const Stocks& boosters, int carId) {
  Line("saved record: world " + std::to_string(worldId) + ", flag " + std::to_string(flag) +
       ", worlds unlocked " + std::to_string(worldsUnlocked) + ", sessions " +
       std::to_string(sessions) + ", coins " + std::to_string(coins) + ", boosters skip " +
       std::to_string(boosters.skip) + " gravity " + std::to_string(boosters.gravity) + " wings " +
       std::to_string(boosters.wings) + ", car " + std::to_string(carId));
}

// The game seconds come from the same stored time as the line's stamp, so the two agree. The frame
// count is the caller's, as none is kept here.
void SessionAccount::Summary(int frames) {
  Line("summary: worlds completed " + std::to_string(counts_.worldsCompleted) + ", flags " +
       std::to_string(counts_.flags) + ", deaths " + std::to_string(counts_.deaths) + ", ads " +
       std::to_string(counts_.ads) + ", stars " + std::to_string(counts_.stars) +
       ", coins earned " + std::to_string(counts_.coinsEarned) + ", coins spent " +
       std::to_string(counts_.coinsSpent) + ", cars unlocked " + std::to_string(counts_.purchases) +
       ", boosters used " + std::to_string(counts_.boosters) + ", garage visits " +
       std::to_string(counts_.garageVisits) + Extras() + ", game seconds " + Fixed(seconds_, 2) +
       ", frames " + std::to_string(frames));
}

// Told only by the sessions that have them, so a plain session's summary stays as it was.
std::string SessionAccount::Extras() const {
  // Each part brings its own leading comma, so the result fits between two summary fields and an
  // empty one leaves no gap. Two obstacle events, no gates and car 0 give ", obstacle events 2,
  // car 0". The car test is >= 0 because -1 means none, so id 0 is told too.
  std::string extras;
  if (counts_.obstacles > 0) extras += ", obstacle events " + std::to_string(counts_.obstacles);
  if (counts_.gates > 0) extras += ", gate events " + std::to_string(counts_.gates);
  if (chosenCar_ >= 0) extras += ", car " + std::to_string(chosenCar_);
  return extras;
}

// Only the start of the text is stamped: line breaks inside it pass through, and the lines after
// them carry no time.
void SessionAccount::Note(std::string_view text) { Line(text); }

}  // namespace app
