/*
 * Turns changes in the app into Happening records for one callback. Chat lines are pushed by the
 * event bus; rings, the bubble, the mini-game and analytics are polled at the end of each frame
 * and compared with a Seen record of the frame before. Whatever existed before the watch began is
 * taken as the starting point for rings and analytics, so only later ones are reported. Each block
 * must update its part of Seen after comparing, or the same thing would be reported again every
 * frame.
 */
#include "player/happenings.h"

#include "activities/tofu/tofu_manager.h"
#include "character/role.h"
#include "character/role_manager.h"
#include "framework/core/event_ids.h"
#include "framework/core/event_manager.h"
#include "platform/android/simulated_android_host.h"
#include "platform/engine/core/runtime.h"
#include "platform/sdk/common/event_log.h"
#include "player/arguments.h"
#include "tools/alert/alert_ui.h"
#include "tools/chat/chat_result.h"

namespace {

// What the last frame looked like, the base for finding changes.
struct Seen {
    size_t rings = 0;
    bool bubbleShown = false;
    std::string bubbleText;
    bool gameOver = false;
    long long analytics = 0;
};

// Null when there is no role, no bubble or a hidden one, so the caller has one test for "nothing
// shown".
AlertUI* HerBubble() {
    Role* r = RoleManager::IsInit() ? RoleManager::Instance()->mainRole() : nullptr;
    AlertUI* b = r ? r->alert.get() : nullptr;
    return b && b->visible() ? b : nullptr;
}

// Visits whichever type the parameter holds, so numbers stay numbers in the JSON and are not
// turned into strings.
nlohmann::json ParamJson(const sdk::ParamValue& v) {
    return std::visit([](const auto& x) { return nlohmann::json(x); }, v);
}

}  // namespace

// Each call adds its own listener, hook and Seen record, so a second call would make every
// happening heard twice.
void WatchHappenings(engine::Runtime& rt, std::function<void(const Happening&)> say,
                     bool analytics) {
    // Shared because the hook below goes on using it after this function has returned.
    auto seen = std::make_shared<Seen>();
    seen->analytics = sdk::EventLog::Total();
    auto phone = host::SimulatedAndroidHost::Default();
    seen->rings = phone->Rings().size();

    // Lines from other players (and the room's history) arrive on the bus.
    EventManager::On(
        ListenerType::SendChat, EventCallBack<ChatResultPtr>([say](ChatResultPtr line) {
            // The user's own lines and those of the character are not news from other players, so
            // they are skipped.
            if (!line || line->isSelf || line->fromCharacter) return;
            say({"chat",
                 "chat line: " + Quoted(line->nickName) + ": " + Quoted(line->msg, 400),
                 {{"from", line->nickName}, {"text", line->msg}}});
        }));

    rt.AddStageHook(engine::Stage::EndOfFrame, [seen, say, analytics, phone] {
        // The rings are copied only on a frame that added one.
        if (phone->RingCount() != seen->rings) {
            const auto rings = phone->Rings();
            // Starts at the old count: with 2 seen and 4 now, entries 2 and 3 are reported.
            for (size_t i = seen->rings; i < rings.size(); ++i)
                say({"rang",
                     "ringing: reminder " + std::to_string(rings[i].id) + " at " +
                         Quoted(rings[i].time) +
                         (rings[i].text.empty() ? "" : ": " + Quoted(rings[i].text)),
                     {{"id", rings[i].id}, {"time", rings[i].time}, {"text", rings[i].text}}});
            seen->rings = rings.size();
        }

        AlertUI* bubble = HerBubble();
        // Speaks up when the bubble appears or its text changes while it is up. An empty text is
        // held back until there are words to show.
        if (bubble && (!seen->bubbleShown || bubble->text() != seen->bubbleText) &&
            !bubble->text().empty())
            say({"bubble", "she says: " + Quoted(bubble->text(), 400), {{"text", bubble->text()}}});
        // Updated after the test above, which needs the previous frame's values. Hiding clears the
        // text, so the same words are reported again when the bubble returns.
        seen->bubbleShown = bubble != nullptr;
        // Copied only when it changed: her bubble stays up with one text for minutes.
        if (!bubble)
            seen->bubbleText.clear();
        else if (bubble->text() != seen->bubbleText)
            seen->bubbleText = bubble->text();

        if (TofuManager* m = TofuManager::Instance()) {
            const bool over = m->game.screen == tofu::TofuScreen::Result;
            // Only the step into the result screen counts, not each frame spent on it. Leaving the
            // screen resets the flag, and the next game can report its own end.
            if (over && !seen->gameOver)
                say({"game-over",
                     "mini-game over: score " + std::to_string(m->game.score),
                     {{"score", m->game.score}}});
            seen->gameOver = over;
        }

        if (analytics) {
            const long long total = sdk::EventLog::Total();
            const auto& kept = sdk::EventLog::Events();
            // The total goes on counting while the list may hold fewer events, so the number of
            // new ones is capped at what is kept. With 100 seen, a total of 120 and 50 kept, the
            // loop starts at index 30; with only 15 kept it starts at 0. Without the cap the start
            // index would wrap below zero.
            const long long fresh =
                std::min<long long>(total - seen->analytics, static_cast<long long>(kept.size()));
            for (size_t i = kept.size() - static_cast<size_t>(fresh); i < kept.size(); ++i) {
                const sdk::SentEvent& e = kept[i];
                // Made an object from the start, so an event without parameters gives {} and not
                // null.
                nlohmann::json params = nlohmann::json::object();
                for (const auto& [k, v] : e.params) params[k] = ParamJson(v);
                nlohmann::json fields{
                    {"service", e.service}, {"event", e.name}, {"params", params}};
                if (e.label) fields["label"] = *e.label;
                say({"analytics", e.service + " " + e.name, std::move(fields)});
            }
            seen->analytics = total;
        }
    });
}
