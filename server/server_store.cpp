/*
 * Opens the SQLite database and brings an older one up to the current layout. Open creates what is
 * absent, adds the proof column, then digests clear signatures, in that order; a repeated run
 * finds nothing left to change. Failures in Exec come back as false with a message, while those in
 * a Stmt are thrown, so callers of Open must expect both.
 */
#include "server/server_store.h"

#include <utility>
#include <vector>

#include "server/server_secrets.h"

namespace server {

bool Store::Open(const std::string& path, std::string* error) {
    // SQLite normally sets db_ even when opening fails, which lets sqlite3_errmsg read the reason
    // and the destructor close the handle.
    if (sqlite3_open(path.c_str(), &db_) != SQLITE_OK) {
        *error = "cannot open " + path + ": " + sqlite3_errmsg(db_);
        return false;
    }
    // IF NOT EXISTS leaves an existing table as it is, so a column added to this text reaches
    // older databases only through an ALTER TABLE like the one below.
    const char* schema = R"(
        PRAGMA journal_mode=WAL;
        CREATE TABLE IF NOT EXISTS users (id INTEGER PRIMARY KEY AUTOINCREMENT,
            code TEXT UNIQUE NOT NULL, unionCode TEXT NOT NULL, nickName TEXT NOT NULL,
            userSig TEXT NOT NULL, userSigExpire INTEGER NOT NULL, createTime INTEGER NOT NULL,
            lastLoginTime INTEGER NOT NULL, faceurl TEXT NOT NULL, maxScore INTEGER NOT NULL);
        CREATE TABLE IF NOT EXISTS history (id INTEGER PRIMARY KEY AUTOINCREMENT,
            grp TEXT NOT NULL, app INTEGER NOT NULL, nickname TEXT NOT NULL, msg TEXT NOT NULL,
            faceUrl TEXT NOT NULL, userId INTEGER NOT NULL, sendTime REAL NOT NULL);
        CREATE TABLE IF NOT EXISTS members (grp TEXT NOT NULL, user TEXT NOT NULL,
            PRIMARY KEY (grp, user));
        CREATE TABLE IF NOT EXISTS relay (seq INTEGER PRIMARY KEY AUTOINCREMENT,
            grp TEXT NOT NULL, sender TEXT NOT NULL, nickName TEXT NOT NULL,
            faceUrl TEXT NOT NULL, data TEXT NOT NULL);
        -- One index per lookup: a room's latest lines, a group's messages after a
        -- marker, a user's groups, the ranking.
        CREATE INDEX IF NOT EXISTS history_room ON history (grp, app, id);
        CREATE INDEX IF NOT EXISTS relay_group ON relay (grp, seq);
        CREATE INDEX IF NOT EXISTS members_user ON members (user, grp);
        CREATE INDEX IF NOT EXISTS users_rank ON users (maxScore DESC, id);
    )";
    if (!Exec(schema, error)) return false;
    // A database from before devices proved themselves: the column is added, and
    // signatures kept in the clear are replaced by their digests.
    bool hasProof = false;
    {
        // Column 1 of table_info is the column's name. The inner block finalizes this statement
        // before the table is altered.
        Stmt s(db_, "PRAGMA table_info(users)");
        while (s.Row()) hasProof = hasProof || s.Text(1) == "proof";
    }
    // SQLite needs a non-null default to add a NOT NULL column. The empty text marks a user with
    // no proof yet, which the user_sig route fills in.
    if (!hasProof && !Exec("ALTER TABLE users ADD COLUMN proof TEXT NOT NULL DEFAULT ''", error))
        return false;
    // The rows are collected first so that the updates do not change the table while the SELECT is
    // still reading it.
    std::vector<std::pair<long long, std::string>> plain;
    {
        Stmt s(db_,
               "SELECT id, userSig FROM users WHERE userSig != '' AND userSig NOT LIKE "
               "'sha256:%'");
        while (s.Row()) plain.emplace_back(s.Int(0), s.Text(1));
    }
    // Each update commits on its own. If the loop is interrupted, the rows without the prefix are
    // picked up at the next Open, and finished ones are not digested twice.
    for (auto& [id, sig] : plain) {
        Stmt up(db_, "UPDATE users SET userSig = ? WHERE id = ?");
        up.Bind("sha256:" + Sha256Hex(sig)).Bind(id);
        // Row is what runs the statement; an UPDATE yields no row, so it returns false on success.
        up.Row();
    }
    return true;
}

Store::~Store() {
    // sqlite3_close refuses while statements are open, so each Stmt must be destroyed before its
    // Store.
    if (db_) sqlite3_close(db_);
}

bool Store::Exec(const char* sql, std::string* error) {
    char* msg = nullptr;
    if (sqlite3_exec(db_, sql, nullptr, nullptr, &msg) == SQLITE_OK) return true;
    *error = std::string("cannot set the database up: ") + (msg ? msg : "");
    // SQLite allocates the message, so it is released with sqlite3_free, which accepts null.
    sqlite3_free(msg);
    return false;
}

}  // namespace server
