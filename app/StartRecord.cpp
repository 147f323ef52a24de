/*
 * Edits the record in one pass of load, change and save. The result is that of the save itself, so
 * false can come from there as well as from a lacking first-run record.
 */
#include "app/StartRecord.h"

#include <memory>

#include "engine/core/Debug.h"
#include "engine/core/Resources.h"
#include "game/data/LocalDataLoader.h"
#include "game/data/UserLocalData.h"

namespace app {

bool PrepareStartRecord(const KartOptions& options) {
  if (!options.car && !options.world) return true;
  // An unreadable saved text is kept aside by the loader, as the game itself would.
  std::unique_ptr<Data::UserLocalData> record = LocalDataLoader::Load<Data::UserLocalData>();
  if (!record) {
    const auto firstRun =
        engine::Resources::Load<Data::UserLocalData>(LocalDataLoader::FirstRunRecordResource);
    if (!firstRun) {
      engine::Debug::LogError("kart: no first-run record to start from");
      return false;
    }
    // The changes below go into a copy, so the first-run resource stays as it was loaded.
    record = std::make_unique<Data::UserLocalData>(*firstRun);
  }
  if (options.car) {
    record->UnlockShopItem(*options.car);
    record->SetCurrentShopItem(*options.car);
  }
  if (options.world) {
    record->UnlockWorld(*options.world);
    record->SetCurrentWorld(*options.world);
  }
  return LocalDataLoader::Save(*record);
}

}  // namespace app
