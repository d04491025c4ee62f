// The mini-game's ranking: the best scores, and a player's new score.
#include "server/routes.h"

namespace server {

// Adds two routes over the maxScore column of users: one lists the highest scores, the other
// raises a player's own. Both hold the store's mutex while their statement runs. A player whose
// score is still 0 does not appear in the list.
void AddRankRoutes(Routes& r) {
    Store& store = r.store;
    // The mini-game's ranking: the best scores, without anyone's sign-in data.
    r.Add("/brevanto/get_user_rank", true,
          [&store](const Args& a, const httplib::Request&, httplib::Response& res) {
              a.Only({});
              std::lock_guard lock(store.mutex);
              // Equal scores are ordered by id, so ties keep the same order from one request to
              // the next.
              auto s = store.Prepare(
                  "SELECT id, nickName, faceurl, maxScore FROM users WHERE maxScore > 0"
                  " ORDER BY maxScore DESC, id LIMIT 50");
              json us = json::array();
              while (s.Row())
                  us.push_back({{"id", s.Int(0)},
                                {"nickName", s.Text(1)},
                                {"head", s.Text(2)},
                                {"maxScore", s.Int(3)}});
              Reply(res, json{{"ok", true}, {"us", us}});
          });

    r.Add("/brevanto/uploadScore", true,
          [&store](const Args& a, const httplib::Request&, httplib::Response& res) {
              a.Only({"userId", "score"});
              const long long userId = a.Int("userId", 1, INT32_MAX);
              const long long score = a.Int("score", 0, INT32_MAX);
              std::lock_guard lock(store.mutex);
              // MAX with two arguments picks the larger value, so a score never drops: with 300
              // stored, 250 leaves 300 and 400 replaces it.
              auto up = store.Prepare("UPDATE users SET maxScore = MAX(maxScore, ?) WHERE id = ?");
              up.Bind(score).Bind(userId);
              up.Row();
              Reply(res, json{{"ok", true}});
          });
}

}  // namespace server
