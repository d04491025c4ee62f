/*
 * Builds the mini-game's screens in code and keeps them in step with the game. `Build` creates the
 * widgets, wires the buttons to screen methods and leaves the screens hidden. `Sync` then compares
 * the game's current screen with the last one handled, hides the old and shows the new, and does
 * the same for the ranking, which has its own flag because it is not one of the game's screen
 * states. `Describe` reports in text what is shown. Buttons change the game or a screen directly;
 * the switch between main screens follows from the game's state.
 */
#include "activities/tofu/tofu_ui.h"

#include <functional>

#include "activities/tofu/tofu_manager.h"
#include "framework/data/local_data_manager.h"
#include "platform/engine/ui/widgets.h"

using tofu::panel::SetActive;

namespace {

// A missing object counts as inactive, so callers need no null test.
bool Active(const engine::Object* o) {
    return o && o->activeSelf();
}

// Returns the button so that a caller can keep its object and show or hide it later; callers that
// only need the click ignore the result.
engine::Button& Button(engine::Object& parent, const char* name, std::function<void()> fn) {
    engine::Button& b = engine::ui::AddButton(parent, name);
    b.onClick.AddListener(std::move(fn));
    return b;
}

// Makes a full-size node carrying the screen component and turns it off. The returned pointer lets
// `Build` fill in the widgets while the screen is hidden.
template <class T>
T* Screen(engine::Object& parent, const char* name) {
    engine::Object& o = engine::ui::Node(parent, name, {1080, 1920});
    T* s = o.AddComponent<T>();
    o.SetActive(false);
    return s;
}

}  // namespace

// Creates one node per screen under a common root. The click handlers capture raw screen pointers,
// so a screen has to live as long as its buttons; both sit below the same node here. Widget fields
// that the screens and `Describe` read without a null test, such as the playing screen's score,
// are filled here and must stay filled.
TofuUIUtil* TofuUIUtil::Build(engine::Object& parent) {
    using engine::ui::AddImage;
    using engine::ui::AddText;
    using engine::ui::Node;
    engine::Object& root = Node(parent, "TofuUIUtil", {1080, 1920});
    // The mini-game's screens on a canvas of their own: on the screen, taking touches.
    root.AddComponent<engine::Canvas>();
    auto* util = root.AddComponent<TofuUIUtil>();

    auto* start = util->tofuGameUI = Screen<TofuGameUI>(root, "TofuGameUI");
    engine::Object& so = start->gameObject();
    start->maxScore = &AddText(so, "MaxScore", "0", 40);
    start->doubleEndTime = &AddText(so, "DoubleEndTime");
    start->doubleGoldBtn =
        &Button(so, "DoubleGoldBtn", [start] { start->OnClickAddDoubleGold(); }).gameObject();
    start->scaleTarget = &Button(so, "PlayBtn", [start] { start->OnClickPlayBtn(); }).gameObject();
    Button(so, "BackBtn", [start] { start->OnClickBack(); });
    Button(so, "RankBtn", [start] { start->OnRankingListBtnPressed(); });
    start->goldIcon = &AddImage(so, "GoldIcon", {80, 80}).gameObject();
    start->goldIcon->SetActive(false);

    auto* play = util->tofuPlayingUI = Screen<TofuPlayingUI>(root, "TofuPlayingUI");
    engine::Object& po = play->gameObject();
    play->score = &AddText(po, "Score", "0", 60);
    play->alertText = &AddText(po, "Alert", "", 40);
    play->goldText = &AddText(po, "GoldText", "0");
    play->goldBar = &Node(po, "GoldBar", {200, 60});
    // The bar's position is the target of the coin's flight, and `goldPoint` is its start. All
    // three are children of the same screen node, so their local positions can be compared
    // directly.
    play->goldBar->transform().localPosition = {-400, 860, 0};
    play->goldPoint = &Node(po, "GoldPoint", {10, 10});
    play->goldIcon = &AddImage(po, "GoldIcon", {80, 80}).gameObject();
    // The count is a child of the coin, so it moves with it and disappears with it.
    play->addGoldCount = &AddText(*play->goldIcon, "Count");
    play->goldIcon->SetActive(false);
    play->tofuGuide = &Button(po, "TofuGuide", [play] { play->OnClickTofuGuide(); }).gameObject();
    play->tofuGuide->SetActive(false);

    auto* relive = util->tofuReliveUI = Screen<TofuReliveUI>(root, "TofuReliveUI");
    engine::Object& ro = relive->gameObject();
    relive->endTime = &AddImage(ro, "EndTime", {200, 200});
    // The order matters: the relive screen uses the whole seconds as an index, so entry 3 must be
    // the sprite for 3, and it opens on the last entry, 5.
    for (int i = 0; i <= 5; ++i) relive->timeSprites.push_back("TofuTime" + std::to_string(i));
    Button(ro, "VideoBtn", [relive] { relive->OnClickRelive(); });
    relive->closeBtn = &Button(ro, "CloseBtn", [relive] { relive->OnClickHide(); }).gameObject();
    relive->LoadingBg = &Node(ro, "LoadingBg", {1080, 1920});
    // Starts hidden; `StepAdWait` turns it on in the first frame of a wait and `ResetLoading`
    // turns it off.
    relive->LoadingBg->SetActive(false);

    auto* over = util->tofuGameOverUI = Screen<TofuGameOverUI>(root, "TofuGameOverUI");
    engine::Object& oo = over->gameObject();
    over->curScoreText = &AddText(oo, "CurScore");
    over->maxScoreText = &AddText(oo, "MaxScore");
    over->curGoldText = &AddText(oo, "CurGold");
    over->doubleGoldText = &AddText(oo, "DoubleGold");
    over->localGoldCount = &AddText(oo, "LocalGold");
    over->normalBtn = &Button(oo, "NormalBtn", [over] { over->OnClickNormalGet(); }).gameObject();
    over->doubleBtn = &Button(oo, "DoubleBtn", [over] { over->OnClickDoubleGet(); }).gameObject();
    Button(oo, "CloseBtn", [over] { over->OnClickClose(); });
    over->LoadingBg = &Node(oo, "LoadingBg", {1080, 1920});
    over->LoadingBg->SetActive(false);

    auto* gold = util->tofuGoldUI = Screen<TofuGoldUI>(root, "TofuGoldUI");
    Button(gold->gameObject(), "VideoBtn", [gold] { gold->OnClickVideo(); });
    gold->closeBtn =
        &Button(gold->gameObject(), "CloseBtn", [gold] { gold->OnClickHide(); }).gameObject();

    // `Sync` has no case for this screen, so it is neither shown nor hidden by the game's state.
    auto* trial = util->tofuGoldTryUI = Screen<TofuGoldTryUI>(root, "TofuGoldTryUI");
    Button(trial->gameObject(), "TryBtn", [trial] { trial->OnClickTry(); });
    Button(trial->gameObject(), "CloseBtn", [trial] { trial->Hide(); });

    auto* rank = util->tofuGameRankUI = Screen<TofuGameRankUI>(root, "TofuGameRankUI");
    rank->Content = &Node(rank->gameObject(), "Content", {600, 1200});
    // `Sync` sets this image's visibility from the ranking logic, so a change made elsewhere lasts
    // until the next pass.
    rank->LoadImg = &AddImage(rank->gameObject(), "LoadImg", {100, 100}).gameObject();
    Button(rank->gameObject(), "BackBtn", [rank] { rank->OnBackBtnPressed(); });
    return util;
}

