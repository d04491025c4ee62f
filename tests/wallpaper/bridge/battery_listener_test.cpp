// The battery listener: the plug-in's records sent by name from its own thread,
// through the main-thread queue, to the scene object that listens. Run under
// ThreadSanitizer by scripts/tsan.sh; keep the suite name in step with its filter.
#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <thread>
#include <vector>

#include "platform/android/simulated_android_host.h"
#include "platform/engine/core/runtime.h"
#include "wallpaper/bridge/bridge_app_host.h"
#include "wallpaper/bridge/live_wallpaper_manager_droid.h"

namespace {

using Bridge = LiveWallpaperManagerDroid;
using Receivers = std::vector<std::pair<std::string, std::string>>;

// Takes ReceiveStatus only; what it got outlives it.
struct Probe : engine::Component, IHostMessageReceiver {
    std::shared_ptr<std::vector<std::string>> got = std::make_shared<std::vector<std::string>>();
    std::thread::id thread;
    bool OnHostMessage(const std::string& method, const std::string& text) override {
        if (method != "ReceiveStatus") return false;
        thread = std::this_thread::get_id();
        got->push_back(text);
        return true;
    }
};

class BatteryListener : public ::testing::Test {
  protected:
    Probe* Panel(const std::string& name) { return rt.CreateObject(name)->AddComponent<Probe>(); }
    /// What the phone sent so far reaches the main thread's queue, then a frame runs it.
    void Deliver() {
        host->Flush();
        rt.Step(1.0f / 60);
    }

    engine::Runtime rt;
    std::shared_ptr<host::SimulatedAndroidHost> host =
        std::make_shared<host::SimulatedAndroidHost>();
    Bridge* bridge = Bridge::Initialize(host);
};

TEST_F(BatteryListener, StartSendsTheRecordAtOnceAndOnEveryChangeThroughTheQueue) {
    Probe* panel = Panel("System");
    bridge->StartBatteryListener("System", "ReceiveStatus");

    auto calls = host->CallsTo("startListen");
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].kind, host::HostCall::Kind::Static);
    EXPECT_EQ(calls[0].className, host::kBatteryListenerClass);
    EXPECT_EQ(host::Describe(calls[0].args),
              host::Describe({std::string("System"), std::string("ReceiveStatus")}));
    EXPECT_EQ(calls[0].signature, "(Ljava/lang/String;Ljava/lang/String;)V");
    EXPECT_EQ(host->BatteryReceivers(), (Receivers{{"System", "ReceiveStatus"}}));

    // Sent from the phone's thread, it waits in the queue for the next frame.
    host->Flush();
    EXPECT_TRUE(panel->got->empty());
    EXPECT_EQ(rt.mainQueue()->Pending(), 1u);
    rt.Step(1.0f / 60);
    ASSERT_EQ(*panel->got, std::vector<std::string>{host->BatteryRecord()});
    EXPECT_EQ(panel->thread, std::this_thread::get_id());

    host->SetBattery(31.5f, 87);
    Deliver();
    ASSERT_EQ(panel->got->size(), 2u);
    auto record = nlohmann::json::parse(panel->got->back());
    EXPECT_EQ(record["temperature"].get<float>(), 31.5f);
    EXPECT_EQ(record["percent"].get<int>(), 87);
    for (const char* field : {"timeStamp", "level", "scale", "status", "health", "voltage"})
        EXPECT_TRUE(record.contains(field)) << field;
    EXPECT_EQ(host->DroppedEvents(), 0);
}

TEST_F(BatteryListener, NothingArrivesAfterStopEvenWhatWasAlreadyOnItsWay) {
    Probe* panel = Panel("System");
    bridge->StartBatteryListener("System", "ReceiveStatus");
    Deliver();
    ASSERT_EQ(panel->got->size(), 1u);

    host->SetBattery(40, 10);
    host->Flush();  // in the main thread's queue now
    bridge->StopBatteryListener("System", "ReceiveStatus");
    EXPECT_TRUE(host->BatteryReceivers().empty());
    EXPECT_EQ(host->CountOf("stopListen"), 1);
    rt.Step(1.0f / 60);
    host->SetBattery(41, 9);
    Deliver();
    EXPECT_EQ(panel->got->size(), 1u);
    EXPECT_FALSE(bridge->IsReceiving("System", "ReceiveStatus"));
}

