// A child process saves in a loop and is killed with SIGKILL at random moments. After every kill
// each save that had returned must be in the file, whole, and the file must open as it is.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <random>
#include <string>
#include <thread>

#include "platform/store/settings_store.h"
#include "temp_folder.h"

using eng::SettingsStore;

namespace {

constexpr int kSlots = 8;        // save i writes "slot" + i % 8
constexpr int kBulkEvery = 10;   // every tenth save also rewrites 60 "bulk" keys
constexpr int kBulkKeys = 60;

// The child: continues the numbering where the file stands and reports each returned save.
[[noreturn]] void saveUntilKilled(const std::string& path, int reportFd) {
  SettingsStore store;
  if (!store.open(path)) _exit(3);
  for (int i = store.getInt("counter") + 1;; ++i) {
    store.setInt("counter", i);
    store.setInt("slot" + std::to_string(i % kSlots), i);
    store.setString("text", std::string(size_t(i % 300), char('a' + i % 26)));
    if (i % kBulkEvery == 0)
      for (int k = 0; k < kBulkKeys; ++k) store.setInt("bulk" + std::to_string(k), i);
    if (!store.save()) _exit(4);
    const int64_t done = i;
    if (write(reportFd, &done, sizeof done) != sizeof done) _exit(5);
  }
}

// The last value the child reported before it died, or `before` when it reported none.
int64_t lastReported(int readFd, int64_t before) {
  int64_t last = before, value = 0;
  while (read(readFd, &value, sizeof value) == sizeof value) last = value;
  return last;
}

// Largest j <= counter with j % step == rest, or 0 when there is none.
int expectedFor(int counter, int step, int rest) {
  if (counter < rest || (rest == 0 && counter < step)) return 0;
  return counter - ((counter - rest) % step);
}

TEST(CrashSafety, EveryReturnedSaveSurvivesSigkill) {
  TempFolder folder;
  const unsigned seed = unsigned(std::chrono::steady_clock::now().time_since_epoch().count());
  std::mt19937 random(seed);
  std::uniform_int_distribution<int> delayMicros(0, 25000);
  constexpr int kKills = 240;
  constexpr int kKillsPerFile = 40;  // a fresh file now and then, so kills also hit its creation
  int64_t confirmedSaves = 0;
  int64_t counterBefore = 0;  // what the file held before this child started
  const auto began = std::chrono::steady_clock::now();

  for (int kill = 0; kill < kKills; ++kill) {
    SCOPED_TRACE("kill " + std::to_string(kill) + ", seed " + std::to_string(seed));
    const std::string path = folder.file("settings" + std::to_string(kill / kKillsPerFile) + ".db");
    if (kill % kKillsPerFile == 0) counterBefore = 0;
    int fds[2];
    ASSERT_EQ(pipe(fds), 0);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      close(fds[0]);
      saveUntilKilled(path, fds[1]);
    }
    close(fds[1]);
    std::this_thread::sleep_for(std::chrono::microseconds(delayMicros(random)));
    ::kill(child, SIGKILL);
    int status = 0;
    waitpid(child, &status, 0);
    ASSERT_TRUE(WIFSIGNALED(status)) << "the child stopped by itself with " << WEXITSTATUS(status);
    const int64_t reported = lastReported(fds[0], counterBefore);
    close(fds[0]);

    SettingsStore store;
    ASSERT_TRUE(store.open(path));
    ASSERT_TRUE(store.movedAsidePath().empty()) << "the file was taken for damaged";
    const int counter = store.getInt("counter");
    // The save after the last report may have committed just before the kill.
    ASSERT_GE(counter, reported);
    ASSERT_LE(counter, reported + 1);
    for (int s = 0; s < kSlots; ++s) {
      const int want = expectedFor(counter, kSlots, s);
      ASSERT_EQ(store.getInt("slot" + std::to_string(s)), want) << "slot " << s;
    }
    const int bulk = expectedFor(counter, kBulkEvery, 0);
    for (int k = 0; k < kBulkKeys; ++k)
      ASSERT_EQ(store.getInt("bulk" + std::to_string(k)), bulk) << "bulk " << k << " of save " << bulk;
    if (counter > 0) {
      ASSERT_EQ(store.getString("text"), std::string(size_t(counter % 300), char('a' + counter % 26)));
    }
    confirmedSaves += reported - counterBefore;
    counterBefore = counter;
  }
  const double seconds =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count();
  std::printf("%d kills, %lld saves confirmed by the children, %.1f s\n", kKills,
              static_cast<long long>(confirmedSaves), seconds);
}

}  // namespace
