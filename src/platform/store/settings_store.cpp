#include "platform/store/settings_store.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <unistd.h>

#include <climits>
#include <filesystem>
#include <system_error>

#include "platform/base/clock.h"
#include "platform/base/format.h"
#include "platform/base/log.h"

namespace eng {
namespace {

// Marks a database as ours ("SPW1"), so that someone else's file is never taken for settings.
constexpr int kApplicationId = 0x53505731;
constexpr int kSchemaVersion = 1;
// SQLite's smallest page; anything shorter cannot be a database.
constexpr std::uintmax_t kSmallestDatabase = 512;

bool isDamage(int rc) {
  const int primary = rc & 0xff;
  return primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB;
}

struct Statement {
  sqlite3_stmt* stmt = nullptr;
  ~Statement() { sqlite3_finalize(stmt); }
};

// Runs a statement that yields at most one row and returns its first column as text.
int queryText(sqlite3* db, const char* sql, std::string& out) {
  Statement s;
  int rc = sqlite3_prepare_v2(db, sql, -1, &s.stmt, nullptr);
  if (rc != SQLITE_OK) return rc;
  rc = sqlite3_step(s.stmt);
  if (rc == SQLITE_ROW) {
    const unsigned char* text = sqlite3_column_text(s.stmt, 0);
    out = text ? reinterpret_cast<const char*>(text) : "";
    return SQLITE_OK;
  }
  return rc == SQLITE_DONE ? SQLITE_OK : rc;
}

// Flushes a folder's entry list, so that a newly made file is still there after a power loss.
void syncFolder(const std::filesystem::path& folder) {
  const int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY);
  if (fd < 0) return;
  ::fsync(fd);
  ::close(fd);
}

}  // namespace

struct SettingsStore::Database {
  sqlite3* db = nullptr;
  sqlite3_stmt* upsert = nullptr;
  ~Database() {
    sqlite3_finalize(upsert);
    sqlite3_close_v2(db);
  }
  std::string error() const { return db ? sqlite3_errmsg(db) : "out of memory"; }
};

SettingsStore::SettingsStore() = default;
SettingsStore::~SettingsStore() = default;

bool SettingsStore::isOpen() const {
  return db_ != nullptr;
}

void SettingsStore::close() {
  db_.reset();
}

bool SettingsStore::open(const std::string& path) {
  close();
  values_.clear();
  dirty_.clear();
  path_ = path;
  movedAside_.clear();
  std::string why;
  OpenResult result = openFile(path, why);
  if (result == OpenResult::Damaged) {
    db_.reset();
    values_.clear();
    if (!moveAside(why)) return false;
    result = openFile(path, why);
  }
  if (result != OpenResult::Ok) {
    db_.reset();
    values_.clear();
    Log::error("Cannot open the settings file " + path + ": " + why +
               "; settings are kept in memory only and will not be saved");
    return false;
  }
  return true;
}

