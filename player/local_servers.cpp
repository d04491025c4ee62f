/*
 * Answers the app's user, chat and score requests from a loopback HTTP server, with all data held
 * in memory. Start opens the server and registers one handler per path; baseUrl then gives the
 * address to send requests to. The handlers share one State, and those that touch it hold its
 * mutex for the whole request. Users come into being at user_sig, and the other paths find them by
 * the id returned there. Nothing is written to disk, so users and chat last only as long as the
 * State.
 */
#include "player/local_servers.h"

#include <mutex>
#include <nlohmann/json.hpp>
#include <random>
#include <vector>

#include "platform/engine/network/http_server.h"

namespace {
using json = nlohmann::json;
using Request = engine::LoopbackServer::Request;
using Reply = engine::LoopbackServer::Reply;

// Invalid UTF-8 in a string is replaced when dumping; by default the JSON library would throw, and
// one bad nickname or message would break the reply.
Reply Json(const json& j) {
    Reply r;
    r.body = j.dump(-1, ' ', false, json::error_handler_t::replace);
    r.contentType = "application/json; charset=utf-8";
    return r;
}

// A parameter that was not sent reads as an empty string, the same as one sent empty.
std::string Param(const Request& q, const char* name) {
    auto it = q.params.find(name);
    return it == q.params.end() ? std::string() : it->second;
}

// Missing, non-numeric and overflowing values all become 0, while "12abc" reads as 12. User ids
// start at 1, so a bad id matches no user.
long long Number(const Request& q, const char* name) {
    try {
        return std::stoll(Param(q, name));
    } catch (...) {
        return 0;
    }
}
}  // namespace

// Everything the handlers share. The mutex guards the users, the history and the random generator
// alike, so hold it before calling Hex or ById.
struct LocalServers::State {
    struct User {
        long long id;
        std::string code, nickName, sig, face;
        long long maxScore = 0;
    };
    // A chat line keeps the sender's name and face as they were when it was sent; a later change
    // of either does not alter old lines.
    struct Line {
        long long id;
        std::string group, nickName, msg, face;
        double sendTime;
        long long app, userId;
    };
    std::mutex mutex;
    std::vector<User> users;
    std::vector<Line> history;
    std::mt19937_64 random{std::random_device{}()};

    // Gives `n` random hexadecimal digits and moves the shared generator on.
    std::string Hex(int n) {
        static const char* digits = "0123456789abcdef";
        std::string s;
        for (int i = 0; i < n; ++i) s += digits[random() % 16];
        return s;
    }
    // The pointer leads into the vector, so it holds only until a user is added. Null when no user
    // has the id.
    User* ById(long long id) {
        for (auto& u : users)
            if (u.id == id) return &u;
        return nullptr;
    }
};

LocalServers::LocalServers(std::function<double()> now)
    : state_(std::make_shared<State>()), now_(std::move(now)) {}

LocalServers::~LocalServers() = default;

