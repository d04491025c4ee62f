#pragma once
// The server's database (users, chat logs, group members, relay messages in
// SQLite): one connection, used under one lock; parameterised statements only.
#include <sqlite3.h>

#include <mutex>
#include <stdexcept>
#include <string>

namespace server {

class Store {
  public:
    /// Opens (or creates) the database at `path` and brings its tables up to date.
    bool Open(const std::string& path, std::string* error);
    ~Store();
    bool Exec(const char* sql, std::string* error);

    // A prepared statement with its values bound in order.
    class Stmt {
      public:
        Stmt(sqlite3* db, const char* sql) : db_(db) {
            if (sqlite3_prepare_v2(db, sql, -1, &s_, nullptr) != SQLITE_OK)
                throw std::runtime_error(sqlite3_errmsg(db));
        }
        ~Stmt() { sqlite3_finalize(s_); }
        Stmt& Bind(const std::string& v) {
            sqlite3_bind_text(s_, ++n_, v.data(), static_cast<int>(v.size()), SQLITE_TRANSIENT);
            return *this;
        }
        Stmt& Bind(long long v) {
            sqlite3_bind_int64(s_, ++n_, v);
            return *this;
        }
        Stmt& Bind(double v) {
            sqlite3_bind_double(s_, ++n_, v);
            return *this;
        }
        bool Row() {
            int rc = sqlite3_step(s_);
            if (rc == SQLITE_ROW) return true;
            if (rc != SQLITE_DONE) throw std::runtime_error(sqlite3_errmsg(db_));
            return false;
        }
        std::string Text(int col) {
            const unsigned char* t = sqlite3_column_text(s_, col);
            return t ? std::string(reinterpret_cast<const char*>(t),
                                   static_cast<size_t>(sqlite3_column_bytes(s_, col)))
                     : std::string();
        }
        long long Int(int col) { return sqlite3_column_int64(s_, col); }
        double Real(int col) { return sqlite3_column_double(s_, col); }

      private:
        sqlite3* db_;
        sqlite3_stmt* s_ = nullptr;
        int n_ = 0;
    };

    Stmt Prepare(const char* sql) { return Stmt(db_, sql); }
    std::mutex mutex;
    long long LastId() { return sqlite3_last_insert_rowid(db_); }

  private:
    sqlite3* db_ = nullptr;
};

}  // namespace server
