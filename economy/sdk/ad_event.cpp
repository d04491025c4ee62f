/*
 * Holds the subscribers in a shared vector that is replaced, never edited: each change copies it,
 * alters the copy and swaps it in. A raise keeps the list it began with, so handlers may subscribe
 * or unsubscribe without upsetting the loop.
 */
#include "economy/sdk/ad_event.h"

#include <algorithm>

void AdEvent::Subscribe(engine::Component* owner, Fn fn) {
    auto next = std::make_shared<std::vector<Entry>>(*list_);
    next->push_back({owner, true, engine::Handle<engine::Component>(owner), std::move(fn)});
    list_ = std::move(next);
}

void AdEvent::Subscribe(const void* owner, Fn fn) {
    auto next = std::make_shared<std::vector<Entry>>(*list_);
    next->push_back({owner, false, {}, std::move(fn)});
    list_ = std::move(next);
}

bool AdEvent::Unsubscribe(const void* owner) {
    auto next = std::make_shared<std::vector<Entry>>(*list_);
    size_t removed = std::erase_if(*next, [owner](const Entry& e) { return e.owner == owner; });
    list_ = std::move(next);
    return removed > 0;
}

void AdEvent::Raise(VideoAdEnum kind) {
    auto snapshot = list_;
    bool dead = false;
    for (const Entry& e : *snapshot) {
        if (e.tied && !e.component) {
            dead = true;
            continue;
        }
        e.fn(kind);
    }
    if (dead) {
        // Subscribers that never unsubscribe leave nothing behind once they are gone.
        auto next = std::make_shared<std::vector<Entry>>(*list_);
        std::erase_if(*next, [](const Entry& e) { return e.tied && !e.component; });
        list_ = std::move(next);
    }
}
