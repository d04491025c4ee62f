#include "framework/core/event_manager.h"

#include "platform/engine/core/per_runtime.h"
#include "platform/engine/core/runtime.h"

namespace eventdetail {
const void* NextLambdaId() {
    // Each closure callback gets an address of its own; the bytes are never read.
    static char ids[1];
    static unsigned long long next = 0;
    ++next;
    return reinterpret_cast<const void*>(reinterpret_cast<uintptr_t>(&ids[0]) + (next << 4));
}
}  // namespace eventdetail

std::map<EventManager::KeyT, EventManager::Chain>& EventManager::Table() {
    static engine::PerRuntime<std::map<KeyT, Chain>> table;
    return table;
}

EventManager::Observer& EventManager::ObserverRef() {
    static engine::PerRuntime<Observer> observer;
    return observer;
}
