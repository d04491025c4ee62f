#include "platform/engine/core/prefs.h"

#include <sqlite3.h>

#include <cctype>
#include <cstdio>
#include <filesystem>

#include "platform/engine/core/datetime.h"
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
    sqlite3_stmt* begin = nullptr;
    sqlite3_stmt* commit = nullptr;
    ~Impl() {
        for (sqlite3_stmt* st : {upsert, remove, begin, commit})
            if (st) sqlite3_finalize(st);
        if (db) sqlite3_close(db);
    }
    /// Runs a prepared statement that returns no rows; on failure puts SQLite's message in
    /// `error`.
    bool Run(sqlite3_stmt* st, std::string* error) {
        int rc = sqlite3_step(st);
        if (rc != SQLITE_DONE && error) *error = sqlite3_errmsg(db);
        sqlite3_reset(st);
        return rc == SQLITE_DONE;
    }
    /// Runs `sql`; on failure puts SQLite's message in `error` and returns its code.
    int Exec(const char* sql, std::string* error) {
        char* msg = nullptr;
        int rc = sqlite3_exec(db, sql, nullptr, nullptr, &msg);
        if (rc != SQLITE_OK && error) *error = msg ? msg : sqlite3_errstr(rc);
        sqlite3_free(msg);
        return rc;
    }
};

namespace {

// Codes that say the file itself is not a readable store, as opposed to a folder, lock or
// disk that fails now and may work later.
bool IsBrokenFile(int rc) {
    int primary = rc & 0xff;
    return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT;
}

// The journal files SQLite keeps next to a database; a broken file takes them along, so a
// fresh store never replays an old write-ahead log.
constexpr const char* kCompanions[] = {"-wal", "-shm", "-journal"};

bool Exists(const std::string& path) {
    std::error_code ec;
    return std::filesystem::symlink_status(path, ec).type() !=
           std::filesystem::file_type::not_found;
}

// "<path>.broken-yyyyMMdd-HHmmss", then "-2", "-3", ... while that name or one of its
// companions is taken, so an earlier broken file is never overwritten. Empty when every
// name is taken.
std::string FreeBrokenName(const std::string& path, DateTime now) {
    char stamp[80];
    std::snprintf(stamp, sizeof stamp, "%04d%02d%02d-%02d%02d%02d", now.Year(), now.Month(),
                  now.Day(), now.Hour(), now.Minute(), now.Second());
    const std::string base = path + ".broken-" + stamp;
    for (int n = 1; n <= 1000; ++n) {
        std::string name = n == 1 ? base : base + "-" + std::to_string(n);
        bool taken = Exists(name);
        for (const char* c : kCompanions) taken = taken || Exists(name + c);
        if (!taken) return name;
    }
    return "";
}

}  // namespace