void TofuUIUtil::Update() {
    // A screen change made during a pause is not lost: `last_` keeps its old value, and the first
    // frame after the pause sees the difference.
    if (TofuManager::Paused()) return;
    Sync();
}

// Applies state changes to the screens. It acts on differences from the remembered values, so
// calling it again without a change does not show a screen twice or repeat its analytics event.
void TofuUIUtil::Sync() {
    TofuManager* m = TofuManager::Instance();
    if (!m) return;
    const tofu::TofuGame& g = m->game;
    // The first pass always enters, even if the game's screen equals the initial `last_`;
    // otherwise the opening screen would never be shown.
    if (!synced_ || g.screen != last_) {
        const bool first = !synced_;
        synced_ = true;
        // The old value is saved before `last_` is overwritten, because the switch below needs it
        // to know which screen to hide.
        const tofu::TofuScreen from = last_;
        last_ = g.screen;
        using S = tofu::TofuScreen;
        // On the first pass `last_` does not stand for a screen that was shown, so there is
        // nothing to hide.
        if (!first) {
            switch (from) {
                case S::Start:
                    if (tofuGameUI->IsShown()) tofuGameUI->Hide();
                    break;
                case S::Playing:
                    if (tofuPlayingUI->IsShown()) tofuPlayingUI->Hide();
                    break;
                case S::Relive:
                    // The screen may have hidden itself already, as `OnResetGame` does; the test
                    // keeps `Hide` from running a second time. The other cases follow the same
                    // pattern.
                    if (tofuReliveUI->IsShown()) tofuReliveUI->Hide();
                    break;
                case S::Result:
                    if (tofuGameOverUI->IsShown()) tofuGameOverUI->Hide();
                    break;
                case S::GoldOffer:
                    if (tofuGoldUI->IsShown()) tofuGoldUI->Hide();
                    break;
            }
        }
        // Runs after the old screen is hidden, so whatever its `Hide` resets in the game is done
        // before the new screen's `Show`.
        switch (g.screen) {
            case S::Start:
                tofuGameUI->Show();
                break;
            case S::Playing:
                tofuPlayingUI->Show();
                break;
            case S::Relive:
                tofuReliveUI->Show(g.score);
                break;
            case S::Result: {
                LocalDataManager* d = LocalDataManager::Instance();
                // The totals are handed over once, at the change to this screen. Without a data
                // manager the best score is given as 0.
                tofuGameOverUI->SetData(g.GetGoldCount, g.score, d ? d->maxScore : 0);
                break;
            }
            case S::GoldOffer:
                tofuGoldUI->Show();
                break;
        }
    }
    // The ranking follows the list's logic, which the back key and the panel's button close.
    if (m->rank.shown != rankShown_) {
        // Remembered before acting, so one opening or closing of the ranking is handled once. The
        // panel may have closed itself, hence the test before `Hide`.
        rankShown_ = m->rank.shown;
        if (rankShown_)
            tofuGameRankUI->Show();
        else if (tofuGameRankUI->IsShown())
            tofuGameRankUI->Hide();
    }
    SetActive(tofuGameRankUI->LoadImg, m->rank.loadImgShown);
    // Both values are needed to notice different changes: 20 rows replaced by 20 others differ
    // only in `revision`, while a row count changed without `ShowGameRank` differs only in size.
    if (m->rank.rows.size() != rankRowsSeen_ || m->rank.revision != rankRevisionSeen_) {
        rankRowsSeen_ = m->rank.rows.size();
        rankRevisionSeen_ = m->rank.revision;
        tofuGameRankUI->ShowGameRank(m->rank.rows);
    }
}

