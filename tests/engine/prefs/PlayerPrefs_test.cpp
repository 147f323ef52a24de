/*
 * Checks the PlayerPrefs store against real files in a temporary folder: values are set, saved,
 * dropped from memory by a close and read back, while separate SQLite connections inspect or spoil
 * the file from outside. The store is reached through static calls, so its state would carry from
 * one test to the next; the fixture opens it before a test and parks it in memory afterwards.
 * Refusals that depend on the user or the disk come from a substitute SQLite file layer, which
 * must be installed before the store opens and removed after it closes.
 */
#include "engine/prefs/PlayerPrefs.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <bit>
#include <cerrno>
#include <cfloat>
#include <climits>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "tests/support/LogCapture.h"

namespace {

namespace fs = std::filesystem;
using engine::PlayerPrefs;

// A file that cannot be opened gives an empty string, so a missing file and an empty one look the
// same to callers.
std::string ReadFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void WriteFile(const fs::path& path, const std::string& bytes) {
  // The temporary stream truncates an existing file and is flushed and closed at the end of the
  // statement, so the bytes are in place before the next call opens the path. The string's length
  // is used, so NUL bytes are written too.
  std::ofstream(path, std::ios::binary) << bytes;
}

// A file's bytes, or where a link points.
std::string WhatIsAt(const fs::path& path) {
  std::error_code ec;
  // symlink_status looks at the link itself, so a link that loops can still be described. With the
  // error code passed in, a path that does not exist falls through to ReadFile instead of
  // throwing.
  if (fs::is_symlink(fs::symlink_status(path, ec)))
    return "link to " + fs::read_symlink(path, ec).string();
  return ReadFile(path);
}

// Runs SQL on a store file from outside, as another tool would.
void RunSql(const fs::path& path, const char* sql) {
  sqlite3* db = nullptr;
  // A failed ASSERT returns from this helper only; the calling test goes on. sqlite3_open creates
  // a missing file, which lets a caller build a new database from nothing.
  ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
  EXPECT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
  sqlite3_close(db);
}

// The keys on disk, read from outside.
std::vector<std::string> KeysOnDisk(const fs::path& path) {
  std::vector<std::string> keys;
  sqlite3* db = nullptr;
  sqlite3_stmt* select = nullptr;
  // A failed open or a missing prefs table gives an empty list, just like a table without rows.
  // The rows come sorted, so tests can compare against a list in alphabetical order.
  if (sqlite3_open(path.c_str(), &db) == SQLITE_OK &&
      sqlite3_prepare_v2(db, "SELECT key FROM prefs ORDER BY key", -1, &select, nullptr) ==
          SQLITE_OK) {
    while (sqlite3_step(select) == SQLITE_ROW)
      keys.emplace_back(reinterpret_cast<const char*>(sqlite3_column_text(select, 0)));
  }
  // The statement has to be finalized first, because sqlite3_close refuses a connection that still
  // has one. Both calls accept null, so the failure paths need no branch of their own.
  sqlite3_finalize(select);
  sqlite3_close(db);
  return keys;
}

// Sets an environment variable for the scope, restoring the previous value.
class ScopedEnv {
 public:
  // A null value unsets the variable. The old value is copied into a string because the pointer
  // from getenv may not survive the setenv below it; the name is kept as a bare pointer and must
  // outlive the object.
  ScopedEnv(const char* name, const char* value) : name_(name) {
    if (const char* old = std::getenv(name)) previous_ = old;
    value ? setenv(name, value, 1) : unsetenv(name);
  }
  ~ScopedEnv() { previous_ ? setenv(name_, previous_->c_str(), 1) : unsetenv(name_); }

 private:
  const char* name_;
  // Empty when the variable was not set at all, which differs from being set to an empty string.
  std::optional<std::string> previous_;
};

// Stands in, for the length of a scope, for what the file system refuses to a player but not to
// root (which these tests may run as): it becomes SQLite's default file layer and passes everything
// to the real one, except that a store file opens as refused, or every write to the disk finds it
// full.
class RefusingFileLayer {
 public:
  enum class Refusal { NoPermission, ReadOnly, DiskFull };

