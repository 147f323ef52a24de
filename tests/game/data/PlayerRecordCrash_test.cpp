// Crash safety of the saved record: a process saving the record over and over is killed at
// random moments; whatever the next launch reads back is a whole record, the one saved last or
// the one whose save was interrupted.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/prefs/PlayerPrefs.h"
#include "game/GM.h"
#include "game/GM_Action.h"
#include "game/data/LocalDataLoader.h"
#include "game/data/UserLocalData.h"
#include "tests/support/EngineTest.h"
#include "tests/support/GameManager.h"

namespace {

using Data::UserLocalData;
using engine::PlayerPrefs;

constexpr int kKills = 200;
constexpr std::uint32_t kSeed = 20260101;
// Completed saves to wait for before the kill (at least two, so one whole save cycle is seen).
constexpr int kFewestSavesBeforeKill = 2;
constexpr int kMostSavesBeforeKill = 3;

// Save number `n`: every save differs from the one before in values and in length.
UserLocalData RecordNumber(int n) {
  UserLocalData record;
  record.CoinArchived = n;
  record.iSessionCount = n % 97;
  record.iLevelFake = n % 23;
  const int worlds = 12 + n % 5;
  for (int id = 1; id <= worlds; ++id) {
    record.listWorldData.push_back(
        Data::WorldDataDynamic{.iWorldId = id,
                               .bIsCurrentWorld = id == 1 + n % worlds,
                               .bUnlocked = id <= 1 + n % worlds,
                               .iCheckPointCurrent = (n + id) % 7,
                               .fTimePlayed = 0.5f * static_cast<float>(n % 1000)});
  }
  for (int id = 0; id < 8; ++id) {
    record.listShopItemData.push_back(Data::ShopItemDataDynamic{
        .iShopItemId = id, .bUnlocked = id <= n % 8, .iProgress = (n * 7 + id) % 101});
  }
  record.SetCurrentWorld(1 + n % worlds);
  record.SetCurrentShopItem(0);
  return record;
}

// The child: its own store on the folder, then saves numbered from `first` until killed, each
// completed save reported on the pipe.
[[noreturn]] void SaveUntilKilled(const std::string& folder, int reportFd, int first) {
  try {
    PlayerPrefs::Open(folder);
    for (int n = first;; ++n) {
      LocalDataLoader::Save(RecordNumber(n));
      if (write(reportFd, &n, sizeof n) != static_cast<ssize_t>(sizeof n)) _exit(3);
    }
  } catch (...) {
    _exit(2);
  }
}

class PlayerRecordCrash : public kart::testing::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    kart::testing::CreateGameManager();
    std::string pattern = (FolderBase() / "kart-crash-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    folder = pattern;
  }
  void TearDown() override {
    UserLocalData::SetInstance(nullptr);
    EngineTest::TearDown();
    std::filesystem::remove_all(folder);
  }

  // A store folder in memory when there is one: a killed process loses nothing the kernel
  // already holds, so flushing to a disk only slows the test down (power loss is not modelled).
  static std::filesystem::path FolderBase() {
    std::error_code ec;
    const std::filesystem::path shm = "/dev/shm";
    if (std::filesystem::is_directory(shm, ec) && access(shm.c_str(), W_OK) == 0) return shm;
    return std::filesystem::temp_directory_path();
  }

  // True when the store's write-ahead log ends in frames of a transaction with no commit frame yet:
  // the kill came while the store was writing. Frames of the log's current run carry the salts of
  // its header; a commit frame records the store's size in pages, other frames hold 0 there.
  static bool LogHoldsAnUnfinishedWrite(const std::filesystem::path& wal) {
    std::ifstream in(wal, std::ios::binary);
    const std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    const auto word = [&bytes](std::size_t at) {
      std::uint32_t value = 0;
      for (std::size_t i = 0; i < 4; ++i)
        value = value << 8 | static_cast<unsigned char>(bytes[at + i]);
      return value;
    };
    constexpr std::size_t kHeaderSize = 32;
    constexpr std::size_t kFrameHeaderSize = 24;
    if (bytes.size() < kHeaderSize) return false;
    const std::uint32_t pageSize = word(8);
    bool unfinished = false;
    for (std::size_t at = kHeaderSize; at + kFrameHeaderSize <= bytes.size();
         at += kFrameHeaderSize + pageSize) {
      if (word(at + 8) != word(16) || word(at + 12) != word(20)) break;  // left from an earlier run
      unfinished = word(at + 4) == 0;
    }
    return unfinished;
  }

