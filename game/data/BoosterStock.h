#pragma once
// The saved stock of a booster kind: Skip, Gravity and Fly map to the record's three stock
// properties (every write raises OnBoosterItemUseAmountChange). Any other kind raises an
// argument-out-of-range error naming `paramName`.

#include <string>

#include "game/data/GameEnums.h"

namespace Data {

int BoosterAmount(EItemType type, const std::string& paramName = "type");
void SetBoosterAmount(EItemType type, int value, const std::string& paramName = "type");
// Adds `amount` to the stock through its setter.
void AddBoosterAmount(EItemType type, int amount, const std::string& paramName = "type");

}  // namespace Data
