/*
 * Stores typed preferences by key, in memory or in an SQLite file, behind one interface that
 * PlayerPrefs forwards to. The SQLite store loads the whole table into a cache when it opens;
 * reads use the cache alone, while changes go to the cache first and then to the file. If no
 * database can be opened, even after moving a bad file aside, the cache carries on alone.
 */
#include "platform/prefs.h"

#include "platform/application.h"
#include "platform/log.h"

#include <sqlite3.h>

#include <chrono>
#include <filesystem>

namespace fw::engine {

// The cases follow the order of the alternatives in PrefValue. The SQLite store writes the same
// index to its type column, so reordering them would misread existing files.
const char* PrefTypeName(const PrefValue& v) {
    switch (v.index()) {
        case 0:
            return "int";
        case 1:
            return "float";
        default:
            return "string";
    }
}

// Values are not converted between types: a key holding the float 3.0 yields the default here,
// just like a missing key. The other typed getters work the same way.
int IPreferenceStore::GetInt(const std::string& key, int defaultValue) const {
    auto v = Get(key);
    if (v && std::holds_alternative<int>(*v)) return std::get<int>(*v);
    return defaultValue;
}
float IPreferenceStore::GetFloat(const std::string& key, float defaultValue) const {
    auto v = Get(key);
    if (v && std::holds_alternative<float>(*v)) return std::get<float>(*v);
    return defaultValue;
}
std::string IPreferenceStore::GetString(const std::string& key,
                                        const std::string& defaultValue) const {
    auto v = Get(key);
    if (v && std::holds_alternative<std::string>(*v)) return std::get<std::string>(*v);
    return defaultValue;
}

// ---------------------------------------------------------------- memory

std::optional<PrefValue> MemoryPreferenceStore::Get(const std::string& key) const {
    auto it = values_.find(key);
    if (it == values_.end()) return std::nullopt;
    return it->second;
}
void MemoryPreferenceStore::Set(const std::string& key, const PrefValue& value) {
    values_[key] = value;
}
std::vector<std::pair<std::string, PrefValue>> MemoryPreferenceStore::Entries() const {
    return {values_.begin(), values_.end()};
}

// ---------------------------------------------------------------- sqlite

SqlitePreferenceStore::SqlitePreferenceStore(std::string path) : path_(std::move(path)) {
    // Open can fail with a handle already allocated, so Close has to follow before the file is
    // renamed and Open runs again.
    if (Open()) return;
    // Keep the unreadable file for inspection and start afresh: the game must start.
    Close();
    // Seconds since 1970 keep files set aside at different times apart, as in
    // '.corrupt-1700000000'.
    auto stamp = std::chrono::duration_cast<std::chrono::seconds>(
                     std::chrono::system_clock::now().time_since_epoch())
                     .count();
    std::string aside = path_ + ".corrupt-" + std::to_string(stamp);
    std::error_code ec;
    std::filesystem::rename(path_, aside, ec);
    // The write-ahead log and its index belong to the old database and must not be picked up by
    // the new one. Errors are ignored, since these files often do not exist.
    for (const char* suffix : {"-wal", "-shm"}) std::filesystem::remove(path_ + suffix, ec);
    Log::Error("Prefs: '{}' is unreadable; moved aside to '{}', starting with a fresh store", path_,
               aside);
    // After a second failure Close leaves db_ null, which Set, DeleteKey and DeleteAll take as the
    // sign to change the cache only.
    if (!Open()) {
        Log::Error("Prefs: cannot create '{}'; preferences are kept in memory only", path_);
        Close();
    }
}

SqlitePreferenceStore::~SqlitePreferenceStore() {
    Close();
}

void SqlitePreferenceStore::Close() {
    // sqlite3_close refuses to close while a prepared statement is left, so each statement
    // prepared in this class has to be finalised.
    if (db_) sqlite3_close(db_);
    db_ = nullptr;
    cache_.clear();
}

bool SqlitePreferenceStore::Exec(const char* sql) {
    char* err = nullptr;
    if (sqlite3_exec(db_, sql, nullptr, nullptr, &err) != SQLITE_OK) {
        Log::Error("Prefs: '{}' failed on '{}': {}", sql, path_, err ? err : "?");
        sqlite3_free(err);
        return false;
    }
    return true;
}

bool SqlitePreferenceStore::Open() {
    std::error_code ec;
    auto dir = std::filesystem::path(path_).parent_path();
    if (!dir.empty()) std::filesystem::create_directories(dir, ec);
    if (sqlite3_open_v2(path_.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) !=
        SQLITE_OK)
        return false;
    // Wait up to 2000 ms for another connection's lock before giving up. This comes first because
    // switching the journal mode may need a lock too.
    sqlite3_busy_timeout(db_, 2000);
    // With a write-ahead log, NORMAL skips the disk sync on each commit. A power cut may lose the
    // latest changes but does not damage the database.
    if (!Exec("PRAGMA journal_mode=WAL") || !Exec("PRAGMA synchronous=NORMAL")) return false;
    // quick_check reads every page: a damaged file is found here, not in the middle of a race.
    sqlite3_stmt* check = nullptr;
    bool healthy = false;
    // A sound database yields a single row reading "ok"; otherwise the rows describe the damage. A
    // failed prepare or step leaves healthy false as well.
    if (sqlite3_prepare_v2(db_, "PRAGMA quick_check", -1, &check, nullptr) == SQLITE_OK &&
        sqlite3_step(check) == SQLITE_ROW) {
        auto* text = reinterpret_cast<const char*>(sqlite3_column_text(check, 0));
        healthy = text && std::string(text) == "ok";
    }
    sqlite3_finalize(check);
    if (!healthy) return false;
    if (!Exec("CREATE TABLE IF NOT EXISTS prefs (key TEXT PRIMARY KEY NOT NULL, "
              "type INTEGER NOT NULL, value)"))
        return false;
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(db_, "SELECT key, type, value FROM prefs", -1, &st, nullptr) !=
        SQLITE_OK)
        return false;
    while (sqlite3_step(st) == SQLITE_ROW) {
        std::string key(reinterpret_cast<const char*>(sqlite3_column_text(st, 0)));
        int type = sqlite3_column_int(st, 1);
        // The codes are the variant indices written by Set: 0 int, 1 float, 2 string. A row with
        // another code is skipped, but stays in the file.
        switch (type) {
            case 0:
                cache_[key] = sqlite3_column_int(st, 2);
                break;
            case 1:
                // SQLite stores reals as doubles. A float widened to double and narrowed again
                // comes back unchanged.
                cache_[key] = static_cast<float>(sqlite3_column_double(st, 2));
                break;
            case 2: {
                auto* t = reinterpret_cast<const char*>(sqlite3_column_text(st, 2));
                // SQLite returns a null pointer for a NULL value, which a std::string cannot be
                // built from.
                cache_[key] = std::string(t ? t : "");
                break;
            }
            default:
                Log::Warning("Prefs: key '{}' has an unknown type {}; ignored", key, type);
        }
    }
    sqlite3_finalize(st);
    return true;
}

