#include "player/player_app.h"

#include <signal.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <ostream>
#include <random>
#include <thread>

#include "app/app_scene.h"
#include "framework/app/app_manager.h"
#include "framework/app/layers.h"
#include "platform/android/simulated_android_host.h"
#include "platform/engine/core/prefs.h"
#include "platform/engine/core/runtime.h"
#include "player/registry.h"
#include "wallpaper/bridge/live_wallpaper_manager_droid.h"

namespace {
PlayerApp* g_app = nullptr;
constexpr float kFastFrame = 1.0f / 60.0f;
// The longest sleep between two looks at the interrupt flag in real time.
constexpr std::chrono::milliseconds kLongestNap{10};

// Written only by the signal handler, read by the frame loops.
volatile std::sig_atomic_t g_signal = 0;
volatile std::sig_atomic_t g_count = 0;

void OnInterrupt(int signal) {
    g_signal = signal;
    g_count = g_count + 1;
}
}  // namespace

void PlayerApp::CatchInterrupts(bool again) {
    struct sigaction action = {};
    action.sa_handler = OnInterrupt;
    sigemptyset(&action.sa_mask);
    // Unless asked to catch every one, the handler is reset once it ran, so a second
    // signal ends a run that does not stop. A read of the terminal goes on after it.
    action.sa_flags = SA_RESTART | (again ? 0 : SA_RESETHAND);
    sigaction(SIGINT, &action, nullptr);
    sigaction(SIGTERM, &action, nullptr);
}

int PlayerApp::interruptedBy() {
    return g_signal;
}

int PlayerApp::interruptCount() {
    return g_count;
}

void PlayerApp::ClearInterrupt() {
    g_signal = 0;
    g_count = 0;
}

PlayerApp::PlayerApp(std::shared_ptr<engine::PrefStore> prefs, std::string contentRoot,
                     bool realtime, std::string dataFolder, std::optional<uint64_t> seed)
    : realtime_(realtime) {
    engine::Runtime::Options o;
    if (seed) {
        o.seed = *seed;
    } else {
        std::random_device device;
        o.seed = (static_cast<uint64_t>(device()) << 32) ^ device();
    }
    o.prefs = std::move(prefs);
    o.contentRoot = std::move(contentRoot);
    o.persistentDataPath = std::move(dataFolder);
    if (!realtime) {
        // Fast-forward: the wall clock follows app time from the real start.
        o.clock = std::make_shared<engine::ManualClock>(engine::SystemClock().LocalNow());
    }
    rt_ = std::make_unique<engine::Runtime>(o);
    g_app = this;
}

PlayerApp::~PlayerApp() {
    host::SimulatedAndroidHost::Default()->SetClock({});
    if (g_app == this) g_app = nullptr;
}

PlayerApp* PlayerApp::Current() {
    return g_app;
}

void PlayerApp::Start(bool appMode) {
    BuildAppScene(*rt_);
    // The phone's alarm service rings the reminders handed to it on the simulated
    // clock, whether or not the app reacts.
    auto alarms = host::SimulatedAndroidHost::Default();
    alarms->SetClock([this] { return rt_->clock().LocalNow(); });
    rt_->AddStageHook(engine::Stage::Input,
                      [this, alarms] { alarms->RingDue(rt_->clock().LocalNow()); });
    if (!appMode) return;
    // The app starts the bridge itself, on its first frame and after it has switched
    // its logger on, in app mode as in wallpaper mode. The user picks up the locked
    // phone (before the app listens, so only the phone knows) and, as the app
    // starts, unlocks it and opens the app view: the phone reports the unlock and
    // the activity, and the app is in app mode from that frame on.
    auto phone = host::SimulatedAndroidHost::Default();
    phone->SetScreenStatus(static_cast<int>(ScreenStatus::LockedAndOff));
    phone->Flush();
    auto hook = std::make_shared<int>(0);
    *hook = rt_->AddStageHook(engine::Stage::Input, [this, phone, hook] {
        rt_->RemoveStageHook(*hook);
        phone->EnterActivity(true);
        phone->Flush();
    });
}

