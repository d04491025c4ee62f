/*
 * Owns the single bridge object and carries traffic both ways between the app and the Java
 * plug-in. Initialize builds the object, fetches the Java manager, registers the listener proxy
 * and the message sink, and only then publishes the object and starts the battery receivers that
 * were waiting. Outgoing methods go through Call and block until the host answers. Battery
 * messages take their own path: the sink posts them to the main thread, where DeliverMessage
 * checks the receiver list and searches the scene. ResetAll undoes all this in a fixed order:
 * unpublish, detach the proxy, drop the object, clear the statics.
 */
#include "wallpaper/bridge/live_wallpaper_manager_droid.h"

#include <algorithm>
#include <variant>

#include "framework/core/mlog.h"
#include "platform/android/simulated_android_host.h"
#include "platform/engine/core/format.h"
#include "platform/engine/core/log.h"
#include "platform/engine/core/runtime.h"
#include "wallpaper/bridge/live_wallpaper_listener_proxy.h"

namespace {

using host::JavaType;

// The one bridge object. Published after its start has finished; read from host
// threads through Shared(), from the main thread through the raw pointer. The
// holder is never destroyed: a host thread may still call back while the process
// exits.
std::mutex& InstanceMutex() {
    // Allocated with new and not freed, so no static destructor takes the mutex away from a host
    // thread that calls late.
    static auto* m = new std::mutex;
    return *m;
}
std::shared_ptr<LiveWallpaperManagerDroid>& InstanceHolder() {
    static auto* p = new std::shared_ptr<LiveWallpaperManagerDroid>;
    return *p;
}
// Mirrors the holder and is changed together with it under InstanceMutex. It owns nothing: a host
// thread may test it for null, but needs Shared() to use the object.
std::atomic<LiveWallpaperManagerDroid*> g_raw{nullptr};
bool g_creating = false;  // main thread only

template <class R>
R As(const host::JavaValue& value, const char* method) {
    if (auto* v = std::get_if<R>(&value)) return *v;
    throw host::JavaException(std::string("unexpected result type of ") + method + ": " +
                              host::Describe(value));
}

// The engine's entry for the plug-ins' messages: called on a host thread, it only
// posts; everything else happens on the main thread.
class MainThreadMessageSink : public host::JavaMessageSink {
  public:
    explicit MainThreadMessageSink(std::shared_ptr<engine::MainThreadQueue> queue)
        : queue_(std::move(queue)) {}
    void SendMessage(std::string_view object, std::string_view method,
                     std::string_view text) override {
        // The queue is null when the bridge was started without a current engine::Runtime.
        if (!queue_) {
            engine::Log::Error("LiveWallpaperManagerDroid has no main thread to run on");
            return;
        }
        // The views are copied into strings because the caller's buffers are only sure to last for
        // this call. The queue is owned by the sink itself, so posting does not depend on the
        // bridge still existing.
        queue_->Post(
            [object = std::string(object), method = std::string(method), text = std::string(text)] {
                LiveWallpaperManagerDroid::DeliverMessage(object, method, text);
            });
    }

  private:
    const std::shared_ptr<engine::MainThreadQueue> queue_;
};

// Depth-first search in which an object is tested before its children. An inactive or destroyed
// object hides its whole subtree: with roots A (inactive, child "Battery") and B (active, child
// "Battery"), the child of B is returned. With equal names the first one met wins.
engine::Object* FindActive(const std::vector<engine::Object*>& objects, const std::string& name) {
    for (engine::Object* o : objects) {
        if (!o->activeInHierarchy() || o->destroyed()) continue;
        if (o->name() == name) return o;
        if (engine::Object* found = FindActive(o->children(), name)) return found;
    }
    return nullptr;
}

}  // namespace

