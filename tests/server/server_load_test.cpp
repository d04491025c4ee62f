// A room of players on one norra-server, on loopback: ten players each with the
// connections a player keeps (a sender, a poller and idle kept-alive ones), beside
// slow clients that drip a header line every two seconds. Every line the server
// acknowledged must be in the chat log and reach every other player. Bounded: the
// players chat for 15 s; every request has a 5 s time-out.
#include <arpa/inet.h>
#include <curl/curl.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sqlite3.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <mutex>
#include <nlohmann/json.hpp>
#include <optional>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "platform/engine/network/http.h"
#include "tests/support/temp_dir.h"
#include "tests/tools/chat/server_process.h"

namespace {

using namespace std::chrono_literals;
using engine::Http;

// Registers the players one after another, then runs a sender, a poller and several idle
// connections for each as threads, while slow clients hold further connections. Senders note which
// lines were acknowledged and pollers which lines arrived. Once the threads are joined, the test
// compares these notes with the history table in the server's database. The count of unfinished
// senders ends the player threads, and separate flags end the slow clients and the log reader
// after them.
constexpr int kPlayers = 10;
// Thirty lines with a 500 ms pause make 15 s of chat plus the time of the requests, and 300 lines
// over ten players.
constexpr int kLinesEach = 30;
constexpr auto kLinePause = 500ms;
constexpr int kIdleConnections = 4;
// With six connections for each of the ten players, these bring the load to 74 connections at a
// time.
constexpr int kDrippers = 14;
// The # would start a URL fragment, so the name is encoded in the relay's requests. The chat log's
// request takes only the part after it.
const std::string kGroup = "@TGS#aOKXA6QHS";

// One kept-alive connection.
class Connection {
  public:
    // libcurl keeps a connection open inside its easy handle, so the handle lives as long as the
    // object. A handle must not be used by two threads at once, which is why each thread makes its
    // own Connection.
    Connection() : h_(curl_easy_init()) {}
    ~Connection() { curl_easy_cleanup(h_); }
    // A copy would clean up the same handle twice.
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;

    // The status (0 without a reply) and the body.
    std::pair<long, std::string> Get(const std::string& url,
                                     const std::vector<std::string>& headers = {}) {
        std::string body;
        curl_slist* list = nullptr;
        for (auto& h : headers) list = curl_slist_append(list, h.c_str());
        curl_easy_setopt(h_, CURLOPT_URL, url.c_str());
        // Set on every call, even when the list is null: the handle would otherwise keep pointing
        // at the list freed at the end of the previous call.
        curl_easy_setopt(h_, CURLOPT_HTTPHEADER, list);
        curl_easy_setopt(h_, CURLOPT_TIMEOUT_MS, 5000L);
        // Keeps libcurl from using signals for time-outs, which do not mix with many threads.
        curl_easy_setopt(h_, CURLOPT_NOSIGNAL, 1L);
        curl_easy_setopt(h_, CURLOPT_WRITEDATA, &body);
        // The plus sign turns the lambda into a plain function pointer, which a variadic call such
        // as this one needs. Returning fewer bytes than were handed over would make libcurl abort
        // the transfer.
        curl_easy_setopt(
            h_, CURLOPT_WRITEFUNCTION, +[](char* d, size_t s, size_t n, void* u) {
                static_cast<std::string*>(u)->append(d, s * n);
                return s * n;
            });
        long status = 0;
        // A time-out or a broken connection leaves the status at 0, so it cannot be mistaken for
        // an answer.
        if (curl_easy_perform(h_) == CURLE_OK)
            curl_easy_getinfo(h_, CURLINFO_RESPONSE_CODE, &status);
        curl_slist_free_all(list);
        return {status, body};
    }

