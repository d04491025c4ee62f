#include "platform/engine/core/per_runtime.h"

#include <vector>

namespace engine {

namespace {
// The living per-runtime values in the order they were made. Never destroyed: a
// value made at static start-up may go away after this list would have.
struct PerRuntimeList {
    std::mutex mutex;
    std::vector<detail::PerRuntimeEntry*> entries;
};
PerRuntimeList& PerRuntimeValues() {
    static auto* list = new PerRuntimeList;
    return *list;
}
}  // namespace

namespace detail {

PerRuntimeEntry::PerRuntimeEntry() {
    auto& list = PerRuntimeValues();
    std::lock_guard lock(list.mutex);
    list.entries.push_back(this);
}

PerRuntimeEntry::~PerRuntimeEntry() {
    auto& list = PerRuntimeValues();
    std::lock_guard lock(list.mutex);
    std::erase(list.entries, this);
}

void PerRuntimeEntry::ResetAll() {
    // The list is copied so that a reset may make a value of its own (a function's
    // static, made on first use): that one is new and needs no putting back.
    std::vector<PerRuntimeEntry*> entries;
    {
        auto& list = PerRuntimeValues();
        std::lock_guard lock(list.mutex);
        entries = list.entries;
    }
    for (PerRuntimeEntry* e : entries) e->Reset();
}

}  // namespace detail

}  // namespace engine
