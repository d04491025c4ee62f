// The gold features in the norra player: the wheel, the chest, the sign-in and the
// food stock at a glance, and the food shop opened for one food item.
#include <ostream>
#include <string>

#include "economy/gold/buy_food_ui.h"
#include "economy/gold/daily_ui.h"
#include "economy/gold/gold_shop_ui.h"
#include "economy/gold/luck_spin_ui.h"
#include "economy/gold/offline_manager.h"
#include "economy/skins/skin_manager.h"
#include "framework/data/data_util.h"
#include "framework/data/local_data_manager.h"
#include "framework/ui/ui_manager.h"
#include "player/arguments.h"
#include "player/commands.h"
#include "player/registry.h"

namespace {
using Args = std::vector<std::string>;

// Null covers two cases, a screen that UIManager does not have and one without a component of type
// T, so callers test a single pointer.
template <class T>
T* ScreenOf(ScreenId ui) {
    engine::Object* o = UIManager::GetUI(ui);
    return o ? o->GetComponent<T>() : nullptr;
}

// Reads the wheel's component whether the screen is open or closed; only a wheel that cannot be
// found ends the report early. The optional parts add themselves to one line, which the video spin
// text closes.
void PrintWheel(std::ostream& out) {
    auto* w = ScreenOf<LuckSpinUI>(UIEnum::LuckSpinUI);
    if (!w) {
        out << "  wheel: not registered\n";
        return;
    }
    out << "  wheel: " << (UIManager::isActive(UIEnum::LuckSpinUI) ? "open" : "closed")
        << ", free spin "
        << (DataUtil::GetBoolOrDefault("isUseFreeSpin", false) ? "used" : "available");
    // The speed is cut to whole degrees for display, so 359.8 shows as 359.
    if (w->isSpinning) out << ", spinning at " << static_cast<int>(w->spinSpeed) << " deg/s";
    if (w->landedSlot.get()) out << ", last reward X" << w->LandedCoins();
    // What is left until the next video spin. Only a negative value means allowed: with the next
    // time at 1000, a clock of 940 leaves 60 and prints the wait, 1000 leaves 0 and still prints a
    // wait, and 1001 gives -1 and prints "allowed".
    const int64_t wait = w->nextWatchAdTime - w->Now();
    out << ", video spin "
        << (wait < 0 ? "allowed" : "in " + LuckSpinUI::WaitText(static_cast<int>(wait))) << "\n";
}

// The main screen's counter and the coins on their way to it: the counter catches
// up with the gold within 30 frames while the coins fly.
void PrintCounter(std::ostream& out) {
    // Each step may find nothing: no main screen, no counter in it, or no text on the counter. Any
    // of these ends in a null `text`, printed as "none". The text is what the screen shows, so
    // during a coin flight it can differ from the gold printed above it.
    engine::Object* main = UIManager::GetUI(UIEnum::Main);
    auto* counter = main ? main->GetComponentInChildren<GoldUtil>() : nullptr;
    auto* text = counter ? counter->goldText.get() : nullptr;
    auto* fly = ScreenOf<AddGoldEffect>(UIEnum::AddGoldEffect);
    out << "  counter: " << (text ? text->text : "none")
        << ", coins flying: " << (fly ? fly->ActiveCoins() : 0) << "\n";
}

void PrintChest(std::ostream& out) {
    OfflineManager* m = OfflineManager::Instance();
    if (!m) {
        out << "  chest: no manager\n";
        return;
    }
    // The remaining time is asked for only while the chest is locked.
    if (m->isLock())
        out << "  chest: locked, opens in " << m->rewardSpan() << "\n";
    else
        out << "  chest: open\n";
}

const PlayerCommand kGold(
    "gold",
    "gold: the gold, the main screen's counter and the coins flying to it, the wheel, the offline "
    "chest, the next sign-in day "
    "and the food stock",
    [](PlayerContext& ctx, const Args&) {
        // Without a loaded record the gold prints as 0 and the rest of the report still follows.
        LocalDataManager* local = LocalDataManager::Instance();
        ctx.out << "gold: " << (local ? local->gold : 0) << "\n";
        PrintCounter(ctx.out);
        PrintWheel(ctx.out);
        PrintChest(ctx.out);
        // Sign-in days run from 1 to 7 and then start over: a last day of 3 gives 4, and 7 gives
        // 1. The default of 7 makes a player who never signed in start at day 1.
        const int last = DataUtil::GetInt("LastDayNum", 7);
        ctx.out << "  sign-in: next day " << (last == 7 ? 1 : last + 1) << "\n";
        // The food lines are left out when there is no skin manager or no food list. Each item's
        // stock is stored under its own key, and an item never stored counts as 0.
        if (SkinManager* skins = SkinManager::Instance())
            if (const auto* foods = skins->data().getDatasByType(SkinTypeEnum::Food))
                for (const auto& f : *foods)
                    ctx.out << "  food " << f->skinId << " " << f->name << ": " << f->gold
                            << " gold, pack " << f->gold_10 << ", stock "
                            << DataUtil::GetInt(BuyFoodUI::StockKey(f->skinId), 0) << "\n";
        return true;
    });

const PlayerCommand kFood(
    "food", "food SKINID: opens the food shop for a food item of the catalogue (see gold)",
    [](PlayerContext& ctx, const Args& args) {
        double id = 0;
        // The count is tested first, so args[0] is read only when it exists. The upper bound of
        // 1e9 keeps the later cast to int32_t in range. The usage line is for a wrong count only;
        // a bad number is left to NumberArg, which gets the context and the argument's name.
        if (args.size() != 1 || !NumberArg(ctx, "the food id", args[0], 0, 1e9, &id)) {
            if (args.size() != 1) ctx.err << "norra: food SKINID\n";
            return false;
        }
        SkinManager* skins = SkinManager::Instance();
        auto item = skins ? skins->data().getFoodBySkinId(static_cast<int32_t>(id)) : nullptr;
        auto* shop = ScreenOf<BuyFoodUI>(UIEnum::BuyFoodUI);
        // Both the item and the shop screen are needed before anything is changed, so a failed
        // lookup opens no screen.
        if (!item || !shop) {
            ctx.err << "norra: no food item " << args[0] << "\n";
            return false;
        }
        // The item is given to the shop before the screen is shown, so the shop already has its
        // data when it opens.
        shop->PreSetData(*item);
        UIManager::Instance()->Show(UIEnum::BuyFoodUI);
        ctx.out << "food shop: " << item->name << ", " << item->gold << " gold, pack "
                << item->gold_10 << "\n";
        return true;
    });
}  // namespace

// Makes both commands known to the player; a further gold command needs its own line here.
void RegisterGoldCommands() {
    PlayerRegistry::Add(kGold);
    PlayerRegistry::Add(kFood);
}
