/*
 * Holds the player's progress as rows of worlds and cars plus coins, booster stocks and flags, and
 * tells the game's hub about part of the changes. Lookups go from an id to a row by linear search,
 * and the mutators build on them. The current and previous rows are shared handles, usually to
 * rows of the lists, so a change made through one is seen through the other. Coin, booster and
 * current-row setters raise their event before storing, whereas unlocking a car stores first.
 * Without a live hub the data still changes and no event is raised.
 */
#include "game/data/UserLocalData.h"

#include <limits>
#include <map>
#include <optional>

#include "engine/core/Debug.h"
#include "engine/core/Format.h"
#include "engine/core/Random.h"
#include "engine/math/Mathf.h"
#include "game/GM.h"
#include "game/GM_Action.h"

namespace Data {
namespace {

// The hub of the registered game manager; null without one (a record set up before the game
// scene starts must not create a game manager) or when it has no hub wired.
GM_Action* Hub() { return GM::ActionsIfAlive(); }

// The copy's counterpart of one of the original's shared rows: the copy's list row at the same
// place, else one separate copy per distinct original object (kept in `copies`).
template <class T>
std::shared_ptr<T> Counterpart(const std::shared_ptr<T>& row, const RowList<T>& originalList,
                               const RowList<T>& copyList,
                               std::map<const T*, std::shared_ptr<T>>& copies) {
  if (!row) return nullptr;
  const std::ptrdiff_t index = originalList.IndexOf(row.get());
  // Returning the copied list's own handle keeps the link between list and current row, so later
  // edits through either reach the same object.
  if (index >= 0) return copyList.SharedAt(static_cast<std::size_t>(index));
  // The map lookup inserts an empty handle for an original not seen before; a filled one means it
  // was already copied, and that copy is reused.
  auto& copy = copies[row.get()];
  if (!copy) copy = std::make_shared<T>(*row);
  return copy;
}

void LogUnknownWorld(const char* method, int worldId) {
  engine::Debug::LogError(
      engine::Format("UserLocalData -> {0} : no world with id {1}", method, worldId));
}

void LogUnknownShopItem(const char* method, int shopItemID) {
  engine::Debug::LogError(
      engine::Format("UserLocalData -> {0} : no shop item with id {1}", method, shopItemID));
}

// value + increase within int's range: a sum beyond it (a record edited by hand) is logged and
// kept at the nearest end of the range.
int AddWithinRange(const char* method, int value, int increase) {
  // A double holds the sum of two ints exactly, so the addition itself cannot overflow. For
  // 2147483647 + 1 the sum is 2147483648, the kept value is 2147483647, and the mismatch triggers
  // the log.
  const double sum = static_cast<double>(value) + increase;
  const int kept = engine::Mathf::SaturateToInt(sum);
  if (kept != sum) {
    engine::Debug::LogError(
        engine::Format("UserLocalData -> {0} : {1} + {2} is beyond the int range; kept at {3}",
                       method, value, increase, kept));
  }
  return kept;
}

// The id after `worldId`; none (logged) for the largest int, which no world can follow.
std::optional<int> WorldIdAfter(const char* method, int worldId) {
  if (worldId < std::numeric_limits<int>::max()) return worldId + 1;
  engine::Debug::LogError(
      engine::Format("UserLocalData -> {0} : no world id follows {1}", method, worldId));
  return std::nullopt;
}

}  // namespace

// ---- copies

UserLocalData::UserLocalData(const UserLocalData& other)
    : Plugins::Kovrin::Scripts::Singleton::ProjectSingleton<UserLocalData>() {
  CopyFrom(other);
}

UserLocalData& UserLocalData::operator=(const UserLocalData& other) {
  if (this != &other) CopyFrom(other);
  return *this;
}

// Copies member by member, so a member added to the record must be added here as well or copies
// will lose it. Both lists have to be copied before the shared rows, because Counterpart looks up
// rows in the new lists.
void UserLocalData::CopyFrom(const UserLocalData& other) {
  CoinArchived = other.CoinArchived;
  SettingData = other.SettingData;
  bRated = other.bRated;
  bRatePopupShowed = other.bRatePopupShowed;
  iSessionCount = other.iSessionCount;
  iCPCompletedCount = other.iCPCompletedCount;
  iLevelFake = other.iLevelFake;
  listWorldData = other.listWorldData;
  startRunLoopLevel = other.startRunLoopLevel;
  randomWorldIDCurrent = other.randomWorldIDCurrent;
  iBoosterSkipAmountValue = other.iBoosterSkipAmountValue;
  iBoosterGravityAmountValue = other.iBoosterGravityAmountValue;
  iBoosterWingsAmountValue = other.iBoosterWingsAmountValue;
  listShopItemData = other.listShopItemData;

  // One map serves both the current and the previous world. If both handles point to the same row
  // outside the list, the copy's handles also share one row.
  std::map<const WorldDataDynamic*, std::shared_ptr<WorldDataDynamic>> worldCopies;
  worldDynamicDataCurrentValue = Counterpart(other.worldDynamicDataCurrentValue,
                                             other.listWorldData, listWorldData, worldCopies);
  worldDynamicDataBeforeValue = Counterpart(other.worldDynamicDataBeforeValue, other.listWorldData,
                                            listWorldData, worldCopies);
  std::map<const ShopItemDataDynamic*, std::shared_ptr<ShopItemDataDynamic>> shopItemCopies;
  _shopItemDataDynamicCurrent = Counterpart(
      other._shopItemDataDynamicCurrent, other.listShopItemData, listShopItemData, shopItemCopies);
}

// ---- properties

void UserLocalData::set_PlayerCurrentCoin(int value) {
  // An equal amount raises nothing. Otherwise listeners run while the record still holds the old
  // amount, so they should take the new one from the event's second argument.
  if (CoinArchived == value) return;
  if (GM_Action* actions = Hub()) actions->OnMoneyChangeTo.Invoke(CoinArchived, value);
  CoinArchived = value;
}

// Null and the row that is already current are ignored. Listeners get the old row, null the first
// time, and the new one while the record still points to the old.
void UserLocalData::set_WorldDynamicDataCurrent(std::shared_ptr<WorldDataDynamic> value) {
  if (!value || value == worldDynamicDataCurrentValue) return;
  if (GM_Action* actions = Hub()) {
    actions->OnWorldDataCurrentChange.Invoke(worldDynamicDataCurrentValue.get(), value.get());
  }
  engine::Debug::Log(
      engine::Format("UserLocalData -> World Dynamic Data -> set : {0}", value->iWorldId));
  // Must come before the assignment below, which would lose the outgoing row. When there was no
  // current world the null is ignored and the previous world stays as it was.
  set_WorldDynamicDataBefore(worldDynamicDataCurrentValue);
  worldDynamicDataCurrentValue = std::move(value);
}

void UserLocalData::set_WorldDynamicDataBefore(std::shared_ptr<WorldDataDynamic> value) {
  if (!value || value == worldDynamicDataBeforeValue) return;
  engine::Debug::Log(
      engine::Format("UserLocalData -> World Dynamic Data Before -> set : {0}", value->iWorldId));
  worldDynamicDataBeforeValue = std::move(value);
}

// Works like the world setter, but no previous car is remembered.
void UserLocalData::set_ShopItemDataDynamicCurrent(std::shared_ptr<ShopItemDataDynamic> value) {
  if (!value || value == _shopItemDataDynamicCurrent) return;
  if (GM_Action* actions = Hub()) {
    actions->OnShopItemCurrentChange.Invoke(_shopItemDataDynamicCurrent.get(), value.get());
  }
  _shopItemDataDynamicCurrent = std::move(value);
}

// Unlike the coin setter, this raises the event even when the value is unchanged. The event comes
// before the store, and the value is not limited, so a negative stock is kept as given. The other
// two booster setters behave the same way.
void UserLocalData::set_BoosterSkipAmount(int value) {
  if (GM_Action* actions = Hub()) {
    actions->OnBoosterItemUseAmountChange.Invoke(EItemType::Skip, iBoosterSkipAmountValue, value);
  }
  iBoosterSkipAmountValue = value;
}

void UserLocalData::set_BoosterGravityAmount(int value) {
  if (GM_Action* actions = Hub()) {
    actions->OnBoosterItemUseAmountChange.Invoke(EItemType::Gravity, iBoosterGravityAmountValue,
                                                 value);
  }
  iBoosterGravityAmountValue = value;
}

void UserLocalData::set_BoosterWingsAmount(int value) {
  if (GM_Action* actions = Hub()) {
    actions->OnBoosterItemUseAmountChange.Invoke(EItemType::Fly, iBoosterWingsAmountValue, value);
  }
  iBoosterWingsAmountValue = value;
}

// ---- worlds

std::ptrdiff_t UserLocalData::WorldIndexOf(int worldId) const {
  // With duplicate ids the first row wins, so later rows with that id cannot be reached by id.
  for (std::size_t i = 0; i < listWorldData.size(); ++i) {
    if (listWorldData[i].iWorldId == worldId) return static_cast<std::ptrdiff_t>(i);
  }
  return -1;
}

// An id without a row reads as locked.
bool UserLocalData::GetWorldUnlockedState(int worldId) const {
  const WorldDataDynamic* row = GetWorldData(worldId);
  return row && row->bUnlocked;
}

// The row stays owned by the list. It can be modified even though this method is const, because
// the list hands out handles to mutable rows.
WorldDataDynamic* UserLocalData::GetWorldData(int worldId) const {
  const std::ptrdiff_t index = WorldIndexOf(worldId);
  return index < 0 ? nullptr : listWorldData.SharedAt(static_cast<std::size_t>(index)).get();
}

// An unknown id is ignored without a log, and no event is raised.
void UserLocalData::UnlockWorld(int worldId) {
  if (WorldDataDynamic* row = GetWorldData(worldId)) row->bUnlocked = true;
}

void UserLocalData::UnlockNextWorld() {
  const WorldDataDynamic* current = WorldDynamicDataCurrent();
  if (!current || listWorldData.empty()) return;
  // Nothing follows the last row. For the others the next world is found by id + 1, not by
  // position, so a gap in the ids unlocks nothing.
  if (current->iWorldId == listWorldData.back().iWorldId) return;
  if (const std::optional<int> next = WorldIdAfter("UnlockNextWorld", current->iWorldId))
    UnlockWorld(*next);
}

void UserLocalData::SetCurrentWorld(int worldId) {
  const std::ptrdiff_t index = WorldIndexOf(worldId);
  if (index < 0) {
    LogUnknownWorld("SetCurrentWorld", worldId);
    return;
  }
  const std::shared_ptr<WorldDataDynamic>& row =
      listWorldData.SharedAt(static_cast<std::size_t>(index));
  if (!row->bUnlocked) {
    engine::Debug::LogError(
        "UserLocalData -> SetCurrentWorld : cant set a LOCKED WORLD to current world");
  }
  // Clearing every flag first leaves exactly one set at the end. Listeners called by the setter
  // below see no flagged row at all and should rely on the event's arguments. Choosing the world
  // that is already current clears and restores its flag without an event.
  for (WorldDataDynamic& each : listWorldData) each.bIsCurrentWorld = false;
  set_WorldDynamicDataCurrent(row);
  row->bIsCurrentWorld = true;
}

// Looks for a row whose id is the current id + 1. The method name in the log is that of the
// caller, SetCurrentWorldToNextWorld.
bool UserLocalData::HasWorldAfterCurrent() const {
  const WorldDataDynamic* current = WorldDynamicDataCurrent();
  if (!current) return false;
  const std::optional<int> next = WorldIdAfter("SetCurrentWorldToNextWorld", current->iWorldId);
  return next && WorldIndexOf(*next) >= 0;
}

void UserLocalData::SetCurrentWorldToNextWorld() {
  int nextId;
  // From level 12 on the worlds loop at random. Before that the next id is current + 1; when
  // the current world is the last one there is no such world, so the loop starts early.
  if (iLevelFake > kLastLevelBeforeLoop || !HasWorldAfterCurrent()) {
    startRunLoopLevel = true;
    nextId = GetRandomWorldID();
    // A looped world may have been played before, so its time, checkpoint and progress are reset
    // before it becomes current. If the record has no worlds, this call and SetCurrentWorld below
    // both log the unknown id and change nothing.
    ClearLevelData(nextId);
  } else {
    // The current row exists here, because HasWorldAfterCurrent returns false without one.
    nextId = WorldDynamicDataCurrent()->iWorldId + 1;
  }
  SetCurrentWorld(nextId);
}

// SetCurrentWorld makes the outgoing world the previous one, so repeated calls alternate: with
// current 4 and previous 3, the first call gives current 3 and previous 4, the second swaps them
// back. The row is looked up again by id, so after a rebuild of the list the new row is used.
void UserLocalData::SetCurrentWorldToPreviousWorld() {
  const WorldDataDynamic* before = WorldDynamicDataBefore();
  if (!before) {
    engine::Debug::LogError(
        "UserLocalData -> SetCurrentWorldToPreviousWorld : no world was current before");
    return;
  }
  SetCurrentWorld(before->iWorldId);
}

// Draws a world id and remembers it, so that the next draw can avoid repeating it. With no worlds
// the remembered id is returned unchanged. The draw covers a range of ids rather than rows, so it
// relies on the ids having no gaps.
int UserLocalData::GetRandomWorldID() {
  if (listWorldData.empty()) {
    engine::Debug::LogError("UserLocalData -> GetRandomWorldID : the record has no worlds");
    return randomWorldIDCurrent;
  }
  const int last = listWorldData.back().iWorldId;
  // The draw leaves out the last world. With no world above the usual lowest one, draw from the
  // first.
  const int lowest =
      last > kFirstRandomWorldId ? kFirstRandomWorldId : listWorldData.front().iWorldId;
  int drawn = engine::Random::Range(lowest, last);
  // The number of redraws is limited because a range holding a single id would give the same
  // result forever. Once the limit is reached, a repeat is accepted.
  for (int redraws = 0; drawn == randomWorldIDCurrent && redraws < kMaxRandomRedraws; ++redraws) {
    drawn = engine::Random::Range(lowest, last);
  }
  randomWorldIDCurrent = drawn;
  return drawn;
}

// Resets only the run's time, checkpoint and progress; the unlocked and current flags stay.
void UserLocalData::ClearLevelData(int worldId) {
  WorldDataDynamic* row = GetWorldData(worldId);
  if (!row) {
    LogUnknownWorld("ClearLevelData", worldId);
    return;
  }
  row->fTimePlayed = 0;
  row->iCheckPointCurrent = 0;
  row->fProgressCurrent = 0;
}

// Goes by id, so the row that is reset is the one in the list.
void UserLocalData::ClearCurrentLevelData() {
  if (const WorldDataDynamic* current = WorldDynamicDataCurrent())
    ClearLevelData(current->iWorldId);
}

void UserLocalData::ClearAllLevelData() {
  for (WorldDataDynamic& row : listWorldData) {
    row.fTimePlayed = 0;
    row.iCheckPointCurrent = 0;
    row.fProgressCurrent = 0;
  }
}

// ---- cars

std::ptrdiff_t UserLocalData::ShopItemIndexOf(int shopItemID) const {
  for (std::size_t i = 0; i < listShopItemData.size(); ++i) {
    if (listShopItemData[i].iShopItemId == shopItemID) return static_cast<std::ptrdiff_t>(i);
  }
  return -1;
}

// A car without a row counts as locked, which GM_ShopItem relies on when it searches for the next
// car.
bool UserLocalData::GetShopItemUnlockedState(int shopItemID) const {
  const ShopItemDataDynamic* row = GetShopItem(shopItemID);
  return row && row->bUnlocked;
}

ShopItemDataDynamic* UserLocalData::GetShopItem(int id) const {
  const std::ptrdiff_t index = ShopItemIndexOf(id);
  return index < 0 ? nullptr : listShopItemData.SharedAt(static_cast<std::size_t>(index)).get();
}

void UserLocalData::UnlockShopItem(int shopItemID) {
  engine::Debug::Log(engine::Format("UserLocalData -> UnlockShopItem {0}", shopItemID));
  ShopItemDataDynamic* row = GetShopItem(shopItemID);
  if (!row) {
    LogUnknownShopItem("UnlockShopItem", shopItemID);
    return;
  }
  // Stored before the event, because GM_ShopItem searches again for the first locked car when it
  // hears it and would otherwise find this one. The event is raised for a car that was already
  // unlocked too.
  row->bUnlocked = true;
  if (GM_Action* actions = Hub()) actions->OnShopItemUnlocked.Invoke(row);
}

void UserLocalData::SetCurrentShopItem(int shopItemID) {
  const std::ptrdiff_t index = ShopItemIndexOf(shopItemID);
  if (index < 0) {
    LogUnknownShopItem("SetCurrentShopItem", shopItemID);
    return;
  }
  const std::shared_ptr<ShopItemDataDynamic>& row =
      listShopItemData.SharedAt(static_cast<std::size_t>(index));
  // A locked car is refused, and the current car and all flags stay as they were.
  if (!row->bUnlocked) {
    engine::Debug::LogError(
        "UserLocalData -> SetCurrentShopItem : cant set a LOCKED ITEM to current item");
    return;
  }
  // Same order as for worlds: all flags off, then the event, then the one flag on.
  for (ShopItemDataDynamic& each : listShopItemData) each.bIsCurrentUsing = false;
  set_ShopItemDataDynamicCurrent(row);
  row->bIsCurrentUsing = true;
}

// Progress is not capped at 100 and reaching it unlocks nothing here: 90 + 25 is stored as 115,
// and unlocking is left to the caller. A negative increase lowers it.
void UserLocalData::IncreateProgressShopItem(int shopItemID, int increateProgress) {
  ShopItemDataDynamic* row = GetShopItem(shopItemID);
  if (!row) {
    LogUnknownShopItem("IncreateProgressShopItem", shopItemID);
    return;
  }
  row->iProgress = AddWithinRange("IncreateProgressShopItem", row->iProgress, increateProgress);
}

// Counts ads in the same way, without comparing the total with the car's cost.
void UserLocalData::IncreateAdsProgressShopItem(int shopItemID, int increateProgress) {
  ShopItemDataDynamic* row = GetShopItem(shopItemID);
  if (!row) {
    LogUnknownShopItem("IncreateAdsProgressShopItem", shopItemID);
    return;
  }
  row->iAdsProgress =
      AddWithinRange("IncreateAdsProgressShopItem", row->iAdsProgress, increateProgress);
}

// ---- authoring

void UserLocalData::AutoGennerateSceneData(int amount) {
  // World ids start at 1, so an amount of 3 gives 1, 2 and 3. The first world is added
  // unconditionally, so even an amount of 0 leaves one row to make current. A former current row
  // outlives the clearing through its shared handle and becomes the previous world.
  listWorldData.clear();
  listWorldData.push_back(
      WorldDataDynamic{.iWorldId = 1, .bIsCurrentWorld = true, .bUnlocked = true});
  for (int id = 2; id <= amount; ++id) listWorldData.push_back(WorldDataDynamic{.iWorldId = id});
  set_WorldDynamicDataCurrent(listWorldData.SharedAt(0));
}

// Car ids start at 0, so an amount of 3 gives 0, 1 and 2, and the loop stops one short of the
// amount. The first car is added for any amount, already unlocked and with complete progress.
void UserLocalData::AutoGennerateShopItemData(int amount) {
  listShopItemData.clear();
  listShopItemData.push_back(ShopItemDataDynamic{
      .iShopItemId = 0, .bUnlocked = true, .bIsCurrentUsing = true, .iProgress = 100});
  for (int id = 1; id < amount; ++id)
    listShopItemData.push_back(ShopItemDataDynamic{.iShopItemId = id});
  set_ShopItemDataDynamicCurrent(listShopItemData.SharedAt(0));
}

// Returns the first defect found, or an empty string for a usable record; LocalDataLoader rejects
// the saved text on anything else. It does not check that the current rows belong to the lists.
std::string UserLocalData::FindDefect() const {
  if (listWorldData.empty()) return "it has no world rows";
  if (listShopItemData.empty()) return "it has no car rows";
  if (!worldDynamicDataCurrentValue) return "it has no current world row";
  if (!_shopItemDataDynamicCurrent) return "it has no current car row";
  return {};
}

}  // namespace Data