  explicit RefusingFileLayer(Refusal refusal)
      : real_(sqlite3_vfs_find(nullptr)), refusal_(refusal) {
    // Set before registration, since Open is a static callback that finds its instance through
    // this pointer.
    active_ = this;
    // Copying the real layer keeps its remaining functions, such as deleting and checking for
    // files, so only opening needs replacing.
    layer_ = *real_;
    layer_.zName = "refusing";
    layer_.pNext = nullptr;
    // SQLite allocates this many bytes for each file it opens. A full-disk file needs its own
    // header plus the real layer's object behind it: with 8-byte pointers and a real size of 120,
    // that is 16 + 120 = 136.
    layer_.szOsFile = static_cast<int>(sizeof(FullFile)) + real_->szOsFile;
    layer_.xOpen = &Open;
    // The 1 makes this the default layer, used by connections that are opened from now on without
    // naming one.
    sqlite3_vfs_register(&layer_, 1);
  }
  // Connections opened through this layer must be closed by now, as they keep a pointer to layer_.
  // Registering the real layer again with 1 makes it the default explicitly.
  ~RefusingFileLayer() {
    sqlite3_vfs_unregister(&layer_);
    sqlite3_vfs_register(real_, 1);
    active_ = nullptr;
  }
  RefusingFileLayer(const RefusingFileLayer&) = delete;
  RefusingFileLayer& operator=(const RefusingFileLayer&) = delete;

 private:
  // A file on a full disk: the real file follows it in the same block; writes fail, the rest
  // passes.
  struct FullFile {
    sqlite3_file base;
    sqlite3_file* real;
  };
  // The cast works because base is the first member of FullFile, so both have the same address.
  static sqlite3_file* Real(sqlite3_file* file) { return reinterpret_cast<FullFile*>(file)->real; }

  static int Open(sqlite3_vfs*, sqlite3_filename name, sqlite3_file* file, int flags,
                  int* outFlags) {
    sqlite3_vfs* real = active_->real_;
    const Refusal refusal = active_->refusal_;
    // This branch wraps whatever SQLite opens, journals included, while the other two refusals
    // apply to the main database file and let the rest through.
    if (refusal == Refusal::DiskFull) {
      auto* full = reinterpret_cast<FullFile*>(file);
      full->real = reinterpret_cast<sqlite3_file*>(full + 1);
      const int rc = real->xOpen(real, name, full->real, flags, outFlags);
      // SQLite may call xClose after a failed open if pMethods is set. The wrapper's pointer is
      // therefore null exactly when the real file's is, and no forwarded call meets a null table.
      full->base.pMethods = full->real->pMethods ? &kFullDisk : nullptr;
      return rc;
    }
    if ((flags & SQLITE_OPEN_MAIN_DB) != 0) {
      if (refusal == Refusal::NoPermission) {
        // Null methods tell SQLite that there is nothing to close. EACCES supplies the "Permission
        // denied" that the expected log text contains.
        file->pMethods = nullptr;
        errno = EACCES;
        return SQLITE_CANTOPEN;
      }
      // Both writing flags are cleared before the read-only one is added, because the open modes
      // exclude each other. The real layer then opens the existing file and reports read-only
      // access.
      flags = (flags & ~(SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE)) | SQLITE_OPEN_READONLY;
    }
    return real->xOpen(real, name, file, flags, outFlags);
  }

