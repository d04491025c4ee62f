#pragma once
// A stand-in for the app's Android Java plug-in: the live-wallpaper manager class
// with every method the bridge calls, and a callback thread of its own that calls
// the registered listener the way the real Java side does.
//
// Every call is recorded with its arguments. Answers that come from the phone
// (whether this live wallpaper is set, memory, storage and processor figures,
// keyboard height, ...) are scripted. The device events (entering and leaving the
// key, activity end, video decode progress, a picked time) are raised on the
// callback thread; Flush() waits until everything raised so far was delivered.
//
// The battery plug-in keeps its receivers (scene object and method names) and, on
// the same callback thread, sends each the battery record as JSON through the
// message sink: once when it registers and again whenever the battery changes.
//
// Unknown classes, methods, fields or argument lists raise JavaException with
// the JNI-style signature, as a real lookup would fail.
#include <atomic>
#include <condition_variable>
#include <deque>
#include <functional>
#include <limits>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "platform/android/java_host.h"
#include "platform/engine/core/datetime.h"

namespace host {

inline constexpr const char* kLiveWallpaperManagerClass =
    "com.ferrinz.varnel.lwp.LiveWallpaperManager";
inline constexpr const char* kLiveWallpaperListenerInterface =
    "com.ferrinz.varnel.lwp.LiveWallpaperListener";
/// The battery plug-in: static startListen / stopListen (receiver object, method).
inline constexpr const char* kBatteryListenerClass = "com.ferrinz.varnel.battery.BatteryListener";

/// A plug-in's message to a scene object by name, as the engine's entry received it.
struct HostMessage {
    std::string object;
    std::string method;
    std::string text;
};

/// One call the system made into the host.
struct HostCall {
    enum class Kind { Static, Instance, Field, Proxy };
    Kind kind = Kind::Instance;
    std::string className;  // the class of the target (or the interface of a proxy)
    std::string method;     // method or field name
    JavaArgs args;
    std::string signature;  // JNI form, e.g. "(ILjava/lang/String;)V"
};

/// A reminder the host keeps for AddNote (the alarm uses id 99).
struct HostNote {
    std::string time;
    std::string text;
};

/// A reminder the phone rang at its time.
struct HostRing {
    int id = 0;
    std::string time;
    std::string text;
};

class SimulatedAndroidHost : public JavaHost {
  public:
    SimulatedAndroidHost();
    ~SimulatedAndroidHost() override;
    SimulatedAndroidHost(const SimulatedAndroidHost&) = delete;
    SimulatedAndroidHost& operator=(const SimulatedAndroidHost&) = delete;

    /// The host an app instance uses when it is given none; a fresh runtime gets a new one.
    static std::shared_ptr<SimulatedAndroidHost> Default();
    /// Whether the hosts Default() makes react (SetReactions); the player turns it on.
    static void SetDefaultReactions(bool on);
    /// Whether the hosts Default() makes deliver, at the end of every frame of the
    /// runtime they were made in, what was raised so far, so that a scripted run
    /// sees each event on the same frame every time (the player turns it on).
    static void SetDefaultFlushEachFrame(bool on);

    // JavaHost
    JavaValue CallStatic(std::string_view className, std::string_view method, const JavaArgs& args,
                         JavaType result) override;
    JavaValue Call(JavaObject target, std::string_view method, const JavaArgs& args,
                   JavaType result) override;
    JavaValue GetField(JavaObject target, std::string_view field, JavaType type) override;
    JavaObject CreateProxy(std::string_view interfaceName,
                           std::shared_ptr<JavaListener> listener) override;
    void SetMessageSink(std::shared_ptr<JavaMessageSink> sink) override;

    // Scripted answers.
    void SetWallpaperSet(bool set);
    bool wallpaperSet() const;
    void SetMemoryUsedRate(float percent);
    void SetRomUsedRate(float percent);
    void SetCpuUsed(float percent);
    void SetKeyboardHeight(int pixels);
    void SetShakeValue(float value);
    void SetMusicPlaying(bool playing);
    /// The battery changes: its temperature (degrees Celsius) and charge (percent).
    /// Every battery receiver is sent the new record. At first 25 degrees and 100.
    void SetBattery(float temperature, int percent);
    /// The battery plug-in sends `json` as its record, as is, to every receiver (and
    /// to later ones at their registration), for records a phone may send oddly.
    void SendBatteryRecord(std::string json);
    /// The battery record as the plug-in sends it now.
    std::string BatteryRecord() const;
    /// The battery plug-in's receivers (object, method), in registration order.
    std::vector<std::pair<std::string, std::string>> BatteryReceivers() const;
    /// The next call of `method` raises JavaException(message) instead of answering.
    void FailNext(const std::string& method, const std::string& message);
    /// When on, the simulated phone reacts as a user would see it: launchVarnelActivity
    /// reports the activity entered, backDesk reports it left (each time, whatever
    /// the host last reported), clearLiveWallpaper unsets the wallpaper, and the
    /// activity comes to the front only on an unlocked phone: entering it while the
    /// phone is locked unlocks it first, with its own callback. Off by default, so
    /// that tests which set the mode themselves race no host thread.
    void SetReactions(bool on);

