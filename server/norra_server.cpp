// norra-server: the app's peers on one loopback port. The app server's
// "/brevanto/..." paths (users, signatures, chat logs, in SQLite), the AI-talk path
// "/wallPaperMsg/chat" (a fixed reply in the request's language), the content
// server's bundles and version table (files under "/norra/"), and the messaging
// relay ("/im/...") that the messaging SDK's stand-in uses to reach other clients.
//
// One log line per request names its method, path and query keys (never values
// or headers, so no signature or message text reaches the log; control bytes are
// escaped, so no request can forge a line). A malformed query gets 400 with a
// one-line reason.
//
// Sized for a room of players: each player's HTTP client keeps several
// connections open, and the library's default pool (one worker per core but one)
// with a 5 s keep-alive hold lets a handful of players starve each other. The pool,
// the time-outs, the listen backlog and the size limits are therefore set here.
#include <fcntl.h>
#include <httplib.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <openssl/evp.h>
#include <openssl/hmac.h>
#include <openssl/rand.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <mutex>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "platform/engine/core/content_folder.h"
#include "server/request_guard.h"
#include "server/server_query.h"
#include "server/weather_service.h"

#ifndef NORRA_VERSION
#define NORRA_VERSION ""
#endif

namespace {

using server::Query;
using json = nlohmann::ordered_json;

const char* kUsage = R"(usage: norra-server --port P --data DIR [options]

Serves the app's peers over HTTP on 127.0.0.1:P: the app server (/brevanto/...),
the AI talk (/wallPaperMsg/chat), the content server (/norra/..., the shipped
server bundles unless --content names a folder) and the messaging relay (/im/...).
Users, chat logs and relay messages are kept in DIR/server.db (SQLite); the key
that signs users' signatures in DIR/server.key.

options:
  --port P          port to listen on (0 picks a free one; the line
                    "norra-server: listening on 127.0.0.1:<port>" tells which);
                    a port another program holds is refused
  --data DIR        folder of the database; created when missing
  --content DIR     folder served under /norra/ (default: the shipped content's
                    bundles/server/norra, installed or in the build tree); it may
                    not hold the database
  --workers N       requests served at once (default 64); a player keeps a few
                    connections open, so allow about six per player
  --record FILE     append each request's raw target (path and query as
                    received) to FILE, one per line, for checking clients
  --fault KIND      answer the app and AI paths badly, for testing clients:
                    "slow" (wait 3 s first) or "malformed" (a reply that is
                    not JSON)
  --weather-key K   the key the forecast path (/data/2.5/onecall) accepts
                    (default 00000000000000000000000000000000); the location
                    path (/json/) answers with the first authored city
  --version         the version
  --help            this text
)";

// Connection limits. An idle kept-alive connection holds a worker, so it is let go
// after a second; a client that sends nothing for five seconds is dropped. No path
// takes a body, so one over a few KiB is refused (413) before it is read.
constexpr int kDefaultWorkers = 64;
constexpr int kMaxWorkers = 1024;
constexpr time_t kKeepAliveSeconds = 1;
constexpr time_t kReadSeconds = 5;
constexpr time_t kWriteSeconds = 5;
constexpr size_t kMaxBodyBytes = 16 * 1024;
constexpr int kListenBacklog = 1024;

// A value for a log line: printable ASCII and UTF-8 bytes as they are, every
// control byte (and "\\") as an escape, so no request can start a line of its own.
std::string Escaped(const std::string& text, size_t maxBytes = 200) {
    static const char* hex = "0123456789abcdef";
    std::string out;
    for (size_t i = 0; i < text.size() && i < maxBytes; ++i) {
        const auto c = static_cast<unsigned char>(text[i]);
        if (c < 0x20 || c == 0x7f || c == '\\') {
            out += "\\x";
            out += hex[c >> 4];
            out += hex[c & 15];
        } else {
            out += static_cast<char>(c);
        }
    }
    if (text.size() > maxBytes) out += "...";
    return out;
}

// The reason phrase of the statuses this server answers with.
const char* StatusText(int status) {
    switch (status) {
        case 400:
            return "bad request";
        case 401:
            return "not authorised";
        case 403:
            return "forbidden";
        case 404:
            return "not found";
        case 405:
            return "method not allowed";
        case 413:
            return "payload too large";
        case 414:
            return "URI too long";
        case 431:
            return "request header fields too large";
        case 500:
            return "server error";
        case 503:
            return "service unavailable";
        default:
            return status >= 500 ? "server error" : "request refused";
    }
}

