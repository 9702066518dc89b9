#include "platform/store/settings_store.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <climits>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "platform/base/log.h"
#include "platform/store/settings.h"
#include "temp_folder.h"

using eng::SettingsStore;

namespace {

// Captures warning and error lines for the length of a test.
struct LogCapture {
  std::vector<std::string> lines;
  LogCapture() {
    eng::Log::setSink([this](eng::LogLevel level, std::string_view line) {
      if (level >= eng::LogLevel::Warning) lines.emplace_back(line);
    });
  }
  ~LogCapture() { eng::Log::setSink({}); }
};

class Store : public ::testing::Test {
 protected:
  TempFolder folder;
  std::string path = folder.file("settings.db");

  // Writes keys through one store, saves, and closes it.
  void seed(const std::function<void(SettingsStore&)>& write) {
    SettingsStore store;
    ASSERT_TRUE(store.open(path));
    write(store);
    ASSERT_TRUE(store.save());
  }
};

TEST_F(Store, IntegersAndTextsReadBackAfterARestart) {
  const std::vector<std::pair<std::string, int>> numbers = {
      {"min", INT_MIN}, {"negative", -42}, {"zero", 0}, {"one", 1}, {"max", INT_MAX}};
  const std::vector<std::pair<std::string, std::string>> texts = {
      {"empty", ""},
      {"ascii", "00000"},
      {"accents", "ñandú gato 猫"},
      {"quote", "it's \"x\""},
      {"x'); DROP TABLE settings;--", "'; DELETE FROM settings; --"}};
  seed([&](SettingsStore& s) {
    for (const auto& [k, v] : numbers) s.setInt(k, v);
    for (const auto& [k, v] : texts) s.setString(k, v);
  });
  SettingsStore again;
  ASSERT_TRUE(again.open(path));
  EXPECT_TRUE(again.movedAsidePath().empty());
  for (const auto& [k, v] : numbers) EXPECT_EQ(again.getInt(k, 7), v) << k;
  for (const auto& [k, v] : texts) {
    EXPECT_TRUE(again.hasKey(k)) << k;
    EXPECT_EQ(again.getString(k, "fallback"), v) << k;
  }
  EXPECT_EQ(again.entries().size(), numbers.size() + texts.size());
}

TEST_F(Store, ChangesReachTheFileOnlyThroughAnExplicitSave) {
  seed([](SettingsStore& s) { s.setInt("Saved", 1); });
  {
    SettingsStore store;
    ASSERT_TRUE(store.open(path));
    store.setInt("Saved", 2);
    store.setInt("NeverSaved", 3);
    EXPECT_TRUE(store.hasUnsavedChanges());
    // Reads are served from memory, before any save.
    EXPECT_EQ(store.getInt("NeverSaved"), 3);
  }  // closed without saving
  SettingsStore again;
  ASSERT_TRUE(again.open(path));
  EXPECT_EQ(again.getInt("Saved"), 1);
  EXPECT_FALSE(again.hasKey("NeverSaved"));
}

TEST_F(Store, AKeyCanChangeKindAndReadsOfTheOtherKindGiveTheFallback) {
  seed([](SettingsStore& s) {
    s.setInt("Levels", 5);
    s.setString("Levels", "00000");
    s.setInt("Controls", 1);
  });
  SettingsStore again;
  ASSERT_TRUE(again.open(path));
  EXPECT_EQ(again.getString("Levels"), "00000");
  EXPECT_EQ(again.getInt("Levels", -1), -1);
  EXPECT_EQ(again.getString("Controls", "none"), "none");
  EXPECT_FALSE(again.hasKey("Missing"));
  EXPECT_EQ(again.getInt("Missing", 9), 9);
}

TEST_F(Store, ASaveWritesEveryChangeSinceTheLastOne) {
  SettingsStore store;
  ASSERT_TRUE(store.open(path));
  for (int i = 0; i < 300; ++i) store.setInt("IsOwned" + std::to_string(i), i);
  ASSERT_TRUE(store.save());
  EXPECT_FALSE(store.hasUnsavedChanges());
  store.setInt("IsOwned7", -7);
  store.setString("Name", "cat");
  ASSERT_TRUE(store.save());
  store.close();
  SettingsStore again;
  ASSERT_TRUE(again.open(path));
  EXPECT_EQ(again.entries().size(), 301u);
  EXPECT_EQ(again.getInt("IsOwned7"), -7);
  EXPECT_EQ(again.getInt("IsOwned299"), 299);
  EXPECT_EQ(again.getString("Name"), "cat");
}

TEST_F(Store, AnEmptyFileIsANewStore) {
  writeBytes(path, "");
  SettingsStore store;
  ASSERT_TRUE(store.open(path));
  EXPECT_TRUE(store.movedAsidePath().empty());
  store.setInt("a", 1);
  EXPECT_TRUE(store.save());
}

// A file with many pages, as the game leaves it after its first start.
std::string fullSettingsFile(const std::string& path) {
  SettingsStore store;
  store.open(path);
  for (int i = 0; i < 400; ++i)
    store.setString("Key" + std::to_string(i), "GEghxfjKHVjBJonbObhXWw==" + std::to_string(i));
  store.save();
  store.close();
  return readBytes(path);
}

std::string foreignDatabase(const std::string& path) {
  sqlite3* db = nullptr;
  sqlite3_open(path.c_str(), &db);
  sqlite3_exec(db,
               "CREATE TABLE scores(name TEXT, points INTEGER); INSERT INTO scores VALUES('a', 1);",
               nullptr, nullptr, nullptr);
  sqlite3_close(db);
  return readBytes(path);
}

// Another program's database in write-ahead mode whose last rows are still in its log, as that
// program leaves it when it stops without a checkpoint.
std::string foreignDatabaseWithLog(const std::string& path) {
  sqlite3* db = nullptr;
  sqlite3_open(path.c_str(), &db);
  sqlite3_exec(db, "PRAGMA journal_mode=WAL; CREATE TABLE scores(name TEXT, points INTEGER);",
               nullptr, nullptr, nullptr);
  sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
  sqlite3_exec(db, "INSERT INTO scores VALUES('a', 1); INSERT INTO scores VALUES('b', 2);", nullptr,
               nullptr, nullptr);
  sqlite3_close(db);
  return readBytes(path);
}

TEST_F(Store, ADamagedFileIsKeptAsideAndTheStoreStartsEmpty) {
  struct Case {
    const char* name;
    std::function<std::string(const std::string&)> make;  // writes the file, returns its bytes
  };
  const Case cases[] = {
      {"garbage",
       [](const std::string& p) {
         std::string bytes;
         for (int i = 0; i < 8192; ++i) bytes.push_back(static_cast<char>((i * 7919) % 251));
         writeBytes(p, bytes);
         return bytes;
       }},
      {"too short",
       [](const std::string& p) {
         writeBytes(p, "SQLite format 3");
         return std::string("SQLite format 3");
       }},
      {"truncated to half",
       [](const std::string& p) {
         const std::string whole = fullSettingsFile(p);
         writeBytes(p, whole.substr(0, whole.size() / 2));
         return whole.substr(0, whole.size() / 2);
       }},
      {"truncated to its first page",
       [](const std::string& p) {
         const std::string whole = fullSettingsFile(p);
         writeBytes(p, whole.substr(0, 4096));
         return whole.substr(0, 4096);
       }},
      {"overwritten in the middle",
       [](const std::string& p) {
         std::string whole = fullSettingsFile(p);
         for (size_t i = whole.size() / 2; i < whole.size() / 2 + 600; ++i) whole[i] = '\x5a';
         writeBytes(p, whole);
         return whole;
       }},
      {"another program's database", foreignDatabase},
      {"another program's database with rows in its log", foreignDatabaseWithLog},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TempFolder here;
    const std::string file = here.file("settings.db");
    const std::string original = c.make(file);
    const std::string originalLog = readBytes(file + "-wal");
    LogCapture log;
    SettingsStore store;
    ASSERT_TRUE(store.open(file));
    EXPECT_TRUE(store.entries().empty());
    ASSERT_FALSE(store.movedAsidePath().empty());
    EXPECT_TRUE(readBytes(store.movedAsidePath()) == original) << "the kept copy differs";
    EXPECT_TRUE(readBytes(store.movedAsidePath() + "-wal") == originalLog) << "its log differs";
    ASSERT_EQ(log.lines.size(), 1u);
    EXPECT_NE(log.lines[0].find("damaged"), std::string::npos) << log.lines[0];
    EXPECT_NE(log.lines[0].find(store.movedAsidePath()), std::string::npos) << log.lines[0];
    // The new file works, and a later damage does not overwrite the first copy.
    store.setInt("HasPrefs", 1);
    EXPECT_TRUE(store.save());
    store.close();
    SettingsStore again;
    ASSERT_TRUE(again.open(file));
    EXPECT_EQ(again.getInt("HasPrefs"), 1);
  }
}

TEST_F(Store, ASecondDamagedFileGetsItsOwnName) {
  writeBytes(path, std::string(4096, 'a'));
  SettingsStore first;
  ASSERT_TRUE(first.open(path));
  first.close();
  writeBytes(path, std::string(4096, 'b'));
  SettingsStore second;
  ASSERT_TRUE(second.open(path));
  ASSERT_NE(first.movedAsidePath(), second.movedAsidePath());
  EXPECT_EQ(readBytes(first.movedAsidePath()), std::string(4096, 'a'));
  EXPECT_EQ(readBytes(second.movedAsidePath()), std::string(4096, 'b'));
}

TEST_F(Store, AFileThatCannotBeOpenedLeavesAWorkingStoreInMemoryWhoseSavesFail) {
  LogCapture log;
  SettingsStore store;
  EXPECT_FALSE(store.open(folder.file("no/such/folder/settings.db")));
  EXPECT_FALSE(store.isOpen());
  store.setInt("Money", 5);
  EXPECT_EQ(store.getInt("Money"), 5);
  EXPECT_FALSE(store.save());
  EXPECT_TRUE(store.hasUnsavedChanges());
  EXPECT_GE(log.lines.size(), 2u);
}

TEST_F(Store, TheSettingsFacadeCreatesTheFolderAndSavesWhenClosed) {
  const std::string nested = folder.file("data/stretchpaw");
  ASSERT_TRUE(eng::Settings::open(nested));
  eng::Settings::setInt("Controls", 1);
  eng::Settings::setString("Levels", "01200");
  eng::Settings::close();
  EXPECT_FALSE(eng::Settings::hasKey("Controls"));
  ASSERT_TRUE(eng::Settings::open(nested));
  EXPECT_EQ(eng::Settings::getInt("Controls"), 1);
  EXPECT_EQ(eng::Settings::getString("Levels"), "01200");
  eng::Settings::close();
  EXPECT_TRUE(std::filesystem::exists(nested + "/settings.db"));
}

}  // namespace
