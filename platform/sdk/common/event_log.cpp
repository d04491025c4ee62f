#include "platform/sdk/common/event_log.h"

#include <deque>
#include <fstream>
#include <memory>
#include <nlohmann/json.hpp>

#include "platform/engine/core/per_runtime.h"
#include "platform/engine/core/runtime.h"

namespace sdk {
namespace {
struct State {
    std::vector<SentEvent> events;
    std::map<std::pair<std::string, std::string>, int> counts;
    long long total = 0;
};
State& Current() {
    static engine::PerRuntime<State> s;
    return s;
}
std::unique_ptr<std::ofstream>& File() {
    static std::unique_ptr<std::ofstream> f;
    return f;
}
}  // namespace

std::string SentEvent::ToJson() const {
    nlohmann::ordered_json j;
    j["service"] = service;
    j["event"] = name;
    if (label) j["label"] = *label;
    if (!params.empty()) {
        nlohmann::ordered_json p = nlohmann::ordered_json::object();
        for (const auto& param : params) {
            const std::string& key = param.first;
            std::visit([&p, &key](const auto& v) { p[key] = v; }, param.second);
        }
        j["params"] = p;
    }
    if (!args.empty()) j["args"] = args;
    // Names and labels come from the system and from screens' names; invalid UTF-8
    // is replaced, never written raw.
    return j.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

void EventLog::Record(SentEvent event) {
    State& s = Current();
    ++s.counts[{event.service, event.name}];
    ++s.total;
    if (auto& f = File()) *f << event.ToJson() << '\n' << std::flush;
    if (s.events.size() >= kMaxKept)
        s.events.erase(s.events.begin(), s.events.begin() + kMaxKept / 2);
    s.events.push_back(std::move(event));
}

const std::vector<SentEvent>& EventLog::Events() {
    return Current().events;
}

std::map<std::pair<std::string, std::string>, int> EventLog::Counts() {
    return Current().counts;
}

std::vector<std::string> EventLog::Names(const std::string& service) {
    std::vector<std::string> out;
    for (const auto& e : Current().events)
        if (e.service == service) out.push_back(e.name);
    return out;
}

long long EventLog::Total() {
    return Current().total;
}

bool EventLog::SetFile(const std::string& path, std::string* error) {
    File().reset();
    if (path.empty()) return true;
    auto f = std::make_unique<std::ofstream>(path, std::ios::out | std::ios::app);
    if (!*f) {
        if (error) *error = "cannot open \"" + path + "\" for writing";
        return false;
    }
    File() = std::move(f);
    return true;
}

}  // namespace sdk
