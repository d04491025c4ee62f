#pragma once
// What happens in the app as it happens, in the user's words: a reminder rang on the
// phone, her bubble's text, the mini-game's end with its score, a chat line from
// another player, and (for programs reading the output) every analytics event.
#include <functional>
#include <nlohmann/json.hpp>
#include <string>

namespace engine {
class Runtime;
}

struct Happening {
    std::string kind;  // "rang", "bubble", "game-over", "chat", "analytics"
    std::string text;  // the line a person reads
    nlohmann::json fields;
};

/// From now on, after every frame of `rt`, `say` hears of each new happening.
/// `analytics`: analytics events are happenings too.
void WatchHappenings(engine::Runtime& rt, std::function<void(const Happening&)> say,
                     bool analytics);