  // Entries are positional and must follow the order of sqlite3_io_methods. Version 3 is what
  // makes SQLite use the shared-memory and fetch entries at the end. Only the write entry differs
  // from plain forwarding: it returns SQLITE_FULL without touching the real file, so opening,
  // reading and locking still succeed and the failure appears at the first write.
  static constexpr sqlite3_io_methods kFullDisk = {
      3,
      [](sqlite3_file* f) { return Real(f)->pMethods->xClose(Real(f)); },
      [](sqlite3_file* f, void* out, int n, sqlite3_int64 at) {
        return Real(f)->pMethods->xRead(Real(f), out, n, at);
      },
      [](sqlite3_file*, const void*, int, sqlite3_int64) { return SQLITE_FULL; },
      [](sqlite3_file* f, sqlite3_int64 size) {
        return Real(f)->pMethods->xTruncate(Real(f), size);
      },
      [](sqlite3_file* f, int flags) { return Real(f)->pMethods->xSync(Real(f), flags); },
      [](sqlite3_file* f, sqlite3_int64* size) {
        return Real(f)->pMethods->xFileSize(Real(f), size);
      },
      [](sqlite3_file* f, int lock) { return Real(f)->pMethods->xLock(Real(f), lock); },
      [](sqlite3_file* f, int lock) { return Real(f)->pMethods->xUnlock(Real(f), lock); },
      [](sqlite3_file* f, int* out) { return Real(f)->pMethods->xCheckReservedLock(Real(f), out); },
      [](sqlite3_file* f, int op, void* arg) {
        return Real(f)->pMethods->xFileControl(Real(f), op, arg);
      },
      [](sqlite3_file* f) { return Real(f)->pMethods->xSectorSize(Real(f)); },
      [](sqlite3_file* f) { return Real(f)->pMethods->xDeviceCharacteristics(Real(f)); },
      [](sqlite3_file* f, int page, int size, int extend, void volatile** out) {
        return Real(f)->pMethods->xShmMap(Real(f), page, size, extend, out);
      },
      [](sqlite3_file* f, int offset, int n, int flags) {
        return Real(f)->pMethods->xShmLock(Real(f), offset, n, flags);
      },
      [](sqlite3_file* f) { Real(f)->pMethods->xShmBarrier(Real(f)); },
      [](sqlite3_file* f, int remove) { return Real(f)->pMethods->xShmUnmap(Real(f), remove); },
      [](sqlite3_file* f, sqlite3_int64 at, int n, void** out) {
        return Real(f)->pMethods->xFetch(Real(f), at, n, out);
      },
      [](sqlite3_file* f, sqlite3_int64 at, void* page) {
        return Real(f)->pMethods->xUnfetch(Real(f), at, page);
      },
  };

  // One pointer shared by the class, so two of these objects must not be alive at once.
  static inline RefusingFileLayer* active_ = nullptr;
  sqlite3_vfs* real_;
  Refusal refusal_;
  sqlite3_vfs layer_{};
};

// Each test gets a fresh folder under /tmp and the store opened on it; afterwards the store is left
// in memory so nothing later in the run writes to a real data folder.
class PlayerPrefsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = (fs::temp_directory_path() / "prefs-test-XXXXXX").string();
    // mkdtemp replaces the X characters in the string's own buffer, so the pattern holds the real
    // folder name only after this call.
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    folder_ = pattern;
    PlayerPrefs::Open(folder_.string());
  }

  void TearDown() override {
    // The in-memory choice comes before the close because a closed store reopens at the place
    // chosen last. The folder is deleted once the store has let go of its file.
    PlayerPrefs::OpenInMemory();
    PlayerPrefs::Close();
    fs::remove_all(folder_);
  }

  // Closing does not save, so whatever is read after this came from the file and pending changes
  // are gone.
  void Reopen() {
    PlayerPrefs::Close();
    PlayerPrefs::Open(folder_.string());
  }

  fs::path file() const { return folder_ / "prefs.sqlite"; }

  fs::path folder_;
};

TEST_F(PlayerPrefsTest, EachTypeRoundTripsThroughTheFile) {
  const int ints[] = {0, -1, 42, INT_MIN, INT_MAX};
  // Values where a careless conversion would show: -0.0f equals 0.0f under ==, and 1e-40f becomes
  // zero if subnormals are flushed. That is why the check below compares bit patterns.
  const float floats[] = {0.37f, -0.0f, 1e-40f /* subnormal */, FLT_MAX, -123456.789f};
  // The explicit length 10 keeps the embedded NUL; without it the string would end after "nul".
  // The empty string is read back with the default "default", so a stored empty value can be told
  // from a lost key.
  const std::string strings[] = {"",
                                 "plain",
                                 "h\xC3\xA9llo \xE2\x9C\x93",
                                 "line\nbreak\ttab",
                                 std::string("nul\0inside", 10),
                                 std::string(100000, 'x')};
  for (std::size_t i = 0; i < std::size(ints); ++i)
    PlayerPrefs::SetInt("i" + std::to_string(i), ints[i]);
  for (std::size_t i = 0; i < std::size(floats); ++i)
    PlayerPrefs::SetFloat("f" + std::to_string(i), floats[i]);
  for (std::size_t i = 0; i < std::size(strings); ++i)
    PlayerPrefs::SetString("s" + std::to_string(i), strings[i]);
  ASSERT_TRUE(PlayerPrefs::Save());
  Reopen();

  for (std::size_t i = 0; i < std::size(ints); ++i)
    EXPECT_EQ(PlayerPrefs::GetInt("i" + std::to_string(i), 7), ints[i]);
  for (std::size_t i = 0; i < std::size(floats); ++i) {
    EXPECT_EQ(std::bit_cast<std::uint32_t>(PlayerPrefs::GetFloat("f" + std::to_string(i), 7.0f)),
              std::bit_cast<std::uint32_t>(floats[i]));
  }
  for (std::size_t i = 0; i < std::size(strings); ++i)
    EXPECT_EQ(PlayerPrefs::GetString("s" + std::to_string(i), "default"), strings[i]);
}