SqlitePrefStore::LoadResult SqlitePrefStore::Load(std::string* why) {
    impl_ = std::make_unique<Impl>();
    values_.clear();
    Impl& im = *impl_;
    auto failed = [&](int rc, const std::string& message) {
        *why = message;
        return IsBrokenFile(rc) ? LoadResult::Broken : LoadResult::Failed;
    };
    auto broken = [&](const std::string& message) {
        *why = message;
        return LoadResult::Broken;
    };
    int rc =
        sqlite3_open_v2(path_.c_str(), &im.db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    if (rc != SQLITE_OK) return failed(rc, im.db ? sqlite3_errmsg(im.db) : "out of memory");
    sqlite3_busy_timeout(im.db, 2000);
    // Until the file proves to be a store, closing it must leave it and its write-ahead log
    // as they were (a close would copy the log into the file and delete the log).
    sqlite3_db_config(im.db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);

    // Check every page before writing anything to the file: a damaged page anywhere (not
    // only among the rows read below) would make later frames fail to commit. The full
    // check, not the quick one: only it compares the key index with the rows, and a key
    // that no longer matches its index entry reads as missing (a few milliseconds at
    // start for a store of thousands of values; see bench/prefs_bench.cpp).
    sqlite3_stmt* st = nullptr;
    rc = sqlite3_prepare_v2(im.db, "PRAGMA integrity_check;", -1, &st, nullptr);
    if (rc != SQLITE_OK) return failed(rc, sqlite3_errmsg(im.db));
    std::string problems;
    while ((rc = sqlite3_step(st)) == SQLITE_ROW) {
        const unsigned char* t = sqlite3_column_text(st, 0);
        std::string line = t ? reinterpret_cast<const char*>(t) : "";
        if (line != "ok" && problems.empty()) problems = line;  // the first one says enough
    }
    std::string stepError = rc == SQLITE_DONE ? "" : sqlite3_errmsg(im.db);
    sqlite3_finalize(st);
    if (rc != SQLITE_DONE) return failed(rc, stepError);
    if (!problems.empty())
        return broken(std::string(sqlite3_errstr(SQLITE_CORRUPT)) + " (" + problems + ")");

    // An existing "prefs" must be the table this store writes: the columns it reads, and a
    // unique, non-null key that INSERT OR REPLACE relies on.
    rc = sqlite3_prepare_v2(im.db,
                            "SELECT type FROM sqlite_master WHERE name = 'prefs' COLLATE NOCASE;",
                            -1, &st, nullptr);
    if (rc != SQLITE_OK) return failed(rc, sqlite3_errmsg(im.db));
    rc = sqlite3_step(st);
    bool exists = rc == SQLITE_ROW;
    bool isTable =
        exists && sqlite3_column_text(st, 0) &&
        std::string(reinterpret_cast<const char*>(sqlite3_column_text(st, 0))) == "table";
    sqlite3_finalize(st);
    if (rc != SQLITE_ROW && rc != SQLITE_DONE) return failed(rc, sqlite3_errmsg(im.db));
    if (exists) {
        std::string shape;
        if (isTable) {
            rc = sqlite3_prepare_v2(im.db, "PRAGMA table_info(prefs);", -1, &st, nullptr);
            if (rc != SQLITE_OK) return failed(rc, sqlite3_errmsg(im.db));
            // name, not null, primary-key position of each column, lower case.
            while ((rc = sqlite3_step(st)) == SQLITE_ROW) {
                const unsigned char* n = sqlite3_column_text(st, 1);
                std::string name = n ? reinterpret_cast<const char*>(n) : "";
                for (char& c : name)
                    c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
                shape += name + (sqlite3_column_int(st, 3) ? " not null" : "") +
                         (sqlite3_column_int(st, 5) ? " key" : "") + ",";
            }
            sqlite3_finalize(st);
            if (rc != SQLITE_DONE) return failed(rc, sqlite3_errmsg(im.db));
        }
        if (shape != "key not null key,type not null,value,")
            return broken("its table \"prefs\" has another shape");
    }

    // WAL: a commit appends the frame's pages to the log and never rewrites the file in
    // place, so a killed process leaves every committed frame and never half of one.
    // NORMAL syncs the log to the disk at checkpoints only, not at each commit (see
    // docs/ENGINE.md for what that means on power loss).
    if ((rc = im.Exec("PRAGMA journal_mode=WAL;", why)) != SQLITE_OK ||
        (rc = im.Exec("PRAGMA synchronous=NORMAL;", why)) != SQLITE_OK ||
        (rc = im.Exec("CREATE TABLE IF NOT EXISTS prefs (key TEXT PRIMARY KEY NOT NULL, "
                      "type INTEGER NOT NULL, value);",
                      why)) != SQLITE_OK)
        return failed(rc, *why);

    // Types are stored as 0 = int, 1 = float, 2 = string.
    rc = sqlite3_prepare_v2(im.db, "SELECT key, type, value FROM prefs;", -1, &st, nullptr);
    if (rc != SQLITE_OK) return failed(rc, sqlite3_errmsg(im.db));
    while ((rc = sqlite3_step(st)) == SQLITE_ROW) {
        std::string key(reinterpret_cast<const char*>(sqlite3_column_text(st, 0)),
                        static_cast<size_t>(sqlite3_column_bytes(st, 0)));
        int type = sqlite3_column_int(st, 1);
        if (type == 0) {
            values_[key] = static_cast<int>(sqlite3_column_int64(st, 2));
        } else if (type == 1) {
            values_[key] = static_cast<float>(sqlite3_column_double(st, 2));
        } else {
            const unsigned char* t = sqlite3_column_text(st, 2);
            values_[key] = std::string(t ? reinterpret_cast<const char*>(t) : "",
                                       t ? static_cast<size_t>(sqlite3_column_bytes(st, 2)) : 0);
        }
    }
    stepError = rc == SQLITE_DONE ? "" : sqlite3_errmsg(im.db);
    sqlite3_finalize(st);
    if (rc != SQLITE_DONE) return failed(rc, stepError);
    if ((rc = sqlite3_prepare_v2(
             im.db,
             // An update in place: the key's index entry stays, so a frame that changes one
             // value writes one page to the log, not two as a delete and insert would.
             "INSERT INTO prefs (key, type, value) VALUES (?, ?, ?) ON CONFLICT (key) "
             "DO UPDATE SET type = excluded.type, value = excluded.value;",
             -1, &im.upsert, nullptr)) != SQLITE_OK ||
        (rc = sqlite3_prepare_v2(im.db, "DELETE FROM prefs WHERE key = ?;", -1, &im.remove,
                                 nullptr)) != SQLITE_OK ||
        (rc = sqlite3_prepare_v2(im.db, "BEGIN IMMEDIATE;", -1, &im.begin, nullptr)) != SQLITE_OK ||
        (rc = sqlite3_prepare_v2(im.db, "COMMIT;", -1, &im.commit, nullptr)) != SQLITE_OK)
        return failed(rc, sqlite3_errmsg(im.db));
    // Prove the folder is writable now rather than failing silently at the first frame.
    if ((rc = im.Exec("BEGIN IMMEDIATE; COMMIT;", why)) != SQLITE_OK) return failed(rc, *why);
    sqlite3_db_config(im.db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);
    return LoadResult::Opened;
}

std::shared_ptr<SqlitePrefStore> SqlitePrefStore::Open(const std::string& path, std::string* error,
                                                       Clock* clock) {
    std::shared_ptr<SqlitePrefStore> store(new SqlitePrefStore());
    store->path_ = path;
    auto fail = [&](const std::string& why) -> std::shared_ptr<SqlitePrefStore> {
        if (error) *error = "cannot open the preference store \"" + path + "\": " + why;
        return nullptr;
    };
    std::error_code ec;
    auto parent = std::filesystem::path(path).parent_path();
    if (!parent.empty() && !std::filesystem::is_directory(parent, ec))
        return fail("the folder does not exist or is not a folder");
    std::string why;
    LoadResult result = store->Load(&why);
    if (result == LoadResult::Failed) return fail(why);
    if (result == LoadResult::Broken) {
        // A file that will never open would stop every start: keep it under another name
        // for whoever wants to look at it, and start again from an empty store.
        store->impl_.reset();
        SystemClock systemClock;
        std::string aside = FreeBrokenName(path, (clock ? *clock : systemClock).LocalNow());
        if (aside.empty()) return fail(why + "; no free name to move it aside to");
        for (const char* c : kCompanions) {
            if (!Exists(path + c)) continue;
            std::filesystem::rename(path + c, aside + c, ec);
            if (ec) return fail(why + "; it could not be moved aside: " + ec.message());
        }
        std::filesystem::rename(path, aside, ec);
        if (ec) return fail(why + "; it could not be moved aside: " + ec.message());
        const std::string broken = why;
        if (store->Load(&why) != LoadResult::Opened)
            return fail(broken + "; moved it to \"" + aside +
                        "\", but an empty store cannot be made either: " + why);
        store->movedAside_ = aside;
        Log::Error("preference store \"" + path + "\" could not be read (" + broken +
                   "); moved it to \"" + aside + "\" and started with an empty store");
    }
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
    if (!im.Run(im.begin, &why)) {
        lastError_ = why;
        Log::Error("preference store commit failed: " + why);
        return;  // dirty keys stay pending for the next frame
    }
    if (clearPending_ && im.Exec("DELETE FROM prefs;", &why) != SQLITE_OK) return failed(why);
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
    if (!im.Run(im.commit, &why)) return failed(why);
    dirty_.clear();
    clearPending_ = false;
    lastError_.clear();
}

}  // namespace engine