    // What the system asked. The app asks every frame (isWallpaperSet), so only the
    // most recent kMaxRecordedCalls are kept; the counts cover every call.
    static constexpr size_t kMaxRecordedCalls = 20000;
    std::vector<HostCall> Calls() const;
    /// The kept calls of one method name (any kind), in order.
    std::vector<HostCall> CallsTo(std::string_view method) const;
    /// Every call of one method name since the start or the last ClearCalls.
    int CountOf(std::string_view method) const;
    long long TotalCalls() const;
    void ClearCalls();
    std::map<int, HostNote> Notes() const;
    /// The phone's clock, read when a reminder is handed over: one whose time has
    /// already passed then never rings.
    void SetClock(std::function<engine::DateTime()> now);
    /// The phone's alarm service: rings each kept reminder ("Y-MM-DD hh:mm:ss")
    /// that was set for a time still ahead and whose time has now come, once;
    /// returns what rang now. A clock set back before a rung time sets it again.
    std::vector<HostRing> RingDue(engine::DateTime now);
    /// Every reminder rung so far, in order.
    std::vector<HostRing> Rings() const;
    /// How many reminders have rung so far (Rings().size(), without the copy).
    size_t RingCount() const;
    /// The alarm times given by setAlarmTime (time, alertTimes), last one wins.
    std::pair<std::string, std::string> AlarmTime() const;
    /// The data name of the last openFileSelect, empty after stopDecode.
    std::string PendingDecode() const;
    bool HasListener() const;
    /// The activity state as the host last reported it.
    bool inActivity() const;
    /// The phone's lock and display state as a ScreenStatus value (3, unlocked and
    /// on, at first: a phone in use), as SetScreenStatus or an unlock left it.
    int screenStatus() const;

    // Device events, delivered to the listener on the callback thread in this order.
    /// With reactions on, entering on a locked phone raises the unlock first.
    void EnterActivity(bool inActivity);
    void DestroyActivity();
    void SetScreenStatus(int status);
    void SetInsets(int left, int top, int right, int bottom);
    void SetOffsets(float xOffset, float yOffset, float xOffsetStep, float yOffsetStep,
                    bool simulated);
    void SetDarkMode(bool on);
    void SetServicePreview(bool preview);
    void PressSettings();
    void PressBack();
    void StartDecode(int totalFrame, int frame);
    void DecodeFrame();
    void FinishDecode(const std::string& audioPath, const std::string& poseData);
    void PickTime(const std::string& time);
    void LoadImageDone(std::vector<int8_t> image);
    /// Calls any listener method by name (also names the listener does not know).
    void Raise(std::string method, JavaArgs args);

    /// Waits until every event raised so far has reached the listener.
    void Flush();
    /// The thread the listener is called on.
    std::thread::id CallbackThreadId() const { return worker_.get_id(); }
    /// Events dropped because no listener was registered yet (or, for a plug-in's
    /// message, no message sink was set).
    int DroppedEvents() const;
    /// Exceptions the listener threw back (as Java would see them), with their message.
    std::vector<std::string> ListenerErrors() const;

  private:
    void Arm(int id);
    void Unschedule(int id);  // mutex_ held
    void QuietLocked();       // mutex_ held: after the reminder sets change
    struct Method {
        std::vector<JavaType> params;
        JavaType result;
        std::function<JavaValue(const JavaArgs&)> run;        // outside mutex_
        std::function<JavaValue(const JavaArgs&)> runLocked;  // with mutex_ held, if set
        std::string signature;                                // JNI form of params and result
    };
    void DefineMethods();
    /// The method of that name taking `args` and giving `result`, or nullptr; called
    /// right after the call was counted (mutex_ held).
    const Method* FindMethodLocked(std::string_view method, const JavaArgs& args, JavaType result);
    /// One kept call: its names point into names_, callCounts_'s keys or methods_,
    /// which only grow, so recording the same call again copies no text.
    struct KeptCall {
        HostCall::Kind kind = HostCall::Kind::Instance;
        const std::string* className = nullptr;
        const std::string* method = nullptr;
        JavaArgs args;
        const std::string* signature = nullptr;
    };
    void Record(HostCall::Kind kind, std::string_view className, std::string_view method,
                const JavaArgs& args, std::string_view signature);
    /// Counts the call and keeps it; `className` and `signature` kept by InternLocked
    /// (or a method's own) (mutex_ held).
    KeptCall* RecordLocked(HostCall::Kind kind, const std::string* className,
                           std::string_view method, const JavaArgs& args,
                           const std::string* signature);
    /// `text` kept once for the life of the host; `last` is the caller's cache of the
    /// previous answer (mutex_ held).
    const std::string* InternLocked(std::string_view text, const std::string*& last);
    /// The kept calls, oldest first (mutex_ held).
    template <class F>
    void ForEachCallLocked(F&& f) const;
    void Enqueue(std::string method, JavaArgs args);
    /// A plug-in's message, sent on the callback thread if `receiver` still listens then.
    void EnqueueMessage(std::pair<std::string, std::string> receiver, std::string text);
    void SendBatteryLocked(std::string record);  // mutex_ held
    void WorkerLoop();
    JavaValue CallBattery(std::string_view method, const JavaArgs& args, JavaType result);
    void Deliver(const std::string& method, const JavaArgs& args);
    void Deliver(const std::pair<std::string, std::string>& receiver, const std::string& text);

