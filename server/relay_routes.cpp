// The messaging relay the messaging SDK's stand-in reaches other clients through:
// a signed-in user joins groups, sends to them and polls for what others sent.
#include <algorithm>
#include <string>

#include "server/routes.h"

namespace server {

namespace {

// The user of a relay request: its code and signature must match a user.
bool Authorised(Store& store, const Signer& signer, const Args& a, const httplib::Request& req) {
    const std::string code = a.Text("user", 128, false);
    auto s = store.Prepare("SELECT userSig FROM users WHERE code = ?");
    s.Bind(code);
    // The row must be fetched before its signature column can be read, and && ensures that; an
    // unknown code ends here as false. The callers already hold the store's mutex, so this
    // function must not lock it again.
    return s.Row() && signer.Check(code, s.Text(0), req.get_header_value("X-User-Sig"));
}

// Returns void so that a handler can refuse and leave in one statement, "return Refuse(res)".
void Refuse(httplib::Response& res) {
    res.status = 401;
    res.set_content("not logged in: unknown user or wrong signature\n", "text/plain");
}

// The highest number over all groups, not just the caller's. The aggregate yields a row even for
// an empty table, and COALESCE turns its NULL into 0. Call it with the store's mutex held.
long long LastSeq(Store& store) {
    auto s = store.Prepare("SELECT COALESCE(MAX(seq), 0) FROM relay");
    s.Row();
    return s.Int(0);
}

}  // namespace

// Each handler here takes the store's mutex and then passes Authorised before it touches members
// or relay. A client joins, gets "last", and hands it to poll as "after"; each poll returns the
// "last" for the next one. Sending requires membership of the group, and polling returns only
// groups the user is a member of.
void AddRelayRoutes(Routes& r) {
    Store& store = r.store;
    Signer& signer = r.signer;
    r.Add("/im/login", false,
          [&store, &signer](const Args& a, const httplib::Request& req, httplib::Response& res) {
              a.Only({"user"});
              std::lock_guard lock(store.mutex);
              if (!Authorised(store, signer, a, req)) return Refuse(res);
              Reply(res, json{{"ok", true}});
          });

    r.Add("/im/join", false,
          [&store, &signer](const Args& a, const httplib::Request& req, httplib::Response& res) {
              a.Only({"group", "user"});
              const std::string group = a.Text("group", 64, false);
              std::lock_guard lock(store.mutex);
              if (!Authorised(store, signer, a, req)) return Refuse(res);
              // OR IGNORE lets a repeated join pass without an error when the table already holds
              // that pair.
              auto ins = store.Prepare("INSERT OR IGNORE INTO members (grp, user) VALUES (?, ?)");
              ins.Bind(group).Bind(a["user"]);
              ins.Row();
              // Read under the same lock as the insert, so no send can slip in between. If this
              // gives 41, polling with after=41 starts at the first message sent once the user was
              // a member.
              Reply(res, json{{"ok", true}, {"last", LastSeq(store)}});
          });

    r.Add("/im/quit", false,
          [&store, &signer](const Args& a, const httplib::Request& req, httplib::Response& res) {
              a.Only({"group", "user"});
              std::lock_guard lock(store.mutex);
              if (!Authorised(store, signer, a, req)) return Refuse(res);
              auto del = store.Prepare("DELETE FROM members WHERE grp = ? AND user = ?");
              del.Bind(a["group"]).Bind(a["user"]);
              // Quitting a group the user is not in deletes nothing and still gets an ok reply.
              del.Row();
              Reply(res, json{{"ok", true}});
          });

    r.Add(
        "/im/send", false,
        [&store, &signer](const Args& a, const httplib::Request& req, httplib::Response& res) {
            a.Only({"group", "user", "nickName", "faceUrl", "data"});
            const std::string group = a.Text("group", 64, false);
            const std::string nick = a.Text("nickName", 200);
            const std::string face = a.Text("faceUrl", 32);
            const std::string data = a.Text("data", 8000);
            std::lock_guard lock(store.mutex);
            if (!Authorised(store, signer, a, req)) return Refuse(res);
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
            // The id is read before the lock is released; otherwise another request's insert could
            // replace it.
            Reply(res, json{{"ok", true}, {"seq", store.LastId()}});
        });

    r.Add(
        "/im/poll", false,
        [&store, &signer](const Args& a, const httplib::Request& req, httplib::Response& res) {
            a.Only({"user", "after"});
            const long long after = a.Int("after", 0, INT64_MAX / 2);
            std::lock_guard lock(store.mutex);
            if (!Authorised(store, signer, a, req)) return Refuse(res);
            // The user is bound twice: first to select their groups, then to leave out their own
            // messages. Rows come oldest first, at most 100 at a time, so 250 waiting messages
            // take three polls, each going on from the last seq of the one before.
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
            // With nothing to deliver, the position jumps over the user's own messages and other
            // groups' ones: after=10 with a highest seq of 15 returns 15, so they are not scanned
            // again. The max keeps the position from moving back. When there are messages it must
            // stay at the last one delivered, or those beyond the limit of 100 would be skipped.
            if (messages.empty()) last = std::max(after, LastSeq(store));
            Reply(res, json{{"ok", true}, {"messages", messages}, {"last", last}});
        });
}

}  // namespace server
