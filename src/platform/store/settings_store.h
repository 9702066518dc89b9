#pragma once
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace eng {

// A persistent map from key names to integers or strings, kept in one SQLite file.
//
// Every value is held in memory; reads never touch the disk. Setting a key changes memory only;
// save() writes every change since the last save in one transaction and returns once it is
// durable (WAL with full syncs). A file that is damaged, truncated or not ours is moved aside
// under a new name, logged, and the store starts empty; it is never overwritten.
class SettingsStore {
 public:
  using Value = std::variant<int, std::string>;
  struct Entry {
    std::string key;
    Value value;
  };

  // A store held in memory only, until open() succeeds.
  SettingsStore();
  ~SettingsStore();
  SettingsStore(const SettingsStore&) = delete;
  SettingsStore& operator=(const SettingsStore&) = delete;

  // Opens (or creates) the file and reads every value. Returns false, after logging why, when no
  // usable file could be opened; the store then keeps working in memory and saves fail.
  bool open(const std::string& path);
  // Closes the file without saving; pending changes stay in memory.
  void close();
  bool isOpen() const;
  const std::string& path() const { return path_; }
  // Where a damaged file was moved by the last open(), or empty.
  const std::string& movedAsidePath() const { return movedAside_; }

  bool hasKey(std::string_view key) const;
  // The value, or `fallback` when the key is missing or holds the other kind.
  int getInt(std::string_view key, int fallback = 0) const;
  std::string getString(std::string_view key, const std::string& fallback = {}) const;
  const Value* find(std::string_view key) const;
  void setInt(std::string_view key, int value);
  void setString(std::string_view key, std::string_view value);
  // Every key in key order.
  std::vector<Entry> entries() const;

  // Writes all changes since the last save in one durable transaction. False (after logging)
  // when nothing could be written; the changes stay pending for the next save.
  bool save();
  bool hasUnsavedChanges() const { return !dirty_.empty(); }

 private:
  struct Database;
  enum class OpenResult { Ok, Damaged, Failed };
  OpenResult openFile(const std::string& path, std::string& why);
  bool moveAside(const std::string& why);
  void set(std::string_view key, Value value);

  std::unique_ptr<Database> db_;
  std::string path_;
  std::string movedAside_;
  std::map<std::string, Value, std::less<>> values_;
  std::set<std::string, std::less<>> dirty_;
};

}  // namespace eng
