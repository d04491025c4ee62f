/*
 * Passes each log line to every registered sink, on the calling thread and in the order they were
 * added, unless the switch is off. The switch and the sinks sit in one process-wide state behind a
 * mutex. LogCapture is a sink that lives as long as its object.
 */
#include "platform/engine/core/log.h"

#include <algorithm>
#include <mutex>

namespace engine {
namespace {
struct LogState {
    std::mutex mutex;
    bool enabled = true;
    int nextId = 1;
    std::vector<std::pair<int, Log::Sink>> sinks;
};
// Built on first use, so logging also works while other globals are still being constructed.
LogState& State() {
    static LogState s;
    return s;
}
}  // namespace

void Log::Write(LogLevel level, const std::string& text) {
    std::vector<Sink> sinks;
    {
        auto& s = State();
        std::lock_guard lock(s.mutex);
        if (!s.enabled) return;
        // Copied so that the sinks run without the lock: the mutex is not recursive, and a sink
        // that logs or removes itself would otherwise deadlock.
        for (auto& [id, sink] : s.sinks) sinks.push_back(sink);
    }
    for (auto& sink : sinks) sink(level, text);
}

void Log::SetEnabled(bool on) {
    std::lock_guard lock(State().mutex);
    State().enabled = on;
}

bool Log::Enabled() {
    std::lock_guard lock(State().mutex);
    return State().enabled;
}

int Log::AddSink(Sink sink) {
    auto& s = State();
    std::lock_guard lock(s.mutex);
    int id = s.nextId++;
    s.sinks.emplace_back(id, std::move(sink));
    return id;
}

void Log::RemoveSink(int id) {
    auto& s = State();
    std::lock_guard lock(s.mutex);
    std::erase_if(s.sinks, [id](auto& p) { return p.first == id; });
}

void Log::Reset() {
    auto& s = State();
    std::lock_guard lock(s.mutex);
    s.enabled = true;
}

LogCapture::LogCapture() {
    id_ = Log::AddSink([this](LogLevel level, const std::string& text) {
        lines_.push_back({level, text});
    });
}

LogCapture::~LogCapture() {
    Log::RemoveSink(id_);
}

bool LogCapture::Contains(const std::string& fragment) const {
    return Count(fragment) > 0;
}

int LogCapture::Count(const std::string& fragment) const {
    return static_cast<int>(std::count_if(lines_.begin(), lines_.end(), [&](const Line& l) {
        return l.text.find(fragment) != std::string::npos;
    }));
}

}  // namespace engine
