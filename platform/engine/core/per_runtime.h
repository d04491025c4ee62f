#pragma once
// Process-wide values that belong to one app instance: each goes back to the
// value it was made with whenever a runtime is built, so a test or a restart
// starts as a fresh process would, with no reset written for it.
#include <atomic>
#include <concepts>
#include <functional>
#include <iosfwd>
#include <memory>
#include <mutex>
#include <optional>
#include <type_traits>
#include <utility>

namespace engine {

namespace detail {
/// One per-runtime value in the list that a new runtime puts back.
class PerRuntimeEntry {
  public:
    PerRuntimeEntry(const PerRuntimeEntry&) = delete;
    PerRuntimeEntry& operator=(const PerRuntimeEntry&) = delete;

    /// Puts every living per-runtime value back, in the order they were made.
    static void ResetAll();

  protected:
    PerRuntimeEntry();
    ~PerRuntimeEntry();
    virtual void Reset() = 0;
};

/// What a reset assigns: the value itself, or an atomic's plain value.
template <class T>
struct PerRuntimeSeed {
    using type = T;
};
template <class U>
struct PerRuntimeSeed<std::atomic<U>> {
    using type = U;
};
}  // namespace detail

/// A value of type T that starts over on each new runtime: as it was made with a
/// value, else as T{}. Use it as the static itself (a namespace-scope variable, a
/// static member or a function's static); reads go through `*`, `->` or the
/// conversion to T&. An atomic starts over by a store.
template <class T>
class PerRuntime final : private detail::PerRuntimeEntry {
    using Seed = typename detail::PerRuntimeSeed<T>::type;

  public:
    PerRuntime() requires std::default_initializable<T> : value_() {}
    template <class U>
    requires(!std::same_as<std::remove_cvref_t<U>, PerRuntime> &&
             std::constructible_from<Seed, const U&> && std::constructible_from<T, U&&>)
        PerRuntime(U&& initial)  // NOLINT(google-explicit-constructor): reads as the value
        : initial_(std::in_place, initial), value_(std::forward<U>(initial)) {}

    T& operator*() { return value_; }
    const T& operator*() const { return value_; }
    T* operator->() { return &value_; }
    const T* operator->() const { return &value_; }
    operator T&() { return value_; }              // NOLINT(google-explicit-constructor)
    operator const T&() const { return value_; }  // NOLINT(google-explicit-constructor)

    template <class U>
    requires(!std::same_as<std::remove_cvref_t<U>, PerRuntime> &&
             requires(T & t, U&& u) { t = std::forward<U>(u); }) PerRuntime&
    operator=(U&& v) {
        value_ = std::forward<U>(v);
        return *this;
    }
    /// Copies the other's value (each keeps its own initial value).
    PerRuntime& operator=(const PerRuntime& other) {
        value_ = Seed(other.value_);
        return *this;
    }
    /// Calls the held callable.
    template <class... A>
    requires std::invocable<T&, A...>
    decltype(auto) operator()(A&&... args) { return std::invoke(value_, std::forward<A>(args)...); }

    // Text forms take the value, never the holder: a generic printer would
    // otherwise write the holder through its conversion (1 for True).
    friend std::ostream& operator<<(std::ostream&, const PerRuntime&) = delete;

  private:
    void Reset() override {
        // A fresh value rather than a copy when made without one, so that nothing
        // the first instance did can be shared into the next.
        if constexpr (std::is_copy_constructible_v<Seed>) {
            if (initial_) {
                value_ = *initial_;
                return;
            }
        }
        value_ = Seed{};
    }

    std::optional<Seed> initial_;
    T value_;
};

/// A shared object that threads other than the main one may also reach: a lock
/// guards the slot, and each new runtime empties it, the old object being
/// released outside the lock (its own worker may still be calling in).
template <class T>
class PerRuntimeShared final : private detail::PerRuntimeEntry {
  public:
    PerRuntimeShared() = default;

    std::shared_ptr<T> Get() const {
        std::lock_guard lock(mutex_);
        return held_;
    }
    /// The held object, made by `make()` under the lock when the slot is empty.
    template <class Make>
    std::shared_ptr<T> GetOrMake(Make&& make) {
        std::lock_guard lock(mutex_);
        if (!held_) held_ = std::forward<Make>(make)();
        return held_;
    }
    /// Puts `next` in the slot and hands back what was there.
    std::shared_ptr<T> Exchange(std::shared_ptr<T> next) {
        std::lock_guard lock(mutex_);
        return std::exchange(held_, std::move(next));
    }

  private:
    void Reset() override { Exchange(nullptr).reset(); }

    mutable std::mutex mutex_;
    std::shared_ptr<T> held_;
};

}  // namespace engine