std::string Hex(const unsigned char* bytes, size_t n) {
    static const char* hex = "0123456789abcdef";
    std::string out;
    for (size_t i = 0; i < n; ++i) {
        out += hex[bytes[i] >> 4];
        out += hex[bytes[i] & 15];
    }
    return out;
}

std::string Sha256Hex(const std::string& text) {
    unsigned char md[EVP_MAX_MD_SIZE];
    unsigned int n = 0;
    EVP_Digest(text.data(), text.size(), md, &n, EVP_sha256(), nullptr);
    return Hex(md, n);
}

// Compares in time independent of where the texts differ.
bool SameSecret(const std::string& a, const std::string& b) {
    if (a.size() != b.size()) return false;
    unsigned char diff = 0;
    for (size_t i = 0; i < a.size(); ++i) diff |= static_cast<unsigned char>(a[i] ^ b[i]);
    return diff == 0;
}

std::string RandomHex(size_t bytes) {
    std::vector<unsigned char> b(bytes);
    RAND_bytes(b.data(), static_cast<int>(bytes));
    static const char* hex = "0123456789abcdef";
    std::string out;
    for (unsigned char c : b) {
        out += hex[c >> 4];
        out += hex[c & 15];
    }
    return out;
}

int64_t NowMs() {
    return std::chrono::duration_cast<std::chrono::milliseconds>(
               std::chrono::system_clock::now().time_since_epoch())
        .count();
}

