/*
 * Checks both directions of the bridge between the app and a simulated Android host. Calls on the
 * bridge are compared with the Java calls the host recorded and with the captured log. Callbacks
 * take two steps: the host's thread stores the state at once and posts an event, and the next
 * frame of the runtime hands that event to the subscribers on the main thread. Tests therefore
 * flush the host first and step the runtime second, looking at the state in between. Bridge state
 * and subscriber lists are static, so a test begins with a new Runtime, which resets them.
 */
#include "wallpaper/bridge/live_wallpaper_manager_droid.h"

#include <gtest/gtest.h>

#include <functional>
#include <thread>

#include "framework/core/mlog.h"
#include "platform/android/simulated_android_host.h"
#include "platform/engine/core/log.h"
#include "platform/engine/core/runtime.h"
#include "wallpaper/bridge/live_wallpaper_listener_proxy.h"

namespace {

using Bridge = LiveWallpaperManagerDroid;
using host::HostCall;
using host::JavaArgs;
using host::JavaType;
using host::JavaValue;
using Strings = std::vector<std::string>;

// Gives a test a running bridge on its own host, with call record and log emptied. The runtime is
// declared first because constructing one resets the bridge, so it has to exist before SetUp
// starts the bridge.
class BridgeTest : public ::testing::Test {
  protected:
    engine::Runtime rt;  // a fresh app instance: no bridge, fields at their start values
    std::shared_ptr<host::SimulatedAndroidHost> host =
        std::make_shared<host::SimulatedAndroidHost>();
    engine::LogCapture log;
    Bridge* bridge = nullptr;

