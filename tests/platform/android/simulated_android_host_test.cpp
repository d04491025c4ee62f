/*
 * Drives a simulated Java side of an Android phone by method name, argument list and expected
 * result type, and checks the answers, the call record and the events that come back. Failed
 * lookups and scripted failures surface as JavaException. The fixture fetches the manager object
 * first; a test that wants events then registers a listener wrapped in a proxy. Events travel on
 * the host's own callback thread, so tests raise them, call Flush, and read the recorders
 * afterwards. Battery messages take a second path, through static calls and a message sink. The
 * last test uses the host that belongs to the current engine Runtime, where a frame step can stand
 * in for Flush.
 */
#include "platform/android/simulated_android_host.h"

#include <gtest/gtest.h>

#include <atomic>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "platform/engine/core/runtime.h"

namespace {

using host::JavaArgs;
using host::JavaException;
using host::JavaObject;
using host::JavaType;
using host::JavaValue;

/// Records what the host delivers, and on which thread.
struct RecordingListener : host::JavaListener {
    // Held by Invoke on the callback thread. Most tests read the vectors without it, which relies
    // on Flush having returned and no further event having been raised since.
    std::mutex mutex;
    // Method name and arguments, in the order of delivery.
    std::vector<std::pair<std::string, JavaArgs>> events;
    // Runs parallel to events: entry i is the thread that delivered event i.
    std::vector<std::thread::id> threads;
    // Written by the test thread without the lock, so change it only while no event is pending,
    // that is, after a Flush or before the first event.
    bool throwOnInvoke = false;
    void Invoke(std::string_view method, const JavaArgs& args) override {
        std::lock_guard lock(mutex);
        events.emplace_back(std::string(method), args);
        threads.push_back(std::this_thread::get_id());
        // Thrown after the event is stored, so a delivery that fails still shows up in events.
        if (throwOnInvoke) throw JavaException("boom");
    }
};

// Gives each test a fresh host, a listener that is not yet registered, and the manager object that
// most calls go to.
class SimulatedHost : public ::testing::Test {
  protected:
    host::SimulatedAndroidHost h;
    std::shared_ptr<RecordingListener> listener = std::make_shared<RecordingListener>();
    JavaObject manager;

