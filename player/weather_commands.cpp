// The weather panel in the norra player: open it, wait for the replies, print it.
#include <chrono>
#include <ostream>
#include <thread>

#include "platform/engine/core/runtime.h"
#include "platform/engine/network/http.h"
#include "player/arguments.h"
#include "player/commands.h"
#include "player/hand.h"
#include "player/player_app.h"
#include "player/registry.h"
#include "tools/weather/weather_ui.h"

namespace {
using Args = std::vector<std::string>;

// Registers one command whose handler works on the single WeatherUI instance: act on the panel,
// run frames until it settles, then print what the panel holds. Without an argument it shows the
// panel; with c or f it presses the unit button, and only when the unit differs. The result is
// false for a missing panel, bad arguments or a missing button, but true when the wait runs out,
// where the printed line can still end in "(loading)".
const PlayerCommand kWeather(
    "weather", "weather [c|f]: opens the weather panel (or switches its unit) and prints it",
    [](PlayerContext& ctx, const Args& args) {
        WeatherUI* w = WeatherUI::Instance();
        if (!w) {
            ctx.err << "norra: weather: the panel is not loaded\n";
            return false;
        }
        if (args.size() > 1 || (args.size() == 1 && args[0] != "c" && args[0] != "f")) {
            ctx.err << "norra: usage: weather [c|f]\n";
            return false;
        }
        // With "f" while isCelsius is true, false != true, so the button is pressed. With "c" the
        // two sides match, nothing is pressed, and the handler goes straight on to wait and print.
        if (args.empty())
            w->Show();
        else if ((args[0] == "c") != w->isCelsius) {
            // The unit's button shows the unit in use; a finger on it switches.
            engine::Object* root = w->root.get();
            if (!w->shown || !root || !root->activeInHierarchy()) {
                ctx.out << "weather: the panel is not shown; nothing to switch\n";
                return true;
            }
            engine::Object* button = (w->isCelsius ? w->cBtn : w->fBtn).get();
            if (!button) {
                ctx.err << "norra: weather: the panel has no unit button\n";
                return false;
            }
            hand::Press(ctx, *button, button->Path());
        }
        // The panel waits 0.5 s, then the two requests: frames at the real pace while
        // waiting for the network, for at most 15 s.
        using Clock = std::chrono::steady_clock;
        const auto frame =
            std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(1.0 / 60));
        const auto deadline = Clock::now() + std::chrono::seconds(15);
        auto due = Clock::now();
        // The first 40 frames run whatever Busy() says: at 60 a second they last about 0.67 s,
        // longer than the panel's own 0.5 s delay, during which there may be no request to be busy
        // with.
        for (int i = 0; i < 40 || w->Busy(); ++i) {
            if (Clock::now() >= deadline || PlayerApp::interruptedBy()) break;
            // The due time grows by fixed steps rather than from the present, so after a slow
            // frame the next ones skip their waits until the pace is caught up.
            due += frame;
            const double left = std::chrono::duration<double>(due - Clock::now()).count();
            if (left > 0) engine::Http::Client().WaitIdle(left);
            std::this_thread::sleep_until(due);
            PlayerApp::Current()->RunFrames(1);
        }
        ctx.out << "weather: " << Quoted(w->city) << " " << Quoted(w->desc) << " " << w->cur
                << " today " << w->max << (w->loading ? " (loading)" : "") << "\n";
        for (size_t i = 0; i < w->items.size(); ++i) {
            const auto& row = w->items[i];
            if (!row.active) continue;
            ctx.out << "  " << row.day << " " << Quoted(row.desc) << " " << row.max;
            // The icon the row's picture shows, by the service's code.
            const WeatherItem* item = i < w->rows.size() ? w->rows[i].get() : nullptr;
            if (item && !item->iconShown.empty()) {
                const std::string& url = item->iconShown;
                const size_t slash = url.rfind('/'), at = url.rfind('@');
                if (slash != std::string::npos && at != std::string::npos && at > slash)
                    ctx.out << " icon " << url.substr(slash + 1, at - slash - 1);
            }
            ctx.out << "\n";
        }
        return true;
    });
}  // namespace

void RegisterWeatherCommands() {
    PlayerRegistry::Add(kWeather);
}
