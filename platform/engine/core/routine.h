#pragma once
// Cooperative routines as C++20 coroutines. A routine belongs to a component
// (Component::StartRoutine); it runs at once up to its first co_await and is
// resumed by the runtime when what it waits for is due.
//
//   engine::Routine Blink() {
//       co_await engine::WaitSeconds{2.0f};
//       ...
//   }
//
// GCC 12 destroys the temporaries of a co_await expression twice. Awaiting a
// temporary that owns something (a lambda capturing a shared_ptr, a std::function)
// therefore frees it early: name such an awaiter first.
//
//   engine::WaitUntil done{[r] { return r->isDone; }};
//   co_await done;
#include <coroutine>
#include <exception>
#include <functional>
#include <utility>

namespace engine {

enum class WaitKind { None, Seconds, RealSeconds, NextFrame, EndOfFrame, Until };

struct RoutineWait {
    WaitKind kind = WaitKind::None;
    double until = 0;     // scaled or real time at which the wait ends
    long long frame = 0;  // frame in which the routine suspended
    std::function<bool()> pred;
};

class Routine {
  public:
    struct promise_type {
        RoutineWait wait;
        std::exception_ptr error;
        Routine get_return_object() {
            return Routine(std::coroutine_handle<promise_type>::from_promise(*this));
        }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { error = std::current_exception(); }
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle h) : h_(h) {}
    Routine(Routine&& o) noexcept : h_(std::exchange(o.h_, {})) {}
    Routine& operator=(Routine&& o) noexcept {
        if (this != &o) {
            if (h_) h_.destroy();
            h_ = std::exchange(o.h_, {});
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() {
        if (h_) h_.destroy();
    }

    Handle Release() { return std::exchange(h_, {}); }
    explicit operator bool() const { return static_cast<bool>(h_); }

  private:
    Handle h_;
};

// Awaitables. Their await_suspend fills the routine's wait; the runtime reads it.
namespace detail {
double ScaledNow();
double RealNow();
long long FrameNow();
}  // namespace detail

/// Waits scaled seconds (stops with the time scale at 0).
struct WaitSeconds {
    float seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const {
        h.promise().wait = {
            WaitKind::Seconds, detail::ScaledNow() + seconds, detail::FrameNow(), {}};
    }
    void await_resume() const noexcept {}
};

/// Waits real (unscaled) seconds.
struct WaitRealSeconds {
    float seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const {
        h.promise().wait = {
            WaitKind::RealSeconds, detail::RealNow() + seconds, detail::FrameNow(), {}};
    }
    void await_resume() const noexcept {}
};

/// Waits until the next frame's routine step.
struct NextFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const {
        h.promise().wait = {WaitKind::NextFrame, 0, detail::FrameNow(), {}};
    }
    void await_resume() const noexcept {}
};

/// Waits until the end of the current frame.
struct EndOfFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const {
        h.promise().wait = {WaitKind::EndOfFrame, 0, detail::FrameNow(), {}};
    }
    void await_resume() const noexcept {}
};

/// Waits until `pred` is true, checked once per frame (a request's done flag, say).
struct WaitUntil {
    std::function<bool()> pred;
    bool await_ready() const { return pred && pred(); }
    void await_suspend(Routine::Handle h) const {
        h.promise().wait = {WaitKind::Until, 0, detail::FrameNow(), pred};
    }
    void await_resume() const noexcept {}
};

}  // namespace engine
