// The messaging stand-in within one process: group messages reach the other
// logged-in members of the group, on the main thread, and nobody else.
#include "platform/sdk/messaging/local_messaging.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "platform/engine/core/log.h"
#include "platform/engine/core/runtime.h"

namespace {

// One logged-in user. The callback captures this, so a Client must stay where it was built: after
// a copy or move, messages would still go to the old object's list. The profile set here supplies
// the nickname and face that receivers see.
struct Client {
    std::shared_ptr<sdk::LocalMessagingSdk> sdk = std::make_shared<sdk::LocalMessagingSdk>();
    std::vector<std::string> received;
    explicit Client(const std::string& id) {
        sdk::SetMessaging(sdk);  // known to the in-process service
        sdk->SetRecvNewMessageCallback([this](const std::string& j) { received.push_back(j); });
        sdk->Init(1400000000, sdk::TIMLogLevel::Verbose);
        sdk->Login(id, "sig-" + id);
        sdk::TIMSelfProfile p;
        p.nickName = "nick " + id;
        p.faceUrl = "4";
        sdk->SetSelfProfile(p);
    }
};

TEST(LocalMessaging, AGroupMessageReachesTheOtherMembersOnTheMainThreadOnly) {
    engine::Runtime rt;
    engine::LogCapture log;
    Client ann("ann"), bob("bob"), cy("cy"), dan("dan");
    ann.sdk->JoinGroup("@TGS#g", "");
    bob.sdk->JoinGroup("@TGS#g", "");
    dan.sdk->JoinGroup("@TGS#g", "");
    cy.sdk->JoinGroup("@TGS#other", "");
    // dan has joined the group and then logs out, so it is the missing login, not the membership,
    // that keeps the message away.
    dan.sdk->Logout();

    ann.sdk->SendGroupCustomMessage(R"({"msg":"hi & #1","tfscore":"3"})", "@TGS#g",
                                    sdk::TIMPriority::High, 1);
    EXPECT_TRUE(bob.received.empty()) << "not on the sender's stack";
    rt.Step(1.0f / 60);
    ASSERT_EQ(bob.received.size(), 1u);
    auto j = nlohmann::json::parse(bob.received[0]);
    EXPECT_EQ(j["data"]["groupId"], "@TGS#g");
    EXPECT_EQ(j["data"]["sender"], "ann");
    EXPECT_EQ(j["data"]["nickName"], "nick ann");
    EXPECT_EQ(j["data"]["faceUrl"], "4");
    // The payload travels as a string inside the outer JSON, so its quotes are escaped on the way
    // and must come back exactly as sent.
    EXPECT_EQ(j["data"]["customElem"]["data"], R"({"msg":"hi & #1","tfscore":"3"})");
    EXPECT_TRUE(ann.received.empty()) << "not back to the sender";
    EXPECT_TRUE(cy.received.empty()) << "not to another group";
    EXPECT_TRUE(dan.received.empty()) << "not to a logged-out member";

    // A logged-out sender or a non-member sends nothing, with a log line.
    dan.sdk->SendGroupCustomMessage("{}", "@TGS#g", sdk::TIMPriority::High, 1);
    cy.sdk->SendGroupCustomMessage("{}", "@TGS#g", sdk::TIMPriority::High, 1);
    rt.Step(1.0f / 60);
    // Still the one message from before, so neither refused send got through.
    EXPECT_EQ(bob.received.size(), 1u);
    EXPECT_TRUE(log.Contains("messaging: not logged in"));
    EXPECT_TRUE(log.Contains("messaging: not a member of the group"));
    // Login was given "sig-" plus the id; the recorded calls must not contain that signature.
    for (auto& c : ann.sdk->calls()) EXPECT_EQ(c.find("sig-"), std::string::npos) << c;
}

}  // namespace