    void SetUp() override {
        // The app logger is switched on for all its kinds, since another test may have left it off
        // and the expected lines would then be missing.
        MLog::SetLogger(true, true, true);
        bridge = Bridge::Initialize(host);
        // Starting the bridge makes Java calls and writes log lines of its own; clearing both
        // leaves a test with just what it causes itself.
        host->ClearCalls();
        log.Clear();
    }
    // Lets the host finish delivering raised events while the fixture's members still exist. No
    // frame is run, so events posted here do not reach subscribers.
    void TearDown() override { host->Flush(); }
    /// Delivers what the host raised so far, then runs one frame.
    void Deliver() {
        host->Flush();
        rt.Step(1.0f / 60);
    }
    Strings LogTexts() const {
        Strings out;
        for (const auto& l : log.lines()) out.push_back(l.text);
        return out;
    }
};

// ---- calls ----

struct CallCase {
    const char* name;
    std::function<void(Bridge&)> call;
    const char* method;  // nullptr: no Java call
    // Compared with the recorded arguments and used to build the expected signature, so the C++
    // type counts: int32_t{7} is a Java int, std::string a Java string and Strings a single
    // argument holding a list.
    JavaArgs args;
    Strings logLines;  // the lines written around the call, in order
    bool engineLog;    // written to the engine log even with the app logger off
};

// One table drives all the cases, and each call is made twice: with the app logger on, to check
// the Java call and the full log, and with it off, to see which lines go to the engine log
// directly.
TEST_F(BridgeTest, EveryCallReachesJavaByExactNameAndArgumentsWithItsLogLines) {
    const std::vector<CallCase> cases = {
        {"OpenPreview(className)",
         [](Bridge& b) { b.OpenPreview("com.x.Service"); },
         "openLiveWallpaperPreview",
         {Strings{"com.x.Service"}},
         {},
         false},
        {"OpenPreview",
         [](Bridge& b) { b.OpenPreview(); },
         "openLiveWallpaperPreview",
         {},
         {},
         false},
        {"LoadImg", [](Bridge& b) { b.LoadImg(); }, "TestLoadImg", {}, {}, false},
        {"LaunchActivity(className)",
         [](Bridge& b) { b.LaunchActivity("com.x.Main"); },
         "launchVarnelActivity",
         {Strings{"com.x.Main"}},
         {},
         false},
        {"LaunchActivity",
         [](Bridge& b) { b.LaunchActivity(); },
         "launchVarnelActivity",
         {},
         {},
         false},
        {"ClosePopActivity",
         [](Bridge& b) { b.ClosePopActivity(); },
         "ClosePopActivity",
         {},
         {},
         false},
        {"SetAlarmTime",
         [](Bridge& b) { b.SetAlarmTime("07:30", "1,2,3"); },
         "setAlarmTime",
         {std::string("07:30"), std::string("1,2,3")},
         {},
         false},
        {"AddNote",
         [](Bridge& b) { b.AddNote(7, "2027-01-05 09:05:00", "call mum"); },
         "AddNote",
         {int32_t{7}, std::string("2027-01-05 09:05:00"), std::string("call mum")},
         {"*****nodeDroid===>AddNote1", "*****nodeDroid===>AddNote2"},
         true},
        {"RemoveNote",
         [](Bridge& b) { b.RemoveNote(7); },
         "RemoveNote",
         {int32_t{7}},
         {"RemoveData4", "RemoveData5", "RemoveData6"},
         true},
        {"SetNoteTime",
         [](Bridge& b) { b.SetNoteTime(7, "2027-01-06 10:00:00"); },
         "SetNoteTime",
         {int32_t{7}, std::string("2027-01-06 10:00:00")},
         {},
         false},
        {"SetAlertStr",
         [](Bridge& b) { b.SetAlertStr(7, "feed cat"); },
         "SetAlertStr",
         {int32_t{7}, std::string("feed cat")},
         {"*****node===>进入DrioidSetAlertStr，id,text：7:feed cat",
          "*****node===>DrioidSetAlertStr完成"},
         true},
        {"NoticeMessage",
         [](Bridge& b) { b.NoticeMessage("hello"); },
         "noticeMessage",
         {std::string("hello")},
         {},
         false},
        {"SendMail",
         [](Bridge& b) { b.SendMail("help@example.com"); },
         "sendMail",
         {std::string("help@example.com")},
         {"唤起 mail客户端 mail:help@example.com"},
         false},
        {"CallGooglePlay",
         [](Bridge& b) { b.CallGooglePlay("com.x.app"); },
         "callGooglePlay",
         {std::string("com.x.app")},
         {"唤起跳转 pkg:com.x.app"},
         false},
        {"OpenOrInstallApp",
         [](Bridge& b) { b.OpenOrInstallApp("com.y.app", "https://example.com/y"); },
         "openOrInstallApp",
         {std::string("com.y.app"), std::string("https://example.com/y")},
         {"打开app pkg:com.y.app"},
         false},
        {"OpenUrl",
         [](Bridge& b) { b.OpenUrl("https://example.com"); },
         "openUrl",
         {std::string("https://example.com")},
         {"跳转链接:https://example.com"},
         false},
        {"ClearWallpaper",
         [](Bridge& b) { b.ClearWallpaper(); },
         "clearLiveWallpaper",
         {},
         {"清除壁纸"},
         false},
        {"ShowWebView",
         [](Bridge& b) { b.ShowWebView("https://example.com/g"); },
         "showWebView",
         {std::string("https://example.com/g")},
         {"显示WebView:https://example.com/g"},
         false},
        {"BackDesk", [](Bridge& b) { b.BackDesk(); }, "backDesk", {}, {"返回到桌面"}, false},
        {"SelectVideo",
         [](Bridge& b) { b.SelectVideo("DanceData3"); },
         "openFileSelect",
         {std::string("DanceData3")},
         {"选择视频"},
         false},
        {"StopDecode", [](Bridge& b) { b.StopDecode(); }, "stopDecode", {}, {"停止解码"}, false},
        {"PlayMusic",
         [](Bridge& b) { b.PlayMusic("/music/a.mp3"); },
         nullptr,
         {},
         {"播放音频 :/music/a.mp3"},
         false},
        {"stopMusic", [](Bridge& b) { b.stopMusic(); }, nullptr, {}, {"停止音频"}, false},
        {"PauseMusic", [](Bridge& b) { b.PauseMusic(); }, "pauseMusic", {}, {}, false},
        {"ResumeMusic", [](Bridge& b) { b.ResumeMusic(); }, "resumeMusic", {}, {}, false},
        {"ShowTimePickerDialog",
         [](Bridge& b) { b.ShowTimePickerDialog(); },
         "showTimePickerDialog",
         {},
         {},
         false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Emptied per case, because the checks below expect exactly one call, or none, and compare
        // the whole log.
        host->ClearCalls();
        log.Clear();
        c.call(*bridge);
        auto calls = host->Calls();
        // PlayMusic and stopMusic have no Java method in the table: they must write their log line
        // and leave the host alone.
        if (!c.method) {
            EXPECT_TRUE(calls.empty());
        } else {
            ASSERT_EQ(calls.size(), 1u);
            EXPECT_EQ(calls[0].kind, HostCall::Kind::Instance);
            EXPECT_EQ(calls[0].method, c.method);
            EXPECT_EQ(calls[0].args, c.args);
            // The return type is part of a Java signature, so this also proves that the call was
            // made as void. For SetAlarmTime with its two strings it is
            // (Ljava/lang/String;Ljava/lang/String;)V.
            EXPECT_EQ(calls[0].signature, host::MethodSignature(c.args, JavaType::Void));
        }
        EXPECT_EQ(LogTexts(), c.logLines);

        // With the app logger off only the engine-log lines remain.
        MLog::SetLogger(false, false, false);
        log.Clear();
        c.call(*bridge);
        // AddNote, for example, still writes both of its lines here, while SendMail writes none.
        EXPECT_EQ(LogTexts(), c.engineLog ? c.logLines : Strings{});
        // The next case's first pass expects the app logger's lines, so it goes back on inside the
        // loop.
        MLog::SetLogger(true, true, true);
    }
}

// The rates differ from one another, so a getter wired to the wrong Java method would return a
// visibly wrong number. They are also exact in binary, as 71.25 is.
TEST_F(BridgeTest, ResultsComeBackAsBoolFloatAndInt) {
    host->SetWallpaperSet(true);
    host->SetMemoryUsedRate(71.25f);
    host->SetRomUsedRate(40.5f);
    host->SetCpuUsed(9.75f);
    host->SetKeyboardHeight(912);
    host->SetShakeValue(1.5f);
    host->SetMusicPlaying(true);
    EXPECT_TRUE(bridge->IsSelfWallpaper());
    EXPECT_FLOAT_EQ(bridge->GetMemoryUsedRate(), 71.25f);
    EXPECT_FLOAT_EQ(bridge->GetROMUsedRate(), 40.5f);
    EXPECT_FLOAT_EQ(bridge->GetCpuUsed(), 9.75f);
    EXPECT_EQ(bridge->GetKeyboardHeight(), 912);
    EXPECT_FLOAT_EQ(bridge->ShakePhoneFloat(), 1.5f);
    EXPECT_TRUE(bridge->IsMusicPlaying());
    EXPECT_TRUE(bridge->GetVarnelPlayer());
    // Asking again after the change shows that the bridge reads the host anew and does not keep
    // the first answer.
    host->SetWallpaperSet(false);
    EXPECT_FALSE(bridge->IsSelfWallpaper());

    Strings methods;
    for (const auto& c : host->Calls()) methods.push_back(c.method);
    // Nine queries give nine entries in the order asked. The host's setters above leave no trace
    // in the record, as they play the phone and are not calls from the app.
    EXPECT_EQ(methods, (Strings{"isWallpaperSet", "getMemoryUsedRate", "getROMUsedRate",
                                "getCpuUsed", "getKeyboardHeight", "shakePhoneFloat",
                                "isMusicPlaying", "varnelPlayer", "isWallpaperSet"}));
    EXPECT_EQ(host->CallsTo("getKeyboardHeight")[0].signature, "()I");
    EXPECT_EQ(host->CallsTo("isWallpaperSet")[0].signature, "()Z");
}

// Both rounds use the id 99, and the first removes a note that does not exist yet, which must do
// no harm. One note is left at the end, with the time of the second round.
TEST_F(BridgeTest, NextAlarmReplacesTheOldReminderThroughRemoveThenAdd) {
    for (const char* time : {"2027-01-01 07:00:00", "2027-01-02 07:00:00"}) {
        bridge->RemoveNote(99);
        bridge->AddNote(99, time, "");
    }
    Strings methods;
    for (const auto& c : host->Calls()) methods.push_back(c.method);
    EXPECT_EQ(methods, (Strings{"RemoveNote", "AddNote", "RemoveNote", "AddNote"}));
    auto notes = host->Notes();
    ASSERT_EQ(notes.size(), 1u);
    EXPECT_EQ(notes[99].time, "2027-01-02 07:00:00");
}

TEST_F(BridgeTest, JavaFailuresReachTheCallerUncaught) {
    // The failure is armed for one call, so the second query below goes through normally.
    host->FailNext("isWallpaperSet", "java.lang.IllegalStateException: no service");
    EXPECT_THROW(bridge->IsSelfWallpaper(), host::JavaException);
    EXPECT_NO_THROW(bridge->IsSelfWallpaper());  // not retried, not remembered
    // The failed call counts as well: one failure and one success make 2, and a silent retry
    // inside the bridge would make it 3.
    EXPECT_EQ(host->CountOf("isWallpaperSet"), 2);
}

TEST(BridgeLifecycle, StartGetsTheJavaManagerAndRegistersOneListener) {
    engine::Runtime rt;
    MLog::SetLogger(true, true, true);
    // The capture has to exist before the bridge starts, or the two start-up lines checked below
    // would be missed.
    engine::LogCapture log;
    auto host = std::make_shared<host::SimulatedAndroidHost>();
    EXPECT_FALSE(Bridge::Exists());
    Bridge* bridge = Bridge::Initialize(host);
    ASSERT_TRUE(Bridge::Exists());
    EXPECT_EQ(Bridge::Instance(), bridge);
    EXPECT_EQ(bridge->host(), host);

    auto calls = host->Calls();
    // Start-up is three steps in a fixed order: fetch the Java manager, create the listener proxy,
    // then register it with the manager.
    ASSERT_EQ(calls.size(), 3u);
    EXPECT_EQ(calls[0].kind, HostCall::Kind::Static);
    EXPECT_EQ(calls[0].className, "com.ferrinz.varnel.lwp.LiveWallpaperManager");
    EXPECT_EQ(calls[0].method, "getInstance");
    EXPECT_EQ(calls[0].signature, "()Ljava/lang/Object;");
    EXPECT_EQ(calls[1].kind, HostCall::Kind::Proxy);
    EXPECT_EQ(calls[1].className, "com.ferrinz.varnel.lwp.LiveWallpaperListener");
    EXPECT_EQ(calls[2].method, "setEventListener");
    EXPECT_TRUE(host->HasListener());
    ASSERT_GE(log.lines().size(), 2u);
    EXPECT_EQ(log.lines()[0].text, "LiveWallpaperManagerDroid Initialize");
    EXPECT_EQ(log.lines()[1].text, "LiveWallpaperManagerDroid setEventListener");

    // Later starts keep the one bridge and its host.
    auto other = std::make_shared<host::SimulatedAndroidHost>();
    // A second start with another host returns the running bridge and logs a message. The other
    // host gets no call at all, and the first is not asked for its manager again.
    EXPECT_EQ(Bridge::Initialize(other), bridge);
    EXPECT_EQ(bridge->host(), host);
    EXPECT_TRUE(log.Contains("already runs on another host"));
    EXPECT_TRUE(other->Calls().empty());
    EXPECT_EQ(host->CountOf("getInstance"), 1);
}

TEST(BridgeLifecycle, WithoutAHostTheAppInstanceUsesTheDefaultSimulatedHost) {
    engine::Runtime rt;
    // Instance starts the bridge when none runs yet, falling back on the shared default host
    // because none was given.
    Bridge* bridge = Bridge::Instance();
    EXPECT_EQ(bridge->host(), host::SimulatedAndroidHost::Default());
    EXPECT_TRUE(host::SimulatedAndroidHost::Default()->HasListener());

    // Constructing this runtime is enough to drop the bridge, even though the first one is still
    // in scope. Asking for the instance afterwards starts a new bridge.
    engine::Runtime fresh;  // a new app instance starts without the bridge
    EXPECT_FALSE(Bridge::Exists());
    EXPECT_NE(Bridge::Instance()->host(), nullptr);
}

// Overriding the static call alone is enough to break the start, because getInstance, its first
// step, is a static call.
struct FailingHost : host::SimulatedAndroidHost {
    host::JavaValue CallStatic(std::string_view, std::string_view, const JavaArgs&,
                               JavaType) override {
        throw host::JavaException("java.lang.ClassNotFoundException: plug-in missing");
    }
};

TEST(BridgeLifecycle, AFailedStartReachesTheCallerAndLeavesNoBridge) {
    engine::Runtime rt;
    auto failing = std::make_shared<FailingHost>();
    EXPECT_THROW(Bridge::Initialize(failing), host::JavaException);
    // A half-started bridge must not stay behind: the next Initialize would return it instead of
    // starting on the good host.
    EXPECT_FALSE(Bridge::Exists());
    auto good = std::make_shared<host::SimulatedAndroidHost>();
    EXPECT_EQ(Bridge::Initialize(good)->host(), good);
}

// ---- callbacks ----

struct Received {
    // The two lists grow together: threads[i] is the thread on which events[i] was received.
    std::vector<std::string> events;
    std::vector<std::thread::id> threads;
    // Notes the calling thread, so it has to be called from within the subscriber itself.
    void Add(std::string e) {
        events.push_back(std::move(e));
        threads.push_back(std::this_thread::get_id());
    }
};

struct CallbackCase {
    const char* name;
    // Called on the test's thread, but it merely asks the host to raise the event; the listener
    // runs on the host's own thread.
    std::function<void(host::SimulatedAndroidHost&)> raise;
    std::function<std::string()> stored;  // the static state right after the host thread ran
    // Empty for callbacks that keep no state, such as the settings button, whose stored function
    // returns an empty text.
    std::string storedExpected;
    std::string received;  // what the subscriber got on the main thread
};

// Whole numbers print without decimals, so the insets 0, 96, 0, 144 become 0,96,0,144.
std::string Floats(const std::array<float, 4>& v) {
    return engine::Format("{0},{1},{2},{3}", v[0], v[1], v[2], v[3]);
}

// The twelve subscribers all write to one list, so comparing that list with a single expected text
// also proves that a callback did not set off somebody else's event.
TEST_F(BridgeTest, EachCallbackStoresAtOnceAndReachesItsSubscribersOnTheMainThread) {
    Received got;
    // The address serves as the subscriber's key, the value that Remove takes elsewhere to
    // unsubscribe.
    void* me = &got;
    Bridge::insetsUpdated.Add(me, [&](int l, int t, int r, int b) {
        got.Add(engine::Format("insets {0},{1},{2},{3}", l, t, r, b));
    });
    Bridge::wallpaperOffsetsUpdated.Add(me, [&](float x, float y, float xs, float ys, bool s) {
        got.Add(engine::Format("offsets {0},{1},{2},{3},{4}", x, y, xs, ys, s));
    });
    Bridge::darkModeEnableUpdated.Add(me, [&](bool d) { got.Add(engine::Format("dark {0}", d)); });
    Bridge::screenDisplayStatusUpdated.Add(
        me, [&](ScreenStatus s) { got.Add("screen " + engine::EnumName(s)); });
    Bridge::enterActivityUpdated.Add(me,
                                     [&](bool a) { got.Add(engine::Format("activity {0}", a)); });
    Bridge::serviceIsInPreviewUpdated.Add(
        me, [&](bool p) { got.Add(engine::Format("preview {0}", p)); });
    Bridge::settingsButtonPressed.Add(me, [&] { got.Add("settings"); });
    Bridge::onStartDecode.Add(
        me, [&](int total, int frame) { got.Add(engine::Format("start {0}/{1}", frame, total)); });
    Bridge::onDecodeFrame.Add(me, [&] { got.Add("frame"); });
    Bridge::onDecodeFinish.Add(
        me, [&](std::string audio, std::string pose) { got.Add("finish " + audio + " " + pose); });
    Bridge::onTimePickerSet.Add(me, [&](std::string t) { got.Add("time " + t); });
    Bridge::onBackBtnPressed.Add(me, [&] { got.Add("back"); });

    auto none = [] { return std::string(); };
    const std::vector<CallbackCase> cases = {
        {"InsetsUpdated", [](auto& h) { h.SetInsets(0, 96, 0, 144); },
         [] { return Floats(Bridge::insets.Load()); }, "0,96,0,144", "insets 0,96,0,144"},
        {"WallpaperOffsetsUpdated", [](auto& h) { h.SetOffsets(0.25f, 0.5f, 0.25f, 0, true); },
         [] {
             // The simulated flag is stored apart from the four floats, so both are joined into
             // one text, ending in 0True for a last float of 0 and a set flag.
             return Floats(Bridge::offset.Load()) + engine::ToText(Bridge::offsetSimulated.load());
         },
         "0.25,0.5,0.25,0True", "offsets 0.25,0.5,0.25,0,True"},
        {"DarkModeEnableUpdated", [](auto& h) { h.SetDarkMode(true); },
         [] { return engine::ToText(Bridge::isDarkModeEnabled.load()); }, "True", "dark True"},
        {"ScreenDisplayStatusUpdated", [](auto& h) { h.SetScreenStatus(1); },
         [] { return engine::EnumName(Bridge::screenStatus.load()); }, "LockedAndAOD",
         "screen LockedAndAOD"},
        {"EnterActivityUpdated", [](auto& h) { h.EnterActivity(true); },
         [] { return engine::ToText(Bridge::isInActivity.load()); }, "True", "activity True"},
        {"ServiceIsInPreviewUpdated", [](auto& h) { h.SetServicePreview(true); },
         [] { return engine::ToText(Bridge::isInServicePreview.load()); }, "True", "preview True"},
        {"SettingsButtonPressed", [](auto& h) { h.PressSettings(); }, none, "", "settings"},
        {"onStartDecode", [](auto& h) { h.StartDecode(120, 0); }, none, "", "start 0/120"},
        {"onDecodeFrame", [](auto& h) { h.DecodeFrame(); }, none, "", "frame"},
        {"onDecodeFinish", [](auto& h) { h.FinishDecode("/data/a.aac", "DanceData2"); }, none, "",
         "finish /data/a.aac DanceData2"},
        {"OnTimePickerSet", [](auto& h) { h.PickTime("21:45"); }, none, "", "time 21:45"},
        {"OnAppBackBtnPressed", [](auto& h) { h.PressBack(); }, none, "", "back"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The subscribers hold a reference to this object, so it is emptied by assignment and goes
        // on receiving for the next case.
        got = {};
        c.raise(*host);
        // After the flush the host's thread has run the callback but no frame has: the state must
        // be stored already, and the subscribers must not have been called.
        host->Flush();
        EXPECT_EQ(c.stored(), c.storedExpected);
        EXPECT_TRUE(got.events.empty()) << "subscribers ran before the main thread did";
        rt.Step(1.0f / 60);
        EXPECT_EQ(got.events, Strings{c.received});
        ASSERT_EQ(got.threads.size(), 1u);
        EXPECT_EQ(got.threads[0], std::this_thread::get_id());
    }
}

// The field holds just the latest value, whereas the queue keeps both events. Code that reads the
// field sees no change, and a subscriber sees true and then false.
TEST_F(BridgeTest, EnteringAndAtOnceLeavingRunsBothInOrderAndEndsInWallpaperMode) {
    EXPECT_FALSE(Bridge::isInActivity);  // wallpaper mode before any callback
    std::vector<bool> seen;
    Bridge::enterActivityUpdated.Add(this, [&](bool a) { seen.push_back(a); });
    host->EnterActivity(true);
    host->EnterActivity(false);
    host->Flush();
    EXPECT_FALSE(Bridge::isInActivity);
    // Compared before a frame runs, so the lines were written during the callbacks and not by the
    // posted events. Two lines per callback are expected because the bridge exists; without it the
    // second is left out.
    EXPECT_EQ(LogTexts(),
              (Strings{
                  "LiveWallpaperManagerDroid EnterActivityUpdated True Instance exist True",
                  "LiveWallpaperManagerDroid Instance.isInActivity True",
                  "LiveWallpaperManagerDroid EnterActivityUpdated False Instance exist True",
                  "LiveWallpaperManagerDroid Instance.isInActivity False",
              }));
    rt.Step(1.0f / 60);
    EXPECT_EQ(seen, (std::vector<bool>{true, false}));
}

TEST_F(BridgeTest, StartDecodeLogsOnTheHostThread) {
    // The total comes first and the current frame second, matching the order in the logged text.
    // No frame of the runtime is run, so the line cannot come from a posted event.
    host->StartDecode(240, 3);
    host->Flush();
    EXPECT_EQ(LogTexts(), Strings{"LiveWallpaper onStartDecode totalFrame:240 Frame:3"});
}

TEST_F(BridgeTest, ActivityEndIsRecordedOnTheMainThread) {
    host->DestroyActivity();
    host->Flush();
    // Unlike the static mode fields, this member is not set by the callback itself: it changes
    // when the posted work runs in the next frame.
    EXPECT_FALSE(bridge->isDestoryActivity);
    rt.Step(1.0f / 60);
    EXPECT_TRUE(bridge->isDestoryActivity);
}

TEST_F(BridgeTest, ImageLoadedCallbackChangesNothing) {
    Received got;
    Bridge::onTimePickerSet.Add(this, [&](std::string t) { got.Add(t); });
    host->LoadImageDone({1, 2, 3, 4});
    host->Flush();
    // An empty queue shows that the callback posted nothing, and the empty error list that the
    // listener knows it and accepts its bytes.
    EXPECT_EQ(rt.mainQueue()->Pending(), 0u);
    EXPECT_TRUE(host->ListenerErrors().empty());
    rt.Step(1.0f / 60);
    EXPECT_TRUE(got.events.empty());
}

// A posted event carries no copy of the subscribers. One added between the post and the frame is
// called, and one removed in that gap is not.
TEST_F(BridgeTest, PostedEventsUseTheSubscriberListAsItStandsWhenTheyRun) {
    std::vector<std::string> seen;
    host->PressBack();  // posted while nobody listens
    host->Flush();
    Bridge::onBackBtnPressed.Add(this, [&] { seen.push_back("late subscriber"); });
    rt.Step(1.0f / 60);
    EXPECT_EQ(seen, Strings{"late subscriber"});

    host->PressBack();
    host->Flush();
    Bridge::onBackBtnPressed.Remove(this);
    rt.Step(1.0f / 60);
    // Still the one entry from the first half, as the second press found nobody subscribed when
    // its event ran.
    EXPECT_EQ(seen.size(), 1u);
}

// The listener looks a callback up by name and argument types together. An int where a bool is
// expected is therefore as unknown as a name that does not exist, and both end as errors on the
// Java side.
TEST_F(BridgeTest, UnknownCallbacksAreRefusedAsJavaWouldSeeThem) {
    host->Raise("EnterActivityUpdated", {int32_t{1}});  // wrong argument type
    host->Raise("onKeyboardShown", {});
    host->Flush();
    auto errors = host->ListenerErrors();
    ASSERT_EQ(errors.size(), 2u);
    EXPECT_NE(errors[0].find("NoSuchMethodError"), std::string::npos);
    EXPECT_NE(errors[0].find("EnterActivityUpdated(I)V"), std::string::npos);
    EXPECT_FALSE(Bridge::isInActivity);
    // A refused callback must leave no half effect: the mode is unchanged and nothing waits for
    // the main thread.
    EXPECT_EQ(rt.mainQueue()->Pending(), 0u);
}

TEST(BridgeCallbacks, BeforeTheBridgeExistsACallbackOnlyStoresItsState) {
    engine::Runtime rt;
    MLog::SetLogger(true, true, true);
    engine::LogCapture log;
    // Built by hand and tied to no bridge or host, so its methods are called directly from a
    // thread of the test's own.
    LiveWallpaperListenerProxy proxy;
    std::thread javaThread([&] {
        proxy.EnterActivityUpdated(true);
        proxy.ScreenDisplayStatusUpdated(3);
        proxy.InsetsUpdated(1, 2, 3, 4);
    });
    // Joined before the checks, so that the stored values and the log are complete when they are
    // read.
    javaThread.join();
    EXPECT_TRUE(Bridge::isInActivity);
    EXPECT_EQ(Bridge::screenStatus, ScreenStatus::Unlocked);
    EXPECT_EQ(Floats(Bridge::insets.Load()), "1,2,3,4");
    // Of the three callbacks just the activity one logs, and without a bridge it stops after its
    // first line, which reports Instance exist False.
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_EQ(log.lines()[0].text,
              "LiveWallpaperManagerDroid EnterActivityUpdated True Instance exist False");
    EXPECT_EQ(rt.mainQueue()->Pending(), 0u);
    // A callback must not start the bridge as a side effect, which would happen on a Java thread
    // here.
    EXPECT_FALSE(Bridge::Exists());
}

TEST(BridgeCallbacks, ANewAppInstanceStartsInWallpaperModeAndIgnoresTheOldHost) {
    // Declared outside the block so that the host outlives the first app instance and can go on
    // raising events into the second.
    auto oldHost = std::make_shared<host::SimulatedAndroidHost>();
    {
        engine::Runtime rt;
        Bridge::Initialize(oldHost);
        oldHost->EnterActivity(true);
        oldHost->SetScreenStatus(3);
        oldHost->Flush();
        // Makes sure that the old instance really had left wallpaper mode, or the checks for the
        // start values below would prove nothing.
        EXPECT_TRUE(Bridge::isInActivity);
    }
    engine::Runtime fresh;
    EXPECT_FALSE(Bridge::isInActivity);
    // The first instance ended with status 3, Unlocked, so LockedAndOff shows that the new runtime
    // put the field back to its start value.
    EXPECT_EQ(Bridge::screenStatus, ScreenStatus::LockedAndOff);
    EXPECT_TRUE(Bridge::screenDisplayStatusUpdated.empty());
    oldHost->EnterActivity(true);  // the old proxy is detached
    oldHost->Flush();
    // The event must neither store its state nor post anything, even though these static fields
    // are the same ones the first instance used.
    EXPECT_FALSE(Bridge::isInActivity);
    EXPECT_EQ(fresh.mainQueue()->Pending(), 0u);
}

}  // namespace
