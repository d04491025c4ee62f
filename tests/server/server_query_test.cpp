// norra-server's strict query reader, and the 400 reply a malformed request gets.
#include "server/server_query.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/engine/core/runtime.h"
#include "platform/engine/network/http.h"
#include "tests/support/temp_dir.h"
#include "tests/tools/chat/server_process.h"

namespace {

TEST(ServerQuery, PairsComeBackInOrderDecoded) {
    std::string error;
    auto q = server::ParseQuery("userCode=a%20b&head=3&msg=%E3%81%82%23%26&empty=", &error);
    ASSERT_TRUE(q) << error;
    server::Query want = {
        {"userCode", "a b"}, {"head", "3"}, {"msg", "\xE3\x81\x82#&"}, {"empty", ""}};
    EXPECT_EQ(*q, want);
    auto none = server::ParseQuery("", &error);
    ASSERT_TRUE(none);
    EXPECT_TRUE(none->empty());
}

TEST(ServerQuery, MalformedQueriesAreRefusedWithAReason) {
    for (const char* raw : {"novalue",      // a pair without "="
                            "a=%zz",        // a bad escape
                            "a=%4",         // a cut escape
                            "=x",           // an empty key
                            "a=1&a=2",      // a repeated key
                            "a=%FF%FE",     // not UTF-8 once decoded
                            "a=1&&b=2"}) {  // an empty pair
        std::string error;
        EXPECT_FALSE(server::ParseQuery(raw, &error)) << raw;
        EXPECT_FALSE(error.empty()) << raw;
    }
}

TEST(ServerQuery, TheServerAnswersAMalformedOrIncompleteRequestWith400AndWhy) {
    TempDir dir;
    Server srv(dir);
    ASSERT_GT(srv.port, 0) << srv.process->output();
    engine::Runtime rt;
    struct Case {
        std::string target;
        int status;
    };
    const engine::HttpFields proof{{"X-User-Proof", std::string(64, 'p')}};
    for (const Case& c : {Case{"/brevanto/user_sig?userCode=%zz&head=1", 400},
                          Case{"/brevanto/user_sig?userCode=abc", 400},             // no head
                          Case{"/brevanto/user_sig?userCode=abc&head=99", 400},     // out of range
                          Case{"/brevanto/user_sig?userCode=abc&head=1&x=1", 400},  // unknown key
                          Case{"/brevanto/user_sig?userCode=abc&head=1", 200}}) {
        auto r = engine::Http::Get(srv.url() + c.target, {}, proof);
        for (int i = 0; i < 200 && !r->isDone; ++i) {
            engine::Http::Client().WaitIdle(5);
            rt.Step(0.01f);
        }
        ASSERT_TRUE(r->isDone) << c.target;
        EXPECT_EQ(r->responseCode, c.status) << c.target << ": " << r->text();
        if (c.status == 400) {
            EXPECT_EQ(r->text().rfind("bad request: ", 0), 0u) << r->text();
        }
    }
    // The log names the keys and never their values.
    EXPECT_EQ(srv.process->output().find("abc"), std::string::npos) << srv.process->output();
}

}  // namespace
