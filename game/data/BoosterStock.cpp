/*
 * Maps a booster kind to its counter in the player's local record, for reading, writing and
 * adding.
 */
#include "game/data/BoosterStock.h"

#include "engine/core/Exceptions.h"
#include "game/data/UserLocalData.h"

namespace Data {

int BoosterAmount(EItemType type, const std::string& paramName) {
  const UserLocalData& record = *UserLocalData::Instance();
  switch (type) {
    case EItemType::Skip:
      return record.BoosterSkipAmount();
    case EItemType::Gravity:
      return record.BoosterGravityAmount();
    case EItemType::Fly:
      return record.BoosterWingsAmount();
    // NOS has no counter here, so it leaves the switch and throws, as does a value outside the
    // enum. With no default label, compilers can warn when a new kind is left out.
    case EItemType::NOS:
      break;
  }
  throw engine::ArgumentOutOfRangeException(paramName);
}

void SetBoosterAmount(EItemType type, int value, const std::string& paramName) {
  UserLocalData& record = *UserLocalData::Instance();
  switch (type) {
    case EItemType::Skip:
      record.set_BoosterSkipAmount(value);
      return;
    case EItemType::Gravity:
      record.set_BoosterGravityAmount(value);
      return;
    case EItemType::Fly:
      record.set_BoosterWingsAmount(value);
      return;
    case EItemType::NOS:
      break;
  }
  throw engine::ArgumentOutOfRangeException(paramName);
}

void AddBoosterAmount(EItemType type, int amount, const std::string& paramName) {
  // The read comes first, so an unsupported kind throws before anything is written. A negative
  // amount takes stock away: 5 and -2 store 3.
  SetBoosterAmount(type, BoosterAmount(type, paramName) + amount, paramName);
}

}  // namespace Data