// Restores the same values the initialisers in the class give. A new static list or mode field
// needs its line here, otherwise it carries over into the next app instance. Per-object state such
// as isDestoryActivity needs none, as it goes with the object.
void LiveWallpaperManagerDroid::ResetStatics() {
    insetsUpdated.Clear();
    wallpaperOffsetsUpdated.Clear();
    darkModeEnableUpdated.Clear();
    screenDisplayStatusUpdated.Clear();
    enterActivityUpdated.Clear();
    serviceIsInPreviewUpdated.Clear();
    settingsButtonPressed.Clear();
    onStartDecode.Clear();
    onDecodeFrame.Clear();
    onDecodeFinish.Clear();
    onTimePickerSet.Clear();
    onBackBtnPressed.Clear();
    receiversOnStart_.clear();
    insets.Store({});
    offset.Store({});
    offsetSimulated = false;
    isDarkModeEnabled = false;
    screenStatus = ScreenStatus::LockedAndOff;
    isInActivity = false;
    isInServicePreview = false;
}

// The comma expression registers ResetAll as a side effect of static initialisation; the stored
// true has no meaning of its own.
const bool LiveWallpaperManagerDroid::kResetRegistered =
    (engine::StaticResets::Add(&LiveWallpaperManagerDroid::ResetAll), true);

void LiveWallpaperManagerDroid::ResetAll() {
    std::shared_ptr<LiveWallpaperManagerDroid> old;
    {
        std::lock_guard lock(InstanceMutex());
        // Swapping moves the reference into the local variable, so the destructor cannot run while
        // the mutex is held.
        old.swap(InstanceHolder());
        g_raw = nullptr;
    }
    // Outside the lock: detaching waits for a callback running on a host thread,
    // and that callback may ask for the instance. Once detached, no host thread
    // writes the fields below any more.
    if (old && old->listener_) old->listener_->Detach();
    // Drops this function's reference; a host thread that still holds one from Shared() may keep
    // the object alive a little longer.
    old.reset();
    ResetStatics();
}

// ---- lifecycle ----

LiveWallpaperManagerDroid::LiveWallpaperManagerDroid(std::shared_ptr<host::JavaHost> host)
    : host_(std::move(host)) {}

// The proxy is detached by ResetAll, never here: the last reference may be dropped
// on a host thread inside a callback, which holds the proxy's gate.
LiveWallpaperManagerDroid::~LiveWallpaperManagerDroid() = default;

LiveWallpaperManagerDroid* LiveWallpaperManagerDroid::Instance() {
    // The usual path takes no lock. The fallback creates the bridge, which is why a thread that
    // only wants to look must use Exists or Shared.
    if (auto* raw = g_raw.load()) return raw;
    return Initialize(nullptr);
}

LiveWallpaperManagerDroid* LiveWallpaperManagerDroid::Initialize(
    std::shared_ptr<host::JavaHost> host) {
    if (auto* raw = g_raw.load()) {
        if (host && host != raw->host_)
            engine::Log::Warning("LiveWallpaperManagerDroid already runs on another host");
        return raw;
    }
    // Reached when something called during the start asks for the bridge again. Nothing is
    // published yet, so without this test a second bridge would be built inside the first start.
    if (g_creating) throw std::logic_error("LiveWallpaperManagerDroid used during its own start");
    if (!host) host = host::SimulatedAndroidHost::Default();
    std::shared_ptr<LiveWallpaperManagerDroid> bridge(new LiveWallpaperManagerDroid(host));
    g_creating = true;
    // The flag must be cleared on failure too, or each later attempt would throw the logic_error
    // above. As nothing has been published, the next call can try again from the beginning.
    try {
        bridge->Initialize();
    } catch (...) {
        g_creating = false;
        throw;
    }
    g_creating = false;
    {
        std::lock_guard lock(InstanceMutex());
        // Published only after the start has succeeded. A callback that arrives earlier finds no
        // bridge: its mode state is stored, but its event reaches no subscriber.
        InstanceHolder() = bridge;
        g_raw = bridge.get();
    }
    // Runs after publishing because DeliverMessage drops messages while g_raw is null. The list is
    // moved out first, so each waiting receiver is started once. StartBatteryListener catches a
    // JavaException, so one refusal does not keep the others from starting.
    auto waiting = std::move(receiversOnStart_);
    receiversOnStart_.clear();
    for (const auto& [receiver, method] : waiting) bridge->StartBatteryListener(receiver, method);
    return bridge.get();
}

bool LiveWallpaperManagerDroid::Exists() {
    return g_raw.load() != nullptr;
}