    void SetUp() override {
        // std::get throws if the answer holds anything but an object, so a wrong result type fails
        // here. This call goes into the host's record too; tests that check totals have to count
        // it.
        manager = std::get<JavaObject>(
            h.CallStatic(host::kLiveWallpaperManagerClass, "getInstance", {}, JavaType::Object));
    }
    // Kept out of SetUp because some tests look at the host before it has a listener: dropped
    // events, HasListener, a rejected proxy.
    void Register() {
        JavaObject proxy = h.CreateProxy(host::kLiveWallpaperListenerInterface, listener);
        h.Call(manager, "setEventListener", {proxy}, JavaType::Void);
    }
    // Returns the message of the JavaException that fn raises, or "" if it raises none. Comparing
    // with "" therefore tests whether the call failed at all. Other exception types pass through
    // and fail the test.
    std::string ErrorOf(const std::function<void()>& fn) {
        try {
            fn();
        } catch (const JavaException& ex) {
            return ex.what();
        }
        return "";
    }
};

// The argument part of a signature comes from the type each value holds, and the result part from
// the JavaType. For 1.5f, true and an empty int8_t vector with a Boolean result that gives F, Z
// and [B, then Z: "(FZ[B)Z". An empty array still has its element type.
TEST(JavaSignature, FollowsJniForEveryType) {
    EXPECT_EQ(host::MethodSignature({}, JavaType::Void), "()V");
    EXPECT_EQ(
        host::MethodSignature({int32_t{1}, std::string("t"), std::string("a")}, JavaType::Void),
        "(ILjava/lang/String;Ljava/lang/String;)V");
    EXPECT_EQ(host::MethodSignature({std::vector<std::string>{"c"}}, JavaType::Void),
              "([Ljava/lang/String;)V");
    EXPECT_EQ(host::MethodSignature({1.5f, true, std::vector<int8_t>{}}, JavaType::Boolean),
              "(FZ[B)Z");
    // A handle does not bring its class along, so an object argument is written as
    // java/lang/Object.
    EXPECT_EQ(host::MethodSignature({JavaObject{3}}, JavaType::Int), "(Ljava/lang/Object;)I");
    // Describe shows values rather than types: strings in quotes, arrays in brackets, the whole
    // list in parentheses.
    EXPECT_EQ(
        host::Describe(JavaArgs{int32_t{99}, std::string("x"), std::vector<std::string>{"a"}}),
        "(99, \"x\", [\"a\"])");
}

// Lookup goes by name, argument types and result type together. The message carries the signature
// built from the arguments that were passed, which tells the reader what the caller asked for.
TEST_F(SimulatedHost, LookupFailuresRaiseWithTheJniSignatureAndAreStillRecorded) {
    EXPECT_TRUE(manager);
    EXPECT_NE(ErrorOf([&] {
                  h.CallStatic("com.other.Missing", "getInstance", {}, JavaType::Object);
              }).find("ClassNotFoundException"),
              std::string::npos);
    // Method names are case-sensitive.
    EXPECT_NE(ErrorOf([&] {
                  h.Call(manager, "addNote", {int32_t{1}, std::string("t"), std::string("a")},
                         JavaType::Void);
              }).find("NoSuchMethodError: addNote(ILjava/lang/String;Ljava/lang/String;)V"),
              std::string::npos);
    // A plain string where the method takes a one-element array.
    EXPECT_NE(ErrorOf([&] {
                  h.Call(manager, "launchVarnelActivity", {std::string("cls")}, JavaType::Void);
              }).find("launchVarnelActivity(Ljava/lang/String;)V"),
              std::string::npos);
    // The result type is part of the lookup.
    EXPECT_NE(ErrorOf([&] { h.Call(manager, "isWallpaperSet", {}, JavaType::Int); }), "");
    // A default-constructed JavaObject acts as the null reference, so the call fails on the target
    // even though the method name is a real one.
    EXPECT_NE(ErrorOf([&] {
                  h.Call(JavaObject{}, "backDesk", {}, JavaType::Void);
              }).find("NullPointerException"),
              std::string::npos);
    // Fields are looked up by exact name as well: "player" fails here, while "varnelPlayer" is
    // found in the next test.
    EXPECT_NE(ErrorOf([&] { h.GetField(manager, "player", JavaType::Object); }), "");
    // The record keeps the name as the caller wrote it. The misspelt "addNote" has its own count
    // of 1 although no such method was found.
    EXPECT_EQ(h.CountOf("addNote"), 1);
    EXPECT_EQ(h.CountOf("launchVarnelActivity"), 1);
    EXPECT_EQ(h.CallsTo("addNote")[0].signature, "(ILjava/lang/String;Ljava/lang/String;)V");
}

TEST_F(SimulatedHost, ScriptedAnswersReachTheCaller) {
    h.SetWallpaperSet(true);
    h.SetMemoryUsedRate(61.5f);
    h.SetRomUsedRate(33.25f);
    h.SetCpuUsed(12.0f);
    h.SetKeyboardHeight(840);
    h.SetShakeValue(0.5f);
    h.SetMusicPlaying(true);
    // The comparison covers the held type as well as the number: an int 1 would not equal
    // JavaValue{true}.
    EXPECT_EQ(h.Call(manager, "isWallpaperSet", {}, JavaType::Boolean), JavaValue{true});
    EXPECT_EQ(h.Call(manager, "getMemoryUsedRate", {}, JavaType::Float), JavaValue{61.5f});
    EXPECT_EQ(h.Call(manager, "getROMUsedRate", {}, JavaType::Float), JavaValue{33.25f});
    EXPECT_EQ(h.Call(manager, "getCpuUsed", {}, JavaType::Float), JavaValue{12.0f});
    EXPECT_EQ(h.Call(manager, "getKeyboardHeight", {}, JavaType::Int), JavaValue{int32_t{840}});
    EXPECT_EQ(h.Call(manager, "shakePhoneFloat", {}, JavaType::Float), JavaValue{0.5f});
    // Requests change the scripted state: music was set to playing above, and after this call the
    // host answers false.
    h.Call(manager, "pauseMusic", {}, JavaType::Void);
    EXPECT_EQ(h.Call(manager, "isMusicPlaying", {}, JavaType::Boolean), JavaValue{false});
    // The handle's value is left open; the test checks just the kind. This works because the
    // alternatives of JavaValue stand in the same order as the enumerators of JavaType, an order
    // that has to be kept when either is extended.
    EXPECT_EQ(h.GetField(manager, "varnelPlayer", JavaType::Object).index(),
              static_cast<size_t>(JavaType::Object));

    // The failure is used up by one call. The first getCpuUsed raises the given text unchanged,
    // and the second returns 12.0 again, so the scripted answer survives the failure.
    h.FailNext("getCpuUsed", "java.lang.SecurityException: denied");
    EXPECT_EQ(ErrorOf([&] { h.Call(manager, "getCpuUsed", {}, JavaType::Float); }),
              "java.lang.SecurityException: denied");
    EXPECT_EQ(h.Call(manager, "getCpuUsed", {}, JavaType::Float), JavaValue{12.0f});
}

TEST_F(SimulatedHost, AnAppPollingEveryFrameKeepsTheRecordBoundedAndTheCountsExact) {
    // Goes 500 calls over the cap, so the record has to drop entries while the counters go on.
    const int n = static_cast<int>(host::SimulatedAndroidHost::kMaxRecordedCalls) + 500;
    for (int i = 0; i < n; ++i) h.Call(manager, "isWallpaperSet", {}, JavaType::Boolean);
    h.Call(manager, "backDesk", {}, JavaType::Void);
    EXPECT_EQ(h.Calls().size(), host::SimulatedAndroidHost::kMaxRecordedCalls);
    // The newest call is still in the full record, so older entries are the ones that give way.
    EXPECT_EQ(h.Calls().back().method, "backDesk");
    EXPECT_EQ(h.CountOf("isWallpaperSet"), n);
    // One getInstance from SetUp, n polls and one backDesk make n + 2. The total cannot be read
    // off the record, which holds fewer entries than that.
    EXPECT_EQ(h.TotalCalls(), n + 2);  // with getInstance
    h.ClearCalls();
    // Clearing resets the per-method counters along with the record.
    EXPECT_EQ(h.CountOf("isWallpaperSet"), 0);
}

// Notes are keyed by id. Removing id 99 before it exists changes nothing, and adding it again
// after a removal leaves the later time. Id 5 has its time and text changed separately, and
// changing the text of the unknown id 6 does not create a note, so two notes remain.
TEST_F(SimulatedHost, KeepsOneReminderPerNoteId) {
    auto call = [&](const char* m, JavaArgs a) { h.Call(manager, m, a, JavaType::Void); };
    call("RemoveNote", {int32_t{99}});  // nothing to remove yet
    call("AddNote", {int32_t{99}, std::string("2026-12-31 07:00:00"), std::string("")});
    call("RemoveNote", {int32_t{99}});
    call("AddNote", {int32_t{99}, std::string("2027-01-01 07:00:00"), std::string("")});
    call("AddNote", {int32_t{5}, std::string("2027-01-02 09:30:00"), std::string("buy milk")});
    call("SetNoteTime", {int32_t{5}, std::string("2027-01-03 10:00:00")});
    call("SetAlertStr", {int32_t{5}, std::string("buy bread")});
    call("SetAlertStr", {int32_t{6}, std::string("no such note")});
    auto notes = h.Notes();
    // Checked before the lookups below, since operator[] on the local map would insert an empty
    // note for a missing id.
    ASSERT_EQ(notes.size(), 2u);
    EXPECT_EQ(notes[99].time, "2027-01-01 07:00:00");
    EXPECT_EQ(notes[5].time, "2027-01-03 10:00:00");
    EXPECT_EQ(notes[5].text, "buy bread");
    call("setAlarmTime", {std::string("07:00"), std::string("1,2")});
    EXPECT_EQ(h.AlarmTime(), (std::pair<std::string, std::string>{"07:00", "1,2"}));
}

TEST_F(SimulatedHost, RingsEachReminderOnceWhenItsTimeComesOnThePhonesClock) {
    using engine::DateTime;
    DateTime now = DateTime::Make(2025, 3, 12, 8, 58, 0);
    // The clock captures now by reference, so assigning to now moves the phone's time. It has to
    // be set before the notes are added, because whether a reminder lies in the past is judged
    // against it.
    h.SetClock([&] { return now; });
    auto call = [&](const char* m, JavaArgs a) { h.Call(manager, m, a, JavaType::Void); };
    // Moves the clock to at, asks what is due, and joins the results as "id text;". A reminder
    // with empty text thus reads "99 ;". The clock is moved first so that it agrees with the time
    // given to RingDue.
    auto rung = [&](DateTime at) {
        now = at;
        std::string out;
        for (const auto& r : h.RingDue(at)) out += std::to_string(r.id) + " " + r.text + ";";
        return out;
    };
    call("AddNote", {int32_t{99}, std::string("2025-03-12 09:00:00"), std::string("")});
    call("AddNote", {int32_t{1}, std::string("2025-03-12 09:30:00"), std::string("plants")});
    // Due at 08:00 while the clock says 08:58: already past when handed over, so it stays silent
    // through all the steps below.
    call("AddNote", {int32_t{2}, std::string("2025-03-12 08:00:00"), std::string("past")});
    // An empty time never comes due, and adding such a note raises no error.
    call("AddNote", {int32_t{3}, std::string(""), std::string("no time")});
    // One minute before the earliest reminder that can still ring.
    EXPECT_EQ(rung(DateTime::Make(2025, 3, 12, 8, 59, 0)), "");
    // The clock jumps past both: each rings once; the one handed in the past never.
    EXPECT_EQ(rung(DateTime::Make(2025, 3, 12, 9, 45, 0)), "1 plants;99 ;");
    EXPECT_EQ(rung(DateTime::Make(2025, 3, 12, 9, 46, 0)), "");
    // Handed again for a later time: it rings then.
    call("RemoveNote", {int32_t{99}});
    call("AddNote", {int32_t{99}, std::string("2025-03-12 09:50:00"), std::string("")});
    EXPECT_EQ(rung(DateTime::Make(2025, 3, 12, 9, 50, 0)), "99 ;");
    // A clock set back before a rung time rings it again when it comes.
    EXPECT_EQ(rung(DateTime::Make(2025, 3, 12, 9, 0, 0)), "");
    EXPECT_EQ(rung(DateTime::Make(2025, 3, 12, 9, 31, 0)), "1 plants;");
    // A removed reminder never rings.
    call("RemoveNote", {int32_t{99}});
    EXPECT_EQ(rung(DateTime::Make(2025, 3, 12, 9, 40, 0)), "");
    EXPECT_EQ(rung(DateTime::Make(2025, 3, 12, 10, 0, 0)), "");
    // Ids 1 and 99 at 09:45, 99 again at 09:50, and 1 again at 09:31 after the clock went back:
    // four rings. The list keeps earlier rings when the clock is set back.
    EXPECT_EQ(h.Rings().size(), 4u);
}

TEST_F(SimulatedHost, ListenerMustBeAProxyOfTheListenerInterface) {
    // CreateProxy accepts another interface name; the refusal comes from setEventListener, and it
    // must leave the host without a listener.
    JavaObject other = h.CreateProxy("java.lang.Runnable", listener);
    EXPECT_NE(ErrorOf([&] { h.Call(manager, "setEventListener", {other}, JavaType::Void); }), "");
    EXPECT_FALSE(h.HasListener());
    Register();
    EXPECT_TRUE(h.HasListener());
}

TEST_F(SimulatedHost, EventsReachTheListenerOnTheCallbackThreadInRaisingOrder) {
    h.EnterActivity(true);  // before any listener: lost, as on the phone
    h.Flush();
    // The drop is counted when the event is delivered, not when it is raised, so Flush has to come
    // before this check.
    EXPECT_EQ(h.DroppedEvents(), 1);
    Register();
    h.SetScreenStatus(3);
    h.SetInsets(1, 2, 3, 4);
    h.SetOffsets(0.5f, 0, 0.25f, 0, true);
    h.SetDarkMode(true);
    h.SetServicePreview(true);
    h.PressSettings();
    h.PressBack();
    h.DestroyActivity();
    h.StartDecode(30, 0);
    h.DecodeFrame();
    h.FinishDecode("a.mp3", "DanceData1");
    h.PickTime("08:15");
    h.LoadImageDone({1, 2, 3});
    h.Flush();
    std::vector<std::string> names;
    for (auto& [name, args] : listener->events) names.push_back(name);
    // Names are compared letter for letter. Their spelling and mixed capitals are what a listener
    // matches on, so they must stay exactly as the host sends them.
    EXPECT_EQ(names,
              (std::vector<std::string>{
                  "ScreenDisplayStatusUpdated", "InsetsUpdated", "WallpaperOffsetsUpdated",
                  "DarkModeEnableUpdated", "ServiceIsInPreviewUpdated", "SettingsButtonPressed",
                  "OnAppBackBtnPressed", "OnActivityDestory", "onStartDecode", "onDecodeFrame",
                  "onDecodeFinish", "OnTimePickerSet", "OnLoadSuccess"}));
    EXPECT_EQ(listener->events[1].second,
              (JavaArgs{int32_t{1}, int32_t{2}, int32_t{3}, int32_t{4}}));
    // The plain 0 arguments above arrive as floats; an int 0 in this list would not compare equal.
    EXPECT_EQ(listener->events[2].second, (JavaArgs{0.5f, 0.0f, 0.25f, 0.0f, true}));
    // Index 10 is onDecodeFinish, counted from 0 in the list of names above.
    EXPECT_EQ(listener->events[10].second,
              (JavaArgs{std::string("a.mp3"), std::string("DanceData1")}));
    // One and the same thread delivers every event, and it is not the thread that raised them.
    for (auto id : listener->threads) {
        EXPECT_NE(id, std::this_thread::get_id());
        EXPECT_EQ(id, h.CallbackThreadId());
    }
}

TEST_F(SimulatedHost, ListenerExceptionsAreReportedAndLaterEventsStillArrive) {
    Register();
    listener->throwOnInvoke = true;
    h.PressBack();
    // Must come before the flag is lowered, otherwise the first event might be delivered after the
    // change and not throw.
    h.Flush();
    listener->throwOnInvoke = false;
    h.PressBack();
    h.Flush();
    // Two events but one error: the first was stored before it threw, and the second was delivered
    // normally because the exception did not end the callback thread.
    EXPECT_EQ(listener->events.size(), 2u);
    ASSERT_EQ(h.ListenerErrors().size(), 1u);
    EXPECT_EQ(h.ListenerErrors()[0], "OnAppBackBtnPressed: boom");
}

// With reactions on, a request is followed by the state change and event a phone would produce.
// Launching gives EnterActivityUpdated with true, backDesk gives it with false, and clearing the
// wallpaper changes the state without an event. That makes two events from three requests.
TEST_F(SimulatedHost, ReactsToActivityAndWallpaperRequestsLikeAPhoneWhenAsked) {
    Register();
    auto call = [&](const char* m) { h.Call(manager, m, {}, JavaType::Void); };
    call("launchVarnelActivity");  // no reactions unless asked for
    h.Flush();
    EXPECT_TRUE(listener->events.empty());
    h.SetReactions(true);
    call("launchVarnelActivity");
    call("backDesk");
    h.SetWallpaperSet(true);
    call("clearLiveWallpaper");
    h.Flush();
    ASSERT_EQ(listener->events.size(), 2u);
    EXPECT_EQ(listener->events[0],
              (std::pair<std::string, JavaArgs>{"EnterActivityUpdated", {true}}));
    EXPECT_EQ(listener->events[1].second, JavaArgs{false});
    EXPECT_FALSE(h.wallpaperSet());
    EXPECT_FALSE(h.inActivity());

    // With reactions off again the same requests are accepted but leave both the state and the
    // event list as they were, so the count stays at 2.
    h.SetReactions(false);
    h.SetWallpaperSet(true);
    call("launchVarnelActivity");
    call("clearLiveWallpaper");
    h.Flush();
    EXPECT_EQ(listener->events.size(), 2u);
    EXPECT_TRUE(h.wallpaperSet());
}

TEST_F(SimulatedHost, TheAppViewOpensOnlyOnAnUnlockedPhoneWhenItReacts) {
    Register();
    h.SetReactions(true);
    EXPECT_EQ(h.screenStatus(), 3) << "a phone in use: unlocked, screen on";
    h.EnterActivity(true);  // already unlocked: nothing else to report
    h.EnterActivity(false);
    h.SetScreenStatus(1);  // locked, always-on display
    // Launching from status 1 makes the host unlock first: status 3 is reported before
    // EnterActivityUpdated. A listener can therefore count on an unlocked screen when the activity
    // opens.
    h.Call(manager, "launchVarnelActivity", {}, JavaType::Void);
    h.Flush();
    using Event = std::pair<std::string, JavaArgs>;
    EXPECT_EQ(listener->events, (std::vector<Event>{{"EnterActivityUpdated", {true}},
                                                    {"EnterActivityUpdated", {false}},
                                                    {"ScreenDisplayStatusUpdated", {int32_t{1}}},
                                                    {"ScreenDisplayStatusUpdated", {int32_t{3}}},
                                                    {"EnterActivityUpdated", {true}}}));
    EXPECT_EQ(h.screenStatus(), 3);
    EXPECT_TRUE(h.inActivity());

    // Without reactions the events stay exactly as scripted.
    h.SetReactions(false);
    // Safe to clear without the lock because Flush has just emptied the queue and nothing was
    // raised since.
    listener->events.clear();
    h.SetScreenStatus(0);
    h.EnterActivity(true);
    h.Flush();
    EXPECT_EQ(listener->events, (std::vector<Event>{{"ScreenDisplayStatusUpdated", {int32_t{0}}},
                                                    {"EnterActivityUpdated", {true}}}));
    EXPECT_EQ(h.screenStatus(), 0);
}

/// Records the plug-ins' messages, and on which thread they came.
struct RecordingSink : host::JavaMessageSink {
    std::mutex mutex;
    std::vector<host::HostMessage> got;
    // Overwritten by each message, so it tells the thread of the latest one.
    std::thread::id thread;
    void SendMessage(std::string_view object, std::string_view method,
                     std::string_view text) override {
        std::lock_guard lock(mutex);
        thread = std::this_thread::get_id();
        got.push_back({std::string(object), std::string(method), std::string(text)});
    }
};

// Starting to listen sends the current record to that receiver alone, while a battery change sends
// it to each registered one. Starts for A, B and A give A, B, A; the first change gives A, B;
// after B stops, the second change gives A.
TEST(SimulatedHostBattery, SendsItsRecordToEachReceiverByNameOnTheCallbackThread) {
    host::SimulatedAndroidHost phone;
    auto sink = std::make_shared<RecordingSink>();
    auto listen = [&](const char* method, const char* object) {
        phone.CallStatic(host::kBatteryListenerClass, method,
                         {std::string(object), std::string("ReceiveStatus")}, JavaType::Void);
    };
    // Without a sink the record has nowhere to go.
    listen("startListen", "A");
    phone.Flush();
    EXPECT_EQ(phone.DroppedEvents(), 1);
    // The receiver was registered although its message was dropped. Stopping it here lets the
    // counting below begin with no receivers.
    listen("stopListen", "A");

    phone.SetMessageSink(sink);
    listen("startListen", "A");
    listen("startListen", "B");
    listen("startListen", "A");  // once a receiver, sent the record again
    phone.Flush();
    phone.SetBattery(36.6f, 55);
    phone.Flush();
    listen("stopListen", "B");
    phone.SetBattery(37, 54);
    phone.Flush();
    EXPECT_EQ(sink->thread, phone.CallbackThreadId());
    std::vector<std::string> to;
    for (const auto& m : sink->got) {
        EXPECT_EQ(m.method, "ReceiveStatus");
        to.push_back(m.object);
    }
    // B stopped before the second change.
    EXPECT_EQ(to, (std::vector<std::string>{"A", "B", "A", "A", "B", "A"}));
    // The battery did not change between the two starts, so both receivers got the same text.
    EXPECT_EQ(sink->got[0].text, sink->got[1].text);
    EXPECT_EQ(sink->got.back().text, phone.BatteryRecord());
    EXPECT_NE(phone.BatteryRecord().find("\"temperature\":37,\"percent\":54,\"level\":54"),
              std::string::npos)
        << phone.BatteryRecord();
    using Receivers = std::vector<std::pair<std::string, std::string>>;
    // A started three times in all but is listed once.
    EXPECT_EQ(phone.BatteryReceivers(), (Receivers{{"A", "ReceiveStatus"}}));

    // A record sent as is reaches the receivers as is, and later ones too.
    phone.SendBatteryRecord("{odd");
    listen("startListen", "C");
    phone.Flush();
    ASSERT_EQ(sink->got.size(), 8u);
    EXPECT_EQ(sink->got[6].text, "{odd");
    EXPECT_EQ(sink->got[7].object, "C");
    EXPECT_EQ(sink->got[7].text, "{odd");
}

TEST(SimulatedHostBattery, UnknownCallsRaiseLikeAFailedLookup) {
    host::SimulatedAndroidHost phone;
    // One argument too few, a second argument of the wrong type, and an unknown method name. The
    // wrong result type is checked after the loop.
    const std::pair<std::string, JavaArgs> cases[] = {
        {"startListen", {std::string("A")}},
        {"startListen", {std::string("A"), int32_t{1}}},
        {"listen", {std::string("A"), std::string("B")}},
    };
    for (const auto& [method, args] : cases) {
        SCOPED_TRACE(method + host::Describe(args));
        EXPECT_THROW(phone.CallStatic(host::kBatteryListenerClass, method, args, JavaType::Void),
                     JavaException);
    }
    EXPECT_THROW(phone.CallStatic(host::kBatteryListenerClass, "startListen",
                                  {std::string("A"), std::string("B")}, JavaType::Int),
                 JavaException);
    // A rejected startListen must not leave a half-registered receiver behind.
    EXPECT_TRUE(phone.BatteryReceivers().empty());
}

TEST(SimulatedHostThreads, EventsRaisedFromManyThreadsAllArriveOncePerThreadInOrder) {
    host::SimulatedAndroidHost h;
    auto listener = std::make_shared<RecordingListener>();
    auto manager = std::get<JavaObject>(
        h.CallStatic(host::kLiveWallpaperManagerClass, "getInstance", {}, JavaType::Object));
    h.Call(manager, "setEventListener",
           {h.CreateProxy(host::kLiveWallpaperListenerInterface, listener)}, JavaType::Void);
    constexpr int kThreads = 6, kEach = 150;
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t)
        threads.emplace_back([&h, t] {
            for (int i = 0; i < kEach; ++i) {
                // The first value names the thread and the second its running number, which lets
                // the check below sort out the interleaved events.
                h.SetInsets(t, i, 0, 0);
                // Raises no listener event, so the total stays at 6 * 150 = 900.
                if (i % 50 == 0) h.SetKeyboardHeight(i);  // answers change meanwhile
            }
        });
    // Calls run while other threads raise events and change the answer. The result depends on
    // timing and is not checked.
    for (int i = 0; i < 200; ++i) h.Call(manager, "getKeyboardHeight", {}, JavaType::Int);
    for (auto& th : threads) th.join();
    // Has to follow the joins: before them, threads could still add events after the flush.
    h.Flush();
    ASSERT_EQ(listener->events.size(), static_cast<size_t>(kThreads * kEach));
    std::vector<int> next(kThreads, 0);
    for (auto& [name, args] : listener->events) {
        int t = std::get<int32_t>(args[0]), i = std::get<int32_t>(args[1]);
        // The order between threads is open, but within one thread the numbers must run 0, 1, 2
        // and so on. A lost, repeated or swapped event breaks the sequence.
        EXPECT_EQ(i, next[t]++);
    }
}

}  // namespace

