#pragma once
// The saved progress of one world of the catalogue.

#include "engine/core/Json.h"

namespace Data {

class WorldDataDynamic {
 public:
  int iWorldId = 0;              // catalogue id, from 1
  bool bIsCurrentWorld = false;  // exactly one row once a world was made current
  bool bUnlocked = false;
  bool bBeated = false;           // completed at least once
  int iCheckPointCurrent = 0;     // index of the last flag taken; 0 is the start flag
  float fProgressCurrent = 0.0f;  // only cleared and shown
  float fTimePlayed = 0.0f;       // seconds of play, added at completion
  int iStarOwned = 0;             // stars of the last completion

  friend bool operator==(const WorldDataDynamic&, const WorldDataDynamic&) = default;

  ENGINE_JSON_RECORD(WorldDataDynamic, iWorldId, bIsCurrentWorld, bUnlocked, bBeated,
                     iCheckPointCurrent, fProgressCurrent, fTimePlayed, iStarOwned)
};

}  // namespace Data