std::shared_ptr<LiveWallpaperManagerDroid> LiveWallpaperManagerDroid::Shared() {
    // Copying the pointer under the lock means a concurrent ResetAll either comes first, and the
    // result is null, or comes later, and the copy keeps the object alive.
    std::lock_guard lock(InstanceMutex());
    return InstanceHolder();
}

void LiveWallpaperManagerDroid::Initialize() {
    MLog::Log("LiveWallpaperManagerDroid Initialize");
    // Must come first: the listener and the sink set up below can be called from host threads as
    // soon as they are registered, and both need the queue. It is not changed after this, so those
    // threads read it without a lock.
    if (engine::Runtime::HasCurrent()) taskScheduler = engine::Runtime::Current().mainQueue();
    nativeLiveWallpaperManager = As<host::JavaObject>(
        host_->CallStatic(kManagerClass, "getInstance", {}, JavaType::Object), "getInstance");
    MLog::Log("LiveWallpaperManagerDroid setEventListener");
    listener_ = std::make_shared<LiveWallpaperListenerProxy>();
    host::JavaObject proxy = host_->CreateProxy(kListenerInterface, listener_);
    // From here on Java may call the proxy, even before this function returns.
    host_->Call(nativeLiveWallpaperManager, "setEventListener", {proxy}, JavaType::Void);
    host_->SetMessageSink(std::make_shared<MainThreadMessageSink>(taskScheduler));
}

// Only queues the action, even when called on the main thread, so it has not run when this
// returns. Without a queue the action is dropped with an error in the log.
void LiveWallpaperManagerDroid::ExecuteMainThread(std::function<void()> action) {
    if (!taskScheduler) {
        engine::Log::Error("LiveWallpaperManagerDroid has no main thread to run on");
        return;
    }
    taskScheduler->Post(std::move(action));
}

// ---- calls ----

host::JavaValue LiveWallpaperManagerDroid::Call(const char* method, const host::JavaArgs& args,
                                                JavaType result) {
    // Nothing is caught here, so a JavaException from the host reaches the caller of the public
    // method.
    return host_->Call(nativeLiveWallpaperManager, method, args, result);
}

void LiveWallpaperManagerDroid::CallVoid(const char* method, const host::JavaArgs& args) {
    Call(method, args, JavaType::Void);
}

void LiveWallpaperManagerDroid::OpenPreview(const std::string& className) {
    // The class name travels as a one-element string array, a single argument. The overload below
    // sends an empty argument list, so the two calls ask Java for different methods of the same
    // name.
    CallVoid("openLiveWallpaperPreview", {std::vector<std::string>{className}});
}

// Reads a field of the Java manager rather than calling a method, afresh each time. Anything other
// than an object in the result raises JavaException.
host::JavaObject LiveWallpaperManagerDroid::GetVarnelPlayer() {
    return As<host::JavaObject>(
        host_->GetField(nativeLiveWallpaperManager, "varnelPlayer", JavaType::Object),
        "varnelPlayer");
}

void LiveWallpaperManagerDroid::OpenPreview() {
    CallVoid("openLiveWallpaperPreview");
}

void LiveWallpaperManagerDroid::LoadImg() {
    CallVoid("TestLoadImg");
}

void LiveWallpaperManagerDroid::LaunchActivity(const std::string& className) {
    CallVoid("launchVarnelActivity", {std::vector<std::string>{className}});
}

void LiveWallpaperManagerDroid::LaunchActivity() {
    CallVoid("launchVarnelActivity");
}

void LiveWallpaperManagerDroid::ClosePopActivity() {
    CallVoid("ClosePopActivity");
}

// Both strings are forwarded unparsed, so their format is a matter between the caller and the
// plug-in.
void LiveWallpaperManagerDroid::SetAlarmTime(const std::string& time,
                                             const std::string& alertTimes) {
    CallVoid("setAlarmTime", {time, alertTimes});
}

void LiveWallpaperManagerDroid::AddNote(int id, const std::string& time,
                                        const std::string& alertStr) {
    engine::Log::Info("*****nodeDroid===>AddNote1");
    // The cast names the integer type that JavaValue holds; argument types take part in finding
    // the Java method.
    CallVoid("AddNote", {static_cast<int32_t>(id), time, alertStr});
    engine::Log::Info("*****nodeDroid===>AddNote2");
}

