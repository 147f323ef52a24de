// The player's record through the preference store: one save (JSON text, store entry and the
// disk transaction), the store's share of a save alone, and one load (store entry and parse), for
// a record of 100 worlds and 50 cars.

#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Json.h"
#include "engine/core/Runner.h"
#include "engine/prefs/PlayerPrefs.h"
#include "game/GM.h"
#include "game/GM_Action.h"
#include "game/data/LocalDataLoader.h"
#include "game/data/UserLocalData.h"

namespace {

using Data::UserLocalData;

// A temporary store with a game manager, for the length of one benchmark.
class RecordBench {
 public:
  RecordBench() {
    engine::Runner::Reset();
    engine::GameObject* manager = engine::GameObject::Create("GM");
    GM_Action* hub = manager->AddComponent<GM_Action>();
    manager->AddComponent<GM>([hub](GM& gm) { gm.actions = hub; });
    std::string pattern = (std::filesystem::temp_directory_path() / "kart-record-bench-XXXXXX").string();
    folder_ = mkdtemp(pattern.data()) ? pattern : std::string();
    engine::PlayerPrefs::Open(folder_);
  }
  ~RecordBench() {
    engine::PlayerPrefs::OpenInMemory();
    std::filesystem::remove_all(folder_);
    engine::Runner::Reset();
  }
  bool ok() const { return !folder_.empty(); }

 private:
  std::string folder_;
};

UserLocalData LargeRecord() {
  UserLocalData record;
  record.AutoGennerateSceneData(100);
  record.AutoGennerateShopItemData(50);
  for (Data::WorldDataDynamic& world : record.listWorldData) {
    world.bUnlocked = true;
    world.iCheckPointCurrent = world.iWorldId % 9;
    world.fTimePlayed = 12.5f * static_cast<float>(world.iWorldId);
    world.iStarOwned = world.iWorldId % 4;
  }
  record.CoinArchived = 123456;
  return record;
}

void BM_SaveRecord(benchmark::State& state) {
  RecordBench bench;
  if (!bench.ok()) return state.SkipWithError("no temporary folder");
  UserLocalData record = LargeRecord();
  for (auto _ : state) {
    ++record.CoinArchived;  // every save writes a new text
    LocalDataLoader::Save(record);
  }
  state.counters["text_bytes"] = static_cast<double>(engine::ToJsonText(record).size());
}
BENCHMARK(BM_SaveRecord)->Unit(benchmark::kMicrosecond);

// The store's share of a save: the record's text set under its key and saved, with no JSON made.
void BM_SaveRecordStoreOnly(benchmark::State& state) {
  RecordBench bench;
  if (!bench.ok()) return state.SkipWithError("no temporary folder");
  const std::string key = LocalDataLoader::KeyOf<UserLocalData>();
  const std::string text = engine::ToJsonText(LargeRecord());
  for (auto _ : state) {
    engine::PlayerPrefs::SetString(key, text);
    if (!engine::PlayerPrefs::Save()) return state.SkipWithError("save failed");
  }
  state.counters["text_bytes"] = static_cast<double>(text.size());
}
BENCHMARK(BM_SaveRecordStoreOnly)->Unit(benchmark::kMicrosecond);

void BM_LoadRecord(benchmark::State& state) {
  RecordBench bench;
  if (!bench.ok()) return state.SkipWithError("no temporary folder");
  LocalDataLoader::Save(LargeRecord());
  for (auto _ : state) {
    auto loaded = LocalDataLoader::Load<UserLocalData>();
    if (!loaded) return state.SkipWithError("record not read back");
    benchmark::DoNotOptimize(loaded->listWorldData.size());
  }
}
BENCHMARK(BM_LoadRecord)->Unit(benchmark::kMicrosecond);

// A launch: opening the store file, then reading the record.
void BM_OpenAndLoadRecord(benchmark::State& state) {
  RecordBench bench;
  if (!bench.ok()) return state.SkipWithError("no temporary folder");
  LocalDataLoader::Save(LargeRecord());
  const std::string folder = engine::PlayerPrefs::DataFolder();
  for (auto _ : state) {
    engine::PlayerPrefs::Open(folder);
    auto loaded = LocalDataLoader::Load<UserLocalData>();
    if (!loaded) return state.SkipWithError("record not read back");
  }
}
BENCHMARK(BM_OpenAndLoadRecord)->Unit(benchmark::kMicrosecond);

}  // namespace
