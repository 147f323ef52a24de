#include "engine/prefs/PlayerPrefs.h"

#include <pwd.h>
#include <sqlite3.h>
#include <unistd.h>

#include <climits>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <type_traits>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <variant>
#include <vector>

#include "engine/core/Debug.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

// ---- in-memory entries

using Value = std::variant<int, float, std::string>;

// Lets lookups take a string_view without building a std::string.
struct KeyHash {
  using is_transparent = void;
  std::size_t operator()(std::string_view key) const { return std::hash<std::string_view>{}(key); }
};
using Entries = std::unordered_map<std::string, Value, KeyHash, std::equal_to<>>;
using KeySet = std::unordered_set<std::string, KeyHash, std::equal_to<>>;

// The `type` column; the numbers are part of the file format and match the variant's order.
enum class StoredType : int { Int = 0, Float = 1, String = 2 };
static_assert(std::is_same_v<std::variant_alternative_t<static_cast<int>(StoredType::Float), Value>, float>);
static_assert(std::is_same_v<std::variant_alternative_t<static_cast<int>(StoredType::String), Value>,
                             std::string>);

// ---- SQLite handles

struct DatabaseCloser {
  void operator()(sqlite3* db) const { sqlite3_close_v2(db); }
};
using Database = std::unique_ptr<sqlite3, DatabaseCloser>;

struct StatementFinalizer {
  void operator()(sqlite3_stmt* statement) const { sqlite3_finalize(statement); }
};
using Statement = std::unique_ptr<sqlite3_stmt, StatementFinalizer>;

// What went wrong in a store operation; code is SQLITE_OK on success.
struct StoreStatus {
  int code = SQLITE_OK;
  std::string message;
  bool ok() const { return code == SQLITE_OK; }
};

StoreStatus Failure(sqlite3* db, int code) {
  const char* message = db ? sqlite3_errmsg(db) : sqlite3_errstr(code);
  return {code == SQLITE_OK ? SQLITE_ERROR : code, message ? message : "unknown error"};
}

StoreStatus Exec(sqlite3* db, const char* sql) {
  const int rc = sqlite3_exec(db, sql, nullptr, nullptr, nullptr);
  return rc == SQLITE_OK ? StoreStatus{} : Failure(db, rc);
}

StoreStatus Prepare(sqlite3* db, const char* sql, Statement& out) {
  sqlite3_stmt* raw = nullptr;
  const int rc = sqlite3_prepare_v2(db, sql, -1, &raw, nullptr);
  out.reset(raw);
  return rc == SQLITE_OK ? StoreStatus{} : Failure(db, rc);
}

void BindText(sqlite3_stmt* statement, int index, std::string_view text) {
  sqlite3_bind_text64(statement, index, text.data(), text.size(), SQLITE_STATIC, SQLITE_UTF8);
}

std::string ColumnText(sqlite3_stmt* statement, int column) {
  const auto* bytes = static_cast<const char*>(sqlite3_column_blob(statement, column));
  const int size = sqlite3_column_bytes(statement, column);
  return bytes ? std::string(bytes, static_cast<std::size_t>(size)) : std::string();
}

// ---- reading a store

constexpr const char* kCreateTable =
    "CREATE TABLE IF NOT EXISTS prefs (key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL, value)";
constexpr const char* kSelectAll = "SELECT key, type, value FROM prefs";
constexpr const char* kUpsert = "INSERT OR REPLACE INTO prefs (key, type, value) VALUES (?1, ?2, ?3)";
constexpr const char* kDelete = "DELETE FROM prefs WHERE key = ?1";

struct LoadedStore {
  Database db;
  Entries entries;
  StoreStatus status;
  bool notAStore = false;  // the file is there but is no preference store (garbage, damage, other schema)
};

bool IsNotAStoreCode(int code) {
  const int primary = code & 0xff;
  return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT || primary == SQLITE_CANTOPEN ||
         primary == SQLITE_FORMAT;
}

// One row into `entries`; a row that makes no sense is skipped with a warning, the rest still load.
void ReadRow(sqlite3_stmt* row, const std::string& path, Entries& entries) {
  std::string key = ColumnText(row, 0);
  const int columnType = sqlite3_column_type(row, 2);
  const sqlite3_int64 type = sqlite3_column_int64(row, 1);
  if (type == static_cast<int>(StoredType::Int) && columnType == SQLITE_INTEGER) {
    const sqlite3_int64 value = sqlite3_column_int64(row, 2);
    if (value >= INT_MIN && value <= INT_MAX) {
      entries.insert_or_assign(std::move(key), static_cast<int>(value));
      return;
    }
  } else if (type == static_cast<int>(StoredType::Float) &&
             (columnType == SQLITE_FLOAT || columnType == SQLITE_INTEGER)) {
    entries.insert_or_assign(std::move(key), static_cast<float>(sqlite3_column_double(row, 2)));
    return;
  } else if (type == static_cast<int>(StoredType::String) && columnType == SQLITE_TEXT) {
    entries.insert_or_assign(std::move(key), ColumnText(row, 2));
    return;
  }
  Debug::LogWarning("PlayerPrefs: skipped the unreadable entry '" + key + "' in '" + path + "'");
}

