// norra-server's request rate on loopback beside a plain server built from the same
// HTTP library (one route, a fixed 100-byte reply, the library's defaults but
// TCP_NODELAY: without it every reply on a kept-alive connection waits about 40 ms
// for the client's delayed ACK, some 35 requests a second), on
// kept-alive and on new connections, for each kind of route. The counters give
// both rates and their ratio: what the server's own work (the strict query
// reading, the database, the log line) costs per request.
#include <arpa/inet.h>
#include <benchmark/benchmark.h>
#include <curl/curl.h>
#include <fcntl.h>
#include <httplib.h>
#include <netinet/in.h>
#include <signal.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>

extern char** environ;

namespace {

int FreePort() {
    const int fd = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
    socklen_t len = sizeof addr;
    getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &len);
    close(fd);
    return ntohs(addr.sin_port);
}

bool Answers(const std::string& url) {
    CURL* h = curl_easy_init();
    curl_easy_setopt(h, CURLOPT_URL, url.c_str());
    curl_easy_setopt(h, CURLOPT_NOBODY, 1L);
    curl_easy_setopt(h, CURLOPT_TIMEOUT_MS, 500L);
    const bool ok = curl_easy_perform(h) == CURLE_OK;
    curl_easy_cleanup(h);
    return ok;
}

// A norra-server of its own (its log to /dev/null) with one user in the world room.
struct NorraServer {
    pid_t pid = -1;
    int port = FreePort();
    std::string data =
        (std::filesystem::temp_directory_path() / ("norra-bench-" + std::to_string(getpid())))
            .string();
    NorraServer() {
        std::filesystem::remove_all(data);
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
        std::string program = NORRA_SERVER_PATH, portText = std::to_string(port);
        std::vector<char*> argv = {program.data(),  const_cast<char*>("--port"),
                                   portText.data(), const_cast<char*>("--data"),
                                   data.data(),     nullptr};
        posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
        posix_spawn_file_actions_destroy(&actions);
        for (int i = 0; i < 200 && !Answers(url() + "/json/"); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    ~NorraServer() {
        kill(pid, SIGTERM);
        waitpid(pid, nullptr, 0);
        std::filesystem::remove_all(data);
    }
    std::string url() const { return "http://127.0.0.1:" + std::to_string(port); }
};

struct PlainServer {
    httplib::Server srv;
    int port = 0;
    std::thread thread;
    PlainServer() {
        srv.set_tcp_nodelay(true);
        srv.Get("/plain", [](const httplib::Request&, httplib::Response& res) {
            res.set_content(std::string(100, 'x'), "application/json");
        });
        port = srv.bind_to_any_port("127.0.0.1");
        thread = std::thread([this] { srv.listen_after_bind(); });
        while (!srv.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ~PlainServer() {
        srv.stop();
        thread.join();
    }
    std::string url() const { return "http://127.0.0.1:" + std::to_string(port) + "/plain"; }
};

size_t Discard(char*, size_t s, size_t n, void*) {
    return s * n;
}

// Seconds for `count` GETs of `url`, on one kept-alive connection or each on its own.
double Time(const std::string& url, int count, bool keepAlive,
            const std::vector<std::string>& headers = {}) {
    curl_slist* list = nullptr;
    for (auto& h : headers) list = curl_slist_append(list, h.c_str());
    CURL* h = curl_easy_init();
    const auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < count; ++i) {
        curl_easy_setopt(h, CURLOPT_URL, url.c_str());
        curl_easy_setopt(h, CURLOPT_HTTPHEADER, list);
        curl_easy_setopt(h, CURLOPT_WRITEFUNCTION, &Discard);
        curl_easy_setopt(h, CURLOPT_FORBID_REUSE, keepAlive ? 0L : 1L);
        curl_easy_setopt(h, CURLOPT_FRESH_CONNECT, keepAlive ? 0L : 1L);
        long status = 0;
        if (curl_easy_perform(h) != CURLE_OK ||
            (curl_easy_getinfo(h, CURLINFO_RESPONSE_CODE, &status), status != 200))
            return -1;
    }
    const double s =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    curl_easy_cleanup(h);
    curl_slist_free_all(list);
    return s;
}

enum Route { kLocation, kHistory, kLog, kPoll, kBundle };

void BM_ServerBesidePlain(benchmark::State& state) {
    static NorraServer norra;
    static PlainServer plain;
    const auto route = static_cast<Route>(state.range(0));
    const bool keepAlive = state.range(1) != 0;
    const std::string proof = "X-User-Proof: bench-proof-0123456789";
    std::string sig;
    {
        // The one user: its record, a login and the world room.
        CURL* h = curl_easy_init();
        std::string body;
        const std::string u = norra.url() + "/brevanto/user_sig?userCode=bench&head=1";
        curl_slist* list = curl_slist_append(nullptr, proof.c_str());
        curl_easy_setopt(h, CURLOPT_URL, u.c_str());
        curl_easy_setopt(h, CURLOPT_HTTPHEADER, list);
        curl_easy_setopt(h, CURLOPT_WRITEDATA, &body);
        curl_easy_setopt(
            h, CURLOPT_WRITEFUNCTION, +[](char* d, size_t s, size_t n, void* o) {
                static_cast<std::string*>(o)->append(d, s * n);
                return s * n;
            });
        curl_easy_perform(h);
        curl_easy_cleanup(h);
        curl_slist_free_all(list);
        const auto at = body.find("\"userSig\":\"");
        if (at != std::string::npos) sig = body.substr(at + 11, body.find('"', at + 11) - at - 11);
    }
    const std::vector<std::string> auth = {"X-User-Sig: " + sig};
    Time(norra.url() + "/im/join?group=%40TGS%23aOKXA6QHS&user=bench", 1, true, auth);
    std::string url;
    std::vector<std::string> headers;
    switch (route) {
        case kLocation:
            url = norra.url() + "/json/";
            break;
        case kHistory:
            url = norra.url() + "/brevanto/chat_history?app=1&group=aOKXA6QHS";
            break;
        case kLog:
            url = norra.url() +
                  "/brevanto/chat_group?app=1&msg=hello&nickName=B&faceUrl=1&userId=1&group=bench";
            break;
        case kPoll:
            url = norra.url() + "/im/poll?user=bench&after=0";
            headers = auth;
            break;
        case kBundle:
            url = norra.url() + "/norra/Android/icons/background/background32";
            break;
    }
    constexpr int kRequests = 200;
    double norraSeconds = 0, plainSeconds = 0;
    for (auto _ : state) {
        const double n = Time(url, kRequests, keepAlive, headers);
        const double p = Time(plain.url(), kRequests, keepAlive);
        if (n < 0 || p < 0) {
            state.SkipWithError("a request failed");
            return;
        }
        norraSeconds += n;
        plainSeconds += p;
    }
    const double total = static_cast<double>(state.iterations()) * kRequests;
    state.counters["server_per_s"] = total / norraSeconds;
    state.counters["plain_per_s"] = total / plainSeconds;
    state.counters["ratio"] = plainSeconds / norraSeconds;
}

}  // namespace

// Routes: the location (a fixed reply), a room's history, a chat-log line (a
// write), a relay poll, a bundle file; each kept-alive (1) and on new connections (0).
BENCHMARK(BM_ServerBesidePlain)
    ->ArgNames({"route", "keep_alive"})
    ->ArgsProduct({{kLocation, kHistory, kLog, kPoll, kBundle}, {1, 0}})
    ->Unit(benchmark::kMillisecond)
    ->MinTime(0.5);
