#pragma once
// A multicast list of handlers, each registered under an owner key so the owner
// can remove it again. Invoke calls the list as it stood when the call began.
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace engine {

template <class... Args>
class Delegate {
  public:
    using Fn = std::function<void(Args...)>;
    void Add(const void* owner, Fn fn) {
        auto next = std::make_shared<std::vector<Entry>>(*list_);
        next->push_back({owner, std::move(fn)});
        list_ = next;
    }
    /// Removes the last handler registered by `owner`; false when it has none.
    bool Remove(const void* owner) {
        auto next = std::make_shared<std::vector<Entry>>(*list_);
        for (auto it = next->rbegin(); it != next->rend(); ++it)
            if (it->owner == owner) {
                next->erase(std::next(it).base());
                list_ = next;
                return true;
            }
        return false;
    }
    void Clear() { list_ = std::make_shared<std::vector<Entry>>(); }
    void Invoke(Args... args) const {
        auto snapshot = list_;
        for (auto& e : *snapshot) e.fn(args...);
    }
    size_t size() const { return list_->size(); }
    bool empty() const { return list_->empty(); }

  private:
    struct Entry {
        const void* owner;
        Fn fn;
    };
    std::shared_ptr<std::vector<Entry>> list_ = std::make_shared<std::vector<Entry>>();
};

}  // namespace engine
