/*
 * Plays an ad SDK from a script. Public calls change a unit's state under mutex_ or schedule an
 * outcome on the callback thread; when that falls due, the matching Do method checks the state
 * again, moves it on and posts the callback to the main thread through Deliver. A rewarded or
 * interstitial ad goes from loading to ready (DoReady), handed (Show), displaying (DoDisplay) and
 * back to empty (DoClose). The banner uses created and visible instead of handed and displaying.
 * mutex_ is not recursive, so a method holding it must not call one that locks it.
 */
#include "platform/sdk/ads/ads_sdk.h"

#include <charconv>

#include "platform/engine/core/runtime.h"

namespace sdk {
namespace {
const char* FormatOf(AdUnit unit) {
    switch (unit) {
        case AdUnit::Rewarded:
            return "REWARDED";
        case AdUnit::Interstitial:
            return "INTER";
        case AdUnit::Banner:
            return "BANNER";
    }
    return "";
}
// Uses the shortest text that reads back as the same double, whatever the locale: 0.02 gives
// "0.02", not "0.020000".
std::string Number(double d) {
    char buf[32];
    auto r = std::to_chars(buf, buf + sizeof buf, d);
    return std::string(buf, r.ptr);
}
constexpr const char* kNetwork = "SimulatedNetwork";
}  // namespace

std::string AdInfo::ToText() const {
    return "adUnitId=" + adUnitId + ", format=" + format + ", network=" + networkName +
           ", revenue=" + Number(revenue);
}

// Needs a current runtime. thread_ is the last member declared, so it is joined before the mutex
// and the units its work uses are destroyed.
SimulatedAds::SimulatedAds()
    : thread_(&engine::Runtime::Current(), engine::Runtime::Current().mainQueue()) {
    units_[static_cast<int>(AdUnit::Rewarded)].revenue = 0.02;
    units_[static_cast<int>(AdUnit::Interstitial)].revenue = 0.01;
    units_[static_cast<int>(AdUnit::Banner)].revenue = 0.001;
}

void SimulatedAds::SetSdkKey(const std::string& key) {
    std::lock_guard lock(mutex_);
    key_ = key;
}

void SimulatedAds::Initialize(std::function<void()> initialised) {
    {
        std::lock_guard lock(mutex_);
        onInitialized_ = std::move(initialised);
    }
    // Even with no delay the work waits for the thread's next pump, so IsInitialized does not turn
    // true inside this call.
    thread_.Schedule(0, [this] { DoInitialized(); });
}

void SimulatedAds::DoInitialized() {
    std::function<void()> fn;
    {
        std::lock_guard lock(mutex_);
        initialized_ = true;
        fn = onInitialized_;
    }
    if (fn) thread_.PostToMain(fn);
}

bool SimulatedAds::IsInitialized() const {
    std::lock_guard lock(mutex_);
    return initialized_;
}

void SimulatedAds::SetCallbacks(AdUnit unit, AdCallbacks callbacks) {
    std::lock_guard lock(mutex_);
    units_[static_cast<int>(unit)].callbacks = std::move(callbacks);
}

// The caller must hold mutex_. Revenue and unit id are read when the outcome happens, so a
// SetRevenue after the load still counts for that ad.
AdInfo SimulatedAds::InfoLocked(AdUnit unit) const {
    const Unit& u = units_[static_cast<int>(unit)];
    return AdInfo{u.s.unitId, FormatOf(unit), kNetwork, u.revenue};
}

// Copies the callback and its arguments, so a later SetCallbacks or state change does not alter a
// delivery already posted. It is called with mutex_ held, hence the post: the callback itself must
// not run under the lock. Callbacks left empty are skipped.
template <class Fn, class... Args>
void SimulatedAds::Deliver(const Fn& fn, Args... args) {
    if (fn) thread_.PostToMain([fn, args...] { fn(args...); });
}

void SimulatedAds::Load(AdUnit unit, const std::string& unitId) {
    LoadPolicy policy;
    double delay;
    {
        std::lock_guard lock(mutex_);
        Unit& u = units_[static_cast<int>(unit)];
        u.s.unitId = unitId;
        ++u.s.loads;
        // The request is counted and the unit id replaced even so, but no load starts and the
        // policy produces no callback.
        if (u.s.ready) return;  // the ad already held stays
        u.s.loading = true;
        policy = u.policy;
        delay = u.policyDelay;
    }
    // The policy was copied under the lock, so changing it later does not affect this load. Manual
    // schedules nothing: the unit stays loading until Ready or Fail is scripted.
    if (policy == LoadPolicy::Succeed) Script(unit, delay, true, &SimulatedAds::DoReady);
    if (policy == LoadPolicy::Fail) Script(unit, delay, true, &SimulatedAds::DoFail);
}

bool SimulatedAds::IsReady(AdUnit unit, const std::string& unitId) const {
    std::lock_guard lock(mutex_);
    const Unit& u = units_[static_cast<int>(unit)];
    // An empty id on either side matches: a unit loaded as "x" is ready for "x" and for "", but
    // not for "y".
    return u.s.ready && (unitId.empty() || u.s.unitId.empty() || u.s.unitId == unitId);
}

void SimulatedAds::Show(AdUnit unit, const std::string& unitId) {
    bool fail = false;
    {
        std::lock_guard lock(mutex_);
        Unit& u = units_[static_cast<int>(unit)];
        ++u.s.shows;
        if (!unitId.empty()) u.s.unitId = unitId;
        // The ad is only handed over here; Display or Fail decides what follows. A second Show
        // before that finds the unit handed and gets a display failure, while the first ad stays
        // handed.
        if (u.s.ready && !u.s.handed && !u.s.displaying) {
            u.s.ready = false;
            u.s.handed = true;
        } else {
            fail = true;
        }
    }
    if (fail) {
        // Nothing to show: the SDK says so with a display failure.
        thread_.Schedule(0, [this, unit] {
            std::lock_guard lock(mutex_);
            Unit& u = units_[static_cast<int>(unit)];
            Deliver(u.callbacks.displayFailed, u.s.unitId, AdError{-23, "no ad ready"},
                    InfoLocked(unit));
        });
    }
}

void SimulatedAds::CreateBanner(const std::string& unitId, BannerPosition /*position*/) {
    {
        std::lock_guard lock(mutex_);
        Unit& u = units_[static_cast<int>(AdUnit::Banner)];
        // Only the state is replaced; the unit's callbacks, policy and revenue stay. Clearing
        // ready also lets the Load below start instead of returning early.
        UnitState fresh;  // a new banner; the counts go on
        fresh.loads = u.s.loads;
        fresh.shows = u.s.shows;
        fresh.loadFailures = u.s.loadFailures;
        fresh.unitId = unitId;
        u.s = fresh;
        u.s.created = true;
    }
    Load(AdUnit::Banner, unitId);
}

void SimulatedAds::SetBannerBackgroundColor(const std::string& /*unitId*/, uint32_t rgba) {
    std::lock_guard lock(mutex_);
    bannerColor_ = rgba;
}

void SimulatedAds::ShowBanner(const std::string& /*unitId*/) {
    std::lock_guard lock(mutex_);
    Unit& u = units_[static_cast<int>(AdUnit::Banner)];
    ++u.s.shows;
    // May come before the load ends: the banner is then visible but not ready, and impressions and
    // clicks are refused until it is both.
    if (u.s.created) u.s.visible = true;
}

void SimulatedAds::HideBanner(const std::string& /*unitId*/) {
    std::lock_guard lock(mutex_);
    units_[static_cast<int>(AdUnit::Banner)].s.visible = false;
}

void SimulatedAds::DestroyBanner(const std::string& /*unitId*/) {
    std::lock_guard lock(mutex_);
    Unit& u = units_[static_cast<int>(AdUnit::Banner)];
    // Outcomes still scheduled check these flags when they fall due, so they are dropped without a
    // callback unless a new banner has been created by then.
    u.s.created = u.s.visible = u.s.ready = u.s.loading = false;
}

// ---- the script ----

bool SimulatedAds::Script(AdUnit unit, double delay, bool allowed, Outcome outcome) {
    // The caller judged the state as it is now, not as it will be after outcomes still pending.
    // After Show, Display with delay 1 followed at once by Click with delay 2 returns false for
    // the click, because the ad is not displaying yet.
    if (!allowed) return false;
    thread_.Schedule(delay, [this, unit, outcome] { (this->*outcome)(unit); });
    return true;
}

bool SimulatedAds::Ready(AdUnit unit, double delaySeconds) {
    auto s = state(unit);
    bool allowed =
        unit == AdUnit::Banner ? s.created && !s.ready : !s.ready && !s.handed && !s.displaying;
    return Script(unit, delaySeconds, allowed, &SimulatedAds::DoReady);
}
bool SimulatedAds::Fail(AdUnit unit, double delaySeconds) {
    auto s = state(unit);
    // The same outcome serves both failures; DoFail picks which one from the state when it falls
    // due.
    return Script(unit, delaySeconds, s.loading || s.handed, &SimulatedAds::DoFail);
}
bool SimulatedAds::Display(AdUnit unit, double delaySeconds) {
    auto s = state(unit);
    bool allowed = unit == AdUnit::Banner ? s.visible && s.ready : s.handed;
    return Script(unit, delaySeconds, allowed, &SimulatedAds::DoDisplay);
}
bool SimulatedAds::Click(AdUnit unit, double delaySeconds) {
    auto s = state(unit);
    bool allowed = unit == AdUnit::Banner ? s.visible && s.ready : s.displaying;
    return Script(unit, delaySeconds, allowed, &SimulatedAds::DoClick);
}
bool SimulatedAds::Complete(AdUnit unit, double delaySeconds) {
    auto s = state(unit);
    // One reward for each display: rewarded is set by DoComplete and cleared when an ad displays
    // or closes.
    return Script(unit, delaySeconds, unit == AdUnit::Rewarded && s.displaying && !s.rewarded,
                  &SimulatedAds::DoComplete);
}
bool SimulatedAds::Close(AdUnit unit, double delaySeconds) {
    auto s = state(unit);
    bool allowed = unit == AdUnit::Banner ? s.created && s.ready : s.displaying;
    return Script(unit, delaySeconds, allowed, &SimulatedAds::DoClose);
}

void SimulatedAds::Discard(AdUnit unit) {
    std::lock_guard lock(mutex_);
    // A load in progress and an ad already handed over are untouched, so the unit can still become
    // ready later.
    units_[static_cast<int>(unit)].s.ready = false;
}

void SimulatedAds::SetLoadPolicy(AdUnit unit, LoadPolicy policy, double delaySeconds) {
    std::lock_guard lock(mutex_);
    units_[static_cast<int>(unit)].policy = policy;
    units_[static_cast<int>(unit)].policyDelay = delaySeconds;
}

void SimulatedAds::SetRevenue(AdUnit unit, double revenue) {
    std::lock_guard lock(mutex_);
    units_[static_cast<int>(unit)].revenue = revenue;
}

// Returns a copy, so callers can test several flags from one moment without holding the lock.
SimulatedAds::UnitState SimulatedAds::state(AdUnit unit) const {
    std::lock_guard lock(mutex_);
    return units_[static_cast<int>(unit)].s;
}

std::string SimulatedAds::StatusText(AdUnit unit) const {
    auto s = state(unit);
    std::string text;
    // Order decides when several flags are set: a banner shown while it loads reads "loading", and
    // an ad on screen reads "displaying" even if another load was requested. After one finished
    // load the text is "ready (loads 1, failed 0, shows 0)".
    if (unit == AdUnit::Banner)
        text = !s.created  ? "none"
               : s.loading ? "loading"
               : !s.ready  ? "not loaded"
               : s.visible ? "shown"
                           : "hidden";
    else
        text = s.displaying ? "displaying"
               : s.handed   ? "handed over"
               : s.ready    ? "ready"
               : s.loading  ? "loading"
                            : "empty";
    return text + " (loads " + std::to_string(s.loads) + ", failed " +
           std::to_string(s.loadFailures) + ", shows " + std::to_string(s.shows) + ")";
}

// ---- outcomes, on the callback thread ----

void SimulatedAds::DoReady(AdUnit unit) {
    std::lock_guard lock(mutex_);
    Unit& u = units_[static_cast<int>(unit)];
    // Two Ready calls may both have been allowed while the unit was empty; the second stops here,
    // so loaded is reported once.
    if (u.s.ready || u.s.handed || u.s.displaying) return;
    if (unit == AdUnit::Banner && !u.s.created) return;
    u.s.loading = false;
    u.s.ready = true;
    Deliver(u.callbacks.loaded, u.s.unitId, InfoLocked(unit));
}

void SimulatedAds::DoFail(AdUnit unit) {
    std::lock_guard lock(mutex_);
    Unit& u = units_[static_cast<int>(unit)];
    // Loading is tested first, so a unit that is both loading and handed reports a load failure
    // and keeps the handed ad.
    if (u.s.loading) {
        u.s.loading = false;
        ++u.s.loadFailures;
        Deliver(u.callbacks.loadFailed, u.s.unitId, AdError{204, "no fill"});
    } else if (u.s.handed) {
        u.s.handed = false;
        Deliver(u.callbacks.displayFailed, u.s.unitId, AdError{-5, "display failed"},
                InfoLocked(unit));
    }
}

void SimulatedAds::DoDisplay(AdUnit unit) {
    std::lock_guard lock(mutex_);
    Unit& u = units_[static_cast<int>(unit)];
    if (unit == AdUnit::Banner) {
        if (!u.s.visible || !u.s.ready) return;
        // The banner's state does not change, so each Display is one more impression: three of
        // them at 0.001 report 0.001 three times.
        Deliver(u.callbacks.revenuePaid, u.s.unitId, InfoLocked(unit));
        return;
    }
    if (!u.s.handed) return;
    u.s.handed = false;
    u.s.displaying = true;
    u.s.rewarded = false;
    // Posted in this order, displayed before the revenue.
    Deliver(u.callbacks.displayed, u.s.unitId, InfoLocked(unit));
    Deliver(u.callbacks.revenuePaid, u.s.unitId, InfoLocked(unit));
}

void SimulatedAds::DoClick(AdUnit unit) {
    std::lock_guard lock(mutex_);
    Unit& u = units_[static_cast<int>(unit)];
    bool allowed = unit == AdUnit::Banner ? u.s.visible && u.s.ready : u.s.displaying;
    if (allowed) Deliver(u.callbacks.clicked, u.s.unitId, InfoLocked(unit));
}

void SimulatedAds::DoComplete(AdUnit unit) {
    std::lock_guard lock(mutex_);
    Unit& u = units_[static_cast<int>(unit)];
    if (!u.s.displaying || u.s.rewarded) return;
    u.s.rewarded = true;
    Deliver(u.callbacks.rewardReceived, u.s.unitId, InfoLocked(unit));
}

void SimulatedAds::DoClose(AdUnit unit) {
    std::lock_guard lock(mutex_);
    Unit& u = units_[static_cast<int>(unit)];
    if (unit == AdUnit::Banner) {
        if (!u.s.created) return;
        // A collapse leaves the banner created, visible or not as before, so it can happen again.
        Deliver(u.callbacks.collapsed, u.s.unitId, InfoLocked(unit));
        return;
    }
    if (!u.s.displaying) return;
    // The unit is free again, but no new load is started; the caller has to ask for one.
    u.s.displaying = false;
    u.s.rewarded = false;
    Deliver(u.callbacks.hidden, u.s.unitId, InfoLocked(unit));
}

}  // namespace sdk