std::optional<PrefValue> SqlitePreferenceStore::Get(const std::string& key) const {
    auto it = cache_.find(key);
    if (it == cache_.end()) return std::nullopt;
    return it->second;
}

bool SqlitePreferenceStore::HasKey(const std::string& key) const {
    return cache_.count(key) != 0;
}

void SqlitePreferenceStore::Set(const std::string& key, const PrefValue& value) {
    // The cache is updated before the file, so a failed write still leaves the new value readable
    // for this session.
    cache_[key] = value;
    if (!db_) return;
    sqlite3_stmt* st = nullptr;
    // The primary key on key makes this replace an existing row, even when the value changes its
    // type. Outside an explicit transaction, each call commits on its own.
    if (sqlite3_prepare_v2(db_, "INSERT OR REPLACE INTO prefs (key, type, value) VALUES (?, ?, ?)",
                           -1, &st, nullptr) != SQLITE_OK) {
        Log::Error("Prefs: cannot write '{}': {}", key, sqlite3_errmsg(db_));
        return;
    }
    // SQLITE_TRANSIENT makes SQLite take its own copy of the text during the call.
    sqlite3_bind_text(st, 1, key.c_str(), -1, SQLITE_TRANSIENT);
    sqlite3_bind_int(st, 2, static_cast<int>(value.index()));
    if (auto* i = std::get_if<int>(&value))
        sqlite3_bind_int(st, 3, *i);
    else if (auto* f = std::get_if<float>(&value))
        sqlite3_bind_double(st, 3, *f);
    else
        sqlite3_bind_text(st, 3, std::get<std::string>(value).c_str(), -1, SQLITE_TRANSIENT);
    if (sqlite3_step(st) != SQLITE_DONE)
        Log::Error("Prefs: cannot write '{}': {}", key, sqlite3_errmsg(db_));
    sqlite3_finalize(st);
}

void SqlitePreferenceStore::DeleteKey(const std::string& key) {
    cache_.erase(key);
    if (!db_) return;
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(db_, "DELETE FROM prefs WHERE key = ?", -1, &st, nullptr) != SQLITE_OK)
        return;
    sqlite3_bind_text(st, 1, key.c_str(), -1, SQLITE_TRANSIENT);
    // Deleting a key that has no row also ends in SQLITE_DONE, so it logs no error.
    if (sqlite3_step(st) != SQLITE_DONE)
        Log::Error("Prefs: cannot delete '{}': {}", key, sqlite3_errmsg(db_));
    sqlite3_finalize(st);
}

void SqlitePreferenceStore::DeleteAll() {
    cache_.clear();
    if (db_) Exec("DELETE FROM prefs");
}

std::vector<std::pair<std::string, PrefValue>> SqlitePreferenceStore::Entries() const {
    return {cache_.begin(), cache_.end()};
}

// ---------------------------------------------------------------- front

namespace {
// The store is fetched from the current application on each call and not remembered here, so
// PlayerPrefs holds no state of its own.
IPreferenceStore& P() {
    return Application::Current().prefs();
}
}  // namespace
int PlayerPrefs::GetInt(const std::string& k, int d) {
    return P().GetInt(k, d);
}
float PlayerPrefs::GetFloat(const std::string& k, float d) {
    return P().GetFloat(k, d);
}
std::string PlayerPrefs::GetString(const std::string& k, const std::string& d) {
    return P().GetString(k, d);
}
void PlayerPrefs::SetInt(const std::string& k, int v) {
    P().SetInt(k, v);
}
void PlayerPrefs::SetFloat(const std::string& k, float v) {
    P().SetFloat(k, v);
}
void PlayerPrefs::SetString(const std::string& k, const std::string& v) {
    P().SetString(k, v);
}
bool PlayerPrefs::HasKey(const std::string& k) {
    return P().HasKey(k);
}
void PlayerPrefs::DeleteKey(const std::string& k) {
    P().DeleteKey(k);
}
void PlayerPrefs::DeleteAll() {
    P().DeleteAll();
}
void PlayerPrefs::Save() {
    P().Save();
}

}  // namespace fw::engine
