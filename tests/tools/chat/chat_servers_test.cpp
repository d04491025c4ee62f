// One norra-server and norra players on loopback ports, as separate processes:
// two users in one group see each other's lines, a newcomer gets the history, she
// answers in her bubble, and every request reaches the server with its keys in
// order and its values encoded. Every wait has a deadline; nothing sleeps.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>

#include <chrono>
#include <fstream>
#include <nlohmann/json.hpp>
// GCC 12 with the address sanitizer warns of a "maybe uninitialized" value inside
// the standard regex code; the warning is the compiler's, not this file's.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"
#endif
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "platform/engine/core/runtime.h"
#include "platform/engine/network/http.h"
#include "tests/support/player_process.h"
#include "tests/support/temp_dir.h"
#include "tests/tools/chat/server_process.h"

namespace {

using namespace std::chrono_literals;

// Typed into the room's input as a user would (its filter refuses emoji).
const std::string kLine = "hello & good # day 日本語 ещё";

std::string Script(const TempDir& dir, const std::string& name, const std::string& text) {
    std::ofstream(dir.File(name)) << text;
    return dir.File(name);
}

std::vector<std::string> Lines(const std::string& file) {
    std::ifstream in(file);
    std::vector<std::string> out;
    for (std::string l; std::getline(in, l);) out.push_back(l);
    return out;
}

std::string Read(const std::string& file) {
    std::ifstream in(file, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// The recorded targets of a path, in order.
std::vector<std::string> Targets(const TempDir& dir, const std::string& path) {
    std::vector<std::string> out;
    for (auto& l : Lines(dir.File("record.txt")))
        if (l.rfind(path + "?", 0) == 0) out.push_back(l);
    return out;
}

// A player's device identifier and proof (its data folder's "device-id").
std::pair<std::string, std::string> Device(const std::string& file) {
    std::ifstream in(file);
    std::string id, proof;
    std::getline(in, id);
    std::getline(in, proof);
    return {id, proof};
}

// What the server answers to "user_sig" for `id` with `proof`: the status and the
// signature handed out.
std::pair<long, std::string> AskSignature(const Server& server, const std::string& id,
                                          const std::string& proof) {
    engine::Runtime rt;
    auto r = engine::Http::Get(server.url() + "/brevanto/user_sig",
                               {{"userCode", id}, {"head", "0"}}, {{"X-User-Proof", proof}});
    for (int i = 0; i < 500 && !r->isDone; ++i) {
        engine::Http::Client().WaitIdle(5);
        rt.Step(0.01f);
    }
    auto doc = nlohmann::json::parse(r->text(), nullptr, false);
    std::string sig;
    if (doc.is_object() && doc.contains("user") && doc["user"].is_object() &&
        doc["user"].value("userSig", nlohmann::json()).is_string())
        sig = doc["user"]["userSig"].get<std::string>();
    return {r->responseCode, sig};
}

std::vector<std::string> Player(const TempDir& dir, const Server& server, const std::string& who) {
    return {"--app", "--data", dir.File(who), "--servers", server.url(), "--no-events"};
}

TEST(ChatServers, TwoPlayersChatInOneGroupAndANewcomerGetsTheHistory) {
    TempDir dir;
    Server server(dir);
    ASSERT_GT(server.port, 0) << server.process->output();

    auto bobArgs = Player(dir, server, "bob");
    bobArgs.insert(bobArgs.end(),
                   {"--script", Script(dir, "bob.norra",
                                       "chat open\nchat name Bob\nchat head 2\nchat enter world\n"
                                       "chat wait good # day 60\nchat lines\n")});
    PlayerProcess bob(bobArgs);
    ASSERT_TRUE(bob.WaitFor("chat: in \"Global\"", 60s)) << bob.output();

    auto annArgs = Player(dir, server, "ann");
    annArgs.insert(annArgs.end(), {"--script", Script(dir, "ann.norra",
                                                      "chat open\nchat name Ann #1\nchat head 3\n"
                                                      "chat enter world\nchat say  " +
                                                          kLine +
                                                          "  \n"
                                                          "ask how are you?\n")});
    PlayerProcess ann(annArgs);
    EXPECT_EQ(ann.WaitExit(60s), 0) << ann.output();
    EXPECT_NE(ann.output().find("chat: (me) \"Ann #1\": \"" + kLine + "\" [head 3, score 0]"),
              std::string::npos)
        << ann.output();
    EXPECT_NE(ann.output().find("her bubble: \"Hi! I heard you say: how are you?\""),
              std::string::npos)
        << ann.output();

    EXPECT_EQ(bob.WaitExit(60s), 0) << bob.output();
    EXPECT_NE(bob.output().find("chat: \"Ann #1\": \"" + kLine + "\" [head 3, score 0]"),
              std::string::npos)
        << bob.output();

    auto cyArgs = Player(dir, server, "cy");
    cyArgs.insert(cyArgs.end(), {"--script", Script(dir, "cy.norra",
                                                    "chat open\nchat name Cy\nchat enter world\n"
                                                    "chat lines\n")});
    PlayerProcess cy(cyArgs);
    EXPECT_EQ(cy.WaitExit(60s), 0) << cy.output();
    EXPECT_NE(cy.output().find("chat: \"Ann #1\": \"" + kLine + "\" [head 3, score 0]"),
              std::string::npos)
        << "the history, with the name as it was typed\n"
        << cy.output();

    // What the server received, exactly: keys in order, every value encoded.
    const std::string hex = "[0-9a-f]{32}";
    const std::string encoded =
        "hello%20%26%20good%20%23%20day%20%E6%97%A5%E6%9C%AC%E8%AA%9E%20"
        "%D0%B5%D1%89%D1%91";
    struct Expect {
        std::string path;
        std::string pattern;
    };
    const Expect expects[] = {
        {"/brevanto/user_sig", "/brevanto/user_sig\\?userCode=" + hex + "&head=([0-9]|1[01])"},
        {"/brevanto/update_head", "/brevanto/update_head\\?userId=[0-9]+&head=[023]"},
        {"/brevanto/reset_nickName",
         "/brevanto/reset_nickName\\?userId=[0-9]+&nickName=(Bob|Ann%20%231|Cy)"},
        {"/brevanto/chat_history", "/brevanto/chat_history\\?app=1&group=aOKXA6QHS"},
        {"/brevanto/chat_group", "/brevanto/chat_group\\?app=1&msg=" + encoded +
                                     "&nickName=Ann%20_1&faceUrl=3&userId=2&group=aOKXA6QHS"},
        {"/wallPaperMsg/chat",
         "/wallPaperMsg/chat\\?msg=(how%20are%20you%3F)?&code=" + hex + "&lang=en"},
        {"/im/send", "/im/send\\?group=%40TGS%23aOKXA6QHS&user=" + hex +
                         "&nickName=Ann%20%231&faceUrl=3&data=%7B%22msg%22%3A%22" + encoded +
                         "%22%2C%22tfscore%22%3A%220%22%7D"},
        {"/im/join", "/im/join\\?group=%40TGS%23aOKXA6QHS&user=" + hex},
    };
    for (const Expect& e : expects) {
        SCOPED_TRACE(e.path);
        auto got = Targets(dir, e.path);
        ASSERT_FALSE(got.empty());
        for (auto& t : got) EXPECT_TRUE(std::regex_match(t, std::regex(e.pattern))) << t;
    }
    EXPECT_EQ(Targets(dir, "/brevanto/chat_group").size(), 1u);
    EXPECT_EQ(Targets(dir, "/brevanto/user_sig").size(), 3u) << "one per installation";

    // Nothing secret in any log, nor in the clear in the players' stores.
    const std::string annStore =
        Read(dir.File("ann/prefs.db")) + Read(dir.File("ann/prefs.db-wal"));
    // Each user's signature goes to its own device only: its identifier is not
    // enough; the server's database does not hold them; the identifier file is
    // private to its user.
    const std::string serverStore =
        Read(dir.File("server/server.db")) + Read(dir.File("server/server.db-wal"));
    std::vector<std::string> sigs;
    for (const char* who : {"ann", "bob", "cy"}) {
        SCOPED_TRACE(who);
        const std::string file = dir.File(std::string(who) + "/device-id");
        struct stat st {};
        ASSERT_EQ(stat(file.c_str(), &st), 0);
        EXPECT_EQ(st.st_mode & 0777, 0600u);
        auto [id, proof] = Device(file);
        ASSERT_EQ(id.size(), 32u);
        ASSERT_GE(proof.size(), 32u);
        auto [status, sig] = AskSignature(server, id, proof);
        ASSERT_EQ(status, 200);
        ASSERT_GE(sig.size(), 32u);
        sigs.push_back(sig);
        EXPECT_EQ(serverStore.find(sig), std::string::npos);
        EXPECT_EQ(AskSignature(server, id, std::string(64, '0')).first, 403);
        EXPECT_EQ(AskSignature(server, id, "").first, 401);
    }
    for (auto& sig : sigs) EXPECT_EQ(annStore.find(sig), std::string::npos);
    EXPECT_NE(annStore.find("enc1:"), std::string::npos);
    // The relay tells nobody another user's identifier: Bob received Ann's line
    // (and logged its record) without it.
    EXPECT_EQ(bob.output().find(Device(dir.File("ann/device-id")).first), std::string::npos)
        << bob.output();
    server.process->Signal(SIGTERM);
    EXPECT_EQ(server.process->WaitExit(10s), 0);
    const std::string serverLog = server.process->output();
    EXPECT_EQ(serverLog.find("hello"), std::string::npos) << "the server logs keys, not values";
    for (const std::string& out : {ann.output(), bob.output(), cy.output(), serverLog})
        for (auto& sig : sigs) EXPECT_EQ(out.find(sig), std::string::npos);
    EXPECT_NE(
        serverLog.find("GET /brevanto/chat_group?app&msg&nickName&faceUrl&userId&group -> 200"),
        std::string::npos)
        << serverLog;
}

TEST(ChatServers, ServersThatFailGiveTheFailurePathsAndALogLine) {
    struct Case {
        const char* name;
        std::vector<std::string> fault;  // empty with down: no server at all
        bool down;
        const char* userLog;
    };
    const Case cases[] = {
        {"down", {}, true, "chat: the user record request failed"},
        {"malformed JSON",
         {"--fault", "malformed"},
         false,
         "chat: the user record reply was refused"},
        {"slow", {"--fault", "slow"}, false, "chat: the user record request failed"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        std::unique_ptr<Server> server;
        std::string url = "http://127.0.0.1:9";  // discard port: nothing listens
        if (!c.down) {
            server = std::make_unique<Server>(dir, c.fault);
            ASSERT_GT(server->port, 0);
            url = server->url();
        }
        PlayerProcess p(
            {"--app", "--memory", "--no-events", "--servers", url, "--timeout", "1", "--script",
             Script(dir, "s.norra", "chat open\nchat enter norra\nask anyone there?\n")});
        EXPECT_EQ(p.WaitExit(60s), 1) << "the room cannot be entered\n" << p.output();
        const std::string& out = p.output();
        EXPECT_NE(out.find(c.userLog), std::string::npos) << out;
        EXPECT_NE(out.find("no user record yet: her room only"), std::string::npos) << out;
        EXPECT_NE(out.find("the room was not entered (no user record yet)"), std::string::npos);
        EXPECT_NE(out.find("her bubble: \"Sorry,I Dont Know\""), std::string::npos) << out;
        EXPECT_NE(out.find("chat: the AI"), std::string::npos) << out;
        EXPECT_NE(out.find("chat: the user record is asked again in"), std::string::npos);
        EXPECT_NE(out.find("status:"), std::string::npos) << "the run ends normally";
    }
}

}  // namespace