void LiveWallpaperManagerDroid::RemoveNote(int id) {
    engine::Log::Info("RemoveData4");
    engine::Log::Info("RemoveData5");
    CallVoid("RemoveNote", {static_cast<int32_t>(id)});
    engine::Log::Info("RemoveData6");
}

void LiveWallpaperManagerDroid::SetNoteTime(int id, const std::string& time) {
    CallVoid("SetNoteTime", {static_cast<int32_t>(id), time});
}

void LiveWallpaperManagerDroid::SetAlertStr(int id, const std::string& alertStr) {
    engine::Log::Info("*****node===>进入DrioidSetAlertStr，id,text：" + engine::ToText(id) + ":" +
                      alertStr);
    CallVoid("SetAlertStr", {static_cast<int32_t>(id), alertStr});
    engine::Log::Info("*****node===>DrioidSetAlertStr完成");
}

void LiveWallpaperManagerDroid::NoticeMessage(const std::string& message) {
    CallVoid("noticeMessage", {message});
}

bool LiveWallpaperManagerDroid::IsSelfWallpaper() {
    return As<bool>(Call("isWallpaperSet", {}, JavaType::Boolean), "isWallpaperSet");
}

float LiveWallpaperManagerDroid::ShakePhoneFloat() {
    return As<float>(Call("shakePhoneFloat", {}, JavaType::Float), "shakePhoneFloat");
}

void LiveWallpaperManagerDroid::SendMail(const std::string& mailurl) {
    MLog::Log("唤起 mail客户端 mail:" + mailurl);
    CallVoid("sendMail", {mailurl});
}

void LiveWallpaperManagerDroid::CallGooglePlay(const std::string& pkg) {
    MLog::Log("唤起跳转 pkg:" + pkg);
    CallVoid("callGooglePlay", {pkg});
}

void LiveWallpaperManagerDroid::OpenOrInstallApp(const std::string& pkg,
                                                 const std::string& installUrl) {
    MLog::Log("打开app pkg:" + pkg);
    CallVoid("openOrInstallApp", {pkg, installUrl});
}

void LiveWallpaperManagerDroid::OpenUrl(const std::string& url) {
    MLog::Log("跳转链接:" + url);
    CallVoid("openUrl", {url});
}

void LiveWallpaperManagerDroid::ClearWallpaper() {
    MLog::Log("清除壁纸");
    CallVoid("clearLiveWallpaper");
}

void LiveWallpaperManagerDroid::ShowWebView(const std::string& url) {
    MLog::Log("显示WebView:" + url);
    CallVoid("showWebView", {url});
}

void LiveWallpaperManagerDroid::BackDesk() {
    MLog::Log("返回到桌面");
    CallVoid("backDesk");
}

void LiveWallpaperManagerDroid::SelectVideo(const std::string& dataName) {
    MLog::Log("选择视频");
    CallVoid("openFileSelect", {dataName});
}

void LiveWallpaperManagerDroid::StopDecode() {
    MLog::Log("停止解码");
    CallVoid("stopDecode");
}

void LiveWallpaperManagerDroid::PlayMusic(const std::string& path) {
    // The app plays its music itself; the plug-in is not involved.
    MLog::Log("播放音频 :" + path);
}

// Only writes a log line, like PlayMusic; no call reaches the host.
void LiveWallpaperManagerDroid::stopMusic() {
    MLog::Log("停止音频");
}

void LiveWallpaperManagerDroid::PauseMusic() {
    CallVoid("pauseMusic");
}

void LiveWallpaperManagerDroid::ResumeMusic() {
    CallVoid("resumeMusic");
}

bool LiveWallpaperManagerDroid::IsMusicPlaying() {
    return As<bool>(Call("isMusicPlaying", {}, JavaType::Boolean), "isMusicPlaying");
}

void LiveWallpaperManagerDroid::ShowTimePickerDialog() {
    CallVoid("showTimePickerDialog");
}