TEST_F(PlayerPrefsTest, MissingKeysGiveTheDefault) {
  EXPECT_FALSE(PlayerPrefs::HasKey("absent"));
  EXPECT_EQ(PlayerPrefs::GetInt("absent"), 0);
  EXPECT_EQ(PlayerPrefs::GetInt("absent", -3), -3);
  EXPECT_EQ(PlayerPrefs::GetFloat("absent", 2.5f), 2.5f);
  EXPECT_EQ(PlayerPrefs::GetString("absent"), "");
  EXPECT_EQ(PlayerPrefs::GetString("absent", "fallback"), "fallback");
}

TEST_F(PlayerPrefsTest, ChangesNotSavedAreLostOnClose) {
  PlayerPrefs::SetInt("coins", 10);
  PlayerPrefs::SetString("name", "saved");
  ASSERT_TRUE(PlayerPrefs::Save());

  // Covers the three kinds of pending change: an overwrite, a new key and a deletion. The reopened
  // store has to show none of them.
  PlayerPrefs::SetInt("coins", 99);
  PlayerPrefs::SetInt("unsaved", 1);
  PlayerPrefs::DeleteKey("name");
  EXPECT_EQ(PlayerPrefs::GetInt("coins"), 99);  // read from memory before any save
  Reopen();

  EXPECT_EQ(PlayerPrefs::GetInt("coins"), 10);
  EXPECT_EQ(PlayerPrefs::GetString("name"), "saved");
  EXPECT_FALSE(PlayerPrefs::HasKey("unsaved"));
}

TEST_F(PlayerPrefsTest, NothingReachesTheDiskBeforeSave) {
  PlayerPrefs::SetInt("coins", 10);
  PlayerPrefs::SetInt("gems", 1);
  // A second connection reads the file while the store is still open, so this sees what was
  // committed and not the store's memory.
  EXPECT_TRUE(KeysOnDisk(file()).empty());
  ASSERT_TRUE(PlayerPrefs::Save());
  EXPECT_EQ(KeysOnDisk(file()), (std::vector<std::string>{"coins", "gems"}));
}

// A save that fails part-way (here a trigger refuses one row) leaves the file as it was and keeps
// every change pending for the next save.
TEST_F(PlayerPrefsTest, AFailedSaveWritesNothingAndKeepsTheChanges) {
  PlayerPrefs::SetInt("saved", 1);
  ASSERT_TRUE(PlayerPrefs::Save());
  // RAISE(ABORT) undoes the one refused statement but leaves its transaction open. Rows written
  // earlier in the same save therefore disappear only if the whole save is rolled back.
  RunSql(file(),
         "CREATE TRIGGER refuse BEFORE INSERT ON prefs WHEN NEW.key = 'poison' "
         "BEGIN SELECT RAISE(ABORT, 'row refused'); END");

  PlayerPrefs::SetInt("saved", 2);
  for (const char* key : {"a", "b", "c", "poison", "d", "e"}) PlayerPrefs::SetInt(key, 3);
  // Set and deleted before any save, so "e" must be missing from the file even after the retry
  // succeeds.
  PlayerPrefs::DeleteKey("e");
  kart::testing::LogCapture log;
  EXPECT_FALSE(PlayerPrefs::Save());
  EXPECT_EQ(log.CountContaining("saving '" + file().string() + "' failed (row refused)"), 1);
  EXPECT_EQ(KeysOnDisk(file()), (std::vector<std::string>{"saved"}));
  EXPECT_EQ(PlayerPrefs::GetInt("saved"), 2);

  RunSql(file(), "DROP TRIGGER refuse");
  // Nothing is set between the two saves, so the keys that now arrive must have stayed pending
  // through the failure.
  ASSERT_TRUE(PlayerPrefs::Save());
  Reopen();
  EXPECT_EQ(KeysOnDisk(file()), (std::vector<std::string>{"a", "b", "c", "d", "poison", "saved"}));
  EXPECT_EQ(PlayerPrefs::GetInt("saved"), 2);
}

