// The SDKs in the norra player: the ad units' state and a script of the ad
// service, the analytics events sent so far, and the game-services record.
#include <charconv>
#include <ostream>
#include <string>
#include <vector>

#include "economy/sdk/ad_manager.h"
#include "economy/sdk/google_play_service_manager.h"
#include "framework/core/mlog.h"
#include "platform/engine/core/log.h"
#include "platform/engine/core/runtime.h"
#include "platform/sdk/ads/ads_sdk.h"
#include "platform/sdk/common/event_log.h"
#include "platform/sdk/games/games_sdk.h"
#include "player/arguments.h"
#include "player/commands.h"
#include "player/registry.h"

namespace {
using Args = std::vector<std::string>;

// The order must stay that of sdk::AdUnit, because UnitArg and the ads command cast the index
// straight to the enum. A name moved here would silently steer commands to another unit.
const char* kUnitNames[] = {"rewarded", "interstitial", "banner"};

// Matches the exact lower-case name. On failure the message is already written and *unit is left
// unset, so a caller must return without reading it.
bool UnitArg(PlayerContext& ctx, const std::string& text, sdk::AdUnit* unit) {
    for (int i = 0; i < 3; ++i)
        if (text == kUnitNames[i]) {
            *unit = static_cast<sdk::AdUnit>(i);
            return true;
        }
    ctx.err << "norra: the ad kind is rewarded, interstitial or banner, not " << Quoted(text)
            << "\n";
    return false;
}

// Null means the error has been written and the caller only has to return false.
sdk::SimulatedAds* SimulatedAds(PlayerContext& ctx) {
    sdk::SimulatedAds* ads = sdk::Ads::Simulated();
    if (!ads) ctx.err << "norra: the ad service is not the simulated one\n";
    return ads;
}

// The player follows the rewarded events itself, so a script sees each one (once
// per ad manager).
void FollowRewardedEvents() {
    // Remembers the manager already subscribed to between calls. A second request with the same
    // manager returns early, so each event is logged once and not twice; a manager that replaced
    // it is followed anew.
    static engine::Handle<AdManager> followed;
    // Only its address matters, as the subscriber's identity. Being static, it keeps that address
    // after this function returns, when the events arrive.
    static const int kOwner = 0;
    AdManager* m = AdManager::Instance();
    if (!m || followed.get() == m) return;
    followed = engine::Handle<AdManager>(m);
    // The inner callback keeps the pointer `name`, not a copy of the text. That works because the
    // names passed below are string literals, which live as long as the program; a temporary
    // string's characters would be gone when an event fires.
    auto follow = [](AdEvent& e, const char* name) {
        e.Subscribe(&kOwner, [name](VideoAdEnum k) {
            engine::Log::Info(std::string("ad event ") + name + "(" + engine::EnumName(k) + ")");
        });
    };
    follow(m->RewardVideoComplete, "RewardVideoComplete");
    follow(m->RewardVideoFail, "RewardVideoFail");
    follow(m->RewardVideoDiaplayed, "RewardVideoDiaplayed");
    follow(m->RewardVideoFailedDisplayed, "RewardVideoFailedDisplayed");
}

const PlayerCommand kAds("ads", "ads: the state of each ad unit and of the ad manager",
                         [](PlayerContext& ctx, const Args& args) {
                             if (!args.empty()) {
                                 ctx.err << "norra: ads takes no arguments\n";
                                 return false;
                             }
                             // The simulated service is required, since the unit states come from
                             // it, while the app's manager further down is optional.
                             sdk::SimulatedAds* ads = SimulatedAds(ctx);
                             if (!ads) return false;
                             for (int i = 0; i < 3; ++i)
                                 ctx.out << "ads " << kUnitNames[i] << ": "
                                         << ads->StatusText(static_cast<sdk::AdUnit>(i)) << "\n";
                             AdManager* m = AdManager::Instance();
                             // The unit lines are already out at this point, so a missing manager
                             // is reported as a state and the command still succeeds.
                             if (!m) {
                                 ctx.out << "ads manager: none" << std::endl;
                                 return true;
                             }
                             ctx.out << "ads manager: " << (m->isInitAd ? "started" : "not started")
                                     << ", last kind " << engine::EnumName(m->adEnum)
                                     << ", next interstitial at "
                                     << m->nextInterstitialAdTime.ToText() << ", interstitial "
                                     << (AdManager::isIntersitialDisplay ? "on" : "off")
                                     << std::endl;
                             return true;
                         });

// The action picks one of three paths: "request" goes through the app's AdManager, "loads" sets a
// standing policy in the simulated service, and the others trigger a single outcome there. The
// unit and the simulated service are checked before the split, so "request" also fails without
// that service.
const PlayerCommand kAd(
    "ad",
    "ad rewarded|interstitial|banner ready|fail|show|click|complete|close [SECONDS]: the ad "
    "service's next outcome for that unit, after SECONDS (default 0); ad KIND loads "
    "manual|succeed|fail [SECONDS]: what every later load does by itself; ad rewarded request "
    "<VideoAdEnum> and ad interstitial request [tofu]: the app asks for an ad, as a screen's "
    "button would",
    [](PlayerContext& ctx, const Args& args) {
        sdk::AdUnit unit;
        // The size test comes first so that args[0] and args[1] exist. UnitArg writes its own
        // message for an unknown unit, so the usage text is added only when words are missing.
        if (args.size() < 2 || !UnitArg(ctx, args[0], &unit)) {
            if (args.size() < 2) ctx.err << "norra: ad KIND ACTION [SECONDS]\n";
            return false;
        }
        sdk::SimulatedAds* ads = SimulatedAds(ctx);
        if (!ads) return false;
        const std::string& action = args[1];
        if (action == "request") {
            if (unit == sdk::AdUnit::Rewarded) {
                // The kind is looked up only with exactly three words. A missing name, an extra
                // word and an unknown name all end as an empty optional and get the same usage
                // message.
                std::optional<VideoAdEnum> kind =
                    args.size() == 3 ? engine::EnumFromName<VideoAdEnum>(args[2]) : std::nullopt;
                if (!kind) {
                    ctx.err << "norra: ad rewarded request <VideoAdEnum name>\n";
                    return false;
                }
                // Subscribes before the request, so an event raised while ShowRewardVideo is still
                // running is logged too.
                FollowRewardedEvents();
                AdManager::ShowRewardVideo(*kind);
                return true;
            }
            // A third word passes only when it is "tofu", which is why the size alone decides the
            // flag below.
            if (unit == sdk::AdUnit::Interstitial && args.size() <= 3 &&
                (args.size() == 2 || args[2] == "tofu")) {
                bool tofu = args.size() == 3;
                AdManager::ShowInterstitial(tofu ? 0.02f : 0.0f, tofu);
                return true;
            }
            // Reached by the banner, which has no request, and by an interstitial request with
            // other words. The rewarded unit has returned by now.
            ctx.err
                << "norra: ad rewarded request <VideoAdEnum> or ad interstitial request [tofu]\n";
            return false;
        }
        if (action == "loads") {
            const char* usage = "norra: ad KIND loads manual|succeed|fail [SECONDS]\n";
            // The policy word moves the delay one place to the right compared with the single
            // outcomes: in "ad banner loads fail 5" the delay is args[3], in "ad banner fail 5" it
            // is args[2].
            if (args.size() < 3 || args.size() > 4) {
                ctx.err << usage;
                return false;
            }
            double delay = 0;
            if (args.size() == 4 && !NumberArg(ctx, "the delay", args[3], 0, 86400, &delay))
                return false;
            sdk::LoadPolicy policy;
            if (args[2] == "manual") {
                policy = sdk::LoadPolicy::Manual;
            } else if (args[2] == "succeed") {
                policy = sdk::LoadPolicy::Succeed;
            } else if (args[2] == "fail") {
                policy = sdk::LoadPolicy::Fail;
            } else {
                ctx.err << usage;
                return false;
            }
            // Runs only after the delay and the policy word were both accepted, so a mistyped line
            // leaves the unit's earlier policy in force.
            ads->SetLoadPolicy(unit, policy, delay);
            return true;
        }
        double delay = 0;
        if (args.size() > 3) {
            ctx.err << "norra: ad KIND ACTION [SECONDS]\n";
            return false;
        }
        if (args.size() == 3 && !NumberArg(ctx, "the delay", args[2], 0, 86400, &delay))
            return false;
        // Needs no starting value: every named action assigns it, and an unknown one returns
        // before it is read.
        bool ok;
        if (action == "ready")
            ok = ads->Ready(unit, delay);
        else if (action == "fail")
            ok = ads->Fail(unit, delay);
        else if (action == "show")
            ok = ads->Display(unit, delay);
        else if (action == "click")
            ok = ads->Click(unit, delay);
        else if (action == "complete")
            ok = ads->Complete(unit, delay);
        else if (action == "close")
            ok = ads->Close(unit, delay);
        else {
            ctx.err << "norra: the ad action is ready, fail, show, click, complete, close, loads "
                       "or request, not "
                    << Quoted(action) << "\n";
            return false;
        }
        // False from the service means the outcome does not fit the unit's present state. The
        // status in the message tells a script's writer which state that is.
        if (!ok) {
            ctx.err << "norra: ad " << args[0] << " " << action
                    << " does not apply now (the unit is " << ads->StatusText(unit) << ")\n";
            return false;
        }
        return true;
    });

const PlayerCommand kAnalytics(
    "analytics", "analytics: every analytics and attribution event sent so far, with its count",
    [](PlayerContext& ctx, const Args& args) {
        if (!args.empty()) {
            ctx.err << "norra: analytics takes no arguments\n";
            return false;
        }
        auto counts = sdk::EventLog::Counts();
        ctx.out << "analytics: " << sdk::EventLog::Total() << " events sent\n";
        // Each key is a pair, printed as two words before the count, so an event counted three
        // times ends its line with "x3".
        for (const auto& [key, n] : counts)
            ctx.out << "  " << key.first << " " << key.second << " x" << n << "\n";
        // The lines end in a plain newline, which does not flush by itself; this pushes the whole
        // block out once, as std::endl does in the commands around it.
        ctx.out.flush();
        return true;
    });

// The index is cast to sdk::SignInStatus, so these names must keep the order of that enum.
const char* kSignIn[] = {"success", "canceled", "failed"};

const PlayerCommand kLeaderboard(
    "leaderboard",
    "leaderboard [show | sign-in success|canceled|failed]: the game-services record (the board, "
    "its best score and reports, who is signed in); show: the app's leaderboard entry point; "
    "sign-in: how the next sign-in ends",
    [](PlayerContext& ctx, const Args& args) {
        sdk::SimulatedGames* games = sdk::Games::Simulated();
        if (!games) {
            ctx.err << "norra: the game service is not the simulated one\n";
            return false;
        }
        // May be null. Only "show" needs the manager; "sign-in" talks to the simulated service
        // alone, and the record is then looked up under an empty board name.
        GooglePlayServiceManager* m = GooglePlayServiceManager::Instance();
        if (args.size() == 1 && args[0] == "show") {
            if (!m) {
                ctx.err
                    << "norra: there is no game-services manager (the app layer is not loaded)\n";
                return false;
            }
            m->ShowLeaderboard();
            return true;
        }
        if (args.size() == 2 && args[0] == "sign-in") {
            // An unknown outcome leaves the loop without returning and falls to the usage error
            // below, because args is not empty.
            for (int i = 0; i < 3; ++i)
                if (args[1] == kSignIn[i]) {
                    games->SetSignInResult(static_cast<sdk::SignInStatus>(i));
                    return true;
                }
        }
        if (!args.empty()) {
            ctx.err << "norra: leaderboard [show | sign-in success|canceled|failed]\n";
            return false;
        }
        std::string board = m ? m->PostID : "";
        auto record = games->Record(board);
        // The best score is read only when one is stored, so a board without scores prints "no
        // score" and cannot be mistaken for a best of 0.
        ctx.out << "leaderboard " << Quoted(board) << ": "
                << (record.stored ? "best " + std::to_string(record.best) : std::string("no score"))
                << ", reports " << record.reports << ", board shown " << games->boardShows()
                << " times, " << (games->IsAuthenticated() ? "signed in" : "signed out")
                << std::endl;
        return true;
    });
}  // namespace

// Makes the commands above known to the player; one that is defined but not added here cannot be
// found through the registry by this function's work.
void RegisterSdkCommands() {
    PlayerRegistry::Add(kAds);
    PlayerRegistry::Add(kAd);
    PlayerRegistry::Add(kAnalytics);
    PlayerRegistry::Add(kLeaderboard);
}
