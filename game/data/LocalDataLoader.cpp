#include "game/data/LocalDataLoader.h"

#include "engine/core/Lifetime.h"
#include "engine/core/Resources.h"
#include "engine/prefs/PlayerPrefs.h"

void LocalDataLoader::Awake() {
  engine::DontDestroyOnLoad(gameObject());
  LoadLocalData();
}

void LocalDataLoader::OnApplicationPause(bool /*paused*/) {
  // Both the pause and the resume notification save.
  engine::Debug::Log(SaveDataLog);
  SaveLocalData();
}

void LocalDataLoader::OnApplicationQuit() { SaveLocalData(); }

void LocalDataLoader::LoadLocalData() {
  std::unique_ptr<Data::UserLocalData> record = Load<Data::UserLocalData>();
  if (!record) {
    if (!_data) _data = engine::Resources::Load<Data::UserLocalData>(FirstRunRecordResource);
    // A copy: the authored record stays as authored.
    record = std::make_unique<Data::UserLocalData>(*_data);
  }
  Data::UserLocalData::SetInstance(std::move(record));
  // Names the installed record without owning it.
  _data = std::shared_ptr<Data::UserLocalData>(std::shared_ptr<void>(), Data::UserLocalData::Instance());
}

bool LocalDataLoader::SaveLocalData() { return Save(*Data::UserLocalData::Instance()); }

void LocalDataLoader::AutoGenData(int sceneAmount, int shopItemAmount) {
  if (!_data) _data = std::make_shared<Data::UserLocalData>();
  _data->AutoGennerateSceneData(sceneAmount);
  _data->AutoGennerateShopItemData(shopItemAmount);
}

std::string LocalDataLoader::ReadSaved(const std::string& key) { return engine::PlayerPrefs::GetString(key); }

bool LocalDataLoader::WriteSaved(const std::string& key, const std::string& text) {
  engine::PlayerPrefs::SetString(key, text);
  engine::Debug::Log("Save " + key + ": " + text);
  return engine::PlayerPrefs::Save();
}

void LocalDataLoader::KeepUnreadable(const std::string& key, const std::string& text,
                                     const std::string& reason) {
  // The first free key of key.unreadable, key.unreadable-2, ...; a text already kept is not kept twice.
  std::string asideKey = key + UnreadableSuffix;
  for (int n = 2; engine::PlayerPrefs::HasKey(asideKey); ++n) {
    if (engine::PlayerPrefs::GetString(asideKey) == text) break;
    asideKey = key + UnreadableSuffix + "-" + std::to_string(n);
  }
  engine::PlayerPrefs::SetString(asideKey, text);
  engine::PlayerPrefs::Save();
  engine::Debug::LogError("LocalDataLoader -> Load : cant read the saved " + key + " (" + reason +
                          "); kept its text under " + asideKey + " and used no saved record");
}

std::string LocalDataLoader::FirstMissingMember(const engine::Json& defaults, const engine::Json& saved) {
  for (const auto& member : defaults.items()) {
    if (!saved.contains(member.key())) return member.key();
  }
  return {};
}