TEST_F(PlayerPrefsTest, SettingAnotherTypeReplacesTheKey) {
  PlayerPrefs::SetInt("asInt", 5);
  PlayerPrefs::SetString("asInt", "now text");
  PlayerPrefs::SetString("asString", "text");
  PlayerPrefs::SetFloat("asString", 1.25f);
  PlayerPrefs::SetFloat("asFloat", 2.5f);
  PlayerPrefs::SetInt("asFloat", 8);
  ASSERT_TRUE(PlayerPrefs::Save());

  // The first pass reads memory and ends by reopening, so the second runs the same checks on what
  // the file gave back. A getter of the wrong type returns its default without converting:
  // "asFloat" holds the int 8, yet GetFloat gives -1.
  for (int pass = 0; pass < 2; ++pass) {
    SCOPED_TRACE(pass == 0 ? "in memory" : "after reopening");
    EXPECT_EQ(PlayerPrefs::GetString("asInt"), "now text");
    EXPECT_EQ(PlayerPrefs::GetInt("asInt", -1), -1);
    EXPECT_EQ(PlayerPrefs::GetFloat("asInt", -1.0f), -1.0f);
    EXPECT_EQ(PlayerPrefs::GetFloat("asString"), 1.25f);
    EXPECT_EQ(PlayerPrefs::GetString("asString", "d"), "d");
    EXPECT_EQ(PlayerPrefs::GetInt("asString", -1), -1);
    EXPECT_EQ(PlayerPrefs::GetInt("asFloat"), 8);
    EXPECT_EQ(PlayerPrefs::GetFloat("asFloat", -1.0f), -1.0f);
    EXPECT_TRUE(PlayerPrefs::HasKey("asFloat"));
    Reopen();
  }
}

TEST_F(PlayerPrefsTest, DeletionsAreSavedLikeAnyChange) {
  PlayerPrefs::SetInt("keep", 1);
  PlayerPrefs::SetInt("drop", 2);
  ASSERT_TRUE(PlayerPrefs::Save());

  PlayerPrefs::DeleteKey("drop");
  // Deleting a key that does not exist must not make the following save fail.
  PlayerPrefs::DeleteKey("never there");
  EXPECT_FALSE(PlayerPrefs::HasKey("drop"));
  ASSERT_TRUE(PlayerPrefs::Save());
  Reopen();
  EXPECT_TRUE(PlayerPrefs::HasKey("keep"));
  EXPECT_FALSE(PlayerPrefs::HasKey("drop"));

  // Delete all, then set one key again: only that key is left on disk.
  PlayerPrefs::SetInt("drop", 3);
  // This has to clear both "keep", which is on disk, and "drop" = 3, which is still pending.
  // "fresh" is set afterwards and must survive, so the order of the clear and the set matters in
  // the save.
  PlayerPrefs::DeleteAll();
  EXPECT_FALSE(PlayerPrefs::HasKey("keep"));
  PlayerPrefs::SetInt("fresh", 4);
  ASSERT_TRUE(PlayerPrefs::Save());
  Reopen();
  EXPECT_FALSE(PlayerPrefs::HasKey("keep"));
  EXPECT_FALSE(PlayerPrefs::HasKey("drop"));
  EXPECT_EQ(PlayerPrefs::GetInt("fresh"), 4);

  // An unsaved delete-all is dropped like any other change.
  PlayerPrefs::DeleteAll();
  Reopen();
  EXPECT_EQ(PlayerPrefs::GetInt("fresh"), 4);
}

TEST_F(PlayerPrefsTest, KeysAndValuesWithSqlTextAreStoredVerbatim) {
  // Quotes, a parameter marker and wildcard characters, each of which would change meaning if keys
  // were pasted into SQL or matched as patterns.
  const std::string keys[] = {"'; DROP TABLE prefs; --",
                              "key with 'quotes'",
                              "double\"quote",
                              "?1",
                              "%_*",
                              "prefs",
                              "a' OR '1'='1"};
  for (const std::string& key : keys) PlayerPrefs::SetString(key, "value of " + key);
  PlayerPrefs::SetString("plain", "'); DELETE FROM prefs; --");
  ASSERT_TRUE(PlayerPrefs::Save());
  Reopen();

  for (const std::string& key : keys) EXPECT_EQ(PlayerPrefs::GetString(key), "value of " + key);
  EXPECT_EQ(PlayerPrefs::GetString("plain"), "'); DELETE FROM prefs; --");
  // "a" is what the last key would shrink to if its quote ended an SQL literal.
  EXPECT_FALSE(PlayerPrefs::HasKey("a"));
}

