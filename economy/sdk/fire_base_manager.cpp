#include "economy/sdk/fire_base_manager.h"

#include <memory>

#include "framework/core/mlog.h"
#include "platform/engine/core/runtime.h"

namespace {
std::unique_ptr<FireBaseManager> g_instance;
const bool kReset = (engine::StaticResets::Add([] { g_instance.reset(); }), true);
}  // namespace

FireBaseManager& FireBaseManager::Instance() {
    if (!g_instance) g_instance = std::make_unique<FireBaseManager>();
    return *g_instance;
}

void FireBaseManager::InitFireBase() {
    initialised_ = true;
    MLog::Log("InitFireBase");
}
