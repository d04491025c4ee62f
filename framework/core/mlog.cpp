/*
 * Sets the three level switches and sends a text to the engine's log only while its level is on.
 */
#include "framework/core/mlog.h"

#include "platform/engine/core/log.h"
#include "platform/engine/core/runtime.h"

void MLog::SetLogger(bool log, bool warn, bool error) {
    logEnabled = log;
    warnEnabled = warn;
    errorEnabled = error;
    // Written straight to the engine's log, so it appears even with every switch off.
    engine::Log::Info(engine::Format("设置Logger Log:{0},Warn:{1},Error:{2}", log, warn, error));
}

void MLog::Log(const std::string& text) {
    if (*logEnabled) engine::Log::Info(text);
}
void MLog::Warn(const std::string& text) {
    if (*warnEnabled) engine::Log::Warning(text);
}
void MLog::Error(const std::string& text) {
    if (*errorEnabled) engine::Log::Error(text);
}
