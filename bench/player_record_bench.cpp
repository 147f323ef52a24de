// The player's record through the preference store: one save (JSON text, store entry and the
// disk transaction), the store's share of a save alone, and one load (store entry and parse), for
// a record of 100 worlds and 50 cars;
// the save's JSON text alone, through a document tree and streamed into a reused buffer; and the
// load of a crafted record whose one object holds many members, at two sizes, beside the JSON
// library's own parser, to show the growth.

#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <cstdint>
#include <cstdio>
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
    std::string pattern =
        (std::filesystem::temp_directory_path() / "kart-record-bench-XXXXXX").string();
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

// The record's text with `members` unknown members ("m00000":0) ahead of its own, about 11 bytes
// each.
std::string WideRecordText(int members) {
  const std::string record = engine::ToJsonText(LargeRecord());
  std::string text = "{";
  char name[24];
  for (int i = 0; i < members; ++i) {
    std::snprintf(name, sizeof name, "\"m%05d\":0,", i);
    text += name;
  }
  return text.append(record, 1);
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
// The save's JSON text as the document tree gives it (the way saves were written before).
void BM_RecordTextThroughTree(benchmark::State& state) {
  const UserLocalData record = LargeRecord();
  for (auto _ : state) {
    const engine::Json json = record;
    std::string text = json.dump(-1, ' ', false, engine::Json::error_handler_t::replace);
    benchmark::DoNotOptimize(text.data());
  }
}
BENCHMARK(BM_RecordTextThroughTree)->Unit(benchmark::kMicrosecond);

// The save's JSON text streamed into the buffer the saves reuse.
void BM_RecordTextStreamed(benchmark::State& state) {
  const UserLocalData record = LargeRecord();
  std::string buffer;
  for (auto _ : state) {
    engine::WriteJsonText(record, buffer);
    benchmark::DoNotOptimize(buffer.data());
  }
}
BENCHMARK(BM_RecordTextStreamed)->Unit(benchmark::kMicrosecond);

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

// The load of a crafted record: its own members after `range(0)` unknown ones in the same object.
void BM_LoadWideRecord(benchmark::State& state) {
  RecordBench bench;
  if (!bench.ok()) return state.SkipWithError("no temporary folder");
  const std::string text = WideRecordText(static_cast<int>(state.range(0)));
  engine::PlayerPrefs::SetString(LocalDataLoader::KeyOf<UserLocalData>(), text);
  for (auto _ : state) {
    auto loaded = LocalDataLoader::Load<UserLocalData>();
    if (!loaded) return state.SkipWithError("record not read back");
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) *
                          static_cast<std::int64_t>(text.size()));
  state.counters["text_bytes"] = static_cast<double>(text.size());
}
BENCHMARK(BM_LoadWideRecord)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

// The same text through the JSON library's own parser into the ordered document (how loads parsed
// before), at sizes it can take.
void BM_ParseWideRecordWithLibraryParser(benchmark::State& state) {
  const std::string text = WideRecordText(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    engine::Json json = engine::Json::parse(text);
    benchmark::DoNotOptimize(json.size());
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) *
                          static_cast<std::int64_t>(text.size()));
}
BENCHMARK(BM_ParseWideRecordWithLibraryParser)
    ->Arg(1000)
    ->Arg(10000)
    ->Unit(benchmark::kMillisecond);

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