    // Objects handed out to the system.
    static constexpr uint64_t kManagerId = 1;
    static constexpr uint64_t kPlayerId = 2;

    std::multimap<std::string, Method, std::less<>> methods_;

    mutable std::mutex mutex_;     // state below
    std::vector<KeptCall> calls_;  // a ring once full: oldestCall_ is the oldest
    size_t oldestCall_ = 0;
    // Every method ever called, with its count since the last ClearCalls (which sets
    // the counts to zero but keeps the names that kept calls point to).
    std::map<std::string, int, std::less<>> callCounts_;
    std::set<std::string, std::less<>> names_;  // class names and signatures of kept calls
    // The last method counted, class and signature kept, and no-argument method found:
    // the app asks the same one every frame, so it is not looked up by name each time.
    std::map<std::string, int, std::less<>>::iterator lastCount_ = callCounts_.end();
    const std::string* lastClass_ = nullptr;
    const std::string* managerClass_ = nullptr;  // kLiveWallpaperManagerClass, kept
    const std::string* lastSignature_ = nullptr;
    const void* lastBareEntry_ = nullptr;  // the callCounts_ entry of lastBare_'s name
    const Method* lastBare_ = nullptr;
    long long totalCalls_ = 0;
    std::map<int, HostNote> notes_;
    // Each reminder with a readable time is in one of three sets: armed (set for a
    // time still ahead: rings when it comes), disarmed (rung, or handed over late),
    // or undecided (handed over without a clock: the next RingDue decides).
    std::map<int, engine::DateTime> whens_;
    std::set<std::pair<engine::DateTime, int>> armed_;
    std::set<std::pair<engine::DateTime, int>> disarmed_;
    std::set<int> undecided_;
    std::vector<HostRing> rings_;
    // Written under mutex_ and read without it: rings_.size(), and the clock times
    // [quietFrom_, quietUntil_) in which RingDue would find nothing (QuietLocked).
    std::atomic<size_t> ringCount_{0};
    std::atomic<int64_t> quietFrom_{std::numeric_limits<int64_t>::min()};
    std::atomic<int64_t> quietUntil_{std::numeric_limits<int64_t>::max()};
    std::function<engine::DateTime()> clock_;
    std::pair<std::string, std::string> alarm_;
    std::string pendingDecode_;
    bool wallpaperSet_ = false;
    float memoryUsed_ = 0, romUsed_ = 0, cpuUsed_ = 0, shake_ = 0;
    int keyboardHeight_ = 0;
    bool musicPlaying_ = false;
    bool reactions_ = false;
    bool inActivity_ = false;
    int screenStatus_ = kUnlocked;
    static constexpr int kUnlocked = 3;  // ScreenStatus: unlocked (and on)
    std::map<std::string, std::string, std::less<>> failNext_;
    std::map<uint64_t, std::pair<std::string, std::shared_ptr<JavaListener>>> proxies_;
    uint64_t nextProxyId_ = 100;
    std::shared_ptr<JavaListener> listener_;
    int dropped_ = 0;
    std::vector<std::string> listenerErrors_;
    std::shared_ptr<JavaMessageSink> sink_;
    std::vector<std::pair<std::string, std::string>> batteryReceivers_;
    std::string batteryRecord_;

    // The callback thread.
    std::mutex queueMutex_;
    std::condition_variable queueCv_;
    std::condition_variable idleCv_;
    // A listener callback (method, args), or a message when `receiver` is set.
    struct Pending {
        std::string method;
        JavaArgs args;
        std::optional<std::pair<std::string, std::string>> receiver;
        std::string text;
    };
    std::deque<Pending> queue_;
    bool busy_ = false;
    std::atomic<int> outstanding_{0};  // queued or being delivered; changed under queueMutex_
    bool stop_ = false;
    std::thread worker_;
};

}  // namespace host