// Ways a prefs.sqlite can fail to be a store. Each must be logged, kept aside and replaced.
struct Corruption {
  const char* name;
  void (*make)(const fs::path& file);
};

// Runs from plain text, through a file that begins like a database, to a valid database whose
// prefs table has other columns, and lastly to something that is not a file.
const Corruption kCorruptions[] = {
    {"garbage",
     [](const fs::path& f) { WriteFile(f, "this is not a database at all, just some text\n"); }},
    {"sqlite header then garbage",
     [](const fs::path& f) {
       // The 16 bytes are the signature that starts an SQLite file, including its closing NUL.
       // With 4080 filler bytes the file is 4096 long, so a check of the signature alone would
       // accept it.
       WriteFile(f, std::string("SQLite format 3\0", 16) + std::string(4080, '\x5a'));
     }},
    {"another table layout",
     [](const fs::path& f) { RunSql(f, "CREATE TABLE prefs (name TEXT, data BLOB)"); }},
    {"a folder in its place", [](const fs::path& f) { fs::create_directory(f); }},
};

TEST_F(PlayerPrefsTest, UnreadableFileIsMovedAsideAndTheStoreStartsEmpty) {
  for (const Corruption& corruption : kCorruptions) {
    SCOPED_TRACE(corruption.name);
    PlayerPrefs::Close();
    // An emptied folder for each case keeps the numbering at corrupt-1; copies left from the round
    // before would push it higher.
    fs::remove_all(folder_);
    fs::create_directory(folder_);
    corruption.make(file());
    // A folder has no bytes to compare, so for that case only the existence of the moved item is
    // checked.
    const bool wasFile = fs::is_regular_file(file());
    const std::string original = wasFile ? ReadFile(file()) : std::string();

    kart::testing::LogCapture log;
    PlayerPrefs::Open(folder_.string());
    EXPECT_EQ(log.CountContaining(file().string() + "' is not a valid preference store"), 1);
    const fs::path aside = folder_ / "prefs.sqlite.corrupt-1";
    EXPECT_EQ(log.CountContaining(aside.string()), 1);
    ASSERT_TRUE(fs::exists(aside));
    if (wasFile) {
      EXPECT_EQ(ReadFile(aside), original);
    }

    EXPECT_FALSE(PlayerPrefs::HasKey("anything"));
    PlayerPrefs::SetInt("after", 5);
    EXPECT_TRUE(PlayerPrefs::Save());
    // Cleared so that the reopen is judged alone: the replacement store must load without logging
    // anything.
    log.Clear();
    Reopen();
    EXPECT_EQ(PlayerPrefs::GetInt("after"), 5);
    EXPECT_TRUE(log.lines().empty());
  }
}

TEST_F(PlayerPrefsTest, EarlierCopiesMovedAsideAreNeverOverwritten) {
  PlayerPrefs::Close();
  WriteFile(file(),
            "first bad file................................................................");
  PlayerPrefs::Open(folder_.string());
  // The store that replaced the first bad file is closed before it is overwritten, which gives the
  // next open a second bad file while corrupt-1 still exists.
  PlayerPrefs::Close();
  WriteFile(file(),
            "second bad file...............................................................");
  kart::testing::LogCapture log;
  PlayerPrefs::Open(folder_.string());

  EXPECT_EQ(ReadFile(folder_ / "prefs.sqlite.corrupt-1").substr(0, 10), "first bad ");
  EXPECT_EQ(ReadFile(folder_ / "prefs.sqlite.corrupt-2").substr(0, 10), "second bad");
  EXPECT_EQ(log.CountContaining("prefs.sqlite.corrupt-2"), 1);
}

