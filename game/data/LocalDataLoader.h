#pragma once
// Loads the player's record from the preference store when the game scene starts and writes it
// back when asked (the flow's first save, pause, resume and quit). The record is one JSON text
// under "LD-" + the record's type name.
//
// A saved text that cannot be read back whole (malformed JSON, a member missing or of the wrong
// type, no world or car rows, no current world or car row) is logged and kept under the key +
// ".unreadable", so nothing the player had is lost, and the game starts from the first-run record.

#include <memory>
#include <optional>
#include <string>
#include <string_view>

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

  // The record a first run starts with. Once loaded it names the installed record (which the
  // process-wide holder owns).
  std::shared_ptr<Data::UserLocalData> _data;

  // Kept across scene loads from creation on; then loads the record.
  void Awake() override;
  void OnApplicationPause(bool paused) override;
  void OnApplicationQuit() override;

  // Installs the saved record, else a copy of the first-run record, as UserLocalData::Instance().
  void LoadLocalData();
  // Writes UserLocalData::Instance() and saves the store; false when it did not reach the disk.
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

  // True when the record reached the disk; a save that did not is logged by the store.
  template <class T>
  static bool Save(const T& data) {
    return WriteSaved(KeyOf<T>(), engine::ToJsonText(data));
  }

 private:
  static std::string ReadSaved(const std::string& key);
  static bool WriteSaved(const std::string& key, const std::string& text);
  // Logs why the text is unreadable and keeps it under a key of its own, saved at once.
  static void KeepUnreadable(const std::string& key, const std::string& text, const std::string& reason);
  // The first member that `defaults` (a default record's JSON) has and `saved` lacks, or empty.
  static std::string FirstMissingMember(const engine::Json& defaults, const engine::Json& saved);
  // Reads a whole record from `text` into `out`; on failure gives the reason.
  template <class T>
  static bool ReadWhole(const std::string& text, T& out, std::string& reason);
};

template <class T>
bool LocalDataLoader::ReadWhole(const std::string& text, T& out, std::string& reason) {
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
  const std::string missing = FirstMissingMember(engine::Json(T{}), *json);
  if (!missing.empty()) {
    reason = "the member \"" + missing + "\" is missing";
    return false;
  }
  try {
    json->get_to(out);
  } catch (const std::exception& e) {
    reason = e.what();
    return false;
  }
  if constexpr (requires { out.FindDefect(); }) {
    reason = out.FindDefect();
    if (!reason.empty()) return false;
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
  if (!ReadWhole(text, *record, reason)) {
    KeepUnreadable(key, text, reason);
    return nullptr;
  }
  return record;
}
