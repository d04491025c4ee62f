// norra-server: the app's peers on one loopback port. The app server's
// "/brevanto/..." paths (users, signatures, chat logs, in SQLite), the AI-talk path
// "/wallPaperMsg/chat" (a fixed reply in the request's language), the content
// server's bundles and version table (files under "/norra/"), and the messaging
// relay ("/im/...") that the messaging SDK's stand-in uses to reach other clients.
// This file reads the options, opens the store (server_store.h) and the signing key
// (server_secrets.h), adds each service's routes (routes.h) and serves.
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
#include <httplib.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <signal.h>
#include <sys/socket.h>

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <mutex>
#include <string>

#include "platform/engine/core/content_folder.h"
#include "server/request_guard.h"
#include "server/routes.h"
#include "server/server_query.h"
#include "server/server_secrets.h"
#include "server/server_store.h"

#ifndef NORRA_VERSION
#define NORRA_VERSION ""
#endif

namespace {

using server::Number;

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

// The pool, the time-outs and the size limits; the listening socket's number goes
// to `listener` when it is made. Every request: its raw target recorded in
// `recordFile` (when open), one log line with keys only.
void Configure(httplib::Server& srv, int workers, int& listener, std::mutex& logMutex,
               std::ofstream& recordFile) {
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
    srv.set_socket_options([&listener](int sock) {
        int yes = 1;
        setsockopt(sock, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
        setsockopt(sock, IPPROTO_TCP, TCP_NODELAY, &yes, sizeof yes);
        listener = sock;
    });

    // Every request: its raw target recorded, one log line with keys only.
    srv.set_logger(
        [&logMutex, &recordFile](const httplib::Request& req, const httplib::Response& res) {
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
            std::cout << "norra-server: " << Escaped(req.method, 16) << " " << Escaped(req.path)
                      << keys << " -> " << res.status << "\n"
                      << std::flush;
            if (recordFile.is_open()) recordFile << Escaped(target, 100000) << "\n" << std::flush;
        });

    srv.set_error_handler([](const httplib::Request&, httplib::Response& res) {
        if (res.body.empty())
            res.set_content(std::string(StatusText(res.status)) + "\n", "text/plain");
    });
}

std::atomic<httplib::Server*> g_server{nullptr};
void OnSignal(int) {
    if (auto* s = g_server.load()) s->stop();
}

// Binds 127.0.0.1:`port` (0: a free port) and serves until a signal stops the
// server; the program's exit code. `listener` is set as the socket is made (by the
// options Configure gave the server).
int Listen(httplib::Server& srv, int port, const int& listener, int workers,
           const std::filesystem::path& contentRoot) {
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
    if (server::Within(dataRoot, contentRoot)) {
        std::cerr << "norra-server: the content folder " << content
                  << " holds the data folder; give them apart\n";
        return 2;
    }
    server::Store store;
    std::string error;
    server::Signer signer;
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
    int listener = -1;
    Configure(srv, workers, listener, logMutex, recordFile);

    server::Routes routes{srv, store, signer, logMutex, fault};
    server::AddUserRoutes(routes);
    server::AddChatRoutes(routes);
    server::AddRankRoutes(routes);
    server::AddAiTalkRoutes(routes);
    server::AddRelayRoutes(routes);
    server::AddWeatherRoutes(routes, weatherKey);
    server::AddContentRoutes(routes, contentRoot);

    return Listen(srv, port, listener, workers, contentRoot);
}