// Writes one line, for example "tofu screens: TofuPlayingUI (score 12, alert +2); TofuGameRankUI
// (20 row(s))". It changes nothing and lists the ranking and trial screens beside the main ones,
// since several can be shown at once.
void TofuUIUtil::Describe(std::ostream& out) const {
    out << "tofu screens:";
    // Checks the parents as well. `IsShown` looks at a screen's own flag, which can stay on while
    // the whole mini-game is closed.
    if (!gameObject().activeInHierarchy()) {
        out << " none (the mini-game is closed)\n";
        return;
    }
    bool any = false;
    // Puts a space before the first name and a semicolon before later ones; `any` also tells the
    // end of the method whether a name was written.
    auto name = [&](const char* n) {
        out << (any ? "; " : " ") << n;
        any = true;
    };
    if (tofuGameUI->IsShown()) {
        name("TofuGameUI");
        out << " (best " << (tofuGameUI->maxScore ? tofuGameUI->maxScore->text : "") << ")";
    }
    if (tofuPlayingUI->IsShown()) {
        name("TofuPlayingUI");
        out << " (score " << tofuPlayingUI->score->text;
        // A time left of 0 or more means that the alert is playing; the text itself remains after
        // the alert turns invisible.
        if (tofuPlayingUI->anim >= 0) out << ", alert " << tofuPlayingUI->alertText->text;
        if (Active(tofuPlayingUI->tofuGuide)) out << ", tap guide";
        out << ")";
    }
    if (tofuReliveUI->IsShown()) {
        name("TofuReliveUI");
        // Reads the last digit set, so it is known even when the screen has no image for it.
        out << " (countdown " << tofuReliveUI->digit();
        if (Active(tofuReliveUI->closeBtn)) out << ", close button";
        if (tofuReliveUI->isWatchingAd) out << ", video playing";
        if (Active(tofuReliveUI->LoadingBg)) out << ", waiting for an ad";
        out << ")";
    }
    if (tofuGameOverUI->IsShown()) {
        name("TofuGameOverUI");
        out << " (" << tofuGameOverUI->curScoreText->text << ", "
            << tofuGameOverUI->maxScoreText->text << ", " << tofuGameOverUI->curGoldText->text
            << ", " << tofuGameOverUI->doubleGoldText->text;
        if (Active(tofuGameOverUI->LoadingBg)) out << ", waiting for an ad";
        out << ")";
    }
    if (tofuGoldUI->IsShown()) {
        name("TofuGoldUI");
        if (Active(tofuGoldUI->closeBtn)) out << " (close button)";
    }
    if (tofuGoldTryUI->IsShown()) name("TofuGoldTryUI");
    if (tofuGameRankUI->IsShown()) {
        name("TofuGameRankUI");
        out << " (" << tofuGameRankUI->rowCount() << " row(s)"
            << (Active(tofuGameRankUI->LoadImg) ? ", loading" : "") << ")";
    }
    // Covers an open mini-game in which no screen is shown, which reads differently from the
    // closed case above.
    if (!any) out << " none";
    out << "\n";
}
