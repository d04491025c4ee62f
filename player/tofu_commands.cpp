// The stacking mini-game in the player: start a run, tap, continue after a death,
// claim the gold, and let a simple timing rule play whole games.
#include <algorithm>
#include <chrono>
#include <cmath>
#include <functional>
#include <ostream>
#include <thread>

#include "activities/tofu/tofu_manager.h"
#include "activities/tofu/tofu_ui.h"
#include "framework/app/app_manager.h"
#include "framework/data/local_data_manager.h"
#include "platform/engine/animation/animator.h"
#include "platform/engine/core/format.h"
#include "platform/engine/core/runtime.h"
#include "platform/engine/network/http.h"
#include "platform/engine/scene/input.h"
#include "player/arguments.h"
#include "player/commands.h"
#include "player/hand.h"
#include "player/player_app.h"
#include "player/real_pace.h"
#include "player/registry.h"

namespace {

// Writes the run as one line. The first fields are always there; the guide, jump, block, bubble
// and rocket notes appear only while they apply.
void PrintGame(std::ostream& out, const tofu::TofuGame& g) {
    // The first block is not counted: one block is height 0, four are height 3. The list must not
    // be empty, since its size is unsigned.
    out << "tofu: " << tofu::ScreenName(g.screen) << (g.isPlaying ? ", playing" : "") << ", score "
        << g.score << ", combo " << g.combCount << ", height " << g.blocks.size() - 1 << ", speed "
        << engine::FloatText(g.speed) << ", gold won " << g.GetGoldCount << ", relives "
        << g.reliveCount;
    if (g.guideShown) out << ", tap guide";
    if (g.isJump) out << ", jumping";
    // Only a block still on its way has a position worth printing. It is rounded to two decimals:
    // 1.2345 becomes 123.45, then 123, then 1.23.
    if (const tofu::TofuBlock* b = g.current(); b && b->isMoving && !b->isComplete)
        out << ", block at " << engine::FloatText(std::round(b->x * 100) / 100);
    if (g.hasProtectedBubble) out << ", bubble";
    if (g.isRocketFlying || g.isRocketFalling) out << ", rocket";
    out << "\n";
}

/// Taps for a player who taps when the sliding block is about to pass under her,
/// a little late now and then.
class AutoPlayer {
  public:
    /// `lateness`: the most a tap comes late, in units of the block's way.
    explicit AutoPlayer(uint64_t seed, float lateness = 0.1f)
        : random_(seed), lateness_(lateness) {}
    // Asked once per frame, before the game advances. The random number is drawn only after the
    // guards pass, so frames without a sliding block do not use up the sequence.
    bool WantsTap(const tofu::TofuGame& g) {
        const tofu::TofuBlock* b = g.current();
        if (!g.isPlaying || g.isJump || !b || !b->isMoving || b->isComplete || b->startDelay > 0)
            return false;
        // The distance at which to tap grows with the block's speed but starts no lower than 0.37.
        // At speed 1 it is 0.62, and a lateness of 0.2 brings it down to between 0.42 and 0.62; at
        // speed 0.5 the floor of 0.37 replaces 0.31. A smaller lead lets the block come closer,
        // which makes the tap later. The lateness is drawn afresh each frame.
        float lead = std::max(b->moveSpeed * 0.62f, 0.37f) - random_.Range(0.0f, lateness_);
        // The absolute value treats blocks from both sides alike.
        return std::fabs(b->x) <= lead;
    }