StoreStatus ReadEntries(sqlite3* db, const std::string& path, Entries& entries, bool& notAStore) {
  Statement select;
  if (StoreStatus status = Prepare(db, kSelectAll, select); !status.ok()) {
    notAStore = true;  // the table exists with other columns
    return status;
  }
  int rc;
  while ((rc = sqlite3_step(select.get())) == SQLITE_ROW) ReadRow(select.get(), path, entries);
  return rc == SQLITE_DONE ? StoreStatus{} : Failure(db, rc);
}

// Structural damage the table scan would not reach (indexes, free pages).
StoreStatus QuickCheck(sqlite3* db) {
  Statement check;
  if (StoreStatus status = Prepare(db, "PRAGMA quick_check", check); !status.ok()) return status;
  const int rc = sqlite3_step(check.get());
  if (rc != SQLITE_ROW) return Failure(db, rc);
  std::string result = ColumnText(check.get(), 0);
  if (result == "ok") return {};
  return {SQLITE_CORRUPT, "integrity check: " + result};
}

StoreStatus PrepareStore(sqlite3* db) {
  // Touching the schema reads the header first: garbage fails here with "file is not a database".
  for (const char* sql : {"SELECT count(*) FROM sqlite_master", "PRAGMA journal_mode = DELETE",
                          "PRAGMA synchronous = FULL"}) {
    if (StoreStatus status = Exec(db, sql); !status.ok()) return status;
  }
  if (StoreStatus status = QuickCheck(db); !status.ok()) return status;
  return Exec(db, kCreateTable);
}