// Asks the plug-in on every call and caches nothing, so a caller that polls pays for a blocking
// Java call each time. GetROMUsedRate and GetCpuUsed work the same way.
float LiveWallpaperManagerDroid::GetMemoryUsedRate() {
    return As<float>(Call("getMemoryUsedRate", {}, JavaType::Float), "getMemoryUsedRate");
}

float LiveWallpaperManagerDroid::GetROMUsedRate() {
    return As<float>(Call("getROMUsedRate", {}, JavaType::Float), "getROMUsedRate");
}

float LiveWallpaperManagerDroid::GetCpuUsed() {
    return As<float>(Call("getCpuUsed", {}, JavaType::Float), "getCpuUsed");
}

int LiveWallpaperManagerDroid::GetKeyboardHeight() {
    return As<int32_t>(Call("getKeyboardHeight", {}, JavaType::Int), "getKeyboardHeight");
}

// ---- the battery listener ----

void LiveWallpaperManagerDroid::StartBatteryListener(const std::string& receiver,
                                                     const std::string& method) {
    // Listed first: the plug-in sends the current record at once, from its thread.
    const std::pair entry{receiver, method};
    // Remembered for the failure path: a repeated start adds no second entry but still calls Java.
    const bool known = IsReceiving(receiver, method);
    if (!known) receivers_.push_back(entry);
    try {
        host_->CallStatic(kBatteryListenerClass, "startListen", {receiver, method}, JavaType::Void);
    } catch (const host::JavaException& ex) {
        // Takes back only what this call added. If the pair was listed before and the repeated
        // start is refused, the earlier entry stays and its messages are still delivered.
        if (!known) receivers_.erase(std::find(receivers_.begin(), receivers_.end(), entry));
        MLog::Error(std::string("battery listener unavailable: ") + ex.what());
    }
}

void LiveWallpaperManagerDroid::StopBatteryListener(const std::string& receiver,
                                                    const std::string& method) {
    // Unlisted first: a record already on its way is dropped on arrival.
    std::erase(receivers_, std::pair{receiver, method});
    // A refusal is logged and not passed on; the pair stays unlisted, so records that Java goes on
    // sending are dropped in DeliverMessage.
    try {
        host_->CallStatic(kBatteryListenerClass, "stopListen", {receiver, method}, JavaType::Void);
    } catch (const host::JavaException& ex) {
        MLog::Error(std::string("battery listener did not stop: ") + ex.what());
    }
}

// Works without a bridge object, as the list is static. Only the static Initialize starts the
// receivers kept here, so a pair has to be added before the bridge starts. A pair added twice is
// kept once.
void LiveWallpaperManagerDroid::StartBatteryListenerOnStart(const std::string& receiver,
                                                            const std::string& method) {
    const std::pair entry{receiver, method};
    if (std::find(receiversOnStart_.begin(), receiversOnStart_.end(), entry) ==
        receiversOnStart_.end())
        receiversOnStart_.push_back(entry);
}

void LiveWallpaperManagerDroid::CancelBatteryListenerOnStart(const std::string& receiver,
                                                             const std::string& method) {
    std::erase(receiversOnStart_, std::pair{receiver, method});
}

bool LiveWallpaperManagerDroid::IsReceiving(const std::string& receiver,
                                            const std::string& method) const {
    return std::find(receivers_.begin(), receivers_.end(), std::pair{receiver, method}) !=
           receivers_.end();
}

void LiveWallpaperManagerDroid::DeliverMessage(const std::string& object, const std::string& method,
                                               const std::string& text) {
    LiveWallpaperManagerDroid* bridge = g_raw.load();
    // Tested on the main thread at delivery, not when the message was sent. A record queued before
    // StopBatteryListener ran is dropped here without a warning.
    if (!bridge || !bridge->IsReceiving(object, method)) return;  // stopped meanwhile
    // Searched anew for each message because the scene may have changed since the last one.
    // Without a running engine the target is null and the message ends in the warning below.
    engine::Object* target = engine::Runtime::HasCurrent()
                                 ? FindActive(engine::Runtime::Current().RootObjects(), object)
                                 : nullptr;
    if (target)
        for (auto* receiver : target->GetComponents<IHostMessageReceiver>())
            if (receiver->OnHostMessage(method, text)) return;
    engine::Log::Warning("no receiver for " + object + "." + method + ": message dropped");
}
