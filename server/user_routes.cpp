// The app server's users: a device's user record and signature, the face and the
// nickname.
#include <string>

#include "server/routes.h"

namespace server {

namespace {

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

}  // namespace

void AddUserRoutes(Routes& r) {
    Store& store = r.store;
    Signer& signer = r.signer;
    // A user's record, signature included, goes only to the device that created it:
    // the first request for a user code sets the device's proof (a secret the
    // device keeps and sends in the "X-User-Proof" header), and every later one must
    // bring the same. The query is the app server's as the client knows it.
    r.Add(
        "/brevanto/user_sig", true,
        [&store, &signer](const Args& a, const httplib::Request& req, httplib::Response& res) {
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
            Reply(res, json{{"ok", true}, {"user", UserJson(user, signer.Sign(code))}});
        });

    r.Add("/brevanto/update_head", true,
          [&store](const Args& a, const httplib::Request&, httplib::Response& res) {
              a.Only({"userId", "head"});
              const long long userId = a.Int("userId", 1, INT32_MAX);
              const long long head = a.Int("head", 0, 11);
              std::lock_guard lock(store.mutex);
              auto up = store.Prepare("UPDATE users SET faceurl = ? WHERE id = ?");
              up.Bind(std::to_string(head)).Bind(userId);
              up.Row();
              Reply(res, json{{"ok", true}});
          });

    r.Add("/brevanto/reset_nickName", true,
          [&store](const Args& a, const httplib::Request&, httplib::Response& res) {
              a.Only({"userId", "nickName"});
              const long long userId = a.Int("userId", 1, INT32_MAX);
              const std::string nick = a.Text("nickName", 200, false);
              std::lock_guard lock(store.mutex);
              auto up = store.Prepare("UPDATE users SET nickName = ? WHERE id = ?");
              up.Bind(nick).Bind(userId);
              up.Row();
              Reply(res, json{{"ok", true}});
          });
}

}  // namespace server
