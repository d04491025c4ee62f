#pragma once
// The listener list of a widget's events (a click, a value change), bound on a
// template or in code. Listeners run in the order they were added, over a snapshot
// taken when Invoke begins, so a listener may add or remove others.
#include <functional>
#include <utility>
#include <vector>

#include "platform/engine/core/object.h"

namespace engine {

/// A list of actions bound on a template or in code.
template <class... Args>
class UIEvent {
  public:
    /// Returns an id for RemoveListener.
    int AddListener(std::function<void(Args...)> fn) {
        int id = nextId_++;
        listeners_.push_back({id, std::move(fn)});
        return id;
    }
    /// Calls `Method` of `target` while the target lives (the usual template binding).
    template <auto Method, class T>
    int Bind(T* target) {
        Handle<T> h(target);
        return AddListener([h](Args... a) {
            if (T* t = h.get()) (t->*Method)(a...);
        });
    }
    void RemoveListener(int id) {
        std::erase_if(listeners_, [id](auto& l) { return l.first == id; });
    }
    void RemoveAllListeners() { listeners_.clear(); }
    size_t ListenerCount() const { return listeners_.size(); }
    void Invoke(Args... a) const {
        auto snapshot = listeners_;
        for (auto& l : snapshot)
            if (l.second) l.second(a...);
    }

  private:
    std::vector<std::pair<int, std::function<void(Args...)>>> listeners_;
    int nextId_ = 1;
};

}  // namespace engine
