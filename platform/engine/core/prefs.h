#pragma once
// The preference store: one int, float or string per key, persistent.
// Reads see every earlier write at once. A durable backend commits each frame's
// writes in one transaction, so a crash keeps every completed frame.
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace engine {

class Clock;

using PrefValue = std::variant<int, float, std::string>;

class PrefStore {
  public:
    virtual ~PrefStore() = default;
    virtual void SetInt(const std::string& key, int value) = 0;
    virtual void SetFloat(const std::string& key, float value) = 0;
    virtual void SetString(const std::string& key, const std::string& value) = 0;
    /// The value when the key holds that type; otherwise the default.
    virtual int GetInt(const std::string& key, int def = 0) const = 0;
    virtual float GetFloat(const std::string& key, float def = 0) const = 0;
    virtual std::string GetString(const std::string& key, const std::string& def = "") const = 0;
    virtual bool HasKey(const std::string& key) const = 0;
    virtual void DeleteKey(const std::string& key) = 0;
    virtual void DeleteAll() = 0;
    /// Makes every write so far durable (the runtime calls it at the end of each frame).
    virtual void Commit() = 0;
    virtual std::vector<std::string> Keys() const = 0;
    virtual std::optional<PrefValue> Get(const std::string& key) const = 0;
};

/// Keeps values in memory only: for tests, and as the fallback of the player.
class MemoryPrefStore : public PrefStore {
  public:
    void SetInt(const std::string& key, int value) override;
    void SetFloat(const std::string& key, float value) override;
    void SetString(const std::string& key, const std::string& value) override;
    int GetInt(const std::string& key, int def = 0) const override;
    float GetFloat(const std::string& key, float def = 0) const override;
    std::string GetString(const std::string& key, const std::string& def = "") const override;
    bool HasKey(const std::string& key) const override;
    void DeleteKey(const std::string& key) override;
    void DeleteAll() override;
    void Commit() override {}
    std::vector<std::string> Keys() const override;
    std::optional<PrefValue> Get(const std::string& key) const override;

  protected:
    virtual void Changed(const std::string& /*key*/) {}
    virtual void Cleared() {}
    std::map<std::string, PrefValue> values_;
};

/// SQLite-backed store (write-ahead log). Values are cached in memory; the writes
/// of a frame reach the database in one transaction at Commit.
class SqlitePrefStore : public MemoryPrefStore {
  public:
    /// Opens (creating when needed) the store file. A file that can never be read as a
    /// store (not a database, a malformed one, a "prefs" table of another shape) is moved
    /// aside with its journal files to "<path>.broken-yyyyMMdd-HHmmss" (local time from
    /// `clock`, the system's when null; "-2", "-3", ... after it when that name is taken),
    /// logged, and replaced by an empty store; it is never deleted. Any other failure (a
    /// missing folder, a locked file, a full disk) returns nullptr with a readable reason
    /// in `error`.
    static std::shared_ptr<SqlitePrefStore> Open(const std::string& path, std::string* error,
                                                 Clock* clock = nullptr);
    ~SqlitePrefStore() override;
    void Commit() override;
    const std::string& path() const { return path_; }
    /// The last commit's error, empty when it succeeded.
    const std::string& lastError() const { return lastError_; }
    /// Where Open moved a broken file; empty when it found none.
    const std::string& movedAside() const { return movedAside_; }

  private:
    SqlitePrefStore() = default;
    enum class LoadResult { Opened, Broken, Failed };
    /// Opens path_ and reads every value; Broken when the file itself is unreadable.
    LoadResult Load(std::string* why);
    void Changed(const std::string& key) override;
    void Cleared() override;
    struct Impl;
    std::unique_ptr<Impl> impl_;
    std::string path_;
    std::string lastError_;
    std::string movedAside_;
    std::map<std::string, bool> dirty_;  // key -> still present
    bool clearPending_ = false;
};

}  // namespace engine
