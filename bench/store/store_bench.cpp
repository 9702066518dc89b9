// One explicit save of one changed key, next to one write plus fsync of a 4 KiB file in the same
// folder, printed as a ratio of medians. Run it on the disk that holds the data folder:
//   store_bench [FOLDER] [ROUNDS]   (default: a new folder under the current one, 300 rounds)
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/store/settings_store.h"

namespace {

using Clock = std::chrono::steady_clock;

double micros(Clock::duration d) { return std::chrono::duration<double, std::micro>(d).count(); }

double median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v[v.size() / 2];
}

double mean(const std::vector<double>& v) {
  double sum = 0;
  for (double x : v) sum += x;
  return sum / double(v.size());
}

}  // namespace

int main(int argc, char** argv) {
  std::string folder = argc > 1 ? argv[1] : "";
  const int rounds = argc > 2 ? std::max(10, std::atoi(argv[2])) : 300;
  bool ownFolder = false;
  if (folder.empty()) {
    std::string pattern = (std::filesystem::current_path() / "store-bench-XXXXXX").string();
    if (!mkdtemp(pattern.data())) {
      std::perror("store_bench: mkdtemp");
      return 1;
    }
    folder = pattern;
    ownFolder = true;
  }

  // A store the size of a first start: about 240 keys of protected-looking text.
  eng::SettingsStore store;
  if (!store.open(folder + "/settings.db")) return 1;
  for (int i = 0; i < 240; ++i) store.setString("Key" + std::to_string(i), "GEghxfjKHVjBJonbObhXWw==");
  store.save();

  std::vector<double> saves, fsyncs;
  const std::string plainFile = folder + "/plain.bin";
  const int fd = ::open(plainFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  if (fd < 0) {
    std::perror("store_bench: open");
    return 1;
  }
  std::vector<char> page(4096, 'x');
  for (int i = 0; i < rounds; ++i) {
    store.setInt("Money", i);
    auto t0 = Clock::now();
    if (!store.save()) return 1;
    saves.push_back(micros(Clock::now() - t0));

    page[0] = char(i);
    t0 = Clock::now();
    if (::pwrite(fd, page.data(), page.size(), 0) != ssize_t(page.size()) || ::fsync(fd) != 0) {
      std::perror("store_bench: write");
      return 1;
    }
    fsyncs.push_back(micros(Clock::now() - t0));
  }
  ::close(fd);
  store.close();
  if (ownFolder) std::filesystem::remove_all(folder);

  std::printf("folder: %s, rounds: %d\n", folder.c_str(), rounds);
  std::printf("save of one changed key:   median %8.1f us, mean %8.1f us\n", median(saves), mean(saves));
  std::printf("4 KiB write + fsync:       median %8.1f us, mean %8.1f us\n", median(fsyncs), mean(fsyncs));
  std::printf("ratio (median save / median write+fsync): %.2f (target at most 2)\n",
              median(saves) / median(fsyncs));
  std::printf("ratio of means: %.2f\n", mean(saves) / mean(fsyncs));
  return 0;
}
