#pragma once
// What the server's routes share, and each service's routes.
//
// A route reads its raw query strictly (server_query.h) and checks it against the
// keys its path takes: a malformed query, a missing or unknown key, or a value out
// of its bounds gets 400 with a one-line reason; any other failure gets 500 and a
// line on the error stream. The app and AI paths answer badly on purpose when the
// server was started with a fault ("slow" or "malformed"), for testing clients.
#include <httplib.h>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <initializer_list>
#include <mutex>
#include <nlohmann/json.hpp>
#include <optional>
#include <stdexcept>
#include <string>

#include "server/server_query.h"
#include "server/server_secrets.h"
#include "server/server_store.h"

namespace server {

using json = nlohmann::ordered_json;

int64_t NowMs();
std::string Dump(const json& j);

// A whole decimal number in [lo, hi], or nullopt.
std::optional<long long> Number(const std::string& text, long long lo, long long hi);

// A request the route refuses (400, with the message as its reason).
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

void Reply(httplib::Response& res, const json& j);
void BadQuery(httplib::Response& res, const std::string& why);

using Handler = std::function<void(const Args&, const httplib::Request&, httplib::Response&)>;

// The server the routes are added to and what they use; it outlives the server's run.
struct Routes {
    httplib::Server& srv;
    Store& store;
    Signer& signer;
    std::mutex& logMutex;  // the log's lines, whole
    std::string fault;     // "", "slow" or "malformed"

    // Reads the raw query strictly and runs `fn` with it; 400 on a malformed query.
    // `appPath`: the fault applies.
    void Add(const std::string& path, bool appPath, Handler fn);
    // The fault's answer; true when it answered in place of the route.
    bool Faulty(httplib::Response& res) const;
};

// True when `inner` is `outer` or lies under it (both canonical).
bool Within(const std::filesystem::path& inner, const std::filesystem::path& outer);

// The app server's users: "/brevanto/user_sig", "/brevanto/update_head",
// "/brevanto/reset_nickName".
void AddUserRoutes(Routes& r);
// The app server's chat rooms: "/brevanto/chat_history", "/brevanto/chat_group".
void AddChatRoutes(Routes& r);
// The mini-game's ranking: "/brevanto/get_user_rank", "/brevanto/uploadScore".
void AddRankRoutes(Routes& r);
// The AI talk: "/wallPaperMsg/chat".
void AddAiTalkRoutes(Routes& r);
// The messaging relay: "/im/login", "/im/join", "/im/quit", "/im/send", "/im/poll".
void AddRelayRoutes(Routes& r);
// The location, forecast and icon services: "/json/", "/data/2.5/onecall",
// "/img/wn/...".
void AddWeatherRoutes(Routes& r, const std::string& weatherKey);
// The content server's files under "/norra/", from `contentRoot` (canonical).
void AddContentRoutes(Routes& r, const std::filesystem::path& contentRoot);

}  // namespace server
