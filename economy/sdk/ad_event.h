#pragma once
// One of the ad manager's events: subscribers are called in subscription order
// with the kind of the request. A raise calls the subscribers there were when it
// began (one that subscribes during it waits for the next raise); a subscriber
// tied to a component is not called once that component is gone, and its entry
// is dropped.
#include <functional>
#include <memory>
#include <vector>

#include "economy/sdk/video_ad_enum.h"
#include "platform/engine/core/object.h"

class AdEvent {
  public:
    using Fn = std::function<void(VideoAdEnum)>;
    /// Lives as long as `owner`.
    void Subscribe(engine::Component* owner, Fn fn);
    /// Lives until Unsubscribe(owner).
    void Subscribe(const void* owner, Fn fn);
    /// Removes every subscription of `owner`; false when it had none.
    bool Unsubscribe(const void* owner);
    void Raise(VideoAdEnum kind);
    size_t size() const { return list_->size(); }

  private:
    struct Entry {
        const void* owner;
        bool tied;  // to a component
        engine::Handle<engine::Component> component;
        Fn fn;
    };
    std::shared_ptr<std::vector<Entry>> list_ = std::make_shared<std::vector<Entry>>();
};