LoadedStore LoadStore(const std::string& path) {
  LoadedStore store;
  sqlite3* raw = nullptr;
  const int rc = sqlite3_open_v2(path.c_str(), &raw, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
  store.db.reset(raw);
  if (rc != SQLITE_OK) {
    store.status = Failure(raw, rc);
    store.notAStore = IsNotAStoreCode(rc);
    return store;
  }
  sqlite3_busy_timeout(raw, 2000);
  store.status = PrepareStore(raw);
  if (store.status.ok()) store.status = ReadEntries(raw, path, store.entries, store.notAStore);
  if (!store.status.ok()) store.notAStore = store.notAStore || IsNotAStoreCode(store.status.code);
  return store;
}

// ---- writing changes

StoreStatus WriteEntry(sqlite3* db, sqlite3_stmt* upsert, const std::string& key, const Value& value) {
  sqlite3_reset(upsert);
  sqlite3_clear_bindings(upsert);
  BindText(upsert, 1, key);
  sqlite3_bind_int(upsert, 2, static_cast<int>(value.index()));  // variant order is StoredType
  if (const int* i = std::get_if<int>(&value)) sqlite3_bind_int(upsert, 3, *i);
  if (const float* f = std::get_if<float>(&value)) sqlite3_bind_double(upsert, 3, *f);
  if (const std::string* s = std::get_if<std::string>(&value)) BindText(upsert, 3, *s);
  const int rc = sqlite3_step(upsert);
  return rc == SQLITE_DONE ? StoreStatus{} : Failure(db, rc);
}

StoreStatus DeleteEntry(sqlite3* db, sqlite3_stmt* remove, const std::string& key) {
  sqlite3_reset(remove);
  BindText(remove, 1, key);
  const int rc = sqlite3_step(remove);
  return rc == SQLITE_DONE ? StoreStatus{} : Failure(db, rc);
}

StoreStatus WriteChanges(sqlite3* db, const Entries& entries, const KeySet& changed, bool clearAll) {
  if (clearAll) {
    if (StoreStatus status = Exec(db, "DELETE FROM prefs"); !status.ok()) return status;
  }
  Statement upsert;
  Statement remove;
  if (StoreStatus status = Prepare(db, kUpsert, upsert); !status.ok()) return status;
  if (StoreStatus status = Prepare(db, kDelete, remove); !status.ok()) return status;
  for (const std::string& key : changed) {
    const auto found = entries.find(key);
    StoreStatus status = found != entries.end() ? WriteEntry(db, upsert.get(), key, found->second)
                                                : DeleteEntry(db, remove.get(), key);
    if (!status.ok()) return status;
  }
  return {};
}

StoreStatus WriteTransaction(sqlite3* db, const Entries& entries, const KeySet& changed, bool clearAll) {
  if (StoreStatus status = Exec(db, "BEGIN IMMEDIATE"); !status.ok()) return status;
  StoreStatus status = WriteChanges(db, entries, changed, clearAll);
  if (status.ok()) status = Exec(db, "COMMIT");
  if (!status.ok()) Exec(db, "ROLLBACK");
  return status;
}

// ---- moving an unreadable file aside

bool Exists(const fs::path& path) {
  std::error_code ec;
  return fs::symlink_status(path, ec).type() != fs::file_type::not_found && !ec;
}

// Renames `path` (and any journal of it) to the first free "<path>.corrupt-<n>"; returns the new name.
std::optional<std::string> MoveAside(const std::string& path, std::string& error) {
  constexpr int kMaxCopies = 10000;
  for (int n = 1; n <= kMaxCopies; ++n) {
    const std::string target = path + ".corrupt-" + std::to_string(n);
    if (Exists(target)) continue;
    std::error_code ec;
    fs::rename(path, target, ec);
    if (ec) {
      error = ec.message();
      return std::nullopt;
    }
    // A journal left beside it belongs to the old file; keep them together under the new name.
    for (const char* suffix : {"-journal", "-wal", "-shm"}) {
      if (Exists(path + suffix)) fs::rename(path + suffix, target + suffix, ec);
    }
    return target;
  }
  error = "too many copies already moved aside";
  return std::nullopt;
}

// ---- the store's state

struct PrefsState {
  std::optional<std::string> explicitFolder;  // from Open
  bool inMemoryByRequest = false;
  bool open = false;
  Database db;  // null while working in memory only
  std::string path;
  Entries entries;
  KeySet changed;          // keys set or deleted since the last save
  bool clearAll = false;   // DeleteAll since the last save
};

PrefsState& State() {
  static PrefsState state;
  return state;
}

void LogMemoryOnly(const std::string& what) {
  Debug::LogError("PlayerPrefs: " + what + "; preferences are kept in memory only");
}

bool EnsureFolder(const std::string& folder) {
  if (folder.empty()) {
    LogMemoryOnly("no data folder (neither KART_DATA_DIR nor HOME is set)");
    return false;
  }
  std::error_code ec;
  fs::create_directories(folder, ec);
  if (!ec && fs::is_directory(folder, ec)) return true;
  LogMemoryOnly("cannot create the folder '" + folder + "' (" +
                (ec ? ec.message() : std::string("not a folder")) + ")");
  return false;
}

void Adopt(PrefsState& state, LoadedStore& store) {
  state.entries = std::move(store.entries);
  if (sqlite3_db_readonly(store.db.get(), "main") == 1) {
    LogMemoryOnly("'" + state.path + "' is read-only");
    return;
  }
  state.db = std::move(store.db);
}

// Moves the unreadable file aside and starts an empty store in its place.
void ReplaceUnreadable(PrefsState& state, const std::string& reason) {
  std::string error;
  const std::optional<std::string> movedTo = MoveAside(state.path, error);
  if (!movedTo) {
    LogMemoryOnly("'" + state.path + "' is not a valid preference store (" + reason +
                  ") and cannot be moved aside (" + error + ")");
    return;
  }
  Debug::LogError("PlayerPrefs: '" + state.path + "' is not a valid preference store (" + reason +
                  "); moved it to '" + *movedTo + "' and started with empty preferences");
  LoadedStore fresh = LoadStore(state.path);
  if (!fresh.status.ok()) {
    LogMemoryOnly("cannot create '" + state.path + "' (" + fresh.status.message + ")");
    return;
  }
  Adopt(state, fresh);
}

void OpenFolder(PrefsState& state, const std::string& folder) {
  state.open = true;
  if (!EnsureFolder(folder)) return;
  state.path = (fs::path(folder) / PlayerPrefs::kFileName).string();
  std::error_code ec;
  if (Exists(state.path) && !fs::is_regular_file(state.path, ec)) {
    ReplaceUnreadable(state, "not a regular file");
    return;
  }
  LoadedStore store = LoadStore(state.path);
  if (store.status.ok()) {
    Adopt(state, store);
  } else if (store.notAStore && Exists(state.path)) {
    store.db.reset();  // release the file before renaming it
    ReplaceUnreadable(state, store.status.message);
  } else {
    LogMemoryOnly("cannot open '" + state.path + "' (" + store.status.message + ")");
  }
}

// The state, with the store opened on first use.
PrefsState& Store() {
  PrefsState& state = State();
  if (state.open) return state;
  if (state.inMemoryByRequest) {
    state.open = true;
  } else {
    OpenFolder(state, state.explicitFolder ? *state.explicitFolder : PlayerPrefs::DefaultDataFolder());
  }
  return state;
}

void Put(std::string_view key, Value value) {
  PrefsState& state = Store();
  const auto found = state.entries.find(key);
  if (found != state.entries.end()) {
    found->second = std::move(value);
  } else {
    state.entries.emplace(std::string(key), std::move(value));
  }
  if (state.changed.find(key) == state.changed.end()) state.changed.emplace(key);
}

const Value* Find(std::string_view key) {
  const PrefsState& state = Store();
  const auto found = state.entries.find(key);
  return found != state.entries.end() ? &found->second : nullptr;
}

template <typename T>
const T* FindAs(std::string_view key) {
  const Value* value = Find(key);
  return value ? std::get_if<T>(value) : nullptr;
}

std::string HomeFolder() {
  if (const char* home = std::getenv("HOME"); home && *home) return home;
  std::vector<char> buffer(16384);
  passwd entry{};
  passwd* result = nullptr;
  if (getpwuid_r(getuid(), &entry, buffer.data(), buffer.size(), &result) == 0 && result && result->pw_dir)
    return result->pw_dir;
  return {};
}

}  // namespace

