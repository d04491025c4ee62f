#pragma once
// Where the system finds an SDK: the stand-in of the current app instance, made on
// first use for the runtime then running, or whatever a test or program put there.
// A new runtime empties every slot, so each app instance starts with fresh stand-ins.
#include <memory>

#include "platform/engine/core/per_runtime.h"
#include "platform/engine/core/runtime.h"

namespace sdk {

template <class I, class Default>
class Slot {
  public:
    static I& Get() {
        auto& s = Held();
        if (!s) s = std::make_shared<Default>();
        return *s;
    }
    static void Set(std::shared_ptr<I> impl) { Held() = std::move(impl); }
    /// The default stand-in, made if the slot holds nothing; null when something
    /// else is there.
    static Default* Simulated() { return dynamic_cast<Default*>(&Get()); }

  private:
    static std::shared_ptr<I>& Held() {
        static engine::PerRuntime<std::shared_ptr<I>> held;
        return held;
    }
};

}  // namespace sdk