namespace {

TEST(SimulatedHostDefault, OnePerAppInstanceWithThePlayersSettings) {
    // These two settings are static and outlive the test's host, so they are put back further down
    // for the tests that run later in the process.
    host::SimulatedAndroidHost::SetDefaultReactions(true);
    host::SimulatedAndroidHost::SetDefaultFlushEachFrame(true);
    {
        engine::Runtime rt;
        auto h = host::SimulatedAndroidHost::Default();
        // Repeated calls under one Runtime return the same host, so state set through one call is
        // visible through the next.
        EXPECT_EQ(host::SimulatedAndroidHost::Default(), h);
        auto listener = std::make_shared<RecordingListener>();
        auto manager = std::get<JavaObject>(
            h->CallStatic(host::kLiveWallpaperManagerClass, "getInstance", {}, JavaType::Object));
        h->Call(manager, "setEventListener",
                {h->CreateProxy(host::kLiveWallpaperListenerInterface, listener)}, JavaType::Void);
        h->Call(manager, "launchVarnelActivity", {}, JavaType::Void);  // reacts
        h->PressBack();
        rt.Step(1.0f / 60);  // delivered by the end of the frame, no Flush needed
        {
            std::lock_guard lock(listener->mutex);
            ASSERT_EQ(listener->events.size(), 2u);
            EXPECT_EQ(listener->events[0].first, "EnterActivityUpdated");
            EXPECT_EQ(listener->events[1].first, "OnAppBackBtnPressed");
        }
        // Default follows the newest Runtime, even while the first one and its host are still
        // alive.
        engine::Runtime fresh;
        EXPECT_NE(host::SimulatedAndroidHost::Default(), h);
    }
    host::SimulatedAndroidHost::SetDefaultReactions(false);
    host::SimulatedAndroidHost::SetDefaultFlushEachFrame(false);
    // A new Runtime is needed to see the restored settings on a host of its own.
    engine::Runtime rt;
    auto plain = host::SimulatedAndroidHost::Default();
    plain->SetWallpaperSet(true);
    auto manager = std::get<JavaObject>(
        plain->CallStatic(host::kLiveWallpaperManagerClass, "getInstance", {}, JavaType::Object));
    plain->Call(manager, "clearLiveWallpaper", {}, JavaType::Void);
    EXPECT_TRUE(plain->wallpaperSet()) << "tests' default host does not react";
}

}  // namespace
