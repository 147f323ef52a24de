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
#include <system_error>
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
static_assert(
    std::is_same_v<std::variant_alternative_t<static_cast<int>(StoredType::Float), Value>, float>);
static_assert(
    std::is_same_v<std::variant_alternative_t<static_cast<int>(StoredType::String), Value>,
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
  StoreStatus status{code == SQLITE_OK ? SQLITE_ERROR : code, message ? message : "unknown error"};
  // Files that cannot be opened or read: the system's reason says why (permission, missing
  // folder...).
  const int primary = code & 0xff;
  const int systemError =
      db && (primary == SQLITE_CANTOPEN || primary == SQLITE_IOERR) ? sqlite3_system_errno(db) : 0;
  if (systemError != 0) status.message += ": " + std::system_category().message(systemError);
  return status;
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

// Runs a prepared statement to its end and resets it for the next use.
StoreStatus Run(sqlite3* db, sqlite3_stmt* statement) {
  int rc;
  while ((rc = sqlite3_step(statement)) == SQLITE_ROW) {
  }
  StoreStatus status = rc == SQLITE_DONE ? StoreStatus{} : Failure(db, rc);
  sqlite3_reset(statement);
  sqlite3_clear_bindings(statement);
  return status;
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
    "CREATE TABLE IF NOT EXISTS prefs (key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL, "
    "value)";
constexpr const char* kSelectAll = "SELECT key, type, value FROM prefs";
constexpr const char* kUpsert =
    "INSERT OR REPLACE INTO prefs (key, type, value) VALUES (?1, ?2, ?3)";
constexpr const char* kDelete = "DELETE FROM prefs WHERE key = ?1";

struct LoadedStore {
  Database db;
  Entries entries;
  StoreStatus status;
  bool notAStore =
      false;  // the file is there but is no preference store (garbage, damage, other schema)
};

// Codes that say the file was read and is no store. A file that cannot be opened at all
// (permission, a path that cannot be reached) says nothing about its content, so it is not among
// them.
bool IsNotAStoreCode(int code) {
  const int primary = code & 0xff;
  return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT || primary == SQLITE_FORMAT;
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

// The write-ahead log, synced at each commit: one sync per save, and a whole save survives a crash
// or a power loss. Where the log cannot be used (no shared memory on the file system) the store
// keeps its rollback journal, which is as safe and only slower.
StoreStatus UseWriteAheadLog(sqlite3* db, const std::string& path) {
  Statement mode;
  if (StoreStatus status = Prepare(db, "PRAGMA journal_mode = WAL", mode); !status.ok())
    return status;
  const int rc = sqlite3_step(mode.get());
  if (rc != SQLITE_ROW) return Failure(db, rc);
  if (ColumnText(mode.get(), 0) != "wal" && sqlite3_db_readonly(db, "main") != 1) {
    Debug::LogWarning("PlayerPrefs: '" + path +
                      "' cannot use a write-ahead log; saves use a journal");
  }
  return Exec(db, "PRAGMA synchronous = FULL");
}

// Reads before it writes anything, so a file that turns out to be no store is moved aside
// unchanged.
StoreStatus CheckStore(sqlite3* db) {
  // Touching the schema reads the header first: garbage fails here with "file is not a database".
  if (StoreStatus status = Exec(db, "SELECT count(*) FROM sqlite_master"); !status.ok())
    return status;
  return QuickCheck(db);
}

StoreStatus HasTable(sqlite3* db, bool& has) {
  Statement find;
  if (StoreStatus status =
          Prepare(db, "SELECT 1 FROM sqlite_master WHERE type = 'table' AND name = 'prefs'", find);
      !status.ok()) {
    return status;
  }
  const int rc = sqlite3_step(find.get());
  if (rc != SQLITE_ROW && rc != SQLITE_DONE) return Failure(db, rc);
  has = rc == SQLITE_ROW;
  return {};
}

StoreStatus ReadStore(sqlite3* db, const std::string& path, LoadedStore& store) {
  if (StoreStatus status = CheckStore(db); !status.ok()) return status;
  bool hasTable = false;
  if (StoreStatus status = HasTable(db, hasTable); !status.ok()) return status;
  if (hasTable) {
    if (StoreStatus status = ReadEntries(db, path, store.entries, store.notAStore); !status.ok()) {
      return status;
    }
  }
  if (StoreStatus status = UseWriteAheadLog(db, path); !status.ok()) return status;
  return Exec(db, kCreateTable);
}

LoadedStore LoadStore(const std::string& path) {
  LoadedStore store;
  sqlite3* raw = nullptr;
  const int rc =
      sqlite3_open_v2(path.c_str(), &raw, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
  store.db.reset(raw);
  if (rc != SQLITE_OK) {
    store.status = Failure(raw, rc);
    store.notAStore = IsNotAStoreCode(rc);
    return store;
  }
  sqlite3_busy_timeout(raw, 2000);
  store.status = ReadStore(raw, path, store);
  if (!store.status.ok()) store.notAStore = store.notAStore || IsNotAStoreCode(store.status.code);
  return store;
}

// ---- writing changes

// The statements a save runs, prepared once when the store opens.
struct SaveStatements {
  Statement begin;
  Statement commit;
  Statement rollback;
  Statement upsert;
  Statement remove;
  Statement clear;

  StoreStatus PrepareAll(sqlite3* db) {
    const std::pair<Statement*, const char*> all[] = {
        {&begin, "BEGIN IMMEDIATE"}, {&commit, "COMMIT"}, {&rollback, "ROLLBACK"},
        {&upsert, kUpsert},          {&remove, kDelete},  {&clear, "DELETE FROM prefs"}};
    for (const auto& [statement, sql] : all) {
      if (StoreStatus status = Prepare(db, sql, *statement); !status.ok()) return status;
    }
    return {};
  }
};

// An open store file; the statements go before the connection.
struct StoreFile {
  Database db;
  SaveStatements statements;
};

StoreStatus WriteEntry(sqlite3* db, sqlite3_stmt* upsert, const std::string& key,
                       const Value& value) {
  BindText(upsert, 1, key);
  sqlite3_bind_int(upsert, 2, static_cast<int>(value.index()));  // variant order is StoredType
  if (const int* i = std::get_if<int>(&value)) sqlite3_bind_int(upsert, 3, *i);
  if (const float* f = std::get_if<float>(&value)) sqlite3_bind_double(upsert, 3, *f);
  if (const std::string* s = std::get_if<std::string>(&value)) BindText(upsert, 3, *s);
  return Run(db, upsert);
}

StoreStatus DeleteEntry(sqlite3* db, sqlite3_stmt* remove, const std::string& key) {
  BindText(remove, 1, key);
  return Run(db, remove);
}

StoreStatus WriteChanges(StoreFile& file, const Entries& entries, const KeySet& changed,
                         bool clearAll) {
  sqlite3* db = file.db.get();
  SaveStatements& statements = file.statements;
  if (clearAll) {
    if (StoreStatus status = Run(db, statements.clear.get()); !status.ok()) return status;
  }
  for (const std::string& key : changed) {
    const auto found = entries.find(key);
    StoreStatus status = found != entries.end()
                             ? WriteEntry(db, statements.upsert.get(), key, found->second)
                             : DeleteEntry(db, statements.remove.get(), key);
    if (!status.ok()) return status;
  }
  return {};
}

StoreStatus WriteTransaction(StoreFile& file, const Entries& entries, const KeySet& changed,
                             bool clearAll) {
  sqlite3* db = file.db.get();
  if (StoreStatus status = Run(db, file.statements.begin.get()); !status.ok()) return status;
  StoreStatus status = WriteChanges(file, entries, changed, clearAll);
  if (status.ok()) status = Run(db, file.statements.commit.get());
  if (!status.ok() && !sqlite3_get_autocommit(db)) Run(db, file.statements.rollback.get());
  return status;
}

// ---- moving an unreadable file aside

bool Exists(const fs::path& path) {
  std::error_code ec;
  return fs::symlink_status(path, ec).type() != fs::file_type::not_found && !ec;
}

// Renames `path` (and any journal of it) to the first free "<path>.corrupt-<n>"; returns the new
// name.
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
  std::optional<StoreFile> file;  // empty while working in memory only
  std::string path;
  std::string memoryOnlyReason;  // why there is no file, when not in memory by request
  Entries entries;
  KeySet changed;         // keys set or deleted since the last save
  bool clearAll = false;  // DeleteAll since the last save
};

PrefsState& State() {
  static PrefsState state;
  return state;
}

void LogMemoryOnly(const std::string& what) {
  State().memoryOnlyReason = what;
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
  StoreFile file{std::move(store.db), {}};
  if (StoreStatus status = file.statements.PrepareAll(file.db.get()); !status.ok()) {
    LogMemoryOnly("cannot prepare the saves of '" + state.path + "' (" + status.message + ")");
    return;
  }
  state.file = std::move(file);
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
  // What cannot be reached (a loop of links, a folder on the way that may not be entered) is left
  // as it is: only something that is there and is no store is moved aside.
  std::error_code ec;
  const fs::file_type type = fs::status(state.path, ec).type();
  if (ec && type != fs::file_type::not_found) {
    LogMemoryOnly("cannot open '" + state.path + "' (" + ec.message() + "); it is left as it is");
    return;
  }
  if (Exists(state.path) && type != fs::file_type::regular) {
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
    LogMemoryOnly("cannot open '" + state.path + "' (" + store.status.message + ")" +
                  (Exists(state.path) ? "; it is left as it is" : ""));
  }
}

// The state, with the store opened on first use.
PrefsState& Store() {
  PrefsState& state = State();
  if (state.open) return state;
  if (state.inMemoryByRequest) {
    state.open = true;
  } else {
    OpenFolder(state,
               state.explicitFolder ? *state.explicitFolder : PlayerPrefs::DefaultDataFolder());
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
  if (getpwuid_r(getuid(), &entry, buffer.data(), buffer.size(), &result) == 0 && result &&
      result->pw_dir)
    return result->pw_dir;
  return {};
}

}  // namespace

void PlayerPrefs::SetInt(std::string_view key, int value) { Put(key, value); }
void PlayerPrefs::SetFloat(std::string_view key, float value) { Put(key, value); }
void PlayerPrefs::SetString(std::string_view key, std::string_view value) {
  Put(key, std::string(value));
}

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
  if (!state.file) {
    if (state.inMemoryByRequest) return true;
    Debug::LogError("PlayerPrefs: the save did not reach the disk: " + state.memoryOnlyReason +
                    "; preferences are kept in memory only");
    return false;
  }
  if (state.changed.empty() && !state.clearAll) return true;
  const StoreStatus status =
      WriteTransaction(*state.file, state.entries, state.changed, state.clearAll);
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
  state.file.reset();
  state.path.clear();
  state.memoryOnlyReason.clear();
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