  private:
    engine::Random random_;
    float lateness_;
};

/// Plays one game to its end (or 5 minutes of game time); -1 when it still runs.
int PlayAuto(uint64_t seed, double* seconds, int* scoreNow) {
    // The game is built here and not taken from TofuManager, so auto works with no game open. best
    // is captured by reference and collects the highest score the game reports through
    // setMaxScore.
    tofu::TofuHost host;
    int best = 0;
    host.setMaxScore = [&best](int s) { best = std::max(best, s); };
    tofu::TofuGame g(host, {}, seed);
    // Up to a fifth of the block's way late: good enough for a score, never perfect
    // for long, so that each game comes to its end.
    AutoPlayer player(seed * 7 + 1, 0.2f);
    g.ResetTofuGame();
    g.StartPlay();
    const float dt = 1 / 60.0f;
    int finalScore = -1;
    // 60 * 60 * 5 is 18000 frames of 1/60 s, which makes the five minutes.
    for (int frame = 0; frame < 60 * 60 * 5; ++frame) {
        if (player.WantsTap(g)) g.Tap();
        // Kept from before the step, because the run may end and be back on the start screen
        // within this same pass. If before is 12 and the hook has reported 13, the result is 13.
        int before = g.score;
        g.Advance(dt);
        // These are separate tests, not an else chain, so one pass can go from the relive offer
        // through the result to the start screen. The relive is declined, so a game is a single
        // life, and the gold is taken undoubled.
        if (g.screen == tofu::TofuScreen::Relive) g.CloseRelive();
        if (g.screen == tofu::TofuScreen::Result) g.ClaimGold(false);
        if (g.screen == tofu::TofuScreen::Start && !g.isPlaying) {
            finalScore = std::max(before, best);
            break;
        }
    }
    *seconds = g.time;
    *scoreNow = g.score;
    // Still -1 when the frames ran out before the game ended; the caller then prints scoreNow
    // instead.
    return finalScore;
}

/// The timing rule taps the open run until its score reaches `target`, then stops
/// tapping; returns when the run stands still (a death) or after 10 minutes of game time.
void PlayTo(PlayerContext& ctx, TofuManager& m, int target) {
    PlayerApp* app = PlayerApp::Current();
    AutoPlayer player(1, 0.0f);  // always on time
    const tofu::TofuGame& g = m.game;
    // Runs one frame through the player app when there is one, and otherwise steps the runtime by
    // 1/60 s.
    auto frame = [&] {
        if (app)
            app->RunFrames(1);
        else
            ctx.rt.Step(1.0f / 60);
    };
    // A run that resumes after a relive stands still for a moment first.
    for (int i = 0; i < 60 && !g.isPlaying && g.screen == tofu::TofuScreen::Playing; ++i) frame();
    // 60 * 600 frames at 1/60 s are the ten minutes. An interrupt of the player ends the loop as
    // well as a death.
    for (int i = 0; i < 60 * 600 && g.isPlaying && !PlayerApp::interruptedBy(); ++i) {
        // Once the target is reached the frames go on without taps, so the next block ends the
        // run. With target 0 and a score of 0 no tap is made at all.
        if (g.score < target && player.WantsTap(g)) m.game.Tap();
        frame();
    }
}

bool Start(PlayerContext& ctx) {
    // The layer is opened only if the app is not in the game already. Without an AppManager this
    // step is skipped and the run starts on the TofuManager alone.
    if (AppManager* am = AppManager::Instance(); am && !AppManager::isInTofuGame)
        am->ShowToFuLayer(true);
    TofuManager& m = TofuManager::Ensure();
    m.game.StartPlay();
    PrintGame(ctx.out, m.game);
    return true;
}

// The branches for auto, start and rank stand before the check for an open game and work without
// one; those after it need the manager. A command that is well formed but does not fit the current
// screen says so and still returns true; false is for wrong arguments or a game that is not open.
const PlayerCommand kTofu(
    "tofu",
    "tofu start | tap | status | relive | claim [double] | close | offer | trial | rank | post | "
    "play S | auto N: the stacking game: start a run, jump, show it and its screens, pay the "
    "relive "
    "video, take the gold, close the result; play S taps by a timing rule until the score "
    "reaches S and then lets the next block hit her; offer opens the double-gold offer before a "
    "run, "
    "trial the gold trial; rank shows the ranking and its rows; post uploads the score; auto "
    "plays N games by a timing rule and prints the scores (the screens' buttons are pressed "
    "with press TofuLayer/TofuUIUtil/<screen>/<button>)",
    [](PlayerContext& ctx, const std::vector<std::string>& args) {
        if (args.size() == 2 && args[0] == "auto") {
            int n = 0;
            if (!WholeArg(ctx, "the number of games", args[1], 1, 100, &n)) return false;
            for (int i = 0; i < n; ++i) {
                double secs = 0;
                int now = 0;
                // Game i uses seed i + 1, so auto 5 begins with the same seeds as auto 2. A
                // negative result means the time ran out with the run still going.
                int s = PlayAuto(static_cast<uint64_t>(i + 1), &secs, &now);
                ctx.out << "tofu auto: game " << i + 1;
                if (s < 0)
                    ctx.out << " still alive at score " << now << " after "
                            << static_cast<int>(secs) << " s\n";
                else
                    ctx.out << " score " << s << " in " << static_cast<int>(secs) << " s\n";
            }
            return true;
        }
        if (args.size() == 1 && args[0] == "start") return Start(ctx);
        if (args.size() == 1 && args[0] == "rank") {
            TofuManager& m = TofuManager::Ensure();
            // A ranking already on show is not opened again; the command then just prints its
            // rows.
            if (!m.rank.shown) m.ShowRank();
            // The reply (or the refusal that leaves the indicator) within 20 s.
            RunUntil(
                ctx, [&m] { return !m.rank.loadImgShown || !m.rankPending(); }, 20);
            // After the wait runs out the rows present so far are printed, with "loading" in front
            // while the indicator is still up.
            ctx.out << "tofu ranking: " << (m.rank.loadImgShown ? "loading, " : "")
                    << m.rank.rows.size() << " row(s)\n";
            for (const auto& r : m.rank.rows)
                ctx.out << "  " << r.RankNumText << " " << r.PlayerNameText << " " << r.ScoreText
                        << (r.medal >= 0 ? " medal" : "") << (r.SelfBg ? " (you)" : "") << "\n";
            return true;
        }
        // Instance() and not Ensure(): the commands below act on a game that is already open and
        // do not open one.
        TofuManager* m = TofuManager::Instance();
        if (!m) {
            ctx.err << "norra: the stacking game is not open (tofu start)\n";
            return false;
        }
        tofu::TofuGame& g = m->game;
        if (args.size() == 1 && args[0] == "tap") {
            // A finger on the screen: on the tap guide while it shows (only its button
            // acts then), else low on the screen, clear of the buttons.
            engine::Vector2 at{static_cast<float>(engine::Screen::width()) / 2, 200};
            TofuUIUtil* ui = m->uiUtil.get();
            engine::Object* guide =
                ui && ui->tofuPlayingUI ? ui->tofuPlayingUI->tofuGuide : nullptr;
            // The default point, half the width and 200 (540, 200 on a screen 1080 wide), is
            // replaced only while the guide is active.
            if (guide && guide->activeInHierarchy()) hand::ScreenPointOf(*guide, &at);
            // The tap goes through the hand helper at a screen point, whereas play calls the
            // game's Tap() directly.
            hand::TapResult r = hand::Tap(ctx, at);
            ctx.out << "tofu: tap at " << hand::Point(at)
                    << (r.pressed ? " on " + r.pressed->name() : "") << "\n";
            return true;
        }
        if (args.size() == 1 && args[0] == "status") {
            PrintGame(ctx.out, g);
            if (engine::Animator* a = m->roleAnimator.get())
                ctx.out << "her copy in the game: animation " << a->currentState()
                        << (a->GetBool("Jump") ? ", Jump" : "")
                        << (a->GetBool("FlyLeft") ? ", FlyLeft" : "")
                        << (a->GetBool("FlyRight") ? ", FlyRight" : "")
                        << (a->GetBool("Flying") ? ", Flying" : "") << "\n";
            if (TofuUIUtil* ui = m->uiUtil.get()) {
                // Sync has to stay ahead of Describe here, so that the description follows the
                // update.
                ui->Sync();
                ui->Describe(ctx.out);
            }
            return true;
        }
        if (args.size() == 2 && args[0] == "play") {
            int target = 0;
            // WholeArg is given the bounds, so PlayTo receives a target from 0 to 100000.
            if (!WholeArg(ctx, "the score to play to", args[1], 0, 100000, &target)) return false;
            PlayTo(ctx, *m, target);
            PrintGame(ctx.out, g);
            return true;
        }
        if (args.size() == 1 && args[0] == "offer") {
            // The double-gold offer before a run (its video or its close starts the run).
            if (g.screen != tofu::TofuScreen::Start || g.isPlaying) {
                ctx.out << "tofu: the double-gold offer opens on the start screen\n";
                return true;
            }
            g.ShowDoubleGoldUI();
            PrintGame(ctx.out, g);
            return true;
        }
        if (args.size() == 1 && args[0] == "trial") {
            TofuUIUtil* ui = m->uiUtil.get();
            // The trial belongs to the UI object, so this branch needs one; the offer above is
            // opened by the game itself and does not.
            if (!ui || g.screen != tofu::TofuScreen::Start || g.isPlaying) {
                ctx.out << "tofu: the gold trial opens on the start screen\n";
                return true;
            }
            ui->tofuGoldTryUI->Show();
            ctx.out << "tofu: the gold trial shows\n";
            return true;
        }
        if (args.size() == 1 && args[0] == "post") {
            m->PostScore();
            RunUntil(
                ctx, [m] { return !m->postPending(); }, 20);
            ctx.out << "tofu: score " << g.score << " posted\n";
            return true;
        }
        if (args.size() == 1 && args[0] == "relive") {
            if (g.screen != tofu::TofuScreen::Relive) {
                ctx.out << "tofu: no relive offer is open\n";
                return true;
            }
            // The game is told directly that the relive is paid; this branch starts no video.
            g.RelivePaid();
            ctx.out << "tofu: the relive video paid\n";
            return true;
        }
        if (!args.empty() && args.size() <= 2 && args[0] == "claim") {
            bool dbl = args.size() == 2 && args[1] == "double";
            // The amount is worked out before the claim, since claiming may change the count. A
            // count of 30 is reported as 60 with double.
            int gold = g.GetGoldCount * (dbl ? 2 : 1);
            if (g.ClaimGold(dbl))
                ctx.out << "tofu: claimed " << gold << " gold\n";
            else
                ctx.out << "tofu: nothing to claim\n";
            return true;
        }
        if (args.size() == 1 && args[0] == "close") {
            // On the relive screen this declines the offer; on every other screen it goes to
            // CloseResult.
            if (g.screen == tofu::TofuScreen::Relive)
                g.CloseRelive();
            else
                g.CloseResult();
            PrintGame(ctx.out, g);
            return true;
        }
        // Reached by an unknown word and also by a known one with the wrong number of arguments,
        // such as "tofu tap 3".
        ctx.err << "norra: tofu start | tap | status | relive | claim [double] | close | offer | "
                   "trial | rank | post | play S | auto N\n";
        return false;
    });

const PlayerStatus kTofuStatus("TofuManager", [](PlayerContext& ctx) {
    // Uses Instance(), so asking for the status does not open the game.
    if (TofuManager* m = TofuManager::Instance()) {
        ctx.out << "  ";
        PrintGame(ctx.out, m->game);
        if (TofuUIUtil* ui = m->uiUtil.get()) {
            ctx.out << "  ";
            ui->Describe(ctx.out);
        }
    }
    // The best score comes from the local data, not from the manager, so it is printed even when
    // no game is open.
    if (auto* d = LocalDataManager::Instance())
        ctx.out << "  tofu best score " << d->maxScore << "\n";
});

}  // namespace

// The only function here with external linkage; it hands the command and its status to the
// registry.
void RegisterTofuCommands() {
    PlayerRegistry::Add(kTofu);
    PlayerRegistry::AddStatus(kTofuStatus);
}
