#pragma once
// The ad-mediation SDK: a key and a start, and three kinds of unit (rewarded,
// interstitial, banner) with load, ready test, show, and for the banner create,
// show, hide and destroy. Its callbacks carry the unit id and the ad's record;
// they are called on the main thread.
#include <array>
#include <cstdint>
#include <functional>
#include <mutex>
#include <string>

#include "platform/sdk/common/callback_thread.h"
#include "platform/sdk/common/slot.h"

namespace sdk {

enum class AdUnit { Rewarded, Interstitial, Banner };
enum class BannerPosition { BottomCenter, TopCenter };

/// What the SDK tells about one ad (an impression's revenue is in US dollars).
struct AdInfo {
    std::string adUnitId;
    std::string format;       // "REWARDED", "INTER", "BANNER"
    std::string networkName;  // the ad network that served it
    double revenue = 0;
    /// A readable one-line form, for logs.
    std::string ToText() const;
};

struct AdError {
    int code = 0;
    std::string message;
};

/// A unit's callbacks; the ones a unit does not have stay empty.
struct AdCallbacks {
    std::function<void(const std::string&, const AdInfo&)> loaded;
    std::function<void(const std::string&, const AdError&)> loadFailed;
    std::function<void(const std::string&, const AdInfo&)> displayed;
    std::function<void(const std::string&, const AdError&, const AdInfo&)> displayFailed;
    std::function<void(const std::string&, const AdInfo&)> hidden;
    std::function<void(const std::string&, const AdInfo&)> clicked;
    std::function<void(const std::string&, const AdInfo&)> rewardReceived;
    std::function<void(const std::string&, const AdInfo&)> revenuePaid;
    std::function<void(const std::string&, const AdInfo&)> collapsed;
};

class AdsSdk {
  public:
    virtual ~AdsSdk() = default;
    virtual void SetSdkKey(const std::string& key) = 0;
    virtual void Initialize(std::function<void()> initialised) = 0;
    virtual bool IsInitialized() const = 0;
    virtual void SetCallbacks(AdUnit unit, AdCallbacks callbacks) = 0;
    /// Rewarded and interstitial units.
    virtual void Load(AdUnit unit, const std::string& unitId) = 0;
    virtual bool IsReady(AdUnit unit, const std::string& unitId) const = 0;
    virtual void Show(AdUnit unit, const std::string& unitId) = 0;
    /// The banner: creating it starts its load.
    virtual void CreateBanner(const std::string& unitId, BannerPosition position) = 0;
    virtual void SetBannerBackgroundColor(const std::string& unitId, uint32_t rgba) = 0;
    virtual void ShowBanner(const std::string& unitId) = 0;
    virtual void HideBanner(const std::string& unitId) = 0;
    virtual void DestroyBanner(const std::string& unitId) = 0;
};

/// What a load asked of the stand-in does by itself.
enum class LoadPolicy { Manual, Succeed, Fail };

/// The stand-in. Nothing happens by itself except what the load policy says: a
/// test or script decides when a load ends (Ready, Fail), when an ad handed over by
/// Show displays (Display), is clicked (Click), grants its reward (Complete) and
/// closes (Close), each after a delay it chooses, on the runtime's time. The state
/// changes on the callback thread when the outcome falls due, and the callback
/// follows on the main thread. A rewarded or interstitial ad that is shown is no
/// longer ready; Show without a ready ad fails to display.
class SimulatedAds : public AdsSdk {
  public:
    SimulatedAds();
    void SetSdkKey(const std::string& key) override;
    void Initialize(std::function<void()> initialised) override;
    bool IsInitialized() const override;
    void SetCallbacks(AdUnit unit, AdCallbacks callbacks) override;
    void Load(AdUnit unit, const std::string& unitId) override;
    bool IsReady(AdUnit unit, const std::string& unitId) const override;
    void Show(AdUnit unit, const std::string& unitId) override;
    void CreateBanner(const std::string& unitId, BannerPosition position) override;
    void SetBannerBackgroundColor(const std::string& unitId, uint32_t rgba) override;
    void ShowBanner(const std::string& unitId) override;
    void HideBanner(const std::string& unitId) override;
    void DestroyBanner(const std::string& unitId) override;

    // Script. Each returns false when the unit's state now does not allow it (the
    // outcome is then not scheduled); an outcome that no longer applies when it
    // falls due is dropped.
    /// The unit's load succeeds (a unit not loading gets an ad all the same).
    bool Ready(AdUnit unit, double delaySeconds = 0);
    /// The load fails; or, for an ad handed over and not yet displayed, it fails to display.
    bool Fail(AdUnit unit, double delaySeconds = 0);
    /// The ad handed over starts displaying (and reports its revenue); for the banner,
    /// one impression of the banner on screen.
    bool Display(AdUnit unit, double delaySeconds = 0);
    bool Click(AdUnit unit, double delaySeconds = 0);
    /// The rewarded ad on screen grants its reward.
    bool Complete(AdUnit unit, double delaySeconds = 0);
    /// The ad on screen closes; for the banner, it collapses.
    bool Close(AdUnit unit, double delaySeconds = 0);
    /// Takes away the ad the unit holds, at once (no callback).
    void Discard(AdUnit unit);
    void SetLoadPolicy(AdUnit unit, LoadPolicy policy, double delaySeconds = 0);
    void SetRevenue(AdUnit unit, double revenue);

    struct UnitState {
        bool loading = false;
        bool ready = false;
        bool handed = false;      // Show was called, not yet displayed
        bool displaying = false;  // on screen
        bool rewarded = false;    // the reward was granted on this display
        bool created = false;     // banner
        bool visible = false;     // banner shown
        long long loads = 0, shows = 0, loadFailures = 0;
        std::string unitId;
    };
    UnitState state(AdUnit unit) const;
    /// "loading", "ready", "handed", "displaying", "shown", "hidden", "none", ...
    std::string StatusText(AdUnit unit) const;
    CallbackThread& thread() { return thread_; }
    const std::string& sdkKey() const { return key_; }
    uint32_t bannerColor() const { return bannerColor_; }

  private:
    struct Unit {
        UnitState s;
        AdCallbacks callbacks;
        LoadPolicy policy = LoadPolicy::Manual;
        double policyDelay = 0;
        double revenue = 0;
    };
    using Outcome = void (SimulatedAds::*)(AdUnit);
    bool Script(AdUnit unit, double delay, bool allowed, Outcome outcome);
    AdInfo InfoLocked(AdUnit unit) const;
    // On the callback thread.
    void DoReady(AdUnit unit);
    void DoFail(AdUnit unit);
    void DoDisplay(AdUnit unit);
    void DoClick(AdUnit unit);
    void DoComplete(AdUnit unit);
    void DoClose(AdUnit unit);
    void DoInitialized();
    template <class Fn, class... Args>
    void Deliver(const Fn& fn, Args... args);

    mutable std::mutex mutex_;
    std::array<Unit, 3> units_;
    std::string key_;
    bool initialized_ = false;
    std::function<void()> onInitialized_;
    uint32_t bannerColor_ = 0;
    CallbackThread thread_;
};

using Ads = Slot<AdsSdk, SimulatedAds>;

}  // namespace sdk
