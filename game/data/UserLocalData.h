#pragma once
// The player's single saved record: coins, counters, settings, one row per world and per car,
// booster stocks, and the current world and car. One process-wide instance, read through
// UserLocalData::Instance(); LocalDataLoader installs the saved or first-run record at start.
//
// Setters that announce a change raise their hub event with the old and the new value before
// storing: the coin and row setters skip equal values (the rows compare as objects), the booster
// stock setters raise on every assignment. An id that names no row is logged and changes nothing.

#include <memory>
#include <string>

#include "engine/core/Json.h"
#include "game/data/GameSettingData.h"
#include "game/data/RowList.h"
#include "game/data/ShopItemDataDynamic.h"
#include "game/data/WorldDataDynamic.h"
#include "util/ProjectSingleton.h"

namespace Data {

// The current and before rows are shared with the lists (see RowList.h).
inline void to_json(engine::Json& json, const std::shared_ptr<WorldDataDynamic>& row) {
  WriteSharedRow(json, row);
}
inline void WriteJson(engine::JsonWriter& writer, const std::shared_ptr<WorldDataDynamic>& row) {
  StreamSharedRow(writer, row);
}
inline void from_json(const engine::Json& json, std::shared_ptr<WorldDataDynamic>& row) {
  ReadSharedRow(json, row);
}
inline void to_json(engine::Json& json, const std::shared_ptr<ShopItemDataDynamic>& row) {
  WriteSharedRow(json, row);
}
inline void WriteJson(engine::JsonWriter& writer, const std::shared_ptr<ShopItemDataDynamic>& row) {
  StreamSharedRow(writer, row);
}
inline void from_json(const engine::Json& json, std::shared_ptr<ShopItemDataDynamic>& row) {
  ReadSharedRow(json, row);
}

class UserLocalData : public Plugins::Kovrin::Scripts::Singleton::ProjectSingleton<UserLocalData> {
 public:
  // The lowest world the looping levels draw from, and the level number from which they loop.
  static constexpr int kFirstRandomWorldId = 6;
  static constexpr int kLastLevelBeforeLoop = 11;
  static constexpr int kMaxRandomRedraws = 1000;

  UserLocalData() = default;
  // A copy owns copies of every row; its current and before rows are its own list's rows where
  // the original's were the original's list rows, separate copies otherwise.
  UserLocalData(const UserLocalData& other);
  UserLocalData& operator=(const UserLocalData& other);
  UserLocalData(UserLocalData&&) noexcept = default;
  UserLocalData& operator=(UserLocalData&&) noexcept = default;

  // ---- saved fields, in the order of the saved text

  int CoinArchived = 0;
  GameSettingData SettingData;
  bool bRated = false;
  bool bRatePopupShowed = false;
  int iSessionCount = 0;
  int iCPCompletedCount = 0;
  int iLevelFake = 0;
  std::shared_ptr<WorldDataDynamic> worldDynamicDataCurrentValue;
  std::shared_ptr<WorldDataDynamic> worldDynamicDataBeforeValue;
  RowList<WorldDataDynamic> listWorldData;
  bool startRunLoopLevel = false;
  int randomWorldIDCurrent = 0;
  int iBoosterSkipAmountValue = 0;
  int iBoosterGravityAmountValue = 0;
  int iBoosterWingsAmountValue = 0;

 private:
  std::shared_ptr<ShopItemDataDynamic> _shopItemDataDynamicCurrent;

 public:
  RowList<ShopItemDataDynamic> listShopItemData;

  // ---- properties

  int PlayerCurrentCoin() const { return CoinArchived; }
  void set_PlayerCurrentCoin(int value);

  // The rows below are null (none) only in a record that never had one; the setters take rows
  // (a null is ignored) and skip the row already held.
  WorldDataDynamic* WorldDynamicDataCurrent() const { return worldDynamicDataCurrentValue.get(); }
  void set_WorldDynamicDataCurrent(std::shared_ptr<WorldDataDynamic> value);
  WorldDataDynamic* WorldDynamicDataBefore() const { return worldDynamicDataBeforeValue.get(); }
  void set_WorldDynamicDataBefore(std::shared_ptr<WorldDataDynamic> value);
  ShopItemDataDynamic* ShopItemDataDynamicCurrent() const {
    return _shopItemDataDynamicCurrent.get();
  }
  void set_ShopItemDataDynamicCurrent(std::shared_ptr<ShopItemDataDynamic> value);

  int BoosterSkipAmount() const { return iBoosterSkipAmountValue; }
  void set_BoosterSkipAmount(int value);
  int BoosterGravityAmount() const { return iBoosterGravityAmountValue; }
  void set_BoosterGravityAmount(int value);
  int BoosterWingsAmount() const { return iBoosterWingsAmountValue; }
  void set_BoosterWingsAmount(int value);

  // ---- worlds

  // The first row with the id; null (and false) when there is none.
  bool GetWorldUnlockedState(int worldId) const;
  WorldDataDynamic* GetWorldData(int worldId) const;
  void UnlockWorld(int worldId);
  void UnlockNextWorld();
  void SetCurrentWorld(int worldId);
  void SetCurrentWorldToNextWorld();
  void SetCurrentWorldToPreviousWorld();
  int GetRandomWorldID();
  void ClearLevelData(int worldId);
  void ClearCurrentLevelData();
  void ClearAllLevelData();

  // ---- cars

  bool GetShopItemUnlockedState(int shopItemID) const;
  ShopItemDataDynamic* GetShopItem(int id) const;
  void UnlockShopItem(int shopItemID);
  void SetCurrentShopItem(int shopItemID);
  void IncreateProgressShopItem(int shopItemID, int increateProgress);
  void IncreateAdsProgressShopItem(int shopItemID, int increateProgress);

  // ---- authoring

  void AutoGennerateSceneData(int amount);
  void AutoGennerateShopItemData(int amount);

  // Why the game could not start from this record (no world or car rows, no current world or
  // car row), or empty.
  std::string FindDefect() const;

  ENGINE_JSON_RECORD(UserLocalData, CoinArchived, SettingData, bRated, bRatePopupShowed,
                     iSessionCount, iCPCompletedCount, iLevelFake, worldDynamicDataCurrentValue,
                     worldDynamicDataBeforeValue, listWorldData, startRunLoopLevel,
                     randomWorldIDCurrent, iBoosterSkipAmountValue, iBoosterGravityAmountValue,
                     iBoosterWingsAmountValue, _shopItemDataDynamicCurrent, listShopItemData)

 private:
  void CopyFrom(const UserLocalData& other);
  std::ptrdiff_t WorldIndexOf(int worldId) const;
  std::ptrdiff_t ShopItemIndexOf(int shopItemID) const;
  // Whether a world after the current one exists for the step to current id + 1 (none after the
  // largest int).
  bool HasWorldAfterCurrent() const;
};

}  // namespace Data
