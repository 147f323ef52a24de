#pragma once
// Loads the player's record from the preference store when the game scene starts and writes it
// back when asked (the flow's first save, pause, resume and quit). The record is one JSON text
// under "LD-" + the record's type name.
//
// A member missing from the saved text (a record saved before the member existed) takes its
// default, logged at info level; a null where a number belongs takes the member's default too,
// logged as a warning. A saved text that cannot be read (malformed JSON, a member of the wrong
// type or a number that does not fit it, no world or car rows, no current world or car row) is
// logged and kept under the key + ".unreadable", so nothing the player had is lost, and the game
// starts from the first-run record.

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Debug.h"
#include "engine/core/Json.h"
#include "engine/core/TypeName.h"
#include "game/data/UserLocalData.h"

class LocalDataLoader : public engine::Behaviour {
 public:
  static constexpr const char* LocalDataPrefix = "LD-";
  static constexpr const char* UnreadableSuffix = ".unreadable";
  // The data asset of the first-run record, used when `_data` is not set in the scene.
  static constexpr const char* FirstRunRecordResource = "Data/FirstRunRecord";
  static constexpr const char* SaveDataLog = "-----------SAVE DATA GAME----------";

  // The record a first run starts with. Once loaded it holds the installed record, shared with
  // the process-wide holder, so it stays valid when another record is installed.
  std::shared_ptr<Data::UserLocalData> _data;

  // Kept across scene loads from creation on; then loads the record.
  void Awake() override;
  void OnApplicationPause(bool paused) override;
  void OnApplicationQuit() override;

  // Installs the saved record, else a copy of the first-run record, as UserLocalData::Instance().
  void LoadLocalData();
  // Writes UserLocalData::Instance() and saves the store; false when the save did not reach the
  // disk (the store logs why).
  bool SaveLocalData();

  // Authoring: fills `_data` with `sceneAmount` worlds and `shopItemAmount` cars.
  void AutoGenData(int sceneAmount, int shopItemAmount);

  template <class T>
  static std::string KeyOf() {
    return std::string(LocalDataPrefix) + engine::TypeNameOf<T>().shortName;
  }

  // The saved record under the type's key: null when the text is absent or empty, and when it is
  // unreadable (then logged and kept aside).
  template <class T>
  static std::unique_ptr<T> Load();

  // Writes the record's text into a buffer kept for the next save, stores it under the type's key
  // and saves the store; false when the save did not reach the disk.
  template <class T>
  static bool Save(const T& data) {
    std::string& text = SaveBuffer();
    engine::WriteJsonText(data, text);
    return WriteSaved(KeyOf<T>(), text);
  }

 private:
  static std::string& SaveBuffer();
  static std::string ReadSaved(const std::string& key);
  static bool WriteSaved(const std::string& key, const std::string& text);
  // Logs why the text is unreadable and keeps it under a key of its own, saved at once.
  static void KeepUnreadable(const std::string& key, const std::string& text,
                             const std::string& reason);
  // Logs the members that took their defaults in an accepted record.
  static void LogDefaults(const std::string& key, const engine::JsonReadNotes& notes);
  // "the member "a" is missing" / "the members "a", "b" are missing".
  static std::string DescribeMissing(const std::vector<std::string>& paths);
  // Reads a record from `text` into `out`; on failure gives the reason.
  template <class T>
  static bool ReadWhole(const std::string& text, T& out, std::string& reason,
                        engine::JsonReadNotes& notes);
};

template <class T>
bool LocalDataLoader::ReadWhole(const std::string& text, T& out, std::string& reason,
                                engine::JsonReadNotes& notes) {
  std::string error;
  std::optional<engine::Json> json = engine::ParseJson(text, &error);
  if (!json) {
    reason = "malformed JSON: " + error;
    return false;
  }
  if (!json->is_object()) {
    reason = std::string("expected a JSON object, got ") + json->type_name();
    return false;
  }
  if (!engine::ReadJson(*json, out, &reason, &notes)) return false;
  if constexpr (requires { out.FindDefect(); }) {
    reason = out.FindDefect();
    if (!reason.empty()) {
      // A defect that a missing member explains says so.
      if (!notes.missing.empty()) reason += "; " + DescribeMissing(notes.missing);
      return false;
    }
  }
  return true;
}

template <class T>
std::unique_ptr<T> LocalDataLoader::Load() {
  const std::string key = KeyOf<T>();
  const std::string text = ReadSaved(key);
  engine::Debug::Log("Load " + key + ": " + text);
  if (text.empty()) return nullptr;
  auto record = std::make_unique<T>();
  std::string reason;
  engine::JsonReadNotes notes;
  if (!ReadWhole(text, *record, reason, notes)) {
    KeepUnreadable(key, text, reason);
    return nullptr;
  }
  LogDefaults(key, notes);
  return record;
}