  private:
    CURL* h_;
};

// The code, signature and id are filled in before the threads start and only read from then on.
// The lists change under the mutex and are checked after all threads have been joined.
struct Player {
    std::string code, sig;
    long long id = 0;
    std::vector<std::string> acked;  // lines the relay and the log both took
    std::vector<std::string> failures;
    // A set, so a line delivered more than once counts once.
    std::set<std::string> received;
};

TEST(ServerLoad, TenPlayersWithSlowClientsBesideLoseNoAcknowledgedLine) {
    TempDir dir;
    Server server(dir);
    ASSERT_GT(server.port, 0) << server.process->output();
    const std::string base = server.url();
    std::atomic<bool> stop{false};
    // The server logs a line per request: its output is read as it comes, or the
    // pipe fills and the server waits on it.
    std::atomic<bool> drained{false};
    std::thread drain([&] {
        while (!drained) server.process->WaitFor("\x01", 100ms);
    });

    // Slow clients: a request whose header never ends, a line every 2 s.
    std::vector<std::thread> drippers;
    for (int i = 0; i < kDrippers; ++i)
        drippers.emplace_back([&, port = server.port] {
            const int fd = socket(AF_INET, SOCK_STREAM, 0);
            sockaddr_in addr{};
            addr.sin_family = AF_INET;
            addr.sin_port = htons(static_cast<uint16_t>(port));
            addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
            if (connect(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) == 0) {
                std::string line = "GET /json/ HTTP/1.1\r\n";
                // The first pass sends the request line and later ones a header line. The blank
                // line that would complete the request is never sent. A failed send, as after the
                // server closes the connection, ends this client.
                while (!stop && send(fd, line.data(), line.size(), MSG_NOSIGNAL) > 0) {
                    line = "X-Drip: 1\r\n";
                    // Two seconds in slices of 100 ms, so the end of the test is noticed quickly.
                    for (int k = 0; k < 20 && !stop; ++k) std::this_thread::sleep_for(100ms);
                }
            }
            close(fd);
        });

    // Sized once and never grown, because the threads hold references to its elements.
    std::vector<Player> players(kPlayers);
    std::mutex mutex;
    std::vector<std::thread> threads;
    std::atomic<int> sendersLeft{kPlayers};
    for (int i = 0; i < kPlayers; ++i) {
        Player& p = players[i];
        p.code = "load-player-" + std::to_string(i);
        const std::string proof = "proof-of-load-player-" + std::to_string(i);
        {
            Connection c;
            auto [status, body] = c.Get(base + "/brevanto/user_sig?userCode=" + p.code + "&head=1",
                                        {"X-User-Proof: " + proof});
            ASSERT_EQ(status, 200) << body;
            auto user = nlohmann::json::parse(body)["user"];
            // The signature goes into a header of every later /im/ request; the id is what the
            // chat log's request names as the sender.
            p.sig = user["userSig"];
            p.id = user["id"];
            const std::vector<std::string> auth = {"X-User-Sig: " + p.sig};
            ASSERT_EQ(c.Get(base + "/im/login?user=" + p.code, auth).first, 200);
            ASSERT_EQ(
                c.Get(base + "/im/join?group=" + Http::Encode(kGroup) + "&user=" + p.code, auth)
                    .first,
                200);
        }
    }
    // Everyone is in the room before anyone speaks.
    for (int i = 0; i < kPlayers; ++i) {
        // The sender: each line to the relay, then to the chat log.
        threads.emplace_back([&, i] {
            // The index is captured by value, since the loop variable moves on while the thread
            // runs.
            Player& me = players[i];
            Connection c;
            const std::vector<std::string> auth = {"X-User-Sig: " + me.sig};
            for (int k = 0; k < kLinesEach; ++k) {
                // The text is unique across players and lines, so the checks at the end can match
                // by text alone.
                const std::string text =
                    "line " + std::to_string(k) + " of player " + std::to_string(i);
                const std::string data = nlohmann::json{{"msg", text}, {"tfscore", "0"}}.dump();
                auto relay = c.Get(base + "/im/send?group=" + Http::Encode(kGroup) +
                                       "&user=" + me.code + "&nickName=P" + std::to_string(i) +
                                       "&faceUrl=1&data=" + Http::Encode(data),
                                   auth);
                auto log = c.Get(base + "/brevanto/chat_group?app=1&msg=" + Http::Encode(text) +
                                 "&nickName=P" + std::to_string(i) +
                                 "&faceUrl=1&userId=" + std::to_string(me.id) + "&group=aOKXA6QHS");
                {
                    std::lock_guard lock(mutex);
                    if (relay.first == 200 && log.first == 200)
                        me.acked.push_back(text);
                    else
                        me.failures.push_back(text + ": relay " + std::to_string(relay.first) +
                                              ", log " + std::to_string(log.first));
                }
                std::this_thread::sleep_for(kLinePause);
            }
            --sendersLeft;
        });
        // The poller: every 250 ms, until 3 s after the last sender finished.
        threads.emplace_back([&, i] {
            Player& me = players[i];
            Connection c;
            long long after = 0;
            std::optional<std::chrono::steady_clock::time_point> quietSince;
            // The end time stays unset while a sender is active and is then fixed once. The 3 s
            // after it leave room for several more polls to fetch the last lines.
            while (!quietSince || std::chrono::steady_clock::now() < *quietSince + 3s) {
                if (sendersLeft == 0 && !quietSince) quietSince = std::chrono::steady_clock::now();
                auto [status, body] =
                    c.Get(base + "/im/poll?user=" + me.code + "&after=" + std::to_string(after),
                          {"X-User-Sig: " + me.sig});
                if (status == 200) {
                    auto doc = nlohmann::json::parse(body, nullptr, false);
                    std::lock_guard lock(mutex);
                    for (auto& m : doc["messages"]) {
                        EXPECT_FALSE(m.contains("sender")) << "no other user's code";
                        // The data field is JSON text inside the JSON reply, so it needs a parse
                        // of its own.
                        me.received.insert(
                            nlohmann::json::parse(m["data"].get<std::string>())["msg"]
                                .get<std::string>());
                    }
                    // Moves on only after a 200, so a failed poll is followed by one that asks for
                    // the same messages again.
                    after = doc["last"].get<long long>();
                }
                std::this_thread::sleep_for(250ms);
            }
        });
        // Idle kept-alive connections, as a player's client keeps them.
        for (int k = 0; k < kIdleConnections; ++k)
            threads.emplace_back([&] {
                Connection c;
                // One request about every 3 s, with the connection left open and silent in
                // between.
                while (sendersLeft > 0) {
                    c.Get(base + "/json/");
                    for (int t = 0; t < 30 && sendersLeft > 0; ++t)
                        std::this_thread::sleep_for(100ms);
                }
            });
    }
    // The slow clients stay until the last poller is done, so the load lasts for the whole
    // exchange. The log reader goes last, because the server may write lines until then.
    for (auto& t : threads) t.join();
    stop = true;
    for (auto& t : drippers) t.join();
    drained = true;
    drain.join();

    std::set<std::string> logged;
    {
        // The server is still running, so the file is opened read-only, and an acknowledged line
        // must already be visible to another reader.
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open_v2(dir.File("server/server.db").c_str(), &db, SQLITE_OPEN_READONLY,
                                  nullptr),
                  SQLITE_OK);
        sqlite3_stmt* s = nullptr;
        sqlite3_prepare_v2(db, "SELECT msg FROM history", -1, &s, nullptr);
        while (sqlite3_step(s) == SQLITE_ROW)
            logged.insert(reinterpret_cast<const char*>(sqlite3_column_text(s, 0)));
        sqlite3_finalize(s);
        sqlite3_close(db);
    }
    size_t acked = 0;
    for (int i = 0; i < kPlayers; ++i) {
        SCOPED_TRACE("player " + std::to_string(i));
        EXPECT_TRUE(players[i].failures.empty()) << testing::PrintToString(players[i].failures);
        acked += players[i].acked.size();
        for (auto& line : players[i].acked) {
            EXPECT_TRUE(logged.count(line)) << line << " is not in the log";
            for (int j = 0; j < kPlayers; ++j) {
                // A sender is not required to receive its own line.
                if (j != i) {
                    EXPECT_TRUE(players[j].received.count(line)) << line << " missed by " << j;
                }
            }
        }
    }
    // Guards the loops above, which would pass without checking anything if no line had been
    // acknowledged.
    EXPECT_EQ(acked, static_cast<size_t>(kPlayers * kLinesEach));
    if (HasFailure()) {
        const std::string& out = server.process->output();
        ADD_FAILURE() << "the server's log ends with:\n"
                      << out.substr(out.size() > 4000 ? out.size() - 4000 : 0);
    }
}

}  // namespace