// False means the server did not come up; it is dropped again, so baseUrl stays empty.
bool LocalServers::Start() {
    server_ = std::make_unique<engine::LoopbackServer>();
    if (!server_->running()) {
        server_.reset();
        return false;
    }
    // The handlers capture copies of these, not `this`, so the state lives as long as any handler
    // holds it.
    auto st = state_;
    auto now = now_;
    auto route = [&](const char* path, engine::LoopbackServer::Handler h) {
        server_->Route("GET", path, h);
    };
    // Signs a user in by code: a known code returns the same user, a new one creates a guest. The
    // head parameter is stored only at creation; later changes go through update_head.
    route("/brevanto/user_sig", [st, now](const Request& q) {
        std::lock_guard lock(st->mutex);
        const std::string code = Param(q, "userCode");
        State::User* user = nullptr;
        for (auto& u : st->users)
            if (u.code == code) user = &u;
        const auto t = static_cast<long long>(now());
        if (!user) {
            // The id is the old size plus one, so the first user gets 1. It stays unique because
            // users are never removed.
            st->users.push_back({static_cast<long long>(st->users.size()) + 1, code, "Guest",
                                 st->Hex(24), Param(q, "head"), 0});
            // Taken after the push, which may move the whole vector.
            user = &st->users.back();
        }
        // The signature is given 180 * 86400 = 15,552,000 seconds, or 180 days, from now. A code
        // shorter than eight characters is used whole in the union code.
        return Json({{"ok", true},
                     {"user",
                      {{"id", user->id},
                       {"unionCode", "u" + code.substr(0, 8)},
                       {"nickName", user->nickName},
                       {"userSig", user->sig},
                       {"userSigExpire", t + 180 * 86400},
                       {"createTime", t},
                       {"lastLoginTime", t},
                       {"faceurl", user->face},
                       {"maxScore", user->maxScore}}}});
    });
    route("/brevanto/chat_history", [st](const Request& q) {
        std::lock_guard lock(st->mutex);
        json ms = json::array();
        const std::string group = Param(q, "group");
        const long long app = Number(q, "app");
        for (const auto& l : st->history)
            if (l.group == group && l.app == app) {
                // The score is looked up now, so old lines show the sender's present best. A
                // sender who is not a known user gets "0". It is sent as a string here, but as a
                // number in the other replies.
                const State::User* u = st->ById(l.userId);
                ms.push_back({{"id", l.id},
                              {"nickname", l.nickName},
                              {"msg", l.msg},
                              {"faceUrl", l.face},
                              {"sendTime", l.sendTime},
                              {"app", l.app},
                              {"maxScore", std::to_string(u ? u->maxScore : 0)}});
            }
        // The last fifty, oldest first.
        if (ms.size() > 50) ms.erase(ms.begin(), ms.end() - 50);
        return Json({{"ms", ms}, {"ok", true}});
    });
    route("/brevanto/chat_group", [st, now](const Request& q) {
        std::lock_guard lock(st->mutex);
        st->history.push_back({static_cast<long long>(st->history.size()) + 1, Param(q, "group"),
                               Param(q, "nickName"), Param(q, "msg"), Param(q, "faceUrl"), now(),
                               Number(q, "app"), Number(q, "userId")});
        return Json({{"ok", true}});
    });
    route("/brevanto/update_head", [st](const Request& q) {
        std::lock_guard lock(st->mutex);
        // An unknown id changes nothing, and the reply is still ok.
        if (auto* u = st->ById(Number(q, "userId"))) u->face = Param(q, "head");
        return Json({{"ok", true}});
    });
    route("/brevanto/reset_nickName", [st](const Request& q) {
        std::lock_guard lock(st->mutex);
        if (auto* u = st->ById(Number(q, "userId"))) u->nickName = Param(q, "nickName");
        return Json({{"ok", true}});
    });
    route("/brevanto/get_user_rank", [st](const Request&) {
        std::lock_guard lock(st->mutex);
        json us = json::array();
        // Users who have not scored yet are left out.
        for (const auto& u : st->users)
            if (u.maxScore > 0)
                us.push_back({{"id", u.id},
                              {"nickName", u.nickName},
                              {"head", u.face},
                              {"maxScore", u.maxScore}});
        return Json({{"ok", true}, {"us", us}});
    });
    route("/brevanto/uploadScore", [st](const Request& q) {
        std::lock_guard lock(st->mutex);
        // Only a better score replaces the stored one: after 40, an upload of 25 leaves 40. A
        // missing score reads as 0 and so cannot lower it.
        if (auto* u = st->ById(Number(q, "userId")))
            u->maxScore = std::max(u->maxScore, Number(q, "score"));
        return Json({{"ok", true}});
    });
    // Echoes the message in a fixed sentence. It uses no shared state and so takes no lock.
    route("/wallPaperMsg/chat", [](const Request& q) {
        return Json({{"msg", "Hi! I heard you say: " + Param(q, "msg")}, {"ok", true}});
    });
    return true;
}

// Empty until Start has succeeded. Trailing slashes are cut because the paths begin with one, so
// address and path join without a double slash.
std::string LocalServers::baseUrl() const {
    if (!server_) return {};
    std::string url = server_->baseUrl();
    while (!url.empty() && url.back() == '/') url.pop_back();
    return url;
}