void PlayerApp::RunFor(double seconds) {
    lastPaced_ = {};
    const double end = rt_->time().unscaledTime + seconds - 1e-9;
    if (!realtime_) {
        while (rt_->time().unscaledTime < end && !g_signal) rt_->Step(kFastFrame);
        return;
    }
    using Clock = std::chrono::steady_clock;
    auto last = Clock::now();
    while (rt_->time().unscaledTime < end && !g_signal) {
        int fps = rt_->settings().targetFrameRate;
        auto frame = std::chrono::duration<double>(1.0 / (fps > 0 ? fps : 60));
        // In short naps, so that an interrupt is seen at once even at a low frame rate.
        const auto due = last + std::chrono::duration_cast<Clock::duration>(frame);
        while (!g_signal && Clock::now() < due)
            std::this_thread::sleep_until(
                std::min<Clock::time_point>(due, Clock::now() + kLongestNap));
        if (g_signal) return;
        auto now = Clock::now();
        double dt = std::chrono::duration<double>(now - last).count();
        last = now;
        double left = end + 1e-9 - rt_->time().unscaledTime;
        rt_->Step(static_cast<float>(dt < left ? dt : left));
    }
}

void PlayerApp::RunPacedFrame() {
    using Clock = std::chrono::steady_clock;
    const int fps = rt_->settings().targetFrameRate;
    const auto frame = std::chrono::duration_cast<Clock::duration>(
        std::chrono::duration<double>(1.0 / (fps > 0 ? fps : 60)));
    if (lastPaced_ == Clock::time_point{}) lastPaced_ = Clock::now();
    const auto due = lastPaced_ + frame;
    while (!g_signal && Clock::now() < due)
        std::this_thread::sleep_until(std::min<Clock::time_point>(due, Clock::now() + kLongestNap));
    if (g_signal) return;
    const auto now = Clock::now();
    // A late frame (the machine was busy) takes at most a tenth of a second.
    const double dt = std::min(0.1, std::chrono::duration<double>(now - lastPaced_).count());
    lastPaced_ = now;
    rt_->Step(static_cast<float>(dt));
}

void PlayerApp::RunFrames(long long n) {
    lastPaced_ = {};
    for (long long i = 0; i < n && !g_signal; ++i) rt_->Step(kFastFrame);
}

void PlayerApp::PrintStatus(PlayerContext& ctx) {
    auto& out = ctx.out;
    out << "status:\n";
    out << "  mode: " << (AppManager::isWallpaper() ? "wallpaper" : "app")
        << (AppManager::isInTofuGame ? " (mini-game)" : "") << "\n";
    out << "  app time: " << rt_->time().time << " s, frames: " << rt_->time().frameCount << "\n";
    out << "  random seed: " << rt_->seed() << " (--seed repeats the draws)\n";
    std::string shown;
    auto addShown = [&](const char* name, bool on) {
        if (on) shown += (shown.empty() ? "" : ", ") + std::string(name);
    };
    addShown("BaseLayer", BaseLayer::IsInit() && BaseLayer::Instance()->isShown);
    addShown("AppLayer", AppLayer::IsInit() && AppLayer::Instance()->isShown);
    addShown("TofuLayer", TofuLayer::IsInit() && TofuLayer::Instance()->isShown);
    out << "  layers shown: " << (shown.empty() ? "none" : shown) << "\n";
    auto managersOf = [&](const char* name, engine::Component* layer) {
        std::string list;
        if (layer)
            for (auto* child : layer->gameObject().children())
                if (child->GetComponent<IBaseInstance>())
                    list += (list.empty() ? "" : ", ") + child->name();
        out << "  " << name << " managers: " << (list.empty() ? "none" : list) << "\n";
    };
    managersOf("BaseLayer", BaseLayer::Instance());
    managersOf("AppLayer", AppLayer::Instance());
    managersOf("TofuLayer", TofuLayer::Instance());
    PlayerRegistry::PrintStatus(ctx);
}

void PlayerApp::Stop() {
    // The runtime commits the store once as it goes; a failed commit is logged then,
    // and the log's time stamp must not read the runtime being destroyed.
    if (!rt_) return;
    stoppedAt_ = rt_->time().time;
    rt_.reset();
}

double PlayerApp::appTime() const {
    return rt_ ? rt_->time().time : stoppedAt_;
}