TEST_F(BatteryListener, AReceiverGoneBeforeDeliveryGetsNothingAndOthersStillDo) {
    Probe* gone = Panel("System");
    Probe* other = Panel("Other");
    auto goneGot = gone->got;
    bridge->StartBatteryListener("System", "ReceiveStatus");
    bridge->StartBatteryListener("Other", "ReceiveStatus");
    host->SetBattery(33, 50);
    host->Flush();
    // Destroyed without stopping: the names still listen, nobody bears them.
    rt.DestroyImmediate(&gone->gameObject());
    rt.Step(1.0f / 60);
    EXPECT_TRUE(goneGot->empty());
    EXPECT_EQ(other->got->size(), 2u);  // at registration and the change

    // A record to a name whose object has no such method reaches nobody either.
    bridge->StartBatteryListener("Other", "OnOtherThing");
    Deliver();
    EXPECT_EQ(other->got->size(), 2u);
}

TEST_F(BatteryListener, APlugInThatRefusesLeavesNoReceiver) {
    Probe* panel = Panel("System");
    host->FailNext("startListen", "java.lang.ClassNotFoundException: BatteryListener");
    bridge->StartBatteryListener("System", "ReceiveStatus");
    EXPECT_FALSE(bridge->IsReceiving("System", "ReceiveStatus"));
    Deliver();
    EXPECT_TRUE(panel->got->empty());
    // Asked again, it listens.
    bridge->StartBatteryListener("System", "ReceiveStatus");
    Deliver();
    EXPECT_EQ(panel->got->size(), 1u);
}

TEST_F(BatteryListener, ChangesFromManyThreadsWhileTheReceiverComesAndGoes) {
    Probe* panel = Panel("System");
    std::atomic<int> finished{0};
    std::vector<std::thread> phoneThreads;
    for (int t = 0; t < 4; ++t)
        phoneThreads.emplace_back([&, t] {
            for (int i = 0; i < 200; ++i) host->SetBattery(20.0f + static_cast<float>(t), i % 101);
            ++finished;
        });
    bool listening = false;
    for (int frame = 0; finished < 4 || frame < 10; ++frame) {
        if (frame % 3 == 0) {
            listening = !listening;
            if (listening)
                bridge->StartBatteryListener("System", "ReceiveStatus");
            else
                bridge->StopBatteryListener("System", "ReceiveStatus");
        }
        rt.Step(1.0f / 60);
    }
    for (auto& t : phoneThreads) t.join();
    bridge->StopBatteryListener("System", "ReceiveStatus");
    Deliver();
    const size_t before = panel->got->size();
    // Listening again brings the latest record, and only that.
    bridge->StartBatteryListener("System", "ReceiveStatus");
    Deliver();
    ASSERT_EQ(panel->got->size(), before + 1);
    EXPECT_EQ(panel->got->back(), host->BatteryRecord());
    EXPECT_TRUE(host->ListenerErrors().empty());
}

TEST(BatteryListenerOnStart, AReceiverShownBeforeTheBridgeListensOnceItStarts) {
    engine::Runtime rt;
    auto host = std::make_shared<host::SimulatedAndroidHost>();
    Probe* panel = rt.CreateObject("System")->AddComponent<Probe>();
    BridgeAppHost app;
    // Asking does not start the bridge early; a cancelled wish is forgotten.
    app.StartBatteryListener("System", "ReceiveStatus");
    app.StartBatteryListener("Gone", "ReceiveStatus");
    app.StopBatteryListener("Gone", "ReceiveStatus");
    EXPECT_FALSE(Bridge::Exists());

    Bridge* bridge = Bridge::Initialize(host);
    EXPECT_EQ(host->BatteryReceivers(), (Receivers{{"System", "ReceiveStatus"}}));
    EXPECT_TRUE(bridge->IsReceiving("System", "ReceiveStatus"));
    host->Flush();
    rt.Step(1.0f / 60);
    EXPECT_EQ(panel->got->size(), 1u);
}

}  // namespace
