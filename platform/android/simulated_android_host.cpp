/*
 * Plays the Java side of a phone in memory. Calls from the app are recorded, matched by name and
 * exact types, and answered from state that the setters script. Device events go the other way:
 * they enter one queue, and a worker thread delivers them in order to the listener or the message
 * sink. mutex_ guards the phone's state and the call record, queueMutex_ the queue; queueMutex_
 * may be taken while mutex_ is held, never the reverse. RingDue rings reminders when it is polled,
 * and Flush waits for the queue to be delivered.
 */
#include "platform/android/simulated_android_host.h"

#include <algorithm>
#include <atomic>
#include <limits>

#include "platform/engine/core/format.h"
#include "platform/engine/core/log.h"
#include "platform/engine/core/per_runtime.h"
#include "platform/engine/core/runtime.h"

namespace host {

namespace {
// Never destroyed: a callback thread may still run while the process exits. Each
// new runtime releases the old host outside the slot's lock, as its callback
// thread may still be delivering.
engine::PerRuntimeShared<SimulatedAndroidHost>& DefaultHost() {
    static auto* h = new engine::PerRuntimeShared<SimulatedAndroidHost>;
    return *h;
}
std::atomic<bool> g_defaultReactions{false};
std::atomic<bool> g_defaultFlushEachFrame{false};

// Both at() and get() throw on a missing or differently typed argument. Its users run only after
// the argument types have been matched, so they need no checks of their own.
template <class T>
const T& Arg(const JavaArgs& args, size_t i) {
    return std::get<T>(args.at(i));
}

std::vector<JavaType> TypesOf(const JavaArgs& args) {
    std::vector<JavaType> out;
    for (const auto& a : args) out.push_back(TypeOf(a));
    return out;
}

// Gives the same text as MethodSignature, but from declared types instead of values, so a table
// entry's signature equals that of a call that matches it.
std::string Signature(const std::vector<JavaType>& params, JavaType result) {
    std::string sig = "(";
    for (auto t : params) sig += SignatureOf(t);
    return sig + ")" + std::string(SignatureOf(result));
}

// The record a phone's battery plug-in sends: the charge also as level of scale
// 100, discharging (3), in good health (2), at a voltage that follows the charge.
std::string BatteryJson(int64_t timeStamp, float temperature, int percent) {
    // 3600 at 0 percent, 3900 at 50 and 4200 at 100.
    const int voltage = 3600 + 6 * percent;  // millivolts
    return "{\"timeStamp\":" + std::to_string(timeStamp) +
           ",\"temperature\":" + engine::FloatText(static_cast<double>(temperature)) +
           ",\"percent\":" + std::to_string(percent) + ",\"level\":" + std::to_string(percent) +
           ",\"scale\":100,\"status\":3,\"health\":2,\"voltage\":" + std::to_string(voltage) + "}";
}
}  // namespace

std::shared_ptr<SimulatedAndroidHost> SimulatedAndroidHost::Default() {
    return DefaultHost().GetOrMake([] {
        auto h = std::make_shared<SimulatedAndroidHost>();
        h->SetReactions(g_defaultReactions);
        // Without a current runtime there is no frame to hook into, and the host is made without
        // the per-frame flush.
        if (g_defaultFlushEachFrame && engine::Runtime::HasCurrent()) {
            // The hook holds the host weakly: a strong reference would keep it alive for as long
            // as the hook exists. Once the host is gone the hook does nothing.
            std::weak_ptr<SimulatedAndroidHost> weak = h;
            engine::Runtime::Current().AddStageHook(engine::Stage::EndOfFrame, [weak] {
                if (auto host = weak.lock()) host->Flush();
            });
        }
        return h;
    });
}

void SimulatedAndroidHost::SetDefaultReactions(bool on) {
    // Read only while Default makes a host, so a host that already exists keeps its own setting.
    g_defaultReactions = on;
}

void SimulatedAndroidHost::SetDefaultFlushEachFrame(bool on) {
    // Like the reactions default, this must be set before Default makes the host, as the hook is
    // added only then.
    g_defaultFlushEachFrame = on;
}

SimulatedAndroidHost::SimulatedAndroidHost() {
    DefineMethods();
    // A receiver that registers before a battery value is set gets this record: time stamp 0, 25
    // degrees, 100 percent and so 4200 millivolts.
    batteryRecord_ = BatteryJson(0, 25, 100);
    // Started last, because the thread works on this object at once.
    worker_ = std::thread([this] { WorkerLoop(); });
}

SimulatedAndroidHost::~SimulatedAndroidHost() {
    {
        std::lock_guard lock(queueMutex_);
        // Set under the queue's lock, so the worker cannot test the flag, miss the notification
        // and then sleep for good.
        stop_ = true;
    }
    queueCv_.notify_all();
    // The worker delivers what is still queued before it ends, so listeners may run during this
    // join and the members must still be alive.
    worker_.join();
}

// Fills the table that FindMethodLocked searches. A name may stand in it more than once with other
// parameters. Recorded calls and the lookup shortcut keep pointers into the table, and Call uses
// an entry after releasing the lock, so entries must not be changed or removed once the
// constructor is done.
void SimulatedAndroidHost::DefineMethods() {
    using T = JavaType;
    // For methods that are accepted and recorded but change nothing.
    auto none = [](const JavaArgs&) { return JavaValue{}; };
    // A method that only reads or sets the state runs under the call's own lock.
    auto def = [this](std::string name, std::vector<JavaType> params, JavaType result, auto run) {
        Method m{std::move(params), result, {}, {}, {}};
        m.signature = Signature(m.params, result);
        // The wrapper made by `locked` is recognised by its member underLock; any other callable
        // goes to `run`. Call tests runLocked first, so each entry has just one of the two.
        if constexpr (requires { run.underLock; })
            m.runLocked = std::move(run.underLock);
        else
            m.run = std::move(run);
        methods_.emplace(std::move(name), std::move(m));
    };
    auto locked = [](auto fn) {
        struct {
            std::function<JavaValue(const JavaArgs&)> underLock;
        } marked{std::move(fn)};
        return marked;
    };

    def("openLiveWallpaperPreview", {}, T::Void, none);
    def("openLiveWallpaperPreview", {T::StringArray}, T::Void, none);
    def("TestLoadImg", {}, T::Void, none);
    auto launch = [this](const JavaArgs&) {
        bool react;
        {
            std::lock_guard lock(mutex_);
            react = reactions_;
        }
        // EnterActivity takes mutex_ itself. The flag is therefore read in a scope of its own, and
        // this method must not be marked `locked`, or it would wait for a lock its own thread
        // holds.
        if (react) EnterActivity(true);
        return JavaValue{};
    };
    def("launchVarnelActivity", {}, T::Void, launch);
    def("launchVarnelActivity", {T::StringArray}, T::Void, launch);
    def("ClosePopActivity", {}, T::Void, none);
    def("setAlarmTime", {T::String, T::String}, T::Void, locked([this](const JavaArgs& a) {
            alarm_ = {Arg<std::string>(a, 0), Arg<std::string>(a, 1)};
            return JavaValue{};
        }));
    def("AddNote", {T::Int, T::String, T::String}, T::Void, locked([this](const JavaArgs& a) {
            // A note with the same id is replaced, and Arm then drops the time it was scheduled
            // for.
            notes_[Arg<int32_t>(a, 0)] = {Arg<std::string>(a, 1), Arg<std::string>(a, 2)};
            Arm(Arg<int32_t>(a, 0));
            return JavaValue{};
        }));
    def("RemoveNote", {T::Int}, T::Void, locked([this](const JavaArgs& a) {
            // The note and its schedule go under one lock: RingDue looks up each due id with
            // notes_.at, which would throw for an id left scheduled without a note.
            notes_.erase(Arg<int32_t>(a, 0));
            Unschedule(Arg<int32_t>(a, 0));
            return JavaValue{};
        }));
    def("SetNoteTime", {T::Int, T::String}, T::Void, locked([this](const JavaArgs& a) {
            // An unknown id is ignored; no note is made for it.
            if (auto it = notes_.find(Arg<int32_t>(a, 0)); it != notes_.end()) {
                it->second.time = Arg<std::string>(a, 1);
                Arm(it->first);
            }
            return JavaValue{};
        }));
    def("SetAlertStr", {T::Int, T::String}, T::Void, locked([this](const JavaArgs& a) {
            // The text is read when the reminder rings, so a new text needs no new scheduling.
            if (auto it = notes_.find(Arg<int32_t>(a, 0)); it != notes_.end())
                it->second.text = Arg<std::string>(a, 1);
            return JavaValue{};
        }));
    def("noticeMessage", {T::String}, T::Void, none);
    def("isWallpaperSet", {}, T::Boolean,
        locked([this](const JavaArgs&) { return JavaValue{wallpaperSet_}; }));
    def("shakePhoneFloat", {}, T::Float,
        locked([this](const JavaArgs&) { return JavaValue{shake_}; }));
    def("sendMail", {T::String}, T::Void, none);
    def("callGooglePlay", {T::String}, T::Void, none);
    def("openOrInstallApp", {T::String, T::String}, T::Void, none);
    def("openUrl", {T::String}, T::Void, none);
    def("clearLiveWallpaper", {}, T::Void, locked([this](const JavaArgs&) {
            // With reactions off the request is only recorded, and SetWallpaperSet alone decides
            // what isWallpaperSet answers.
            if (reactions_) wallpaperSet_ = false;
            return JavaValue{};
        }));
    def("showWebView", {T::String}, T::Void, none);
    def("backDesk", {}, T::Void, [this](const JavaArgs&) {
        bool react;
        {
            std::lock_guard lock(mutex_);
            react = reactions_;
        }
        if (react) EnterActivity(false);
        return JavaValue{};
    });
    def("openFileSelect", {T::String}, T::Void, locked([this](const JavaArgs& a) {
            // The request is only noted. The decode events come from StartDecode, DecodeFrame and
            // FinishDecode when those are called.
            pendingDecode_ = Arg<std::string>(a, 0);
            return JavaValue{};
        }));
    def("stopDecode", {}, T::Void, locked([this](const JavaArgs&) {
            pendingDecode_.clear();
            return JavaValue{};
        }));
    def("pauseMusic", {}, T::Void, locked([this](const JavaArgs&) {
            musicPlaying_ = false;
            return JavaValue{};
        }));
    def("resumeMusic", {}, T::Void, locked([this](const JavaArgs&) {
            musicPlaying_ = true;
            return JavaValue{};
        }));
    def("isMusicPlaying", {}, T::Boolean,
        locked([this](const JavaArgs&) { return JavaValue{musicPlaying_}; }));
    def("showTimePickerDialog", {}, T::Void, none);
    def("getMemoryUsedRate", {}, T::Float,
        locked([this](const JavaArgs&) { return JavaValue{memoryUsed_}; }));
    def("getROMUsedRate", {}, T::Float,
        locked([this](const JavaArgs&) { return JavaValue{romUsed_}; }));
    def("getCpuUsed", {}, T::Float,
        locked([this](const JavaArgs&) { return JavaValue{cpuUsed_}; }));
    def("getKeyboardHeight", {}, T::Int, locked([this](const JavaArgs&) {
            return JavaValue{static_cast<int32_t>(keyboardHeight_)};
        }));
    def("setEventListener", {T::Object}, T::Void, locked([this](const JavaArgs& a) {
            // An id that is not among the proxies is refused like a proxy of another interface,
            // and the listener in use stays.
            auto it = proxies_.find(Arg<JavaObject>(a, 0).id);
            if (it == proxies_.end() || it->second.first != kLiveWallpaperListenerInterface)
                throw JavaException("java.lang.ClassCastException: listener does not implement " +
                                    std::string(kLiveWallpaperListenerInterface));
            // There is one listener at a time. Events already queued go to whichever is set when
            // they are delivered, not when they were raised.
            listener_ = it->second.second;
            return JavaValue{};
        }));
}

// For callers that do not hold mutex_; those that do use RecordLocked, since taking the lock twice
// on one thread would hang.
void SimulatedAndroidHost::Record(HostCall::Kind kind, std::string_view className,
                                  std::string_view method, const JavaArgs& args,
                                  std::string_view signature) {
    std::lock_guard lock(mutex_);
    RecordLocked(kind, InternLocked(className, lastClass_), method, args,
                 InternLocked(signature, lastSignature_));
}

// The app polls the host every frame: a call is recorded into a ring of kept calls
// whose names are kept once, so recording a call the app has made before copies no
// text and allocates nothing.
SimulatedAndroidHost::KeptCall* SimulatedAndroidHost::RecordLocked(HostCall::Kind kind,
                                                                   const std::string* className,
                                                                   std::string_view method,
                                                                   const JavaArgs& args,
                                                                   const std::string* signature) {
    // A repeat of the last method skips the search; the map is asked only when the name changes.
    if (lastCount_ == callCounts_.end() || lastCount_->first != method) {
        lastCount_ = callCounts_.find(method);
        if (lastCount_ == callCounts_.end())
            lastCount_ = callCounts_.emplace(std::string(method), 0).first;
    }
    ++lastCount_->second;
    ++totalCalls_;
    KeptCall* slot;
    // Until the ring is full, calls are appended and oldestCall_ stays 0; after that the oldest
    // slot is overwritten. With three slots holding A, B, C, a call D replaces A and oldestCall_
    // becomes 1, so reading from there gives B, C, D.
    if (calls_.size() < kMaxRecordedCalls) {
        // The ring's room is taken once, rather than moved as it grows.
        if (calls_.capacity() < kMaxRecordedCalls) calls_.reserve(kMaxRecordedCalls);
        slot = &calls_.emplace_back();
    } else {
        slot = &calls_[oldestCall_];
        oldestCall_ = (oldestCall_ + 1) % calls_.size();
    }
    slot->kind = kind;
    slot->className = className;
    // Points at the key of the count entry, so entries of callCounts_ must not be erased while
    // calls are kept.
    slot->method = &lastCount_->first;
    // A reused slot may still hold an older call's arguments, which have to go even when the new
    // call has none.
    if (!args.empty() || !slot->args.empty()) slot->args = args;
    slot->signature = signature;
    // The slot may be reused by a later call, so the pointer is good only while the caller keeps
    // mutex_.
    return slot;
}

// Returns the address of the one kept copy of `text`. `last` is the caller's shortcut for a
// repeated text; class names and signatures have one each, so they do not push each other out.
// Names are not removed, as recorded calls point at them.
const std::string* SimulatedAndroidHost::InternLocked(std::string_view text,
                                                      const std::string*& last) {
    if (!last || *last != text) {
        auto it = names_.find(text);
        if (it == names_.end()) it = names_.emplace(text).first;
        last = &*it;
    }
    return last;
}

// Visits the kept calls from oldest to newest. The callback also gets a function that builds the
// full HostCall, so a filter such as CallsTo builds only the calls that match.
template <class F>
void SimulatedAndroidHost::ForEachCallLocked(F&& f) const {
    for (size_t i = 0; i < calls_.size(); ++i) {
        const KeptCall& k = calls_[(oldestCall_ + i) % calls_.size()];
        f(k, [&k] { return HostCall{k.kind, *k.className, *k.method, k.args, *k.signature}; });
    }
}

JavaValue SimulatedAndroidHost::CallStatic(std::string_view className, std::string_view method,
                                           const JavaArgs& args, JavaType result) {
    // Recorded before any check, so a refused call also shows in the records and counts.
    Record(HostCall::Kind::Static, className, method, args, MethodSignature(args, result));
    if (className == kBatteryListenerClass) return CallBattery(method, args, result);
    if (className != kLiveWallpaperManagerClass)
        throw JavaException("java.lang.ClassNotFoundException: " + std::string(className));
    // The result type is part of the match, as in a JNI lookup: getInstance asked for with a Void
    // result is refused.
    if (method != "getInstance" || !args.empty() || result != JavaType::Object)
        throw JavaException("java.lang.NoSuchMethodError: static " + std::string(method) +
                            MethodSignature(args, result));
    return JavaObject{kManagerId};
}

// The battery plug-in's static calls: the receiver's object and method names.
JavaValue SimulatedAndroidHost::CallBattery(std::string_view method, const JavaArgs& args,
                                            JavaType result) {
    const bool known = method == "startListen" || method == "stopListen";
    if (!known || TypesOf(args) != std::vector<JavaType>{JavaType::String, JavaType::String} ||
        result != JavaType::Void)
        throw JavaException("java.lang.NoSuchMethodError: static " + std::string(method) +
                            MethodSignature(args, result));
    std::lock_guard lock(mutex_);
    // A failure asked for is used up by one call, and only after the method has matched: a call
    // with wrong types throws NoSuchMethodError and leaves the failure waiting.
    if (auto it = failNext_.find(method); it != failNext_.end()) {
        // Copied first, as the erase destroys the entry's text.
        std::string message = it->second;
        failNext_.erase(it);
        throw JavaException(message);
    }
    std::pair receiver{Arg<std::string>(args, 0), Arg<std::string>(args, 1)};
    auto it = std::find(batteryReceivers_.begin(), batteryReceivers_.end(), receiver);
    if (method == "stopListen") {
        // Stopping a receiver that was never registered is no error.
        if (it != batteryReceivers_.end()) batteryReceivers_.erase(it);
        return JavaValue{};
    }
    // A receiver registered twice is one receiver; each registration sends the
    // current record, as the phone's sticky battery broadcast does.
    if (it == batteryReceivers_.end()) batteryReceivers_.push_back(receiver);
    // Queued while mutex_ is held, so another thread's newer battery record cannot get into the
    // queue ahead of this one.
    EnqueueMessage(std::move(receiver), batteryRecord_);
    return JavaValue{};
}

JavaValue SimulatedAndroidHost::Call(JavaObject target, std::string_view method,
                                     const JavaArgs& args, JavaType result) {
    const Method* found = nullptr;
    {
        // One lock for the record, the lookup, a failure asked for and a method that
        // only touches the state; any other method runs outside it, as it may take it.
        std::lock_guard lock(mutex_);
        // Each instance call is recorded under the manager's class, whatever its target, including
        // those refused below.
        if (!managerClass_) managerClass_ = InternLocked(kLiveWallpaperManagerClass, lastClass_);
        KeptCall* kept =
            RecordLocked(HostCall::Kind::Instance, managerClass_, method, args, nullptr);
        // A method found is recorded under its own signature, which is the call's.
        if (target.id == kManagerId) found = FindMethodLocked(method, args, result);
        // The slot's signature is null up to here; filling it under the same lock keeps Calls from
        // ever reading the null.
        kept->signature =
            found ? &found->signature : InternLocked(MethodSignature(args, result), lastSignature_);
        // The checks run in a fixed order: null target, unknown object, unknown method, then a
        // failure asked for. The first that applies is the one thrown.
        if (!target) throw JavaException("java.lang.NullPointerException: " + std::string(method));
        if (target.id != kManagerId)
            throw JavaException("java.lang.NoSuchMethodError: " + std::string(method) +
                                " on object#" + std::to_string(target.id));
        if (!found)
            throw JavaException("java.lang.NoSuchMethodError: " + std::string(method) +
                                Signature(TypesOf(args), result));
        if (!failNext_.empty())
            if (auto it = failNext_.find(method); it != failNext_.end()) {
                std::string message = it->second;
                failNext_.erase(it);
                throw JavaException(message);
            }
        if (found->runLocked) return found->runLocked(args);
    }
    // `found` stays valid without the lock because the table does not change after construction.
    return found->run(args);
}

const SimulatedAndroidHost::Method* SimulatedAndroidHost::FindMethodLocked(std::string_view method,
                                                                           const JavaArgs& args,
                                                                           JavaType result) {
    // The call was just counted: lastCount_ is its method's entry, so the method the
    // app asks every frame is known by that entry without comparing its name.
    const bool bare = args.empty();
    // The entry's address stands for the method name. This relies on RecordLocked having run just
    // before, under the same lock.
    const void* entry = &*lastCount_;
    if (bare && lastBare_ && lastBareEntry_ == entry && lastBare_->result == result)
        return lastBare_;
    auto types = TypesOf(args);
    const Method* found = nullptr;
    auto [lo, hi] = methods_.equal_range(method);
    // The types must be equal, with no conversion: an Int passed where the table has Float finds
    // nothing.
    for (auto it = lo; it != hi; ++it)
        if (it->second.params == types && it->second.result == result) found = &it->second;
    // A lookup that found nothing leaves the shortcut as it was.
    if (bare && found) {
        lastBare_ = found;
        lastBareEntry_ = entry;
    }
    return found;
}

JavaValue SimulatedAndroidHost::GetField(JavaObject target, std::string_view field, JavaType type) {
    // The field's name is recorded in the method's place, so CountOf("varnelPlayer") counts the
    // reads of that field.
    Record(HostCall::Kind::Field, kLiveWallpaperManagerClass, field, {},
           std::string(SignatureOf(type)));
    if (!target) throw JavaException("java.lang.NullPointerException: " + std::string(field));
    if (target.id != kManagerId || field != "varnelPlayer" || type != JavaType::Object)
        throw JavaException("java.lang.NoSuchFieldError: " + std::string(field));
    return JavaObject{kPlayerId};
}

JavaObject SimulatedAndroidHost::CreateProxy(std::string_view interfaceName,
                                             std::shared_ptr<JavaListener> listener) {
    std::lock_guard lock(mutex_);
    // A proxy is recorded with the interface in the class's place and an empty method name.
    RecordLocked(HostCall::Kind::Proxy, InternLocked(interfaceName, lastClass_), "", {},
                 InternLocked("", lastSignature_));
    uint64_t id = nextProxyId_++;
    // Entries are not removed, so a listener lives at least as long as the host, even after
    // another has taken its place.
    proxies_[id] = {std::string(interfaceName), std::move(listener)};
    return JavaObject{id};
}

void SimulatedAndroidHost::SetMessageSink(std::shared_ptr<JavaMessageSink> sink) {
    std::lock_guard lock(mutex_);
    // A null sink is allowed; messages are then counted as dropped. A delivery under way holds its
    // own reference and still finishes on the old sink.
    sink_ = std::move(sink);
}

// ---- scripted answers ----

void SimulatedAndroidHost::SetWallpaperSet(bool set) {
    std::lock_guard lock(mutex_);
    wallpaperSet_ = set;
}
bool SimulatedAndroidHost::wallpaperSet() const {
    std::lock_guard lock(mutex_);
    return wallpaperSet_;
}
void SimulatedAndroidHost::SetMemoryUsedRate(float percent) {
    std::lock_guard lock(mutex_);
    memoryUsed_ = percent;
}
void SimulatedAndroidHost::SetRomUsedRate(float percent) {
    std::lock_guard lock(mutex_);
    romUsed_ = percent;
}
void SimulatedAndroidHost::SetCpuUsed(float percent) {
    std::lock_guard lock(mutex_);
    cpuUsed_ = percent;
}
void SimulatedAndroidHost::SetKeyboardHeight(int pixels) {
    std::lock_guard lock(mutex_);
    keyboardHeight_ = pixels;
}
void SimulatedAndroidHost::SetShakeValue(float value) {
    std::lock_guard lock(mutex_);
    shake_ = value;
}
void SimulatedAndroidHost::SetMusicPlaying(bool playing) {
    std::lock_guard lock(mutex_);
    musicPlaying_ = playing;
}
void SimulatedAndroidHost::SetBattery(float temperature, int percent) {
    std::lock_guard lock(mutex_);
    // Without a clock the record carries time stamp 0. The clock runs with mutex_ held, so it must
    // not call back into this host.
    const int64_t now = clock_ ? clock_().MsSince(engine::DateTime::Epoch1970()) : 0;
    SendBatteryLocked(BatteryJson(now, temperature, percent));
}
void SimulatedAndroidHost::SendBatteryRecord(std::string json) {
    std::lock_guard lock(mutex_);
    SendBatteryLocked(std::move(json));
}
void SimulatedAndroidHost::SendBatteryLocked(std::string record) {
    // Kept for receivers that register later; those registered now are each sent a message.
    batteryRecord_ = std::move(record);
    for (const auto& receiver : batteryReceivers_) EnqueueMessage(receiver, batteryRecord_);
}
std::string SimulatedAndroidHost::BatteryRecord() const {
    std::lock_guard lock(mutex_);
    return batteryRecord_;
}
std::vector<std::pair<std::string, std::string>> SimulatedAndroidHost::BatteryReceivers() const {
    std::lock_guard lock(mutex_);
    return batteryReceivers_;
}
void SimulatedAndroidHost::FailNext(const std::string& method, const std::string& message) {
    std::lock_guard lock(mutex_);
    // A second request for the same method replaces the first message rather than adding another
    // failure. Only instance calls and battery calls look here.
    failNext_[method] = message;
}
void SimulatedAndroidHost::SetReactions(bool on) {
    std::lock_guard lock(mutex_);
    reactions_ = on;
}

// ---- records ----

std::vector<HostCall> SimulatedAndroidHost::Calls() const {
    std::lock_guard lock(mutex_);
    std::vector<HostCall> out;
    out.reserve(calls_.size());
    ForEachCallLocked([&](const KeptCall&, auto expand) { out.push_back(expand()); });
    return out;
}
std::vector<HostCall> SimulatedAndroidHost::CallsTo(std::string_view method) const {
    std::lock_guard lock(mutex_);
    std::vector<HostCall> out;
    ForEachCallLocked([&](const KeptCall& k, auto expand) {
        if (*k.method == method) out.push_back(expand());
    });
    return out;
}
int SimulatedAndroidHost::CountOf(std::string_view method) const {
    std::lock_guard lock(mutex_);
    // Counts all calls since the last ClearCalls, also those the ring has overwritten, so it can
    // be larger than the number CallsTo returns.
    auto it = callCounts_.find(method);
    return it == callCounts_.end() ? 0 : it->second;
}
long long SimulatedAndroidHost::TotalCalls() const {
    std::lock_guard lock(mutex_);
    return totalCalls_;
}
void SimulatedAndroidHost::ClearCalls() {
    std::lock_guard lock(mutex_);
    calls_.clear();
    // The emptied ring fills from index 0 again, so an old start position would give the calls in
    // the wrong order.
    oldestCall_ = 0;
    // Set to zero rather than erased, because lastCount_ and the lookup shortcut still refer to
    // these entries.
    for (auto& [method, count] : callCounts_) count = 0;
    totalCalls_ = 0;
}
std::map<int, HostNote> SimulatedAndroidHost::Notes() const {
    std::lock_guard lock(mutex_);
    return notes_;
}
void SimulatedAndroidHost::SetClock(std::function<engine::DateTime()> now) {
    std::lock_guard lock(mutex_);
    // Reminders that came before the clock stay undecided until the next RingDue.
    clock_ = std::move(now);
}
// With mutex_ held: a reminder handed (or moved) to a time still ahead of the
// phone's clock is set to ring; one whose time has passed is not. Its time is read
// here, once, so the alarm service's check each frame looks at the next due only.
void SimulatedAndroidHost::Arm(int id) {
    // The old time has to go first: whens_ is the only way to find the old entry in the sets
    // ordered by time, and it is overwritten below.
    Unschedule(id);
    auto it = notes_.find(id);
    const auto when = it == notes_.end() || it->second.time.empty()
                          ? std::nullopt
                          : engine::DateTime::Parse(it->second.time);
    // An empty or unreadable time leaves the note in place but unscheduled.
    if (!when) return;
    // With the clock at 10:00, a time of 10:05 is armed, while 10:00 or 09:55 is disarmed and
    // rings only if the clock is first set back before it.
    whens_[id] = *when;
    // Without a clock the next RingDue decides.
    if (!clock_)
        undecided_.insert(id);
    else if (*when > clock_())
        armed_.insert({*when, id});
    else
        disarmed_.insert({*when, id});
    QuietLocked();
}
void SimulatedAndroidHost::Unschedule(int id) {
    auto it = whens_.find(id);
    if (it == whens_.end()) return;
    // Erasing what is not there does nothing, so there is no need to know which of the three sets
    // holds the id.
    armed_.erase({it->second, id});
    disarmed_.erase({it->second, id});
    undecided_.erase(id);
    whens_.erase(it);
    QuietLocked();
}
// The span of clock times in which RingDue has nothing to do: from the latest time
// already passed to the next one ahead, and none while a reminder waits undecided.
void SimulatedAndroidHost::QuietLocked() {
    // No clock time lies below the smallest value, so as the upper end it makes the span empty and
    // as the lower end it leaves the span open.
    constexpr int64_t kNever = std::numeric_limits<int64_t>::min();
    constexpr int64_t kAlways = std::numeric_limits<int64_t>::max();
    // With 09:55 the latest time passed and 10:05 the next ahead, the span runs from 09:55 up to
    // but not including 10:05.
    quietFrom_.store(disarmed_.empty() ? kNever : std::prev(disarmed_.end())->first.ms(),
                     std::memory_order_relaxed);
    quietUntil_.store(!undecided_.empty() ? kNever
                      : armed_.empty()    ? kAlways
                                          : armed_.begin()->first.ms(),
                      std::memory_order_relaxed);
}
std::vector<HostRing> SimulatedAndroidHost::RingDue(engine::DateTime now) {
    // Asked every frame; it takes the lock only when something may ring or move.
    const int64_t t = now.ms();
    // The upper end is excluded because a reminder rings at its own time: at exactly 10:05 the
    // work below must run.
    if (t >= quietFrom_.load(std::memory_order_relaxed) &&
        t < quietUntil_.load(std::memory_order_relaxed))
        return {};
    std::lock_guard lock(mutex_);
    // With no clock when they were set, these are judged by `now`: a time at or before it counts
    // as passed and does not ring.
    for (int id : undecided_) {
        const engine::DateTime when = whens_.at(id);
        (when > now ? armed_ : disarmed_).insert({when, id});
    }
    undecided_.clear();
    // Still ahead (also after the clock was set back): it rings when passed.
    while (!disarmed_.empty() && std::prev(disarmed_.end())->first > now) {
        // A reminder that rang at 10:00 is armed again when the clock goes back to 09:30, and so
        // rings a second time at 10:00.
        armed_.insert(*std::prev(disarmed_.end()));
        disarmed_.erase(std::prev(disarmed_.end()));
    }
    std::vector<HostRing> rung;
    while (!armed_.empty() && !(armed_.begin()->first > now)) {
        // Taken as a copy, since the next line destroys the element.
        auto [when, id] = *armed_.begin();
        armed_.erase(armed_.begin());
        // Moving it to the passed times is what makes it ring once.
        disarmed_.insert({when, id});
        const HostNote& note = notes_.at(id);
        rung.push_back({id, note.time, note.text});
    }
    // The set gives them by time, the result is by id: id 7 due at 10:00 and id 3 due at 10:01
    // come back as 3, 7.
    std::sort(rung.begin(), rung.end(),
              [](const HostRing& a, const HostRing& b) { return a.id < b.id; });
    rings_.insert(rings_.end(), rung.begin(), rung.end());
    // Kept beside the list so that RingCount can be polled without the lock.
    ringCount_.store(rings_.size(), std::memory_order_relaxed);
    QuietLocked();
    return rung;
}
std::vector<HostRing> SimulatedAndroidHost::Rings() const {
    std::lock_guard lock(mutex_);
    return rings_;
}
size_t SimulatedAndroidHost::RingCount() const {
    return ringCount_.load(std::memory_order_relaxed);
}
std::pair<std::string, std::string> SimulatedAndroidHost::AlarmTime() const {
    std::lock_guard lock(mutex_);
    return alarm_;
}
std::string SimulatedAndroidHost::PendingDecode() const {
    std::lock_guard lock(mutex_);
    return pendingDecode_;
}
bool SimulatedAndroidHost::HasListener() const {
    std::lock_guard lock(mutex_);
    return listener_ != nullptr;
}
bool SimulatedAndroidHost::inActivity() const {
    std::lock_guard lock(mutex_);
    return inActivity_;
}
int SimulatedAndroidHost::screenStatus() const {
    std::lock_guard lock(mutex_);
    return screenStatus_;
}
int SimulatedAndroidHost::DroppedEvents() const {
    std::lock_guard lock(mutex_);
    // Counts events that found no listener and messages that found no sink. A message whose
    // receiver has stopped listening is not counted.
    return dropped_;
}
std::vector<std::string> SimulatedAndroidHost::ListenerErrors() const {
    std::lock_guard lock(mutex_);
    return listenerErrors_;
}

// ---- device events ----

// The phone's state and the events that report it change together (under the
// state lock), so a report never overtakes the change of another thread.
void SimulatedAndroidHost::EnterActivity(bool inActivity) {
    std::lock_guard lock(mutex_);
    inActivity_ = inActivity;
    // The app view shows only on an unlocked phone with its screen on.
    if (reactions_ && inActivity && screenStatus_ != kUnlocked) {
        // The unlock is queued ahead of the activity event, so the listener hears of the screen
        // first.
        screenStatus_ = kUnlocked;
        Enqueue("ScreenDisplayStatusUpdated", {static_cast<int32_t>(kUnlocked)});
    }
    Enqueue("EnterActivityUpdated", {inActivity});
}
void SimulatedAndroidHost::DestroyActivity() {
    {
        std::lock_guard lock(mutex_);
        inActivity_ = false;
    }
    Enqueue("OnActivityDestory", {});
}
void SimulatedAndroidHost::SetScreenStatus(int status) {
    std::lock_guard lock(mutex_);
    screenStatus_ = status;
    Enqueue("ScreenDisplayStatusUpdated", {static_cast<int32_t>(status)});
}
void SimulatedAndroidHost::SetInsets(int left, int top, int right, int bottom) {
    // The values are not stored, so a listener set after the event has been delivered does not
    // learn them.
    Enqueue("InsetsUpdated", {static_cast<int32_t>(left), static_cast<int32_t>(top),
                              static_cast<int32_t>(right), static_cast<int32_t>(bottom)});
}
void SimulatedAndroidHost::SetOffsets(float xOffset, float yOffset, float xOffsetStep,
                                      float yOffsetStep, bool simulated) {
    Enqueue("WallpaperOffsetsUpdated", {xOffset, yOffset, xOffsetStep, yOffsetStep, simulated});
}
void SimulatedAndroidHost::SetDarkMode(bool on) {
    Enqueue("DarkModeEnableUpdated", {on});
}
void SimulatedAndroidHost::SetServicePreview(bool preview) {
    Enqueue("ServiceIsInPreviewUpdated", {preview});
}
void SimulatedAndroidHost::PressSettings() {
    Enqueue("SettingsButtonPressed", {});
}
void SimulatedAndroidHost::PressBack() {
    Enqueue("OnAppBackBtnPressed", {});
}
void SimulatedAndroidHost::StartDecode(int totalFrame, int frame) {
    Enqueue("onStartDecode", {static_cast<int32_t>(totalFrame), static_cast<int32_t>(frame)});
}
void SimulatedAndroidHost::DecodeFrame() {
    Enqueue("onDecodeFrame", {});
}
void SimulatedAndroidHost::FinishDecode(const std::string& audioPath, const std::string& poseData) {
    {
        std::lock_guard lock(mutex_);
        // Cleared before the event is queued, so a new file request made by the listener while it
        // handles the event is not wiped out.
        pendingDecode_.clear();
    }
    Enqueue("onDecodeFinish", {audioPath, poseData});
}
void SimulatedAndroidHost::PickTime(const std::string& time) {
    Enqueue("OnTimePickerSet", {time});
}
void SimulatedAndroidHost::LoadImageDone(std::vector<int8_t> image) {
    Enqueue("OnLoadSuccess", {std::move(image)});
}
void SimulatedAndroidHost::Raise(std::string method, JavaArgs args) {
    // The name is not checked against the listener's interface; it reaches Invoke as given.
    Enqueue(std::move(method), std::move(args));
}

// ---- the callback thread ----

// May be called with mutex_ held: the callback thread never takes mutex_ while it
// holds queueMutex_.
void SimulatedAndroidHost::Enqueue(std::string method, JavaArgs args) {
    {
        std::lock_guard lock(queueMutex_);
        queue_.push_back({std::move(method), std::move(args), std::nullopt, {}});
        // Counted under the lock, before the worker can take the event, so the count cannot be 0
        // while an event is queued or being delivered.
        outstanding_.fetch_add(1, std::memory_order_relaxed);
    }
    queueCv_.notify_one();
}

void SimulatedAndroidHost::EnqueueMessage(std::pair<std::string, std::string> receiver,
                                          std::string text) {
    {
        std::lock_guard lock(queueMutex_);
        // The receiver marks the entry as a message for the sink; Enqueue leaves it empty. Sharing
        // one queue keeps both kinds in the order they were raised.
        queue_.push_back({{}, {}, std::move(receiver), std::move(text)});
        outstanding_.fetch_add(1, std::memory_order_relaxed);
    }
    queueCv_.notify_one();
}

void SimulatedAndroidHost::Flush() {
    // Flushed every frame, and nearly every frame there is nothing to wait for.
    if (outstanding_.load(std::memory_order_acquire) == 0) return;
    std::unique_lock lock(queueMutex_);
    // An empty queue is not enough, as the last event is taken off before it is delivered; busy_
    // covers that time. A listener must not call Flush: it would wait for its own delivery to end.
    idleCv_.wait(lock, [this] { return queue_.empty() && !busy_; });
}

void SimulatedAndroidHost::WorkerLoop() {
    std::unique_lock lock(queueMutex_);
    for (;;) {
        queueCv_.wait(lock, [this] { return stop_ || !queue_.empty(); });
        if (queue_.empty()) break;  // stopping with nothing left to deliver
        Pending next = std::move(queue_.front());
        queue_.pop_front();
        // Set under the same lock as the pop, so Flush cannot find the queue empty and the worker
        // idle in between.
        busy_ = true;
        // Delivery runs unlocked because a listener may call the host, which may queue further
        // events.
        lock.unlock();

        if (next.receiver)
            Deliver(*next.receiver, next.text);
        else
            Deliver(next.method, next.args);

        lock.lock();
        busy_ = false;
        // Pairs with the acquire in Flush: a caller that reads 0 there also sees what the
        // listeners wrote.
        outstanding_.fetch_sub(1, std::memory_order_release);
        if (queue_.empty()) idleCv_.notify_all();
    }
    idleCv_.notify_all();
}

void SimulatedAndroidHost::Deliver(const std::pair<std::string, std::string>& receiver,
                                   const std::string& text) {
    std::shared_ptr<JavaMessageSink> sink;
    {
        std::lock_guard state(mutex_);
        // A receiver that stopped listening meanwhile is sent nothing more.
        if (std::find(batteryReceivers_.begin(), batteryReceivers_.end(), receiver) ==
            batteryReceivers_.end())
            return;
        // The copy keeps the sink alive through the call below, even if SetMessageSink replaces it
        // meanwhile.
        sink = sink_;
        if (!sink) ++dropped_;
    }
    if (!sink) return;
    try {
        sink->SendMessage(receiver.first, receiver.second, text);
    } catch (const std::exception& ex) {
        std::lock_guard state(mutex_);
        listenerErrors_.push_back(receiver.first + "." + receiver.second + ": " + ex.what());
    }
}

void SimulatedAndroidHost::Deliver(const std::string& method, const JavaArgs& args) {
    std::shared_ptr<JavaListener> listener;
    {
        std::lock_guard state(mutex_);
        listener = listener_;
        if (!listener) ++dropped_;
    }
    if (!listener) return;
    try {
        // No lock is held here, so the listener may call back into the host. What it throws must
        // derive from std::exception; anything else would leave the thread and end the process.
        listener->Invoke(method, args);
    } catch (const std::exception& ex) {
        // Java would see an exception thrown out of the proxy; the event is lost.
        std::lock_guard state(mutex_);
        listenerErrors_.push_back(method + ": " + ex.what());
    }
}

}  // namespace host
