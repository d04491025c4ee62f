#pragma once
// The record of every analytics and attribution event the SDK stand-ins were
// given: what a real service would have received, kept in memory for tests and
// the player, counted by service and name, and, when the program names a file,
// written to it as one JSON line per event.
//
// An event holds what the system handed over (its name, label and parameters)
// and nothing else: no key, id or device detail is ever added here.
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <variant>
#include <vector>

namespace sdk {

using ParamValue = std::variant<std::string, int64_t, double>;

struct SentEvent {
    std::string service;  // "analytics", "attribution", "ad_attribution", "cloud"
    std::string name;
    std::optional<std::string> label;
    std::vector<std::pair<std::string, ParamValue>> params;  // in the order given
    std::vector<double> args;                                // plain numbers

    /// One JSON object on one line: {"service":..,"event":..,"label":..,"params":{..},"args":[..]}.
    std::string ToJson() const;
};

class EventLog {
  public:
    /// Called on the main thread by the stand-ins.
    static void Record(SentEvent event);
    static const std::vector<SentEvent>& Events();
    /// (service, name) -> how many times, sorted.
    static std::map<std::pair<std::string, std::string>, int> Counts();
    /// Events of one service, by name, in order.
    static std::vector<std::string> Names(const std::string& service);
    /// From now on every event is also appended to `path` (one JSON line each,
    /// flushed per line). The setting belongs to the process, not to one app
    /// instance; an empty path stops the writing. False, with `error`, when the
    /// file cannot be opened.
    static bool SetFile(const std::string& path, std::string* error = nullptr);
    /// Only the last kMaxKept events stay in memory; the counts cover all of them.
    static constexpr size_t kMaxKept = 4096;
    static long long Total();
};

}  // namespace sdk