void PlayerPrefs::SetInt(std::string_view key, int value) { Put(key, value); }
void PlayerPrefs::SetFloat(std::string_view key, float value) { Put(key, value); }
void PlayerPrefs::SetString(std::string_view key, std::string_view value) { Put(key, std::string(value)); }

int PlayerPrefs::GetInt(std::string_view key, int defaultValue) {
  const int* value = FindAs<int>(key);
  return value ? *value : defaultValue;
}

float PlayerPrefs::GetFloat(std::string_view key, float defaultValue) {
  const float* value = FindAs<float>(key);
  return value ? *value : defaultValue;
}

std::string PlayerPrefs::GetString(std::string_view key, std::string_view defaultValue) {
  const std::string* value = FindAs<std::string>(key);
  return value ? *value : std::string(defaultValue);
}

bool PlayerPrefs::HasKey(std::string_view key) { return Find(key) != nullptr; }

void PlayerPrefs::DeleteKey(std::string_view key) {
  PrefsState& state = Store();
  const auto found = state.entries.find(key);
  if (found == state.entries.end()) return;
  state.entries.erase(found);
  if (state.changed.find(key) == state.changed.end()) state.changed.emplace(key);
}

void PlayerPrefs::DeleteAll() {
  PrefsState& state = Store();
  state.entries.clear();
  state.changed.clear();
  state.clearAll = true;
}

bool PlayerPrefs::Save() {
  PrefsState& state = Store();
  if (!state.db) return state.inMemoryByRequest;
  if (state.changed.empty() && !state.clearAll) return true;
  const StoreStatus status = WriteTransaction(state.db.get(), state.entries, state.changed, state.clearAll);
  if (!status.ok()) {
    Debug::LogError("PlayerPrefs: saving '" + state.path + "' failed (" + status.message +
                    "); the changes stay in memory for the next save");
    return false;
  }
  state.changed.clear();
  state.clearAll = false;
  return true;
}

void PlayerPrefs::Open(std::string folder) {
  Close();
  PrefsState& state = State();
  state.explicitFolder = std::move(folder);
  state.inMemoryByRequest = false;
  OpenFolder(state, *state.explicitFolder);
}

void PlayerPrefs::OpenInMemory() {
  Close();
  PrefsState& state = State();
  state.inMemoryByRequest = true;
  state.open = true;
}

void PlayerPrefs::Close() {
  PrefsState& state = State();
  state.db.reset();
  state.path.clear();
  state.entries.clear();
  state.changed.clear();
  state.clearAll = false;
  state.open = false;
}

void PlayerPrefs::UseDefaultFolder() {
  Close();
  PrefsState& state = State();
  state.explicitFolder.reset();
  state.inMemoryByRequest = false;
}

std::string PlayerPrefs::DataFolder() {
  const PrefsState& state = State();
  if (state.inMemoryByRequest) return {};
  return state.explicitFolder ? *state.explicitFolder : DefaultDataFolder();
}

std::string PlayerPrefs::DefaultDataFolder() {
  if (const char* folder = std::getenv("KART_DATA_DIR"); folder && *folder) return folder;
  const std::string home = HomeFolder();
  if (home.empty()) return {};
  return (fs::path(home) / ".local" / "share" / "kart").string();
}

}  // namespace engine