std::string Dump(const json& j) {
    return j.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

// A whole decimal number in [lo, hi], or nullopt.
std::optional<long long> Number(const std::string& text, long long lo, long long hi) {
    if (text.empty() || text.size() > 18) return std::nullopt;
    size_t i = text[0] == '-' ? 1 : 0;
    if (i == text.size()) return std::nullopt;
    for (size_t k = i; k < text.size(); ++k)
        if (text[k] < '0' || text[k] > '9') return std::nullopt;
    long long v = std::stoll(text);
    if (v < lo || v > hi) return std::nullopt;
    return v;
}

class Bad : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

// The query's values by key, checked against the keys a path takes.
struct Args {
    Query pairs;
    const std::string& operator[](const std::string& key) const {
        for (auto& [k, v] : pairs)
            if (k == key) return v;
        throw Bad("missing the key \"" + key + "\"");
    }
    void Only(std::initializer_list<const char*> keys) const {
        for (auto& [k, v] : pairs) {
            bool known = false;
            for (const char* key : keys) known = known || k == key;
            if (!known) throw Bad("unknown key \"" + k + "\"");
        }
        for (const char* key : keys) (void)(*this)[key];
    }
    std::string Text(const std::string& key, size_t maxBytes, bool allowEmpty = true) const {
        const std::string& v = (*this)[key];
        if (v.size() > maxBytes) throw Bad("\"" + key + "\" is too long");
        if (!allowEmpty && v.empty()) throw Bad("\"" + key + "\" is empty");
        return v;
    }
    long long Int(const std::string& key, long long lo, long long hi) const {
        auto v = Number((*this)[key], lo, hi);
        if (!v)
            throw Bad("\"" + key + "\" is not a whole number from " + std::to_string(lo) + " to " +
                      std::to_string(hi));
        return *v;
    }
};

// The database: one connection, used under one lock; parameterised statements only.
class Store {
  public:
    bool Open(const std::string& path, std::string* error) {
        if (sqlite3_open(path.c_str(), &db_) != SQLITE_OK) {
            *error = "cannot open " + path + ": " + sqlite3_errmsg(db_);
            return false;
        }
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
            Stmt s(db_, "PRAGMA table_info(users)");
            while (s.Row()) hasProof = hasProof || s.Text(1) == "proof";
        }
        if (!hasProof &&
            !Exec("ALTER TABLE users ADD COLUMN proof TEXT NOT NULL DEFAULT ''", error))
            return false;
        std::vector<std::pair<long long, std::string>> plain;
        {
            Stmt s(db_,
                   "SELECT id, userSig FROM users WHERE userSig != '' AND userSig NOT LIKE "
                   "'sha256:%'");
            while (s.Row()) plain.emplace_back(s.Int(0), s.Text(1));
        }
        for (auto& [id, sig] : plain) {
            Stmt up(db_, "UPDATE users SET userSig = ? WHERE id = ?");
            up.Bind("sha256:" + Sha256Hex(sig)).Bind(id);
            up.Row();
        }
        return true;
    }
    ~Store() {
        if (db_) sqlite3_close(db_);
    }
    bool Exec(const char* sql, std::string* error) {
        char* msg = nullptr;
        if (sqlite3_exec(db_, sql, nullptr, nullptr, &msg) == SQLITE_OK) return true;
        *error = std::string("cannot set the database up: ") + (msg ? msg : "");
        sqlite3_free(msg);
        return false;
    }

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

// The user record as served; `sig` is the user's signature, which the database
// does not hold.
json UserJson(Store::Stmt& s, const std::string& sig) {
    json u;
    u["id"] = s.Int(0);
    u["unionCode"] = s.Text(1);
    u["nickName"] = s.Text(2);
    u["userSig"] = sig;
    u["userSigExpire"] = s.Int(4);
    u["createTime"] = s.Int(5);
    u["lastLoginTime"] = s.Int(6);
    u["faceurl"] = s.Text(7);
    u["maxScore"] = s.Int(8);
    return u;
}

constexpr const char* kUserColumns =
    "id, unionCode, nickName, userSig, userSigExpire, createTime, lastLoginTime, faceurl, "
    "maxScore, proof, code";

// Users' signatures are derived from the user's code with the server's own key
// (kept beside the database, readable by its owner only), so neither the database
// nor a copy of it can hand a signature out.
class Signer {
  public:
    bool Load(const std::filesystem::path& file, std::string* error) {
        std::ifstream in(file);
        if (in) std::getline(in, key_);
        if (key_.size() >= 32) return true;
        key_ = RandomHex(32);
        const int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        const std::string line = key_ + "\n";
        if (fd < 0 || ::write(fd, line.data(), line.size()) != static_cast<ssize_t>(line.size())) {
            if (fd >= 0) ::close(fd);
            *error = "cannot write " + file.string();
            return false;
        }
        ::fchmod(fd, 0600);
        ::close(fd);
        return true;
    }
    std::string Sign(const std::string& code) const {
        unsigned char md[EVP_MAX_MD_SIZE];
        unsigned int n = 0;
        HMAC(EVP_sha256(), key_.data(), static_cast<int>(key_.size()),
             reinterpret_cast<const unsigned char*>(code.data()), code.size(), md, &n);
        return Hex(md, 24);
    }
    // `sig` is the user's: the derived one, or the digest of one issued in the clear
    // by an earlier version (`stored`).
    bool Check(const std::string& code, const std::string& stored, const std::string& sig) const {
        if (sig.empty()) return false;
        if (SameSecret(Sign(code), sig)) return true;
        return stored.rfind("sha256:", 0) == 0 && SameSecret(stored.substr(7), Sha256Hex(sig));
    }

  private:
    std::string key_;
};

// The AI's fixed answer in the request's language.
std::string Answer(const std::string& lang, const std::string& msg) {
    static const std::map<std::string, std::string> kHello = {
        {"en", "Hi! I heard you say: "},
        {"zh", "你好！我听到你说："},
        {"zh-CN", "你好！我听到你说："},
        {"zh-TW", "你好！我聽到你說："},
        {"ko", "안녕! 네가 한 말: "},
        {"ja", "こんにちは！あなたはこう言いました："},
        {"es", "¡Hola! Te oí decir: "},
        {"pt", "Olá! Ouvi você dizer: "},
        {"fr", "Salut ! Je t'ai entendu dire : "},
        {"de", "Hallo! Ich habe dich sagen hören: "},
        {"ru", "Привет! Я услышала: "},
    };
    auto it = kHello.find(lang);
    return (it == kHello.end() ? kHello.at("en") : it->second) + msg;
}

std::atomic<httplib::Server*> g_server{nullptr};
void OnSignal(int) {
    if (auto* s = g_server.load()) s->stop();
}

}  // namespace