TEST_F(PlayerPrefsTest, UnreadableRowsAreSkippedAndTheRestLoads) {
  PlayerPrefs::SetInt("good", 1);
  PlayerPrefs::SetString("also good", "yes");
  ASSERT_TRUE(PlayerPrefs::Save());
  PlayerPrefs::Close();
  // The values go in by column position. 'abc' stays text in SQLite whatever the column's type,
  // and 9999999999 fits its 64-bit integers but exceeds INT_MAX, 2147483647.
  RunSql(file(),
         "INSERT INTO prefs VALUES ('unknown type', 9, 1);"
         "INSERT INTO prefs VALUES ('int as text', 0, 'abc');"
         "INSERT INTO prefs VALUES ('too big', 0, 9999999999)");

  kart::testing::LogCapture log;
  PlayerPrefs::Open(folder_.string());
  EXPECT_EQ(PlayerPrefs::GetInt("good"), 1);
  EXPECT_EQ(PlayerPrefs::GetString("also good"), "yes");
  EXPECT_FALSE(PlayerPrefs::HasKey("unknown type"));
  EXPECT_FALSE(PlayerPrefs::HasKey("int as text"));
  EXPECT_FALSE(PlayerPrefs::HasKey("too big"));
  EXPECT_EQ(log.CountContaining("skipped the unreadable entry"), 3);
  // Bad rows inside a sound table do not condemn the file, so it stays in place.
  EXPECT_FALSE(fs::exists(folder_ / "prefs.sqlite.corrupt-1"));
}

TEST_F(PlayerPrefsTest, FolderThatCannotBeCreatedKeepsPreferencesInMemory) {
  WriteFile(folder_ / "plain-file", "x");
  // A path below a regular file cannot be created by any user, root included, so this case needs
  // no substitute file layer.
  const fs::path impossible = folder_ / "plain-file" / "data";

  kart::testing::LogCapture log;
  PlayerPrefs::Open(impossible.string());
  EXPECT_EQ(log.CountContaining("cannot create the folder '" + impossible.string() + "'"), 1);
  EXPECT_EQ(log.CountContaining("kept in memory only"), 1);

  PlayerPrefs::SetInt("coins", 3);
  EXPECT_EQ(PlayerPrefs::GetInt("coins"), 3);
  EXPECT_FALSE(PlayerPrefs::Save());
  // The requested folder is still reported although nothing can be stored there.
  EXPECT_EQ(PlayerPrefs::DataFolder(), impossible.string());
}

// Stores the process cannot use. Each is left exactly as it is and the game runs on memory; every
// save then fails, logged with the reason, so the caller knows nothing reached the disk.
struct MemoryOnlyCase {
  const char* name;
  // Empty when the files prepared by `make` cause the failure on their own.
  std::optional<RefusingFileLayer::Refusal> refusal;
  bool savedBefore;  // a healthy store with coins = 7 is there
  // Looked for in the message from opening and again in the error from each save, so it must be
  // text that both contain.
  const char* reason;
  // Prepares `folder` and gives the data folder to open.
  fs::path (*make)(const fs::path& folder);
};

fs::path SameFolder(const fs::path& folder) { return folder; }

const MemoryOnlyCase kMemoryOnlyCases[] = {
    {"no read permission", RefusingFileLayer::Refusal::NoPermission, true,
     "(unable to open database file: Permission denied); it is left as it is", SameFolder},
    {"a read-only file", RefusingFileLayer::Refusal::ReadOnly, true, "prefs.sqlite' is read-only",
     SameFolder},
    {"a loop of links", std::nullopt, false,
     "(Too many levels of symbolic links); it is left as it is",
     [](const fs::path& folder) {
       // A relative target is resolved from the link's own folder, so this link points to itself.
       fs::create_symlink("prefs.sqlite", folder / "prefs.sqlite");
       return folder;
     }},
    {"a full disk on the first run", RefusingFileLayer::Refusal::DiskFull, false,
     "(database or disk is full)", SameFolder},
    {"a data path that is a file", std::nullopt, false, "cannot create the folder",
     [](const fs::path& folder) {
       WriteFile(folder / "plain-file", "x");
       return folder / "plain-file";
     }},
};

