// The skin shop in the player: pages opened and closed, items tapped, and the
// unlock dialog paid with gold or with a rewarded video.
#include <algorithm>
#include <cctype>
#include <cmath>
#include <ostream>

#include "economy/gold/gold_shop_ui.h"
#include "economy/lucky/add_random_chance.h"
#include "economy/lucky/luck_skin_ui_controller.h"
#include "economy/lucky/lucky_get_skin_ui.h"
#include "economy/lucky/lucky_skin_manager.h"
#include "economy/lucky/random_skin_lock_controller.h"
#include "economy/shop/buy_skin_ui.h"
#include "economy/shop/skin_content.h"
#include "economy/shop/skin_editor_ui.h"
#include "economy/shop/skin_shop_ui.h"
#include "economy/skins/skin_manager.h"
#include "framework/data/local_data_manager.h"
#include "framework/guide/guide_manager.h"
#include "framework/ui/ui_manager.h"
#include "platform/engine/core/enum_name.h"
#include "platform/engine/core/format.h"
#include "platform/engine/ui/layout.h"
#include "platform/engine/ui/widgets.h"
#include "player/arguments.h"
#include "player/commands.h"
#include "player/hand.h"
#include "player/registry.h"

namespace {

// Tries each value from 0 to Animation and compares names without regard to case, so "headeditor"
// finds HeadEditor. A kind placed after Animation in the enum would not be reached. No match gives
// an empty optional, and no message is written here.
std::optional<SkinTypeEnum> Kind(const std::string& text) {
    auto lower = [](std::string s) {
        // The bytes pass through unsigned char because std::tolower is undefined for negative
        // values other than EOF, which a plain char above 127 can become.
        std::transform(s.begin(), s.end(), s.begin(),
                       [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
        return s;
    };
    for (int v = 0; v <= static_cast<int>(SkinTypeEnum::Animation); ++v) {
        auto k = static_cast<SkinTypeEnum>(v);
        if (lower(engine::EnumName(k)) == lower(text)) return k;
    }
    return std::nullopt;
}

// Null means the error is already written, so callers return false without adding one. Dialog
// below works the same way.
SkinShopUI* Shop(PlayerContext& ctx) {
    auto* shop = UIManager::GetUI<SkinShopUI>(UIEnum::Shop);
    if (!shop) ctx.err << "norra: the skin shop is not loaded (app view only)\n";
    return shop;
}

BuySkinUI* Dialog(PlayerContext& ctx) {
    auto* d = UIManager::GetUI<BuySkinUI>(UIEnum::BuySkinUI);
    if (!d) ctx.err << "norra: the unlock dialog is not loaded (app view only)\n";
    return d;
}

// Rounds to whole numbers for the messages only: (12.5, 7.2) prints as (13, 7). The tap itself
// keeps the exact point.
std::string Point(engine::Vector2 p) {
    return engine::Format("({0}, {1})", std::lround(p.x), std::lround(p.y));
}

// A finger on the middle of `o` on the screen: what is topmost there takes the tap,
// as on the phone (a widget over it, or nothing, says so).
bool TapWidget(PlayerContext& ctx, engine::Object& o) {
    const engine::Vector2 at = engine::EnsureRect(o).worldRect().center();
    auto hits = engine::UIInput::RaycastAll(ctx.rt, at);
    // Only the topmost hit is offered the tap. When it does not take it, nothing beneath is tried,
    // and the function says so and returns false.
    if (hits.empty() || !engine::UIInput::Tap(*hits.front())) {
        ctx.out << "nothing took the tap at " << Point(at) << "\n";
        return false;
    }
    bool onIt = false;
    // Climbs from the object that took the tap through its parents, so a label or picture inside
    // `o` counts as `o` itself. A tap that landed elsewhere is reported with its path but still
    // returns true, because something did take it.
    for (engine::Object* p = hits.front(); p && !onIt; p = p->parent()) onIt = p == &o;
    if (!onIt)
        ctx.out << "the tap at " << Point(at) << " landed on " << hits.front()->Path() << "\n";
    return true;
}

// The widget of an item (or an editor entry) of the open page's list of `kind`.
engine::Object* ItemWidget(PlayerContext& ctx, SkinShopUI& shop, SkinTypeEnum kind, int id) {
    // Asks for a list only while a page is open. No open page, no list of that kind and an id that
    // is not in the list all end in the one error below.
    SkinContent* list = shop.pageOpen() ? shop.Content(shop.curPage, kind) : nullptr;
    if (list)
        for (engine::Object* o : list->ItemObjects()) {
            // The list may hold shop items or editor entries, so both components are looked up and
            // the id may match through either.
            auto* item = o->GetComponent<SkinItem>();
            auto* entry = o->GetComponent<SkinEditorItem>();
            if ((item && item->skinId() == id) || (entry && entry->skinId() == id)) return o;
        }
    ctx.err << "norra: the open page shows no " << engine::EnumName(kind) << " " << id << "\n";
    return nullptr;
}

// A finger on a button of a screen (or of a part of one): its screen point goes
// into the engine's input, and what is topmost there takes the tap.
bool PressButton(PlayerContext& ctx, engine::Object& under, const std::string& path) {
    // The path is relative to `under`, while the messages print full paths. Callers that must know
    // whether a payment went through look at the game's state afterwards, not only at this result.
    engine::Object* b = under.Find(path);
    if (!b) {
        ctx.err << "norra: no button at " << Quoted(under.Path() + "/" + path) << "\n";
        return false;
    }
    return hand::Press(ctx, *b, b->Path());
}

// Most subcommands act and then fall through to the shared line that describes the shop, so a
// script sees the state after its action. "gold", and "close" with nothing open, print their own
// line and return early.
const PlayerCommand kShop(
    "shop",
    "shop [page N | close | item KIND ID | toggle KIND | random | gold DELTA]: the skin shop "
    "(gold DELTA: the record's gold changed, never below 0 or past the top); alone, "
    "shows the open page with its lists ([id] is the selection, xN a food stock)",
    [](PlayerContext& ctx, const std::vector<std::string>& args) {
        SkinShopUI* shop = Shop(ctx);
        if (!shop) return false;
        const std::string sub = args.empty() ? "" : args[0];
        // Empty on purpose of the chain: "shop" alone must skip the usage error in the last branch
        // and go straight to the description.
        if (sub.empty()) {
        } else if (sub == "page" && args.size() == 2) {
            int n = 0;
            // The bounds are the indices of the eight paths below, so a page added to or taken
            // from the table needs a new bound here. "shop page 3" presses Buttons_Right/PetBtn.
            if (!WholeArg(ctx, "the page", args[1], 0, 7, &n)) return false;
            // The page's button in the shop's columns, by the page it opens.
            static const char* const kPageButtons[] = {
                "Buttons_Left/FoodBtn",        "Buttons_Right/ClothesBtn",
                "Buttons_Right/BackgroundBtn", "Buttons_Right/PetBtn",
                "Buttons_Right/DanceBtn",      "Buttons_Left/EditorBtn",
                "Buttons_Left/RandomPageBtn",  "Buttons_Left/AnimationBtn"};
            engine::Object* root = shop->root.get();
            if (!root) return false;
            PressButton(ctx, *root, kPageButtons[n]);
        } else if (sub == "gold" && args.size() == 2) {
            int delta = 0;
            // The whole int range is accepted because the change may be negative. What is printed
            // is the gold stored after ChangeGold, which can differ from the old amount plus DELTA
            // at the limits.
            if (!WholeArg(ctx, "the gold change", args[1], INT32_MIN, INT32_MAX, &delta))
                return false;
            if (!LocalDataManager::IsInit()) return false;
            LocalDataManager::Instance()->ChangeGold(delta);
            ctx.out << "gold: " << LocalDataManager::Instance()->gold << "\n";
            return true;
        } else if (sub == "close" && args.size() == 1) {
            shop->lastLuckyOffer = nullptr;  // to tell whether this close made an offer
            engine::Object* close = shop->closeBtn.get();
            // A missing or hidden close button is taken as no open page. That is reported and
            // counts as success, and it returns before the lucky-offer line.
            if (!close || !close->activeInHierarchy()) {
                ctx.out << "shop: no page is open; nothing to close\n";
                return true;
            }
            hand::Press(ctx, *close, close->Path());
        } else if (sub == "random" && args.size() == 1) {
            // Calls the button's handler directly, so unlike "page" and "close" it does not depend
            // on what is topmost on the screen.
            shop->OnRandomSkinBtnPressed();
        } else if ((sub == "item" && args.size() == 3) || (sub == "toggle" && args.size() == 2)) {
            // Both forms name a kind in word 1, so it is resolved once here; only "item" goes on
            // to read an id.
            auto kind = Kind(args[1]);
            if (!kind) {
                ctx.err << "norra: no kind named " << Quoted(args[1]) << "\n";
                return false;
            }
            if (sub == "toggle") {
                // The page's tab of that kind; a page of one list has none to tap.
                engine::Object* tab = nullptr;
                // The tab's name is built from the enum's own spelling, not the typed one: "toggle
                // headeditor" looks for Tabs/HeadEditorToggle. With no open page the tab stays
                // null and gets the same error as a page without that tab.
                if (shop->pageOpen())
                    if (engine::Object* page = shop->pageList[shop->curPage].obj.get())
                        tab = page->Find("Tabs/" + engine::EnumName(*kind) + "Toggle");
                if (!tab) {
                    ctx.err << "norra: the open page has no " << engine::EnumName(*kind)
                            << " tab\n";
                    return false;
                }
                TapWidget(ctx, *tab);
            } else {
                int id = 0;
                if (!WholeArg(ctx, "the item's id", args[2], INT32_MIN, INT32_MAX, &id))
                    return false;
                // Asked before the widget is searched for, so an id that does not exist gets
                // another message than an item the open page merely does not show.
                if (!SkinManager::GetDataItem(*kind, id)) {
                    ctx.err << "norra: the catalogue has no " << engine::EnumName(*kind)
                            << " with id " << id << "\n";
                    return false;
                }
                engine::Object* widget = ItemWidget(ctx, *shop, *kind, id);
                if (!widget) return false;
                // The result is not needed: TapWidget prints when the tap missed, and the
                // description below shows what changed.
                TapWidget(ctx, *widget);
            }
        } else {
            ctx.err << "norra: shop [page N | close | item KIND ID | toggle KIND | random | gold "
                       "DELTA]\n";
            return false;
        }
        ctx.out << shop->Describe() << "\n";
        // lastLuckyOffer was cleared before the close button was pressed, so a value here was set
        // by this close and not by an earlier one.
        if (sub == "close" && UIManager::isActive(UIEnum::LuckyGetSkinUI) && shop->lastLuckyOffer)
            ctx.out << "lucky offer: " << engine::EnumName(shop->lastLuckyOffer->TypeEnum) << " "
                    << shop->lastLuckyOffer->skinId << " for a rewarded video\n";
        return true;
    });

// Two words name an item and open the dialog for it; one word pays for the item the dialog already
// holds. The opening form therefore has to run before "gold" or "video".
const PlayerCommand kBuySkin(
    "buy-skin",
    "buy-skin KIND ID | buy-skin gold | buy-skin video: opens the unlock dialog for an item, "
    "then pays it with gold or asks for a rewarded video",
    [](PlayerContext& ctx, const std::vector<std::string>& args) {
        BuySkinUI* d = Dialog(ctx);
        if (!d) return false;
        if (args.size() == 2) {
            auto kind = Kind(args[0]);
            int id = 0;
            if (!kind || !WholeArg(ctx, "the item's id", args[1], INT32_MIN, INT32_MAX, &id))
                return false;
            auto item = SkinManager::GetDataItem(*kind, id);
            if (!item) {
                ctx.err << "norra: the catalogue has no such item\n";
                return false;
            }
            // The item is set before the dialog is shown, so the dialog has its data when it
            // opens.
            d->PreSetData(item);
            UIManager::Instance()->Show(UIEnum::BuySkinUI);
        } else if (args.size() == 1 && (args[0] == "gold" || args[0] == "video")) {
            // Without an item there is nothing to name or pay for, and the code below reads its
            // fields, so this is an error. A dialog that holds an item but is hidden is only
            // reported.
            if (!d->data) {
                ctx.err << "norra: the unlock dialog holds no item\n";
                return false;
            }
            // Its buttons are there for a finger only while the dialog shows.
            if (!UIManager::isActive(UIEnum::BuySkinUI)) {
                ctx.out << "buy-skin: the unlock dialog is not shown; nothing to pay with "
                        << args[0] << "\n";
                return true;
            }
            // Taken before the press, so the message names the item that was being paid for even
            // if handling the press changes d->data.
            const auto item = d->data;
            if (args[0] == "gold") {
                // A taken press does not prove a payment, so the stored unlock is read afterwards:
                // an item still locked means the gold did not cover it.
                if (PressButton(ctx, d->gameObject(), "root/GoldBuyBtn") &&
                    !BuySkinUI::IsStoredUnlock(item->TypeEnum, item->skinId))
                    ctx.out << "buy-skin: not enough gold for " << item->name
                            << ", the gold shop is asked for\n";
            } else
                PressButton(ctx, d->gameObject(), "root/VideoGetBtn");
        } else {
            ctx.err << "norra: buy-skin KIND ID | buy-skin gold | buy-skin video\n";
            return false;
        }
        // Tested again because an action above may have changed what the dialog holds. The line
        // reads the unlock, the gold and the gold shop's state now, so it shows the result of a
        // payment.
        if (d->data)
            ctx.out << "buy-skin: " << engine::EnumName(d->data->TypeEnum) << " " << d->data->skinId
                    << " price " << d->data->gold << ", videos "
                    << (d->GetNumText ? d->GetNumText->text : "?") << ", "
                    << (BuySkinUI::IsStoredUnlock(d->data->TypeEnum, d->data->skinId) ? "unlocked"
                                                                                      : "locked")
                    << ", gold "
                    << (LocalDataManager::IsInit() ? LocalDataManager::Instance()->gold : 0)
                    << (UIManager::isActive(UIEnum::GoldShopUI) ? ", gold shop asked" : "") << "\n";
        return true;
    });

// Works on the editor that belongs to the shop, so both must exist. Subcommands that succeed end
// at the shared state line, except "save" and "cancel" with no open editor, which report that and
// return.
const PlayerCommand kEditor(
    "editor",
    "editor select KIND ID | value V | color X Y | save | cancel: the shop's body editor "
    "(KIND HeadEditor or BodyEditor; X, Y a palette pixel); prints what it edits",
    [](PlayerContext& ctx, const std::vector<std::string>& args) {
        SkinShopUI* shop = Shop(ctx);
        if (!shop || !shop->editorUI) return false;
        SkinEditorUI& e = *shop->editorUI;
        const std::string sub = args.empty() ? "" : args[0];
        if (sub == "select" && args.size() == 3) {
            auto kind = Kind(args[1]);
            int id = 0;
            if (!kind || !WholeArg(ctx, "the entry's id", args[2], INT32_MIN, INT32_MAX, &id))
                return false;
            // Tells an id the catalogue does not know from an entry that is there but not on the
            // open page, for which ItemWidget writes its own error.
            if (!SkinManager::GetDataItem(*kind, id)) {
                ctx.err << "norra: the catalogue has no such editor entry\n";
                return false;
            }
            // A finger on the entry of the open editor page (its tab must be on).
            engine::Object* entry = ItemWidget(ctx, *shop, *kind, id);
            if (!entry) return false;
            TapWidget(ctx, *entry);
        } else if (sub == "value" && args.size() == 2) {
            int v = 0;
            if (!WholeArg(ctx, "the slider value", args[1], 0, 100, &v)) return false;
            // Hands the number to the editor's own update method as a float, with no finger on the
            // slider; "color" does the same for a palette point.
            e.OnValueUpdate(static_cast<float>(v));
        } else if (sub == "color" && args.size() == 3) {
            int x = 0, y = 0;
            // Pixels count from 0, so the last one is the size less one: a palette 200 wide takes
            // x from 0 to 199. Both must be accepted before the colour changes.
            if (!WholeArg(ctx, "the palette x", args[1], 0, e.paletteWidth - 1, &x) ||
                !WholeArg(ctx, "the palette y", args[2], 0, e.paletteHeight - 1, &y))
                return false;
            e.OnBoxColliderChange(static_cast<float>(x), static_cast<float>(y));
        } else if (sub == "save" && args.size() == 1) {
            // A finger reaches the save button only while the editor shows.
            if (!SkinManager::isEditor || !e.gameObject().activeInHierarchy()) {
                ctx.out << "editor: the body editor is not open; nothing to save\n";
                return true;
            }
            // The save spends the chances and ends the edit; still editing after the tap
            // means the chances did not pay it.
            if (PressButton(ctx, e.gameObject(), "Content/SaveBtn") && SkinManager::isEditor)
                ctx.out << "editor: " << LuckySkinManager::LuckyChance()
                        << " lucky chances do not pay the save (10); the gold shop is asked for\n";
        } else if (sub == "cancel" && args.size() == 1) {
            // Both tests are needed, as for "save": an edit must be under way and the editor must
            // be on the screen. Otherwise the command reports it and succeeds without a press.
            if (!SkinManager::isEditor || !e.gameObject().activeInHierarchy()) {
                ctx.out << "editor: the body editor is not open; nothing to cancel\n";
                return true;
            }
            PressButton(ctx, e.gameObject(), "Content/CancelBtn");
        } else {
            ctx.err << "norra: editor select KIND ID | value V | color X Y | save | cancel\n";
            return false;
        }
        // The palette is tested before the slider, so if both flags were set only the palette
        // would be named.
        ctx.out << "editor: " << (SkinManager::isEditor ? "editing " : "idle ")
                << engine::EnumName(e.currentEditorType)
                << (e.colorPickerShown   ? ", palette"
                    : e.valuePickerShown ? ", slider"
                                         : "")
                << ", value " << e.sliderValue << ", cursor (" << e.boxX << ", " << e.boxY
                << "), lucky chances " << LuckySkinManager::LuckyChance() << "\n";
        return true;
    });

const PlayerCommand kGuide(
    "guide",
    "guide [tap | steps STEP...]: the tutorial's step; tap taps what it points at; steps runs "
    "these steps of the tutorial's table in order (a new user's app queues LuckySkin only)",
    [](PlayerContext& ctx, const std::vector<std::string>& args) {
        if (args.size() == 1 && args[0] == "tap") {
            // A finger on the point the overlay shows its pointer at.
            GuideUI* ui = GuideUI::Instance();
            // No overlay, no pointer object and a hidden pointer all mean there is nothing to tap.
            // That is a successful answer, with the tutorial's state in the message.
            engine::Object* pointer = ui ? ui->touchImage.get() : nullptr;
            if (!pointer || !pointer->activeInHierarchy()) {
                ctx.out << "tutorial: nothing to tap (" << GuideUI::Describe() << ")\n";
                return true;
            }
            // Copied before the tap, since handling it may move the tutorial on and change the
            // target. The message then prints the point that was really tapped.
            const engine::Vector2 at = ui->targetScreenPoint;
            hand::TapResult r = hand::Tap(ctx, at);
            // Compares what took the tap with the pointer itself, so a widget lying over the
            // pointer shows up in the output.
            ctx.out << "guide tap at " << hand::Point(at)
                    << (r.clicked == pointer ? "" : ", which the pointer did not take") << "\n";
        } else if (args.size() >= 2 && args[0] == "steps") {
            // Every name is checked before the steps are shown, so one bad name runs none of them.
            // The typed order is kept, and a step given twice is queued twice.
            std::vector<GuideEnum> steps;
            for (size_t i = 1; i < args.size(); ++i) {
                auto step = engine::EnumFromName<GuideEnum>(args[i]);
                // None is a valid name in the enum but no step to run, so it is refused like an
                // unknown one.
                if (!step || *step == GuideEnum::None) {
                    ctx.err << "norra: no tutorial step named " << Quoted(args[i]) << "\n";
                    return false;
                }
                steps.push_back(*step);
            }
            GuideUI::ShowSteps(steps);
        } else if (!args.empty()) {
            ctx.err << "norra: guide [tap | steps STEP...]\n";
            return false;
        }
        ctx.out << GuideUI::Describe() << "\n";
        return true;
    });

// The heart as the main screen shows it: the count (or its sign of unlimited
// chances) and how far the next chance has come back.
void PrintHeart(PlayerContext& ctx) {
    // The manager must exist here, as it is dereferenced without a test; the lucky command checks
    // IsInit before it calls.
    LuckySkinManager& m = *LuckySkinManager::Instance();
    ctx.out << "lucky chances: " << m.luckyChance;
    // The widget's parts may be missing: without the controller the heart is left out, without its
    // text an empty string is quoted, and without its image the fill prints as 0. A heart object
    // that is missing or inactive is marked "(hidden)".
    if (LuckSkinUIController* w = m.luckSkinUIController.get()) {
        ctx.out << ", heart " << (m.HeartObj && m.HeartObj->activeSelf() ? "" : "(hidden) ")
                << Quoted(w->ChanceNum_Text ? w->ChanceNum_Text->text : "") << ", fill "
                << engine::FloatText(w->FillImg ? w->FillImg->fillAmount : 0.0f);
    }
    if (m.heartCooldown > 0) ctx.out << ", cooling down";
    ctx.out << "\n";
}

const PlayerCommand kLucky(
    "lucky",
    "lucky [heart | offer | offer video | offer close]: the lucky chances; heart taps the "
    "heart (one chance for a random surprise); offer shows the item the shop's lucky offer "
    "holds, video asks for its rewarded video, close closes the dialog",
    [](PlayerContext& ctx, const std::vector<std::string>& args) {
        if (!LuckySkinManager::IsInit()) {
            ctx.err << "norra: the lucky chances are not loaded (app view only)\n";
            return false;
        }
        const std::string sub = args.empty() ? "" : args[0];
        // "lucky" alone and "lucky heart" share the branch because both end by printing the heart,
        // the second after its tap. "lucky heart" with a further word fails the size test and
        // falls to the usage error below.
        if (sub.empty() || (sub == "heart" && args.size() == 1)) {
            if (sub == "heart") {
                engine::Object* heart = LuckySkinManager::Instance()->HeartObj.get();
                if (!heart) {
                    ctx.err << "norra: the lucky heart is not loaded\n";
                    return false;
                }
                hand::Press(ctx, *heart, heart->Path());
            }
            PrintHeart(ctx);
            return true;
        }
        if (sub != "offer" || args.size() > 2) {
            ctx.err << "norra: lucky [heart | offer | offer video | offer close]\n";
            return false;
        }
        // Looked up after the heart's branch, so the chances can be shown and used even when this
        // dialog is not loaded.
        auto* d = UIManager::GetUI<LuckyGetSkinUI>(UIEnum::LuckyGetSkinUI);
        if (!d) {
            ctx.err << "norra: the lucky offer's dialog is not loaded (app view only)\n";
            return false;
        }
        const std::string what = args.size() == 2 ? args[1] : "";
        if (!what.empty() && what != "video" && what != "close") {
            ctx.err << "norra: lucky offer [video | close]\n";
            return false;
        }
        // Only "video" and "close" need the dialog on the screen; "lucky offer" alone may look at
        // the held item while it is closed.
        if (!what.empty() && !UIManager::isActive(UIEnum::LuckyGetSkinUI)) {
            ctx.out << "lucky offer: the dialog is not shown; nothing to " << what << "\n";
            return true;
        }
        if (what == "video")
            PressButton(ctx, d->gameObject(), "root/VideoGetBtn");
        else if (what == "close")
            PressButton(ctx, d->gameObject(), "root/CloseBtn");
        // Printed after the press, so "open" or "closed" shows what the button did.
        ctx.out << "lucky offer: ";
        if (d->offeredItem)
            ctx.out << engine::EnumName(d->offeredItem->TypeEnum) << " " << d->offeredItem->skinId;
        else
            ctx.out << "none";
        ctx.out << (UIManager::isActive(UIEnum::LuckyGetSkinUI) ? ", open" : ", closed") << "\n";
        return true;
    });

const PlayerCommand kRandomPanel(
    "random-panel",
    "random-panel [show | keep | again | close]: the random-outfit panel: show dresses her in "
    "a random outfit, keep keeps it for three lucky chances, again draws another when her spin "
    "ends, close puts back what she wore",
    [](PlayerContext& ctx, const std::vector<std::string>& args) {
        auto* p = ctx.rt.FindObjectOfType<RandomSkinLockController>(true);
        if (!p) {
            ctx.err << "norra: the random-outfit panel is not loaded (app view only)\n";
            return false;
        }
        // Empty for no words and also for too many, so the size test that follows has to sort out
        // the second case before an empty word is taken as "just show the state".
        const std::string sub = args.size() == 1 ? args[0] : "";
        if (args.size() > 1) {
            ctx.err << "norra: random-panel [show | keep | again | close]\n";
            return false;
        }
        // Its buttons are there for a finger only while the panel shows.
        if ((sub == "keep" || sub == "again" || sub == "close") &&
            !RandomSkinLockController::IsRandomSkinLockPanelShowing) {
            ctx.out << "random-panel: the panel is not shown; nothing to " << sub << "\n";
            return true;
        }
        if (sub == "show")
            p->ShowRandom();
        else if (sub == "keep") {
            // The panel's buttons take a finger's tap; what it paid shows in the chances.
            const int before = LuckySkinManager::LuckyChance();
            // Three things together mean an unpaid outfit: the press was taken, the panel is still
            // showing and the chances have not changed. With 2 chances before and 2 after, the
            // message says that they do not pay the 3.
            if (PressButton(ctx, p->gameObject(), "BuyBtn") &&
                RandomSkinLockController::IsRandomSkinLockPanelShowing &&
                LuckySkinManager::LuckyChance() == before)
                ctx.out << "random-panel: " << before
                        << " lucky chances do not pay the outfit (3); the gold shop is asked for\n";
        } else if (sub == "again")
            PressButton(ctx, p->gameObject(), "FlushBtn");
        else if (sub == "close")
            PressButton(ctx, p->gameObject(), "CloseBtn");
        else if (!args.empty()) {
            // A single unknown word ends here. With no words the chain does nothing and only the
            // state line is printed.
            ctx.err << "norra: random-panel [show | keep | again | close]\n";
            return false;
        }
        ctx.out << "random-panel: "
                << (RandomSkinLockController::IsRandomSkinLockPanelShowing ? "showing" : "hidden")
                << ", worn before: hair " << p->savedHair << ", clothes " << p->savedClothes
                << ", shoes " << p->savedShoes << ", accessory " << p->savedAccessory << ", pet "
                << p->savedPet << ", lucky chances " << LuckySkinManager::LuckyChance() << "\n";
        return true;
    });

const PlayerCommand kRandomChances(
    "random-chances",
    "random-chances [video | gold | close]: the dialog that adds five random-outfit chances "
    "(opened by the shop's page 6 when none are left, or by show AddRanChance): for a "
    "rewarded video or for 100 gold",
    [](PlayerContext& ctx, const std::vector<std::string>& args) {
        // The chances and the gold live in the local data, so the command needs that as well as
        // the dialog; either one missing gives the same error.
        auto* d = UIManager::GetUI<AddRandomChance>(UIEnum::AddRanChance);
        if (!d || !LocalDataManager::IsInit()) {
            ctx.err << "norra: the random-chance dialog is not loaded (app view only)\n";
            return false;
        }
        const std::string sub = args.size() == 1 ? args[0] : "";
        // The word is checked before the dialog's state, so a typing mistake is an error even
        // while the dialog is closed, whereas a known word is then only reported as having nothing
        // to act on.
        if (args.size() > 1 ||
            (!args.empty() && sub != "video" && sub != "gold" && sub != "close")) {
            ctx.err << "norra: random-chances [video | gold | close]\n";
            return false;
        }
        if (!sub.empty() && !UIManager::isActive(UIEnum::AddRanChance)) {
            ctx.out << "random-chances: the dialog is not shown; nothing to " << sub << "\n";
            return true;
        }
        LocalDataManager& local = *LocalDataManager::Instance();
        if (sub == "video")
            PressButton(ctx, d->gameObject(), "root/VideoGetBtn");
        else if (sub == "gold") {
            // Paid, it adds the chances; unpaid, it leaves them as they were.
            const int before = local.RandomUpdateChance;
            if (PressButton(ctx, d->gameObject(), "root/GoldBuyBtn") &&
                local.RandomUpdateChance == before)
                ctx.out << "random-chances: " << LocalDataManager::Instance()->gold
                        << " gold do not pay five chances (100); the gold shop is asked for\n";
        } else if (sub == "close")
            PressButton(ctx, d->gameObject(), "root/CloseBtn");
        // Read after the action, so a payment in gold shows in both the chances and the gold. A
        // video may still be pending at this point, which the last part of the line tells.
        ctx.out << "random-chances: " << LocalDataManager::Instance()->RandomUpdateChance
                << " left, gold " << LocalDataManager::Instance()->gold << ", dialog "
                << (UIManager::isActive(UIEnum::AddRanChance) ? "open" : "closed")
                << (d->IsLoadingAd ? ", waiting for a video" : "") << "\n";
        return true;
    });

}  // namespace

// Adds commands only; the shop has no status printer to register here.
void RegisterShopCommands() {
    PlayerRegistry::Add(kRandomChances);
    PlayerRegistry::Add(kRandomPanel);
    PlayerRegistry::Add(kGuide);
    PlayerRegistry::Add(kLucky);
    PlayerRegistry::Add(kEditor);
    PlayerRegistry::Add(kShop);
    PlayerRegistry::Add(kBuySkin);
}
