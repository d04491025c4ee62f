/*
 * Formats a message only after checking its level's switch, then hands the finished text to the
 * plain overload, which checks the switch again. The switches start off, so nothing is logged
 * until SetLogger turns a level on.
 */
#pragma once
// The system's logger: three switches over the engine's log.
#include <atomic>
#include <string>

#include "platform/engine/core/format.h"
#include "platform/engine/core/per_runtime.h"

class MLog {
  public:
    static void SetLogger(bool log, bool warn, bool error);
    static void Log(const std::string& text);
    // With no extra arguments the plain overload is chosen, so braces in the text are not read as
    // placeholders.
    template <class... Args>
    static void Log(const std::string& format, const Args&... args) {
        if (*logEnabled) Log(engine::Format(format, args...));
    }
    static void Warn(const std::string& text);
    template <class... Args>
    static void Warn(const std::string& format, const Args&... args) {
        if (*warnEnabled) Warn(engine::Format(format, args...));
    }
    static void Error(const std::string& text);
    template <class... Args>
    static void Error(const std::string& format, const Args&... args) {
        if (*errorEnabled) Error(engine::Format(format, args...));
    }

    // Read by host threads too (the bridge logs from its callbacks).
    static inline engine::PerRuntime<std::atomic<bool>> logEnabled{false};
    static inline engine::PerRuntime<std::atomic<bool>> warnEnabled{false};
    static inline engine::PerRuntime<std::atomic<bool>> errorEnabled{false};
};