  // The parent's one unit of work: one look at the pipe. Takes a report if one is there and
  // counts the look. False once the child is gone and every report was read.
  static bool Look(int fd, int& last, long& looks) {
    ++looks;
    int number = 0;
    const ssize_t got = read(fd, &number, sizeof number);
    if (got == static_cast<ssize_t>(sizeof number)) last = number;
    return got != 0 && (got > 0 || errno == EAGAIN || errno == EINTR);
  }

  // Looks until the next report; the looks it took, or -1 when the child is gone.
  static long LooksUntilReport(int fd, int& last) {
    long looks = 0;
    const int before = last;
    while (last == before) {
      if (!Look(fd, last, looks)) return -1;
    }
    return looks;
  }

  std::string folder;
};

TEST_F(PlayerRecordCrash, AKilledSaveLeavesTheRecordBeforeOrAfterIt) {
  engine::Random::InitState(kSeed);
  int killedBefore = 0;   // the interrupted save did not reach the disk
  int killedAfter = 0;    // it did, but the child died before reporting it
  int killedInWrite = 0;  // the store's transaction was under way (its log was left unfinished)
  for (int round = 0; round < kKills; ++round) {
    SCOPED_TRACE(round);
    const int savesBeforeKill =
        engine::Random::Range(kFewestSavesBeforeKill, kMostSavesBeforeKill + 1);
    const float partOfACycle = engine::Random::value();
    const int first = round * 1000000;

    // No store is open on the folder while the child runs.
    PlayerPrefs::OpenInMemory();
    int fds[2];
    ASSERT_EQ(pipe(fds), 0);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      close(fds[0]);
      SaveUntilKilled(folder, fds[1], first);
    }
    close(fds[1]);
    ASSERT_EQ(fcntl(fds[0], F_SETFL, O_NONBLOCK), 0);

    // The kill comes after a few completed saves plus a seeded part of one save cycle, measured
    // in looks at the pipe (so no clock is read).
    int last = first - 1;
    long looksPerCycle = 0;
    for (int seen = 0; seen < savesBeforeKill && looksPerCycle >= 0; ++seen) {
      looksPerCycle = LooksUntilReport(fds[0], last);
    }
    bool childAlive = looksPerCycle >= 0;
    long looks = 0;
    const long extraLooks = static_cast<long>(partOfACycle * static_cast<float>(looksPerCycle));
    while (childAlive && looks < extraLooks) childAlive = Look(fds[0], last, looks);
    kill(child, SIGKILL);
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(childAlive) << "the saving child ended by itself, status " << status;
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << status;
    killedInWrite += LogHoldsAnUnfinishedWrite(std::filesystem::path(folder) / "prefs.sqlite-wal");
    // Saves completed meanwhile are still in the pipe.
    for (long drained = 0; Look(fds[0], last, drained);) {
    }
    close(fds[0]);

    PlayerPrefs::Open(folder);
    std::unique_ptr<UserLocalData> loaded = LocalDataLoader::Load<UserLocalData>();
    ASSERT_NE(loaded, nullptr);
    ASSERT_FALSE(PlayerPrefs::HasKey(LocalDataLoader::KeyOf<UserLocalData>() +
                                     LocalDataLoader::UnreadableSuffix));
    const std::string text = engine::ToJsonText(*loaded);
    if (text == engine::ToJsonText(RecordNumber(last))) {
      ++killedBefore;
    } else if (text == engine::ToJsonText(RecordNumber(last + 1))) {
      ++killedAfter;
    } else {
      FAIL() << "read back neither save " << last << " nor " << last + 1 << ": " << text;
    }
    log.Clear();
  }
  PlayerPrefs::OpenInMemory();
  RecordProperty("killed_before_commit", killedBefore);
  RecordProperty("killed_after_commit", killedAfter);
  RecordProperty("killed_in_write", killedInWrite);
  EXPECT_EQ(killedBefore + killedAfter, kKills);
  // Some kills must have landed inside the store's write, or the test proved nothing.
  EXPECT_GT(killedInWrite, 0);
}

}  // namespace