TEST_F(PlayerPrefsTest, AStoreThatCannotBeUsedIsLeftAsItIsAndEverySaveFails) {
  for (const MemoryOnlyCase& c : kMemoryOnlyCases) {
    SCOPED_TRACE(c.name);
    PlayerPrefs::Close();
    fs::remove_all(folder_);
    fs::create_directory(folder_);
    // The healthy store is written through the real file layer, before any refusal is installed.
    if (c.savedBefore) {
      Reopen();
      PlayerPrefs::SetInt("coins", 7);
      ASSERT_TRUE(PlayerPrefs::Save());
      PlayerPrefs::Close();
    }
    const fs::path dataFolder = c.make(folder_);
    // For the cases without a store this is an empty string. A file created but left at zero bytes
    // reads the same, so the comparison at the end is about content, not existence.
    const std::string before = WhatIsAt(file());

    {
      std::optional<RefusingFileLayer> refusing;
      // Built in place because the object cannot be copied and SQLite keeps the address of its
      // layer.
      if (c.refusal) refusing.emplace(*c.refusal);
      kart::testing::LogCapture log;
      PlayerPrefs::Open(dataFolder.string());
      EXPECT_EQ(log.CountContaining(c.reason), 1);
      EXPECT_EQ(log.CountContaining("kept in memory only"), 1);
      EXPECT_FALSE(fs::exists(folder_ / "prefs.sqlite.corrupt-1"));

      PlayerPrefs::SetInt("coins", 9);
      EXPECT_EQ(PlayerPrefs::GetInt("coins"), 9);
      log.Clear();
      EXPECT_FALSE(PlayerPrefs::Save());
      EXPECT_FALSE(PlayerPrefs::Save());
      // The opening messages were cleared, so two lines mean that each failed save logged once; a
      // repeated failure is not silenced.
      EXPECT_EQ(log.lines().size(), 2u);
      for (const kart::testing::LogLine& line : log.lines()) {
        EXPECT_EQ(line.level, engine::LogLevel::Error);
        EXPECT_NE(line.text.find("the save did not reach the disk"), std::string::npos)
            << line.text;
        EXPECT_NE(line.text.find(c.reason), std::string::npos) << line.text;
      }
      // Must happen inside this block, while the substitute layer that opened the file still
      // exists.
      PlayerPrefs::Close();
    }
    EXPECT_EQ(WhatIsAt(file()), before);
    if (c.savedBefore) {
      Reopen();
      // 7 and not 9: the value set while running on memory never reached the old store.
      EXPECT_EQ(PlayerPrefs::GetInt("coins"), 7);
    }
  }
}

TEST_F(PlayerPrefsTest, FirstUseOpensTheDefaultFolderLazily) {
  // Two missing levels, so the first use has to create the parent folder as well.
  const fs::path dataDir = folder_ / "nested" / "data";
  ScopedEnv env("KART_DATA_DIR", dataDir.c_str());
  PlayerPrefs::UseDefaultFolder();
  EXPECT_EQ(PlayerPrefs::DataFolder(), dataDir.string());
  EXPECT_FALSE(fs::exists(dataDir));  // nothing happens until the store is used

  PlayerPrefs::SetInt("coins", 12);
  ASSERT_TRUE(PlayerPrefs::Save());
  EXPECT_TRUE(fs::is_regular_file(dataDir / "prefs.sqlite"));

  // After a close (an app restart) the next use reads the same folder again.
  PlayerPrefs::Close();
  EXPECT_EQ(PlayerPrefs::GetInt("coins"), 12);
}

TEST_F(PlayerPrefsTest, DefaultFolderComesFromTheEnvironment) {
  {
    ScopedEnv data("KART_DATA_DIR", "/somewhere/data");
    EXPECT_EQ(PlayerPrefs::DefaultDataFolder(), "/somewhere/data");
  }
  // Removes any value the machine running the tests may have, so the fallback to HOME is really
  // taken.
  ScopedEnv noData("KART_DATA_DIR", nullptr);
  ScopedEnv home("HOME", "/home/player");
  EXPECT_EQ(PlayerPrefs::DefaultDataFolder(), "/home/player/.local/share/kart");
  EXPECT_EQ(PlayerPrefs::DataFolder(), folder_.string());  // an explicit folder wins
}

TEST_F(PlayerPrefsTest, InMemoryStoreWritesNothing) {
  PlayerPrefs::OpenInMemory();
  PlayerPrefs::SetFloat("volume", 0.5f);
  // Saving succeeds here because memory was asked for, unlike a store that fell back to memory,
  // where it returns false.
  EXPECT_TRUE(PlayerPrefs::Save());
  EXPECT_EQ(PlayerPrefs::GetFloat("volume"), 0.5f);
  EXPECT_EQ(PlayerPrefs::DataFolder(), "");
  EXPECT_TRUE(KeysOnDisk(file()).empty());
  PlayerPrefs::Close();
  EXPECT_FALSE(PlayerPrefs::HasKey("volume"));
}

}  // namespace