int main(int argc, char** argv) {
    int port = -1;
    int workers = kDefaultWorkers;
    std::string data, content, record, fault;
    std::string weatherKey = "00000000000000000000000000000000";
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        auto next = [&](const char* what) -> std::string {
            if (i + 1 >= argc) {
                std::cerr << "norra-server: " << a << " needs " << what << "\n";
                std::exit(2);
            }
            return argv[++i];
        };
        if (a == "--help" || a == "-h") {
            std::cout << kUsage;
            return 0;
        } else if (a == "--version") {
            std::cout << "norra-server " << (*NORRA_VERSION ? NORRA_VERSION : "0.1") << "\n";
            return 0;
        } else if (a == "--workers") {
            auto v = Number(next("a number"), 1, kMaxWorkers);
            if (!v) {
                std::cerr << "norra-server: --workers needs a number from 1 to " << kMaxWorkers
                          << "\n";
                return 2;
            }
            workers = static_cast<int>(*v);
        } else if (a == "--port") {
            auto v = Number(next("a port"), 0, 65535);
            if (!v) {
                std::cerr << "norra-server: --port needs a number from 0 to 65535\n";
                return 2;
            }
            port = static_cast<int>(*v);
        } else if (a == "--data") {
            data = next("a folder");
        } else if (a == "--content") {
            content = next("a folder");
        } else if (a == "--record") {
            record = next("a file");
        } else if (a == "--weather-key") {
            weatherKey = next("a key");
        } else if (a == "--fault") {
            fault = next("slow or malformed");
            if (fault != "slow" && fault != "malformed") {
                std::cerr << "norra-server: --fault is slow or malformed\n";
                return 2;
            }
        } else {
            std::cerr << "norra-server: unknown option \"" << a << "\" (see --help)\n";
            return 2;
        }
    }
    if (port < 0 || data.empty()) {
        std::cerr << kUsage;
        return 2;
    }
    namespace fs = std::filesystem;
    std::error_code ec;
    fs::create_directories(data, ec);
    if (content.empty()) {
        // The shipped content, found as the player finds it; its server bundles.
        engine::ContentSearch search;
        search.programDir = engine::ProgramDir(argv[0]);
#ifdef NORRA_CONTENT_FROM_PROGRAM
        search.besideProgram = NORRA_CONTENT_FROM_PROGRAM;
#endif
        const engine::ContentFolder found = engine::FindContentFolder(search);
        if (found.folder.empty()) {
            std::cerr << "norra-server: " << found.error << "; name a folder with --content DIR\n";
            return 2;
        }
        content = (fs::path(found.folder) / "bundles" / "server" / "norra").string();
    }
    const fs::path contentRoot = fs::canonical(content, ec);
    if (ec || !fs::is_directory(contentRoot)) {
        std::cerr << "norra-server: the content folder " << content << " does not exist\n";
        return 2;
    }
    const fs::path dataRoot = fs::canonical(data, ec);
    if (ec) {
        std::cerr << "norra-server: cannot use the data folder " << data << "\n";
        return 2;
    }
    // What is served must never reach the database or the key.
    auto within = [](const fs::path& inner, const fs::path& outer) {
        auto [o, i] = std::mismatch(outer.begin(), outer.end(), inner.begin(), inner.end());
        return o == outer.end();
    };
    if (within(dataRoot, contentRoot)) {
        std::cerr << "norra-server: the content folder " << content
                  << " holds the data folder; give them apart\n";
        return 2;
    }
    Store store;
    std::string error;
    Signer signer;
    if (!store.Open((dataRoot / "server.db").string(), &error) ||
        !signer.Load(dataRoot / "server.key", &error)) {
        std::cerr << "norra-server: " << error << "\n";
        return 2;
    }

    std::mutex logMutex;
    std::ofstream recordFile;
    if (!record.empty()) {
        recordFile.open(record, std::ios::app);
        if (!recordFile) {
            std::cerr << "norra-server: cannot write " << record << "\n";
            return 2;
        }
    }

    httplib::Server srv;
    srv.new_task_queue = [workers] {
        return new httplib::ThreadPool(static_cast<size_t>(workers));
    };
    srv.set_keep_alive_max_count(100);
    srv.set_keep_alive_timeout(kKeepAliveSeconds);
    srv.set_read_timeout(kReadSeconds, 0);
    srv.set_write_timeout(kWriteSeconds, 0);
    srv.set_payload_max_length(kMaxBodyBytes);
    // Small replies on kept-alive connections must not wait for the peer's delayed ACK.
    srv.set_tcp_nodelay(true);
    // The library's own options add SO_REUSEPORT, which lets a second server share the
    // port and split its clients; a port in use is refused instead.
    int listener = -1;
    srv.set_socket_options([&listener](int sock) {
        int yes = 1;
        setsockopt(sock, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
        setsockopt(sock, IPPROTO_TCP, TCP_NODELAY, &yes, sizeof yes);
        listener = sock;
    });

    // Every request: its raw target recorded, one log line with keys only.
    srv.set_logger([&](const httplib::Request& req, const httplib::Response& res) {
        std::string keys;
        const std::string& target = req.target;
        if (auto q = target.find('?'); q != std::string::npos) {
            std::string err;
            if (auto pairs = server::ParseQuery(target.substr(q + 1), &err)) {
                for (auto& [k, v] : *pairs) keys += (keys.empty() ? "?" : "&") + Escaped(k, 64);
            } else {
                keys = "?(malformed)";
            }
        }
        std::lock_guard lock(logMutex);
        std::cout << "norra-server: " << Escaped(req.method, 16) << " " << Escaped(req.path) << keys
                  << " -> " << res.status << "\n"
                  << std::flush;
        if (recordFile.is_open()) recordFile << Escaped(target, 100000) << "\n" << std::flush;
    });

    auto reply = [](httplib::Response& res, const json& j) {
        res.set_content(Dump(j), "application/json; charset=utf-8");
    };
    auto badQuery = [](httplib::Response& res, const std::string& why) {
        res.status = 400;
        res.set_content("bad request: " + why + "\n", "text/plain; charset=utf-8");
    };
    auto faulty = [&fault](httplib::Response& res) {
        if (fault == "slow") std::this_thread::sleep_for(std::chrono::seconds(3));
        if (fault == "malformed") {
            res.set_content("{\"ok\":true,\"msg\":", "application/json");
            return true;
        }
        return false;
    };

    // Reads the raw query strictly and runs `fn` with it; 400 on a malformed query.
    using Handler = std::function<void(const Args&, const httplib::Request&, httplib::Response&)>;
    auto route = [&](const std::string& path, bool appPath, Handler fn) {
        srv.Get(path, [&, fn, appPath](const httplib::Request& req, httplib::Response& res) {
            if (appPath && faulty(res)) return;
            const auto q = req.target.find('?');
            std::string err;
            auto pairs =
                server::ParseQuery(q == std::string::npos ? "" : req.target.substr(q + 1), &err);
            if (!pairs) return badQuery(res, err);
            try {
                fn(Args{std::move(*pairs)}, req, res);
            } catch (const Bad& b) {
                badQuery(res, b.what());
            } catch (const std::exception& e) {
                res.status = 500;
                res.set_content("server error\n", "text/plain");
                std::lock_guard lock(logMutex);
                std::cerr << "norra-server: " << e.what() << "\n";
            }
        });
    };

    // The user of a relay request: its code and signature must match a user.
    auto authorised = [&](const Args& a, const httplib::Request& req) {
        const std::string code = a.Text("user", 128, false);
        auto s = store.Prepare("SELECT userSig FROM users WHERE code = ?");
        s.Bind(code);
        return s.Row() && signer.Check(code, s.Text(0), req.get_header_value("X-User-Sig"));
    };
    auto refuse = [](httplib::Response& res) {
        res.status = 401;
        res.set_content("not logged in: unknown user or wrong signature\n", "text/plain");
    };

    // A user's record, signature included, goes only to the device that created it:
    // the first request for a user code sets the device's proof (a secret the
    // device keeps and sends in the "X-User-Proof" header), and every later one must
    // bring the same. The query is the app server's as the client knows it.
    route(
        "/brevanto/user_sig", true,
        [&](const Args& a, const httplib::Request& req, httplib::Response& res) {
            a.Only({"userCode", "head"});
            const std::string code = a.Text("userCode", 128, false);
            const long long head = a.Int("head", 0, 11);
            const std::string proof = req.get_header_value("X-User-Proof");
            if (proof.size() < 16 || proof.size() > 256) {
                res.status = 401;
                res.set_content("a device proof is needed (the X-User-Proof header)\n",
                                "text/plain");
                return;
            }
            const std::string proofHash = Sha256Hex(proof);
            std::lock_guard lock(store.mutex);
            const int64_t now = NowMs() / 1000;
            auto select = [&] {
                auto s = store.Prepare(
                    (std::string("SELECT ") + kUserColumns + " FROM users WHERE code = ?").c_str());
                s.Bind(code);
                return s;
            };
            auto found = select();
            if (!found.Row()) {
                auto ins = store.Prepare(
                    "INSERT INTO users (code, unionCode, nickName, userSig, userSigExpire, "
                    "createTime, lastLoginTime, faceurl, maxScore, proof)"
                    " VALUES (?, ?, ?, '', ?, ?, ?, ?, 0, ?)");
                ins.Bind(code)
                    .Bind("u" + RandomHex(8))
                    .Bind(std::string("Guest"))
                    .Bind(static_cast<long long>(now + 180 * 86400))
                    .Bind(static_cast<long long>(now))
                    .Bind(static_cast<long long>(now))
                    .Bind(std::to_string(head))
                    .Bind(proofHash);
                ins.Row();
            } else {
                const std::string stored = found.Text(9);
                if (!stored.empty() && !SameSecret(stored, proofHash)) {
                    res.status = 403;
                    res.set_content("this user belongs to another device\n", "text/plain");
                    return;
                }
                // A user from before proofs: the first device to ask keeps it.
                auto up =
                    store.Prepare("UPDATE users SET lastLoginTime = ?, proof = ? WHERE code = ?");
                up.Bind(static_cast<long long>(now)).Bind(proofHash).Bind(code);
                up.Row();
            }
            auto user = select();
            if (!user.Row()) throw std::runtime_error("the new user was not stored");
            reply(res, json{{"ok", true}, {"user", UserJson(user, signer.Sign(code))}});
        });

    route(
        "/brevanto/chat_history", true,
        [&](const Args& a, const httplib::Request&, httplib::Response& res) {
            a.Only({"app", "group"});
            const long long app = a.Int("app", 0, 1000000);
            const std::string group = a.Text("group", 64, false);
            std::lock_guard lock(store.mutex);
            auto s = store.Prepare(
                "SELECT h.id, h.nickname, h.msg, h.faceUrl, h.sendTime, h.app,"
                " COALESCE(u.maxScore, 0) FROM (SELECT * FROM history WHERE grp = ? AND app = ?"
                " ORDER BY id DESC LIMIT 50) h LEFT JOIN users u ON u.id = h.userId ORDER BY h.id");
            s.Bind(group).Bind(app);
            json ms = json::array();
            while (s.Row())
                ms.push_back(json{{"id", s.Int(0)},
                                  {"nickname", s.Text(1)},
                                  {"msg", s.Text(2)},
                                  {"faceUrl", s.Text(3)},
                                  {"sendTime", s.Real(4)},
                                  {"app", s.Int(5)},
                                  {"maxScore", std::to_string(s.Int(6))}});
            reply(res, json{{"ms", ms}, {"ok", true}});
        });

    route("/brevanto/chat_group", true,
          [&](const Args& a, const httplib::Request&, httplib::Response& res) {
              a.Only({"app", "msg", "nickName", "faceUrl", "userId", "group"});
              const long long app = a.Int("app", 0, 1000000);
              const std::string msg = a.Text("msg", 4000);
              const std::string nick = a.Text("nickName", 200);
              const std::string face = a.Text("faceUrl", 32);
              const long long userId = a.Int("userId", 1, INT32_MAX);
              const std::string group = a.Text("group", 64, false);
              std::lock_guard lock(store.mutex);
              auto u = store.Prepare("SELECT id FROM users WHERE id = ?");
              u.Bind(userId);
              if (!u.Row()) throw Bad("no user " + std::to_string(userId));
              auto ins = store.Prepare(
                  "INSERT INTO history (grp, app, nickname, msg, faceUrl, userId, sendTime)"
                  " VALUES (?, ?, ?, ?, ?, ?, ?)");
              ins.Bind(group).Bind(app).Bind(nick).Bind(msg).Bind(face).Bind(userId).Bind(
                  static_cast<double>(NowMs()) / 1000.0);
              ins.Row();
              reply(res, json{{"ok", true}});
          });

    route("/brevanto/update_head", true,
          [&](const Args& a, const httplib::Request&, httplib::Response& res) {
              a.Only({"userId", "head"});
              const long long userId = a.Int("userId", 1, INT32_MAX);
              const long long head = a.Int("head", 0, 11);
              std::lock_guard lock(store.mutex);
              auto up = store.Prepare("UPDATE users SET faceurl = ? WHERE id = ?");
              up.Bind(std::to_string(head)).Bind(userId);
              up.Row();
              reply(res, json{{"ok", true}});
          });

    route("/brevanto/reset_nickName", true,
          [&](const Args& a, const httplib::Request&, httplib::Response& res) {
              a.Only({"userId", "nickName"});
              const long long userId = a.Int("userId", 1, INT32_MAX);
              const std::string nick = a.Text("nickName", 200, false);
              std::lock_guard lock(store.mutex);
              auto up = store.Prepare("UPDATE users SET nickName = ? WHERE id = ?");
              up.Bind(nick).Bind(userId);
              up.Row();
              reply(res, json{{"ok", true}});
          });

    // The mini-game's ranking: the best scores, without anyone's sign-in data.
    route("/brevanto/get_user_rank", true,
          [&](const Args& a, const httplib::Request&, httplib::Response& res) {
              a.Only({});
              std::lock_guard lock(store.mutex);
              auto s = store.Prepare(
                  "SELECT id, nickName, faceurl, maxScore FROM users WHERE maxScore > 0"
                  " ORDER BY maxScore DESC, id LIMIT 50");
              json us = json::array();
              while (s.Row())
                  us.push_back({{"id", s.Int(0)},
                                {"nickName", s.Text(1)},
                                {"head", s.Text(2)},
                                {"maxScore", s.Int(3)}});
              reply(res, json{{"ok", true}, {"us", us}});
          });

    route("/brevanto/uploadScore", true,
          [&](const Args& a, const httplib::Request&, httplib::Response& res) {
              a.Only({"userId", "score"});
              const long long userId = a.Int("userId", 1, INT32_MAX);
              const long long score = a.Int("score", 0, INT32_MAX);
              std::lock_guard lock(store.mutex);
              auto up = store.Prepare("UPDATE users SET maxScore = MAX(maxScore, ?) WHERE id = ?");
              up.Bind(score).Bind(userId);
              up.Row();
              reply(res, json{{"ok", true}});
          });

    route("/wallPaperMsg/chat", true,
          [&](const Args& a, const httplib::Request&, httplib::Response& res) {
              a.Only({"msg", "code", "lang"});
              const std::string msg = a.Text("msg", 4000);
              a.Text("code", 128, false);
              const std::string lang = a.Text("lang", 16);
              reply(res, json{{"msg", Answer(lang, msg)}, {"ok", true}});
          });

    route("/im/login", false,
          [&](const Args& a, const httplib::Request& req, httplib::Response& res) {
              a.Only({"user"});
              std::lock_guard lock(store.mutex);
              if (!authorised(a, req)) return refuse(res);
              reply(res, json{{"ok", true}});
          });

    auto lastSeq = [&] {
        auto s = store.Prepare("SELECT COALESCE(MAX(seq), 0) FROM relay");
        s.Row();
        return s.Int(0);
    };

    route("/im/join", false,
          [&](const Args& a, const httplib::Request& req, httplib::Response& res) {
              a.Only({"group", "user"});
              const std::string group = a.Text("group", 64, false);
              std::lock_guard lock(store.mutex);
              if (!authorised(a, req)) return refuse(res);
              auto ins = store.Prepare("INSERT OR IGNORE INTO members (grp, user) VALUES (?, ?)");
              ins.Bind(group).Bind(a["user"]);
              ins.Row();
              reply(res, json{{"ok", true}, {"last", lastSeq()}});
          });

    route("/im/quit", false,
          [&](const Args& a, const httplib::Request& req, httplib::Response& res) {
              a.Only({"group", "user"});
              std::lock_guard lock(store.mutex);
              if (!authorised(a, req)) return refuse(res);
              auto del = store.Prepare("DELETE FROM members WHERE grp = ? AND user = ?");
              del.Bind(a["group"]).Bind(a["user"]);
              del.Row();
              reply(res, json{{"ok", true}});
          });

    route(
        "/im/send", false, [&](const Args& a, const httplib::Request& req, httplib::Response& res) {
            a.Only({"group", "user", "nickName", "faceUrl", "data"});
            const std::string group = a.Text("group", 64, false);
            const std::string nick = a.Text("nickName", 200);
            const std::string face = a.Text("faceUrl", 32);
            const std::string data = a.Text("data", 8000);
            std::lock_guard lock(store.mutex);
            if (!authorised(a, req)) return refuse(res);
            auto m = store.Prepare("SELECT 1 FROM members WHERE grp = ? AND user = ?");
            m.Bind(group).Bind(a["user"]);
            if (!m.Row()) {
                res.status = 403;
                res.set_content("not a member of the group\n", "text/plain");
                return;
            }
            auto ins = store.Prepare(
                "INSERT INTO relay (grp, sender, nickName, faceUrl, data) VALUES (?, ?, ?, ?, ?)");
            ins.Bind(group).Bind(a["user"]).Bind(nick).Bind(face).Bind(data);
            ins.Row();
            reply(res, json{{"ok", true}, {"seq", store.LastId()}});
        });

    route(
        "/im/poll", false, [&](const Args& a, const httplib::Request& req, httplib::Response& res) {
            a.Only({"user", "after"});
            const long long after = a.Int("after", 0, INT64_MAX / 2);
            std::lock_guard lock(store.mutex);
            if (!authorised(a, req)) return refuse(res);
            auto s = store.Prepare(
                "SELECT r.seq, r.grp, r.sender, r.nickName, r.faceUrl, r.data FROM relay r"
                " JOIN members m ON m.grp = r.grp AND m.user = ? WHERE r.seq > ? AND r.sender != ?"
                " ORDER BY r.seq LIMIT 100");
            s.Bind(a["user"]).Bind(after).Bind(a["user"]);
            json messages = json::array();
            long long last = after;
            while (s.Row()) {
                last = s.Int(0);
                // No sender: a user's code is their login name, for nobody else to see.
                messages.push_back(json{{"seq", last},
                                        {"groupId", s.Text(1)},
                                        {"nickName", s.Text(3)},
                                        {"faceUrl", s.Text(4)},
                                        {"data", s.Text(5)}});
            }
            if (messages.empty()) last = std::max(after, lastSeq());
            reply(res, json{{"ok", true}, {"messages", messages}, {"last", last}});
        });

    // The location and forecast services, from a few authored cities. The forecast
    // checks its key as the real service does: a wrong key gets 401 and its error.
    route("/json/", false, [&](const Args& a, const httplib::Request&, httplib::Response& res) {
        a.Only({});
        reply(res, server::LocationReply());
    });
    route(
        "/data/2.5/onecall", false,
        [&](const Args& a, const httplib::Request&, httplib::Response& res) {
            a.Only({"exclude", "lat", "lon", "units", "lang", "appid"});
            if (a["appid"] != weatherKey) {
                res.status = 401;
                return reply(res, json{{"cod", 401},
                                       {"message",
                                        "Invalid API key. Please see "
                                        "https://openweathermap.org/faq#error401 "
                                        "for more info."}});
            }
            auto forecast =
                server::ForecastReply(a["lat"], a["lon"], a["units"], std::time(nullptr));
            if (!forecast) {
                res.status = 400;
                return reply(res, json{{"cod", "400"}, {"message", "wrong latitude or longitude"}});
            }
            reply(res, *forecast);
        });

    // The day icons, by the forecast's icon codes (two digits, day or night).
    route("/img/wn/[0-9]{2}[dn]@2x\\.png", false,
          [&](const Args& a, const httplib::Request&, httplib::Response& res) {
              a.Only({});
              res.set_content(server::IconPicture(), "image/png");
          });

    // The content server's files: the path is resolved, links included, and must stay
    // inside the content folder; anything else is not found.
    srv.Get("/norra/(.*)", [&](const httplib::Request& req, httplib::Response& res) {
        std::error_code fe;
        const fs::path rel = fs::path(req.matches[1].str()).lexically_normal();
        const fs::path file = fs::canonical(contentRoot / rel, fe);
        if (fe || rel.is_absolute() || !within(file, contentRoot) || file == contentRoot ||
            !fs::is_regular_file(file, fe)) {
            res.status = 404;
            return;
        }
        std::ifstream in(file, std::ios::binary);
        std::string body((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        if (!in && !in.eof()) {
            res.status = 500;
            return;
        }
        res.set_content(std::move(body), "application/octet-stream");
    });

    srv.set_error_handler([](const httplib::Request&, httplib::Response& res) {
        if (res.body.empty())
            res.set_content(std::string(StatusText(res.status)) + "\n", "text/plain");
    });

    if (port == 0) {
        port = srv.bind_to_any_port("127.0.0.1");
    } else if (!srv.bind_to_port("127.0.0.1", port)) {
        std::cerr << "norra-server: cannot listen on 127.0.0.1:" << port << ": "
                  << std::strerror(errno)
                  << (errno == EADDRINUSE ? " (another program, maybe another norra-server, "
                                            "holds the port; stop it or pick another --port)"
                                          : "")
                  << "\n";
        return 2;
    }
    if (port <= 0) {
        std::cerr << "norra-server: cannot listen on 127.0.0.1\n";
        return 2;
    }
    // Players open several connections at once; the library's backlog of five drops
    // the rest into a one-second SYN retry. Listening again on a bound socket only
    // resizes its queue.
    if (listener >= 0) ::listen(listener, kListenBacklog);
    g_server = &srv;
    signal(SIGINT, OnSignal);
    signal(SIGTERM, OnSignal);
    std::cout << "norra-server: listening on 127.0.0.1:" << port << " (" << workers
              << " workers, requests up to "
              << (server::RequestGuardActive()
                      ? std::to_string(server::kMaxUnansweredBytes / 1024) + " KiB"
                      : std::string("the library's limits"))
              << ", content " << contentRoot.string() << ")\n"
              << std::flush;
    srv.listen_after_bind();
    g_server = nullptr;
    std::cout << "norra-server: stopped\n";
    return 0;
}