SettingsStore::OpenResult SettingsStore::openFile(const std::string& path, std::string& why) {
  auto fail = [&](int rc, std::string what) {
    why = std::move(what);
    return isDamage(rc) ? OpenResult::Damaged : OpenResult::Failed;
  };

  std::error_code error;
  const bool existed = std::filesystem::exists(path, error);
  if (existed) {
    const std::uintmax_t size = std::filesystem::file_size(path, error);
    if (!error && size > 0 && size < kSmallestDatabase)
      return fail(SQLITE_NOTADB, "the file is too short to be a settings file");
  }

  db_ = std::make_unique<Database>();
  int rc =
      sqlite3_open_v2(path.c_str(), &db_->db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
  if (rc != SQLITE_OK) return fail(rc, db_->error());
  sqlite3_extended_result_codes(db_->db, 1);
  sqlite3_busy_timeout(db_->db, 5000);
  // Closing the last connection to a file in write-ahead mode copies its log into it. Until the
  // file is known to be ours and sound, closing must leave it (and its log) byte for byte as found.
  sqlite3_db_config(db_->db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);

  std::string check;
  rc = queryText(db_->db, "PRAGMA quick_check", check);
  if (rc != SQLITE_OK) return fail(rc, db_->error());
  if (check != "ok") return fail(SQLITE_CORRUPT, "the integrity check failed: " + check);

  std::string applicationId, version, tables;
  if ((rc = queryText(db_->db, "PRAGMA application_id", applicationId)) != SQLITE_OK ||
      (rc = queryText(db_->db, "PRAGMA user_version", version)) != SQLITE_OK ||
      (rc = queryText(db_->db, "SELECT count(*) FROM sqlite_schema", tables)) != SQLITE_OK)
    return fail(rc, db_->error());

  // Only a file known to be ours (or a new one) is switched to write-ahead logging, which
  // changes its header.
  const bool fresh = applicationId == "0" && tables == "0";
  if (!fresh && applicationId != toText(kApplicationId))
    return fail(SQLITE_NOTADB, "the file is not a Stretchpaw settings file");
  if (!fresh && version != toText(kSchemaVersion))
    return fail(SQLITE_NOTADB, "the settings file has unknown version " + version);

  std::string mode;
  rc = queryText(db_->db, "PRAGMA journal_mode=WAL", mode);
  if (rc != SQLITE_OK) return fail(rc, db_->error());
  if (mode != "wal") return fail(SQLITE_OK, "the file cannot use write-ahead logging");
  // FULL syncs the log at every commit: a save that returned survives a power loss.
  // A short log is checkpointed often and then rewritten from its start: overwriting blocks
  // that exist is a cheaper sync than growing the file at every save.
  rc = sqlite3_exec(db_->db, "PRAGMA synchronous=FULL; PRAGMA wal_autocheckpoint=32", nullptr,
                    nullptr, nullptr);
  if (rc != SQLITE_OK) return fail(rc, db_->error());

  if (fresh) {
    rc = sqlite3_exec(db_->db,
                      "BEGIN IMMEDIATE;"
                      "CREATE TABLE settings(key TEXT PRIMARY KEY NOT NULL, value NOT NULL);"
                      "PRAGMA application_id=1397774129;"
                      "PRAGMA user_version=1;"
                      "COMMIT;",
                      nullptr, nullptr, nullptr);
    static_assert(kApplicationId == 1397774129);
    if (rc != SQLITE_OK) return fail(rc, "cannot create the settings table: " + db_->error());
    if (!existed) syncFolder(std::filesystem::path(path).parent_path());
  }

  Statement rows;
  rc = sqlite3_prepare_v2(db_->db, "SELECT key, value FROM settings", -1, &rows.stmt, nullptr);
  if (rc != SQLITE_OK)
    return fail(SQLITE_CORRUPT, "the settings table cannot be read: " + db_->error());
  while ((rc = sqlite3_step(rows.stmt)) == SQLITE_ROW) {
    const unsigned char* keyText = sqlite3_column_text(rows.stmt, 0);
    if (!keyText) continue;
    std::string key(reinterpret_cast<const char*>(keyText),
                    size_t(sqlite3_column_bytes(rows.stmt, 0)));
    switch (sqlite3_column_type(rows.stmt, 1)) {
      case SQLITE_INTEGER: {
        const sqlite3_int64 v = sqlite3_column_int64(rows.stmt, 1);
        if (v < INT_MIN || v > INT_MAX) {
          Log::warning("Stored setting \"" + key + "\" is out of range and was ignored");
          continue;
        }
        values_[key] = int(v);
        break;
      }
      case SQLITE_TEXT: {
        const unsigned char* text = sqlite3_column_text(rows.stmt, 1);
        values_[key] = std::string(reinterpret_cast<const char*>(text),
                                   size_t(sqlite3_column_bytes(rows.stmt, 1)));
        break;
      }
      default:
        Log::warning("Stored setting \"" + key + "\" is neither a number nor a text; ignored");
    }
  }
  if (rc != SQLITE_DONE) return fail(rc, db_->error());

  rc = sqlite3_prepare_v3(db_->db,
                          "INSERT INTO settings(key, value) VALUES(?1, ?2) "
                          "ON CONFLICT(key) DO UPDATE SET value = excluded.value",
                          -1, SQLITE_PREPARE_PERSISTENT, &db_->upsert, nullptr);
  if (rc != SQLITE_OK) return fail(rc, db_->error());
  sqlite3_db_config(db_->db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);
  return OpenResult::Ok;
}

bool SettingsStore::moveAside(const std::string& why) {
  const DateTime now = Clock::now();
  const std::string stamp = formatNumber(now.year, "D4") + formatNumber(now.month, "D2") +
                            formatNumber(now.day, "D2") + "-" + formatNumber(now.hour, "D2") +
                            formatNumber(now.minute, "D2") + formatNumber(now.second, "D2");
  std::string aside = path_ + ".damaged-" + stamp;
  std::error_code error;
  for (int n = 2;
       std::filesystem::exists(aside, error) || std::filesystem::exists(aside + "-wal", error); ++n)
    aside = path_ + ".damaged-" + stamp + "-" + toText(n);
  std::filesystem::rename(path_, aside, error);
  if (error) {
    Log::error("The settings file " + path_ + " is damaged (" + why +
               ") and cannot be moved aside: " + error.message() +
               "; settings are kept in memory only and will not be saved");
    return false;
  }
  // The log and shared-memory files belong to the damaged file; a new file must not pick them up.
  for (const char* suffix : {"-wal", "-shm"}) {
    std::error_code ignored;
    if (std::filesystem::exists(path_ + suffix, ignored))
      std::filesystem::rename(path_ + suffix, aside + suffix, ignored);
  }
  movedAside_ = aside;
  Log::warning("The settings file " + path_ + " is damaged (" + why + "); kept it as " + aside +
               " and started with empty settings");
  return true;
}

bool SettingsStore::hasKey(std::string_view key) const {
  return values_.find(key) != values_.end();
}

const SettingsStore::Value* SettingsStore::find(std::string_view key) const {
  auto it = values_.find(key);
  return it == values_.end() ? nullptr : &it->second;
}

int SettingsStore::getInt(std::string_view key, int fallback) const {
  const Value* v = find(key);
  return v && std::holds_alternative<int>(*v) ? std::get<int>(*v) : fallback;
}

std::string SettingsStore::getString(std::string_view key, const std::string& fallback) const {
  const Value* v = find(key);
  return v && std::holds_alternative<std::string>(*v) ? std::get<std::string>(*v) : fallback;
}

void SettingsStore::setInt(std::string_view key, int value) {
  set(key, value);
}
void SettingsStore::setString(std::string_view key, std::string_view value) {
  set(key, std::string(value));
}

void SettingsStore::set(std::string_view key, Value value) {
  auto it = values_.find(key);
  if (it != values_.end()) {
    if (it->second == value) return;
    it->second = std::move(value);
  } else {
    values_.emplace(std::string(key), std::move(value));
  }
  dirty_.emplace(key);
}

std::vector<SettingsStore::Entry> SettingsStore::entries() const {
  std::vector<Entry> out;
  out.reserve(values_.size());
  for (const auto& [key, value] : values_) out.push_back({key, value});
  return out;
}

bool SettingsStore::save() {
  if (dirty_.empty()) return true;
  if (!db_) {
    Log::error("Settings not saved: no settings file is open");
    return false;
  }
  sqlite3* db = db_->db;
  auto failed = [&](const char* step) {
    Log::error(std::string("Settings not saved (") + step + "): " + db_->error());
    sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
    return false;
  };
  if (sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) != SQLITE_OK)
    return failed("begin");
  sqlite3_stmt* upsert = db_->upsert;
  for (const std::string& key : dirty_) {
    const Value& value = values_.find(key)->second;
    sqlite3_bind_text(upsert, 1, key.data(), int(key.size()), SQLITE_STATIC);
    if (const int* i = std::get_if<int>(&value))
      sqlite3_bind_int64(upsert, 2, *i);
    else {
      const std::string& s = std::get<std::string>(value);
      sqlite3_bind_text(upsert, 2, s.data(), int(s.size()), SQLITE_STATIC);
    }
    const int rc = sqlite3_step(upsert);
    sqlite3_reset(upsert);
    sqlite3_clear_bindings(upsert);
    if (rc != SQLITE_DONE) return failed("write");
  }
  if (sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr) != SQLITE_OK) return failed("commit");
  dirty_.clear();
  return true;
}

}  // namespace eng
