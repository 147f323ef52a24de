/*
 * Moves the player's record between the preference store and the process-wide UserLocalData
 * instance. Awake installs a record, from the saved text if that can be read and otherwise from a
 * copy of the first-run data; pause, resume and quit write the current instance back. The Load and
 * Save templates in the header do the JSON work and call the helpers here for store access, for
 * setting unreadable text aside and for logging.
 */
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
    // The asset is looked up only while _data is empty; after a first load _data already holds the
    // installed record.
    if (!_data) _data = engine::Resources::Load<Data::UserLocalData>(FirstRunRecordResource);
    // A copy: the authored record stays as authored.
    record = std::make_unique<Data::UserLocalData>(*_data);
  }
  Data::UserLocalData::SetInstance(std::move(record));
  _data = Data::UserLocalData::SharedInstance();
}

// Writes whichever record is installed at this moment, which need not be _data if another one was
// installed after the load.
bool LocalDataLoader::SaveLocalData() { return Save(*Data::UserLocalData::Instance()); }

void LocalDataLoader::AutoGenData(int sceneAmount, int shopItemAmount) {
  if (!_data) _data = std::make_shared<Data::UserLocalData>();
  _data->AutoGennerateSceneData(sceneAmount);
  _data->AutoGennerateShopItemData(shopItemAmount);
}

std::string LocalDataLoader::ReadSaved(const std::string& key) {
  return engine::PlayerPrefs::GetString(key);
}

// One buffer serves the whole process and every record type, so its text must be used before the
// next Save writes over it.
std::string& LocalDataLoader::SaveBuffer() {
  static std::string buffer;
  return buffer;
}

bool LocalDataLoader::WriteSaved(const std::string& key, const std::string& text) {
  engine::PlayerPrefs::SetString(key, text);
  engine::Debug::Log("Save " + key + ": " + std::to_string(text.size()) + " bytes");
  // The store logs a save that fails; the outcome goes back to the caller.
  return engine::PlayerPrefs::Save();
}

void LocalDataLoader::KeepUnreadable(const std::string& key, const std::string& text,
                                     const std::string& reason) {
  // The first free key of key.unreadable, key.unreadable-2, ...; a text already kept is not kept
  // twice.
  std::string asideKey = key + UnreadableSuffix;
  // If key.unreadable holds a different text, n = 2 makes the next candidate key.unreadable-2,
  // then n = 3 gives key.unreadable-3. On an equal text the loop stops and the same text is simply
  // written again.
  for (int n = 2; engine::PlayerPrefs::HasKey(asideKey); ++n) {
    if (engine::PlayerPrefs::GetString(asideKey) == text) break;
    asideKey = key + UnreadableSuffix + "-" + std::to_string(n);
  }
  engine::PlayerPrefs::SetString(asideKey, text);
  // Saved now because the next save of the record replaces the text under the original key.
  engine::PlayerPrefs::Save();
  engine::Debug::LogError("LocalDataLoader -> Load : cant read the saved " + key + " (" + reason +
                          "); kept its text under " + asideKey + " and used no saved record");
}

namespace {

// Up to this many paths are named in one log line.
constexpr std::size_t kNamedPaths = 10;

std::string QuotedList(const std::vector<std::string>& paths) {
  std::string list;
  for (std::size_t i = 0; i < paths.size() && i < kNamedPaths; ++i) {
    if (i > 0) list += ", ";
    list += "\"" + paths[i] + "\"";
  }
  // With 12 paths, ten are quoted and " and 2 more" follows.
  if (paths.size() > kNamedPaths)
    list += " and " + std::to_string(paths.size() - kNamedPaths) + " more";
  return list;
}

}  // namespace

std::string LocalDataLoader::DescribeMissing(const std::vector<std::string>& paths) {
  if (paths.size() == 1) return "the member " + QuotedList(paths) + " is missing";
  return "the members " + QuotedList(paths) + " are missing";
}

void LocalDataLoader::LogDefaults(const std::string& key, const engine::JsonReadNotes& notes) {
  const auto defaults = [](const std::vector<std::string>& paths) {
    return paths.size() == 1 ? "; it takes its default" : "; they take their defaults";
  };
  if (!notes.missing.empty()) {
    engine::Debug::Log("LocalDataLoader -> Load : in the saved " + key + " " +
                       DescribeMissing(notes.missing) + defaults(notes.missing));
  }
  if (!notes.nullNumbers.empty()) {
    engine::Debug::LogWarning("LocalDataLoader -> Load : the saved " + key +
                              " holds null where a number belongs in " +
                              QuotedList(notes.nullNumbers) + defaults(notes.nullNumbers));
  }
}
