/*
 * Builds a small world around a chat manager, so that a test can script servers, restart the app
 * and read back what was sent. Start does the wiring before each test; the test then registers
 * replies with Serve, creates the managers it needs and moves time with Frames or Seconds, during
 * which requests are answered. The preference store and the clock survive a restart, while the
 * runtime, HTTP client, replies and collected lines begin anew.
 */
#pragma once
// A chat manager on its own: a runtime on a manual clock, scripted app and AI
// servers (FakeHttpClient), the messaging stand-in, a fixed device id and key, and
// every line the manager sends collected in `lines`.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "framework/core/event_ids.h"
#include "framework/core/event_manager.h"
#include "framework/core/mlog.h"
#include "framework/data/local_data_manager.h"
#include "platform/android/device_identity.h"
#include "platform/android/protected_storage.h"
#include "platform/engine/core/log.h"
#include "platform/engine/core/prefs.h"
#include "platform/engine/core/runtime.h"
#include "platform/engine/network/http.h"
#include "platform/sdk/messaging/local_messaging.h"
#include "tools/chat/chat_manager.h"

// The expiry 9999999999 does not fit a 32-bit integer (2147483647 at most), so reading it back
// also proves a 64-bit field. The best-score test replaces the piece "maxScore":7 in this reply,
// so it has to stay as written.
inline const char* kTestUserReply =
    R"({"ok":true,"user":{"id":42,"unionCode":"u-42","nickName":"Mia","userSig":"SIG-SECRET-123",)"
    R"("userSigExpire":9999999999,"createTime":1,"lastLoginTime":2,"faceurl":"3","maxScore":7}})";

struct ChatFixture : testing::Test {
    // Shared by the runtimes that Start makes, so time runs on across a restart. Its 09:04 is what
    // a line sent early in a test carries as timeStr.
    std::shared_ptr<engine::ManualClock> clock =
        std::make_shared<engine::ManualClock>(engine::DateTime::Make(2025, 3, 5, 9, 4, 0));
    std::shared_ptr<engine::MemoryPrefStore> store = std::make_shared<engine::MemoryPrefStore>();
    std::unique_ptr<engine::Runtime> rt;
    std::shared_ptr<engine::FakeHttpClient> http;
    std::shared_ptr<sdk::LocalMessagingSdk> im;
    std::vector<ChatResultPtr> lines;
    int userSigEvents = 0;
    // Collects over the whole test, restarts included; a loop that looks for a message clears it
    // first, or an earlier case would satisfy the check.
    engine::LogCapture log;

    void SetUp() override { Start(); }
    void TearDown() override {
        // The server addresses and the keystore are static, so they are put back for tests that do
        // not use this fixture.
        ChatManager::appServerBaseUrl = ChatManager::kDefaultAppServer;
        ChatManager::aiServerBaseUrl = ChatManager::kDefaultAiServer;
        host::DeviceKeystore::Reset();
    }

    /// A fresh app instance over an empty store (a new installation).
    void Fresh() {
        store = std::make_shared<engine::MemoryPrefStore>();
        Start();
    }
    /// A fresh app instance over the same store (a restart).
    void Start() {
        engine::Runtime::Options o;
        o.clock = clock;
        o.prefs = store;
        // The old runtime has to go first: the assignment alone would build the new one while the
        // old one still lives.
        rt.reset();
        rt = std::make_unique<engine::Runtime>(o);
        MLog::SetLogger(true, true, true);
        http = std::make_shared<engine::FakeHttpClient>();
        // Replies are dropped on each start, so Serve has to come after Start or Fresh; until then
        // a request gets 404.
        replies.clear();
        http->RoutePrefix("https://", [this](const engine::HttpRequest& r) {
            auto it = replies.find(engine::FakeHttpClient::WithoutQuery(r.url));
            return it == replies.end() ? engine::HttpOutcome::Reply(404, "no route") : it->second;
        });
        engine::Http::SetClient(http);
        im = std::make_shared<sdk::LocalMessagingSdk>();
        sdk::SetMessaging(im);
        host::DeviceIdentity::SetUniqueIdentifier("dev-1");
        host::DeviceKeystore::UseKey(std::vector<unsigned char>(32, 7));
        ChatManager::appServerBaseUrl = "https://app.test";
        // This base ends in a slash and the one above does not. The expected URLs have a single
        // slash either way, so the manager has to join both forms.
        ChatManager::aiServerBaseUrl = "https://ai.test/";
        lines.clear();
        userSigEvents = 0;
        EventManager::On(
            ListenerType::SendChat,
            EventCallBack<ChatResultPtr>([this](ChatResultPtr r) { lines.push_back(r); }));
        EventManager::On(ListenerType::InitUserSig, EventCallBack<>([this] { ++userSigEvents; }));
    }

    /// What the servers answer, by URL without the query (changeable at any time).
    std::map<std::string, engine::HttpOutcome> replies;
    void Serve(const std::string& url, engine::HttpOutcome outcome) { replies[url] = outcome; }
    void ServeUser(const std::string& reply = kTestUserReply) {
        Serve("https://app.test/brevanto/user_sig", engine::HttpOutcome::Reply(200, reply));
    }
    void ServeAi(const std::string& reply = R"({"msg":"Hi there","ok":true})") {
        Serve("https://ai.test/wallPaperMsg/chat", engine::HttpOutcome::Reply(200, reply));
    }

    LocalDataManager& CreateLocalData() {
        engine::Object* obj = rt->Instantiate("LocalDataManager");
        auto* m = obj->GetComponent<LocalDataManager>();
        m->OnCreate();
        return *m;
    }

    ChatManager& CreateChat() {
        engine::Object* obj = rt->Instantiate("ChatManager");
        auto* c = obj->GetComponent<ChatManager>();
        c->OnCreate();
        return *c;
    }

    void Frames(int n) {
        for (int i = 0; i < n; ++i) rt->Step(1.0f / 60);
    }
    void Seconds(double s) { rt->RunFor(s, 1.0f / 60); }

    /// The URLs asked so far whose path contains `fragment`, in order.
    std::vector<std::string> Urls(const std::string& fragment) const {
        std::vector<std::string> out;
        for (auto& r : http->requests())
            if (r->url.find(fragment) != std::string::npos) out.push_back(r->url);
        return out;
    }
};
