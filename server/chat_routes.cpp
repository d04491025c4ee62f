// The app server's chat rooms: a room's latest lines and a new line.
#include <string>

#include "server/routes.h"

namespace server {

// Adds two routes over the history table, one reading a room's lines and one appending a line. A
// room is the pair of app and group, so the same group name under another app is a different room.
// Both handlers read their arguments first and then hold the store's mutex until they return,
// which covers the statements and their rows.
void AddChatRoutes(Routes& r) {
    Store& store = r.store;
    r.Add(
        "/brevanto/chat_history", true,
        [&store](const Args& a, const httplib::Request&, httplib::Response& res) {
            a.Only({"app", "group"});
            const long long app = a.Int("app", 0, 1000000);
            const std::string group = a.Text("group", 64, false);
            std::lock_guard lock(store.mutex);
            // The inner query takes the newest 50 lines and the outer one puts them back in
            // ascending order: a room with ids 1 to 120 yields 71 to 120. The LEFT JOIN keeps
            // lines whose user has no row, with a maxScore of 0.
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
            Reply(res, json{{"ms", ms}, {"ok", true}});
        });

    r.Add("/brevanto/chat_group", true,
          [&store](const Args& a, const httplib::Request&, httplib::Response& res) {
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
              // Check and insert run under one lock, so no other handler holding it can change the
              // users in between. The throw releases the lock as the stack unwinds.
              if (!u.Row()) throw Bad("no user " + std::to_string(userId));
              auto ins = store.Prepare(
                  "INSERT INTO history (grp, app, nickname, msg, faceUrl, userId, sendTime)"
                  " VALUES (?, ?, ?, ?, ?, ?, ?)");
              // The order follows the column list, with nickname before msg. The time is stored in
              // seconds with a fraction: 1500 ms becomes 1.5.
              ins.Bind(group).Bind(app).Bind(nick).Bind(msg).Bind(face).Bind(userId).Bind(
                  static_cast<double>(NowMs()) / 1000.0);
              ins.Row();
              Reply(res, json{{"ok", true}});
          });
}

}  // namespace server
