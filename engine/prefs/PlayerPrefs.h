#pragma once
// The player's preferences: a key-value store of ints, floats and strings in one SQLite file, as a
// phone game engine keeps them.
//
// Values live in memory and are read from there. A set replaces the key whatever type it had;
// reading a key as another type than it holds gives the default. Nothing reaches the disk until
// Save(), which writes every change since the last save in one transaction, so a crash at any
// moment leaves the last saved state whole. The store opens lazily on first use, in DataFolder().
//
// Saves go through the store's write-ahead log, synced at each commit, with statements prepared
// once.
//
// A file that opens and is not a valid store is logged, moved aside as "prefs.sqlite.corrupt-<n>"
// (never deleted) and replaced by an empty store. A store that cannot be opened (no permission, a
// path that cannot be reached), a read-only one and a folder that cannot be written are left as
// they are: the preferences are kept in memory only, logged at start and again at every save. Main
// thread only.

#include <string>
#include <string_view>

namespace engine {

class PlayerPrefs {
 public:
  static constexpr std::string_view kFileName = "prefs.sqlite";

  static void SetInt(std::string_view key, int value);
  static int GetInt(std::string_view key, int defaultValue = 0);
  static void SetFloat(std::string_view key, float value);
  static float GetFloat(std::string_view key, float defaultValue = 0.0f);
  static void SetString(std::string_view key, std::string_view value);
  static std::string GetString(std::string_view key, std::string_view defaultValue = {});
  static bool HasKey(std::string_view key);
  static void DeleteKey(std::string_view key);
  static void DeleteAll();
  // True when the disk holds every change (or the store is in memory by request); false when
  // writing failed or the store is kept in memory only. A failed save is logged each time and its
  // changes stay pending.
  static bool Save();

  // Closes any open store, then opens the one in `folder` (created if missing) and loads its
  // entries. Later lazy opens, after Close(), use this folder too.
  static void Open(std::string folder);
  // Closes any open store and keeps preferences in memory only, with no file (for tests and tools).
  static void OpenInMemory();
  // Closes the store; changes not saved are dropped, as when the app is killed.
  static void Close();
  // Closes the store and forgets the folder given to Open, so the next use opens
  // DefaultDataFolder().
  static void UseDefaultFolder();

  // The folder in use: the one given to Open, else DefaultDataFolder(); empty when in memory by
  // request.
  static std::string DataFolder();
  // $KART_DATA_DIR when set, else ~/.local/share/kart.
  static std::string DefaultDataFolder();
};

}  // namespace engine
