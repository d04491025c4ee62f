#pragma once
// A slot through which a lower layer calls a feature built on top of it.
//
// The lower layer declares the interface `I` with do-nothing (or logging) default
// bodies and calls `Service<I>::Get()`; the feature implements `I` and the
// composition root binds it. Until something is bound, the interface's own
// defaults answer, so a lower layer runs, and is tested, on its own.
#include <memory>
#include <utility>

template <class I>
class Service {
  public:
    /// The bound implementation, or the interface's defaults.
    static I& Get() { return bound_ ? *bound_ : Default(); }
    static bool IsBound() { return bound_ != nullptr; }
    /// The bound implementation itself (null when the defaults answer).
    static std::shared_ptr<I> Bound() { return bound_; }
    /// Replaces the implementation; nullptr goes back to the defaults.
    static void Bind(std::shared_ptr<I> impl) { bound_ = std::move(impl); }

  private:
    static I& Default() {
        static I defaults;
        return defaults;
    }
    static inline std::shared_ptr<I> bound_;
};
