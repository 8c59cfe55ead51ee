// A process killed at any moment while it saves never leaves the stored archive unreadable: a child
// saves numbered versions in a loop and reports each committed one through a pipe; the test kills
// it (SIGKILL) at seeded random moments and checks every time that the stored archive reads and is
// exactly one of the versions, no older than the last one reported.
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <random>

#include "ArchiveFixture.h"
#include "engine/core/Log.h"

namespace {

// Version k differs in its balance, its token and the length of its move list, so a torn write
// would show.
std::shared_ptr<GameArchiveData> Version(int32_t k) {
  auto data = RichArchive();
  data->currencyData->Coin = k;
  data->networkData->m_api_token = "token-" + std::to_string(k);
  auto& moves = *data->gameLevelData->gameLevelRevertData->moveHistory;
  for (int i = 0; i < k % 97; ++i) moves.emplace_back(i % 13, (i + 1) % 13, std::vector<int32_t>(1 + i % 4, i % 10));
  return data;
}

[[noreturn]] void RunSaver(int fd, int32_t first) {
  eng::Log::SetConsole(false);
  ArchiveComponent::mIsArchiveDataLoaded = true;
  for (int32_t k = first; k < first + 100000; ++k) {
    ArchiveComponent::Data = Version(k);
    ArchiveComponent::Save();
    if (::write(fd, &k, sizeof k) != sizeof k) break;  // the test is gone
  }
  ::_exit(0);
}

// Reads whole version numbers from the pipe: `wanted` of them (blocking), or all that are left
// once the writer is gone (wanted < 0).
int32_t ReadAcks(int fd, int wanted, int32_t last) {
  int32_t k;
  for (int n = 0; wanted < 0 || n < wanted; ++n) {
    ssize_t got = ::read(fd, &k, sizeof k);
    if (got != sizeof k) break;
    last = k;
  }
  return last;
}

class ArchiveKill : public ArchiveFixture {};

TEST_F(ArchiveKill, AKilledSaveNeverLeavesTheStoredArchiveUnreadable) {
  const std::string key = eng::SecureKeyStore::AppKey();  // made once, shared with every child
  ASSERT_FALSE(key.empty());
  eng::KeyValueStore::CloseShared();  // no connection is carried across fork()

  std::mt19937 random(20261223);
  int32_t next = 0;
  for (int round = 0; round < 40; ++round) {
    int pipeFds[2];
    ASSERT_EQ(::pipe(pipeFds), 0);
    pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      ::close(pipeFds[0]);
      RunSaver(pipeFds[1], next);
    }
    ::close(pipeFds[1]);
    // Let it commit a few saves, then kill it somewhere inside a later one.
    int32_t acked = ReadAcks(pipeFds[0], std::uniform_int_distribution<int>(1, 6)(random), next - 1);
    ::usleep(std::uniform_int_distribution<useconds_t>(0, 1500)(random));
    ::kill(child, SIGKILL);
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "round " << round;
    acked = ReadAcks(pipeFds[0], -1, acked);
    ::close(pipeFds[0]);

    std::optional<std::string> stored = Stored();
    ASSERT_TRUE(stored.has_value()) << "round " << round;
    ArchiveJson::ReadResult read = ArchiveJson::FromText(*stored, TokenCodec::Secure(key));
    ASSERT_TRUE(read.ok && read.data) << "round " << round << ": " << read.error;
    int32_t version = read.data->currencyData->Coin;
    // Every reported save is kept; at most the one under way when the kill came is newer.
    ASSERT_GE(version, acked) << "round " << round;
    ASSERT_LE(version, acked + 1) << "round " << round;
    ASSERT_EQ(Canonical(read.data), Canonical(Version(version))) << "round " << round;
    next = version + 1;
  }
}

}  // namespace
