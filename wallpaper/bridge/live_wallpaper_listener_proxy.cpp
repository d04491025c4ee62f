/*
 * Turns Java listener callbacks, which arrive on host threads, into work on the app's main thread.
 * Invoke matches the method name and argument types and calls the typed handler; a handler that
 * carries mode state writes it to the bridge's static fields first and then queues the subscriber
 * call through Post. Subscribers therefore run later, with the values of their own event, while
 * the fields may already hold newer ones. Callbacks hold the gate shared for their whole run and
 * Detach takes it exclusively, which is what lets ResetAll clear the static state afterwards.
 */
#include "wallpaper/bridge/live_wallpaper_listener_proxy.h"

#include <functional>
#include <mutex>

#include "framework/core/mlog.h"
#include "platform/engine/core/format.h"
#include "wallpaper/bridge/live_wallpaper_manager_droid.h"

namespace {

using Bridge = LiveWallpaperManagerDroid;

/// Step 4 of every callback: hand the event to the main thread when the bridge
/// exists. The action finds the list at run time, so a subscriber added or removed
/// in between is seen as it stands then.
void Post(std::function<void()> action) {
    // The local shared pointer keeps the bridge alive through ExecuteMainThread even if ResetAll
    // empties the holder meanwhile.
    auto bridge = Bridge::Shared();
    if (!bridge) return;  // the state stays stored; no subscriber runs
    bridge->ExecuteMainThread([action = std::move(action)] {
        // Checked a second time because ResetAll may run between posting and this moment; an event
        // still queued then finds no bridge and calls nobody.
        if (Bridge::Exists()) action();
    });
}

// Returns a reference into args without copying. The variant must already hold T, which Matches
// has established, otherwise std::get throws.
template <class T>
const T& Get(const host::JavaArgs& args, size_t i) {
    return std::get<T>(args[i]);
}

// Compares the count before the types, so args[i++] stays within the list. The types must be equal
// one by one with no widening: {Int, Int} does not match a callback declared with {Float, Float}.
bool Matches(const host::JavaArgs& args, std::initializer_list<host::JavaType> types) {
    if (args.size() != types.size()) return false;
    size_t i = 0;
    for (auto t : types)
        if (host::TypeOf(args[i++]) != t) return false;
    return true;
}

}  // namespace

// The exclusive lock is granted only after the running callbacks have released their shared one. A
// callback must not call this on its own proxy, since it would wait for itself.
void LiveWallpaperListenerProxy::Detach() {
    std::unique_lock lock(gate_);
    detached_ = true;
}

void LiveWallpaperListenerProxy::Invoke(std::string_view method, const host::JavaArgs& args) {
    // Held until the handler returns, not just for the flag test. Being shared, it lets callbacks
    // on several threads run side by side.
    std::shared_lock lock(gate_);
    // A late callback is ignored silently, even one with an unknown name, because this test comes
    // before the lookup.
    if (detached_) return;
    using T = host::JavaType;
    if (method == "OnTimePickerSet" && Matches(args, {T::String}))
        return OnTimePickerSet(Get<std::string>(args, 0));
    if (method == "onStartDecode" && Matches(args, {T::Int, T::Int}))
        return onStartDecode(Get<int32_t>(args, 0), Get<int32_t>(args, 1));
    if (method == "onDecodeFrame" && args.empty()) return onDecodeFrame();
    if (method == "onDecodeFinish" && Matches(args, {T::String, T::String}))
        return onDecodeFinish(Get<std::string>(args, 0), Get<std::string>(args, 1));
    if (method == "OnActivityDestory" && args.empty()) return OnActivityDestory();
    if (method == "OnAppBackBtnPressed" && args.empty()) return OnAppBackBtnPressed();
    if (method == "OnLoadSuccess" && Matches(args, {T::ByteArray}))
        return OnLoadSuccess(Get<std::vector<int8_t>>(args, 0));
    if (method == "InsetsUpdated" && Matches(args, {T::Int, T::Int, T::Int, T::Int}))
        return InsetsUpdated(Get<int32_t>(args, 0), Get<int32_t>(args, 1), Get<int32_t>(args, 2),
                             Get<int32_t>(args, 3));
    if (method == "WallpaperOffsetsUpdated" &&
        Matches(args, {T::Float, T::Float, T::Float, T::Float, T::Boolean}))
        return WallpaperOffsetsUpdated(Get<float>(args, 0), Get<float>(args, 1),
                                       Get<float>(args, 2), Get<float>(args, 3),
                                       Get<bool>(args, 4));
    if (method == "ScreenDisplayStatusUpdated" && Matches(args, {T::Int}))
        return ScreenDisplayStatusUpdated(Get<int32_t>(args, 0));
    if (method == "DarkModeEnableUpdated" && Matches(args, {T::Boolean}))
        return DarkModeEnableUpdated(Get<bool>(args, 0));
    if (method == "EnterActivityUpdated" && Matches(args, {T::Boolean}))
        return EnterActivityUpdated(Get<bool>(args, 0));
    if (method == "ServiceIsInPreviewUpdated" && Matches(args, {T::Boolean}))
        return ServiceIsInPreviewUpdated(Get<bool>(args, 0));
    if (method == "SettingsButtonPressed" && args.empty()) return SettingsButtonPressed();
    // Also reached when the name is known but the arguments differ: InsetsUpdated with three ints
    // fails its Matches test, falls through the remaining tests and ends here. The message
    // includes the signature of the arguments received.
    throw host::JavaException(
        "java.lang.NoSuchMethodError: " + std::string(Bridge::kListenerInterface) + "." +
        std::string(method) + host::MethodSignature(args, host::JavaType::Void));
}

