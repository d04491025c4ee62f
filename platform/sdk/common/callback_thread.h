#pragma once
// What every SDK stand-in shares: the thread its callbacks come from, the hop from
// there to the runtime's main thread, and a schedule of scripted outcomes that fall
// due on the runtime's own time.
//
// A real SDK calls back on a thread of its own; its engine plug-in hands each
// callback to the main thread. The stand-ins do the same: a scripted outcome falls
// due at the end of a frame (a stage hook reads the runtime's unscaled time), the
// callback thread takes it, changes the stand-in's state and posts the system's
// callback to the main-thread queue, which the next frame drains. The hook waits
// until the thread has posted everything that fell due, so a test that steps frames
// sees every callback on the same frame each run, without sleeping.
#include <atomic>
#include <condition_variable>
#include <deque>
#include <functional>
#include <limits>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

namespace engine {
class MainThreadQueue;
class Runtime;
}  // namespace engine

namespace sdk {

class CallbackThread {
  public:
    /// Posts to `queue`; with a runtime, scheduled work falls due on its time.
    CallbackThread(engine::Runtime* runtime, std::shared_ptr<engine::MainThreadQueue> queue);
    ~CallbackThread();
    CallbackThread(const CallbackThread&) = delete;
    CallbackThread& operator=(const CallbackThread&) = delete;

    /// Runs `work` on the callback thread `delaySeconds` of the runtime's unscaled
    /// time from now (0: at the end of this frame). Work due together runs in the
    /// order it was scheduled.
    void Schedule(double delaySeconds, std::function<void()> work);
    /// On the callback thread: hands `fn` to the main thread (dropped there if this
    /// thread's owner is gone by then).
    void PostToMain(std::function<void()> fn);
    /// Hands what has fallen due to the callback thread and waits until it ran.
    void Pump();
    /// Waits until the callback thread has run everything handed to it.
    void Flush();
    /// Work scheduled and not yet due.
    size_t Pending() const;
    std::thread::id threadId() const { return worker_.get_id(); }

  private:
    struct Scheduled {
        double due;
        unsigned long long seq;
        std::function<void()> work;
    };
    double Now() const;
    void Loop();

    engine::Runtime* runtime_;
    std::shared_ptr<engine::MainThreadQueue> queue_;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);

    mutable std::mutex scheduleMutex_;  // schedule_, seq_
    std::vector<Scheduled> schedule_;
    // The earliest due time in schedule_ (infinity when empty), written under
    // scheduleMutex_: a frame with nothing due reads it and takes no lock.
    std::atomic<double> nextDue_{std::numeric_limits<double>::infinity()};
    unsigned long long seq_ = 0;

    std::mutex mutex_;  // the hand-over to the thread
    std::condition_variable wake_;
    std::condition_variable idle_;
    std::deque<std::function<void()>> ready_;
    bool busy_ = false;
    bool stop_ = false;
    std::thread worker_;
};

}  // namespace sdk
