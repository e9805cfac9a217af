#pragma once
// Preferences: int, float and string values under string keys. The store is an interface with an
// in-memory implementation (tests, and the fallback) and a SQLite file (the real game); PlayerPrefs
// is the static front game code uses, over the running application's store.
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <variant>
#include <vector>

struct sqlite3;

namespace fw::engine {

// A stored preference value: int, float or string, as the phone's preference store keeps them.
using PrefValue = std::variant<int, float, std::string>;
const char* PrefTypeName(const PrefValue& v);

// Key/value preference store. Reading a key stored under another type gives the caller's default.
class IPreferenceStore {
public:
    virtual ~IPreferenceStore() = default;
    virtual std::optional<PrefValue> Get(const std::string& key) const = 0;
    virtual void Set(const std::string& key, const PrefValue& value) = 0;
    virtual bool HasKey(const std::string& key) const = 0;
    virtual void DeleteKey(const std::string& key) = 0;
    virtual void DeleteAll() = 0;
    // Every write is committed at once; Save exists for callers that ask for it explicitly.
    virtual void Save() {}
    virtual std::vector<std::pair<std::string, PrefValue>> Entries() const = 0;

    int GetInt(const std::string& key, int defaultValue = 0) const;
    float GetFloat(const std::string& key, float defaultValue = 0.0f) const;
    std::string GetString(const std::string& key, const std::string& defaultValue = "") const;
    void SetInt(const std::string& key, int v) { Set(key, PrefValue(v)); }
    void SetFloat(const std::string& key, float v) { Set(key, PrefValue(v)); }
    void SetString(const std::string& key, const std::string& v) { Set(key, PrefValue(v)); }
};

class MemoryPreferenceStore final : public IPreferenceStore {
public:
    std::optional<PrefValue> Get(const std::string& key) const override;
    void Set(const std::string& key, const PrefValue& value) override;
    bool HasKey(const std::string& key) const override { return values_.count(key) != 0; }
    void DeleteKey(const std::string& key) override { values_.erase(key); }
    void DeleteAll() override { values_.clear(); }
    std::vector<std::pair<std::string, PrefValue>> Entries() const override;

private:
    std::map<std::string, PrefValue> values_;
};

// SQLite file in WAL mode with synchronous=NORMAL; every write is its own committed transaction,
// so a killed process loses nothing it wrote. A file that cannot be opened or fails its integrity
// check is moved aside (with a log line) and a fresh store is used.
class SqlitePreferenceStore final : public IPreferenceStore {
public:
    explicit SqlitePreferenceStore(std::string path);
    ~SqlitePreferenceStore() override;
    bool ok() const { return db_ != nullptr; }
    const std::string& path() const { return path_; }

    std::optional<PrefValue> Get(const std::string& key) const override;
    void Set(const std::string& key, const PrefValue& value) override;
    bool HasKey(const std::string& key) const override;
    void DeleteKey(const std::string& key) override;
    void DeleteAll() override;
    std::vector<std::pair<std::string, PrefValue>> Entries() const override;

private:
    bool Open();
    void Close();
    bool Exec(const char* sql);
    std::string path_;
    sqlite3* db_ = nullptr;
    // Reads are served from memory; the file is the durable copy.
    std::map<std::string, PrefValue> cache_;
};

// Static front over the running application's store.
class PlayerPrefs {
public:
    static int GetInt(const std::string& key, int defaultValue = 0);
    static float GetFloat(const std::string& key, float defaultValue = 0.0f);
    static std::string GetString(const std::string& key, const std::string& defaultValue = "");
    static void SetInt(const std::string& key, int value);
    static void SetFloat(const std::string& key, float value);
    static void SetString(const std::string& key, const std::string& value);
    static bool HasKey(const std::string& key);
    static void DeleteKey(const std::string& key);
    static void DeleteAll();
    static void Save();
};

}  // namespace fw::engine