void LiveWallpaperListenerProxy::OnTimePickerSet(const std::string& time) {
    // Captured by value: the parameter refers into the argument list of Invoke, which need not
    // exist any more when the main thread runs the action.
    Post([time] {
        if (!Bridge::onTimePickerSet.empty()) Bridge::onTimePickerSet.Invoke(time);
    });
}

void LiveWallpaperListenerProxy::onStartDecode(int totalFrame, int frame) {
    MLog::Log(
        engine::Format("LiveWallpaper onStartDecode totalFrame:{0} Frame:{1}", totalFrame, frame));
    Post([totalFrame, frame] {
        if (!Bridge::onStartDecode.empty()) Bridge::onStartDecode.Invoke(totalFrame, frame);
    });
}

void LiveWallpaperListenerProxy::onDecodeFrame() {
    Post([] {
        if (!Bridge::onDecodeFrame.empty()) Bridge::onDecodeFrame.Invoke();
    });
}

void LiveWallpaperListenerProxy::onDecodeFinish(const std::string& audioPath,
                                                const std::string& poseData) {
    Post([audioPath, poseData] {
        if (!Bridge::onDecodeFinish.empty()) Bridge::onDecodeFinish.Invoke(audioPath, poseData);
    });
}

// Has no subscriber list. The flag belongs to the bridge object rather than to the static fields
// and is not atomic, so it is set on the main thread, and a report that arrives without a bridge
// leaves no trace.
void LiveWallpaperListenerProxy::OnActivityDestory() {
    Post([] {
        if (auto* bridge = Bridge::Shared().get()) bridge->isDestoryActivity = true;
    });
}

void LiveWallpaperListenerProxy::OnAppBackBtnPressed() {
    Post([] {
        if (!Bridge::onBackBtnPressed.empty()) Bridge::onBackBtnPressed.Invoke();
    });
}

void LiveWallpaperListenerProxy::OnLoadSuccess(const std::vector<int8_t>&) {
    // The test image is not used by the app.
}

void LiveWallpaperListenerProxy::InsetsUpdated(int left, int top, int right, int bottom) {
    // The record holds floats while subscribers get the original ints: (0, 84, 0, 48) is stored as
    // {0.0, 84.0, 0.0, 48.0} and delivered as 0, 84, 0, 48.
    Bridge::insets.Store({static_cast<float>(left), static_cast<float>(top),
                          static_cast<float>(right), static_cast<float>(bottom)});
    Post([left, top, right, bottom] {
        if (!Bridge::insetsUpdated.empty()) Bridge::insetsUpdated.Invoke(left, top, right, bottom);
    });
}

void LiveWallpaperListenerProxy::WallpaperOffsetsUpdated(float xOffset, float yOffset,
                                                         float xOffsetStep, float yOffsetStep,
                                                         bool simulated) {
    // Stored in one call so that a reader gets four values of the same event. If xOffset 0.25 and
    // then 0.5 arrive before the main thread runs, the field already reads 0.5 while the first
    // queued event still delivers 0.25.
    Bridge::offset.Store({xOffset, yOffset, xOffsetStep, yOffsetStep});
    Bridge::offsetSimulated = simulated;
    Post([xOffset, yOffset, xOffsetStep, yOffsetStep, simulated] {
        if (!Bridge::wallpaperOffsetsUpdated.empty())
            Bridge::wallpaperOffsetsUpdated.Invoke(xOffset, yOffset, xOffsetStep, yOffsetStep,
                                                   simulated);
    });
}

void LiveWallpaperListenerProxy::ScreenDisplayStatusUpdated(int status) {
    auto value = static_cast<ScreenStatus>(status);
    // Written before posting, so a subscriber that reads the field instead of its argument finds
    // this status or a later one.
    Bridge::screenStatus = value;
    Post([value] {
        if (!Bridge::screenDisplayStatusUpdated.empty())
            Bridge::screenDisplayStatusUpdated.Invoke(value);
    });
}

void LiveWallpaperListenerProxy::DarkModeEnableUpdated(bool darkMode) {
    Bridge::isDarkModeEnabled = darkMode;
    Post([darkMode] {
        if (!Bridge::darkModeEnableUpdated.empty()) Bridge::darkModeEnableUpdated.Invoke(darkMode);
    });
}

void LiveWallpaperListenerProxy::EnterActivityUpdated(bool inActivity) {
    // Read once, so that the log line and the early return below agree even if the bridge appears
    // or goes in between.
    bool exists = Bridge::Exists();
    MLog::Log(
        engine::Format("LiveWallpaperManagerDroid EnterActivityUpdated {0} Instance exist {1}",
                       inActivity, exists));
    // Stored before the exit below, so the mode is known to a bridge that starts later, although
    // that bridge gets no event for it.
    Bridge::isInActivity = inActivity;
    if (!exists) return;
    MLog::Log(engine::Format("LiveWallpaperManagerDroid Instance.isInActivity {0}",
                             Bridge::isInActivity.load()));
    Post([inActivity] {
        if (!Bridge::enterActivityUpdated.empty()) Bridge::enterActivityUpdated.Invoke(inActivity);
    });
}

void LiveWallpaperListenerProxy::ServiceIsInPreviewUpdated(bool preview) {
    Bridge::isInServicePreview = preview;
    Post([preview] {
        if (!Bridge::serviceIsInPreviewUpdated.empty())
            Bridge::serviceIsInPreviewUpdated.Invoke(preview);
    });
}

// A press carries no state to store, so one that arrives before the bridge exists is simply lost.
void LiveWallpaperListenerProxy::SettingsButtonPressed() {
    Post([] {
        if (!Bridge::settingsButtonPressed.empty()) Bridge::settingsButtonPressed.Invoke();
    });
}
