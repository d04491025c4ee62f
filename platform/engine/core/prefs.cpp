#include "platform/engine/core/prefs.h"

#include <sqlite3.h>

#include <filesystem>

#include "platform/engine/core/log.h"

namespace engine {

void MemoryPrefStore::SetInt(const std::string& key, int value) {
    values_[key] = value;
    Changed(key);
}
void MemoryPrefStore::SetFloat(const std::string& key, float value) {
    values_[key] = value;
    Changed(key);
}
void MemoryPrefStore::SetString(const std::string& key, const std::string& value) {
    values_[key] = value;
    Changed(key);
}
int MemoryPrefStore::GetInt(const std::string& key, int def) const {
    auto it = values_.find(key);
    if (it == values_.end()) return def;
    if (auto* v = std::get_if<int>(&it->second)) return *v;
    return def;
}
float MemoryPrefStore::GetFloat(const std::string& key, float def) const {
    auto it = values_.find(key);
    if (it == values_.end()) return def;
    if (auto* v = std::get_if<float>(&it->second)) return *v;
    return def;
}
std::string MemoryPrefStore::GetString(const std::string& key, const std::string& def) const {
    auto it = values_.find(key);
    if (it == values_.end()) return def;
    if (auto* v = std::get_if<std::string>(&it->second)) return *v;
    return def;
}
bool MemoryPrefStore::HasKey(const std::string& key) const {
    return values_.count(key) > 0;
}
void MemoryPrefStore::DeleteKey(const std::string& key) {
    if (values_.erase(key)) Changed(key);
}
void MemoryPrefStore::DeleteAll() {
    values_.clear();
    Cleared();
}
std::vector<std::string> MemoryPrefStore::Keys() const {
    std::vector<std::string> out;
    for (auto& [k, v] : values_) out.push_back(k);
    return out;
}
std::optional<PrefValue> MemoryPrefStore::Get(const std::string& key) const {
    auto it = values_.find(key);
    if (it == values_.end()) return std::nullopt;
    return it->second;
}

struct SqlitePrefStore::Impl {
    sqlite3* db = nullptr;
    sqlite3_stmt* upsert = nullptr;
    sqlite3_stmt* remove = nullptr;
    ~Impl() {
        if (upsert) sqlite3_finalize(upsert);
        if (remove) sqlite3_finalize(remove);
        if (db) sqlite3_close(db);
    }
    bool Exec(const char* sql, std::string* error) {
        char* msg = nullptr;
        if (sqlite3_exec(db, sql, nullptr, nullptr, &msg) != SQLITE_OK) {
            if (error) *error = msg ? msg : "unknown SQLite error";
            sqlite3_free(msg);
            return false;
        }
        return true;
    }
};

// Types are stored as 0 = int, 1 = float, 2 = string.
std::shared_ptr<SqlitePrefStore> SqlitePrefStore::Open(const std::string& path,
                                                       std::string* error) {
    std::shared_ptr<SqlitePrefStore> store(new SqlitePrefStore());
    store->path_ = path;
    store->impl_ = std::make_unique<Impl>();
    auto fail = [&](const std::string& why) -> std::shared_ptr<SqlitePrefStore> {
        if (error) *error = "cannot open the preference store \"" + path + "\": " + why;
        return nullptr;
    };
    std::error_code ec;
    auto parent = std::filesystem::path(path).parent_path();
    if (!parent.empty() && !std::filesystem::is_directory(parent, ec))
        return fail("the folder does not exist or is not a folder");
    Impl& im = *store->impl_;
    if (sqlite3_open_v2(path.c_str(), &im.db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE,
                        nullptr) != SQLITE_OK)
        return fail(im.db ? sqlite3_errmsg(im.db) : "out of memory");
    sqlite3_busy_timeout(im.db, 2000);
    std::string why;
    // WAL keeps every committed transaction across a kill; NORMAL syncs at checkpoints,
    // which is durable against process death (not against power loss mid-checkpoint).
    if (!im.Exec("PRAGMA journal_mode=WAL;", &why) ||
        !im.Exec("PRAGMA synchronous=NORMAL;", &why) ||
        !im.Exec("CREATE TABLE IF NOT EXISTS prefs (key TEXT PRIMARY KEY NOT NULL, "
                 "type INTEGER NOT NULL, value);",
                 &why))
        return fail(why);
    sqlite3_stmt* select = nullptr;
    if (sqlite3_prepare_v2(im.db, "SELECT key, type, value FROM prefs;", -1, &select, nullptr) !=
        SQLITE_OK)
        return fail(sqlite3_errmsg(im.db));
    int rc;
    while ((rc = sqlite3_step(select)) == SQLITE_ROW) {
        std::string key(reinterpret_cast<const char*>(sqlite3_column_text(select, 0)),
                        static_cast<size_t>(sqlite3_column_bytes(select, 0)));
        int type = sqlite3_column_int(select, 1);
        if (type == 0) {
            store->values_[key] = static_cast<int>(sqlite3_column_int64(select, 2));
        } else if (type == 1) {
            store->values_[key] = static_cast<float>(sqlite3_column_double(select, 2));
        } else {
            const unsigned char* t = sqlite3_column_text(select, 2);
            store->values_[key] = std::string(t ? reinterpret_cast<const char*>(t) : "",
                                              static_cast<size_t>(sqlite3_column_bytes(select, 2)));
        }
    }
    sqlite3_finalize(select);
    if (rc != SQLITE_DONE) return fail(sqlite3_errmsg(im.db));
    if (sqlite3_prepare_v2(im.db,
                           "INSERT OR REPLACE INTO prefs (key, type, value) VALUES (?, ?, ?);", -1,
                           &im.upsert, nullptr) != SQLITE_OK ||
        sqlite3_prepare_v2(im.db, "DELETE FROM prefs WHERE key = ?;", -1, &im.remove, nullptr) !=
            SQLITE_OK)
        return fail(sqlite3_errmsg(im.db));
    // Prove the folder is writable now rather than failing silently at the first frame.
    if (!im.Exec("BEGIN IMMEDIATE; COMMIT;", &why)) return fail(why);
    return store;
}

SqlitePrefStore::~SqlitePrefStore() {
    if (impl_ && impl_->db) Commit();
}

void SqlitePrefStore::Changed(const std::string& key) {
    dirty_[key] = values_.count(key) > 0;
}

void SqlitePrefStore::Cleared() {
    clearPending_ = true;
    dirty_.clear();
}

void SqlitePrefStore::Commit() {
    if (!clearPending_ && dirty_.empty()) return;
    Impl& im = *impl_;
    std::string why;
    auto failed = [&](const std::string& w) {
        lastError_ = w;
        im.Exec("ROLLBACK;", nullptr);
        Log::Error("preference store commit failed: " + w);
    };
    if (!im.Exec("BEGIN IMMEDIATE;", &why)) {
        lastError_ = why;
        Log::Error("preference store commit failed: " + why);
        return;  // dirty keys stay pending for the next frame
    }
    if (clearPending_ && !im.Exec("DELETE FROM prefs;", &why)) return failed(why);
    for (auto& [key, present] : dirty_) {
        sqlite3_stmt* st = present ? im.upsert : im.remove;
        sqlite3_reset(st);
        sqlite3_clear_bindings(st);
        sqlite3_bind_text(st, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
        if (present) {
            const PrefValue& v = values_.at(key);
            if (auto* i = std::get_if<int>(&v)) {
                sqlite3_bind_int(st, 2, 0);
                sqlite3_bind_int64(st, 3, *i);
            } else if (auto* f = std::get_if<float>(&v)) {
                sqlite3_bind_int(st, 2, 1);
                sqlite3_bind_double(st, 3, static_cast<double>(*f));
            } else {
                const auto& s = std::get<std::string>(v);
                sqlite3_bind_int(st, 2, 2);
                sqlite3_bind_text(st, 3, s.data(), static_cast<int>(s.size()), SQLITE_TRANSIENT);
            }
        }
        if (sqlite3_step(st) != SQLITE_DONE) return failed(sqlite3_errmsg(im.db));
    }
    if (!im.Exec("COMMIT;", &why)) return failed(why);
    dirty_.clear();
    clearPending_ = false;
    lastError_.clear();
}

}  // namespace engine
