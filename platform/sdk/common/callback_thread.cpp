/*
 * Runs delayed work on a thread of its own, timed by the runtime's clock. Schedule stores work
 * with its due time; Pump, hooked to the end of the frame, moves what is due to ready_, and Loop
 * runs it one item at a time. Pump then waits for the worker, so due work has finished before the
 * frame goes on. scheduleMutex_ guards the schedule, mutex_ the ready queue and its flags.
 */
#include "platform/sdk/common/callback_thread.h"

#include <algorithm>
#include <limits>

#include "platform/engine/core/runtime.h"

namespace sdk {

CallbackThread::CallbackThread(engine::Runtime* runtime,
                               std::shared_ptr<engine::MainThreadQueue> queue)
    : runtime_(runtime), queue_(std::move(queue)) {
    worker_ = std::thread([this] { Loop(); });
    // The hook stays with the runtime (which may go first, when a test drops its app);
    // once this thread is gone it finds the token expired and does nothing.
    if (runtime_)
        runtime_->AddStageHook(engine::Stage::EndOfFrame,
                               [this, alive = std::weak_ptr<bool>(alive_)] {
                                   if (!alive.expired()) Pump();
                               });
}

CallbackThread::~CallbackThread() {
    {
        // Set under the lock so the worker cannot miss it between its test and its wait. Work
        // already in ready_ still runs; work not yet due is dropped.
        std::lock_guard lock(mutex_);
        stop_ = true;
    }
    wake_.notify_all();
    worker_.join();
    alive_.reset();  // after the join: the thread reads it while posting
}

double CallbackThread::Now() const {
    return runtime_ ? runtime_->time().unscaledTime : 0.0;
}

void CallbackThread::Schedule(double delaySeconds, std::function<void()> work) {
    std::lock_guard lock(scheduleMutex_);
    // A negative delay counts as zero. seq_ keeps the order of calls for work due at the same
    // time.
    const double due = Now() + std::max(0.0, delaySeconds);
    schedule_.push_back({due, seq_++, std::move(work)});
    if (due < nextDue_.load(std::memory_order_relaxed))
        nextDue_.store(due, std::memory_order_relaxed);
}

void CallbackThread::PostToMain(std::function<void()> fn) {
    // A callback that reaches the main thread after its stand-in went is dropped.
    queue_->Post([alive = std::weak_ptr<bool>(alive_), fn = std::move(fn)] {
        if (alive.lock()) fn();
    });
}

void CallbackThread::Pump() {
    const double now = Now();
    // Skips the lock on frames with nothing due; work scheduled just after this test waits for the
    // next Pump.
    if (now < nextDue_.load(std::memory_order_relaxed)) return;
    std::vector<Scheduled> due;
    {
        std::lock_guard lock(scheduleMutex_);
        // Work not yet due stays in front. With now at 5 and due times 3, 7 and 5, the items at 3
        // and 5 are taken and nextDue_ becomes 7.
        auto split = std::stable_partition(schedule_.begin(), schedule_.end(),
                                           [now](const Scheduled& s) { return s.due > now; });
        due.assign(std::make_move_iterator(split), std::make_move_iterator(schedule_.end()));
        schedule_.erase(split, schedule_.end());
        double next = std::numeric_limits<double>::infinity();
        for (const Scheduled& s : schedule_) next = std::min(next, s.due);
        nextDue_.store(next, std::memory_order_relaxed);
    }
    if (due.empty()) return;
    std::sort(due.begin(), due.end(), [](const Scheduled& a, const Scheduled& b) {
        return a.due != b.due ? a.due < b.due : a.seq < b.seq;
    });
    {
        std::lock_guard lock(mutex_);
        for (auto& d : due) ready_.push_back(std::move(d.work));
    }
    wake_.notify_one();
    Flush();
}

// Must not be called from work on this thread: busy_ stays true until that work returns, so the
// wait would never end.
void CallbackThread::Flush() {
    std::unique_lock lock(mutex_);
    idle_.wait(lock, [this] { return ready_.empty() && !busy_; });
}

size_t CallbackThread::Pending() const {
    std::lock_guard lock(scheduleMutex_);
    return schedule_.size();
}

void CallbackThread::Loop() {
    std::unique_lock lock(mutex_);
    for (;;) {
        wake_.wait(lock, [this] { return stop_ || !ready_.empty(); });
        // Reached with an empty queue only when stopping, so queued work is finished first.
        if (ready_.empty()) break;
        auto work = std::move(ready_.front());
        ready_.pop_front();
        // Covers the time when the item has left ready_ but is still running; without it Flush
        // would return too early. The lock is released meanwhile so that others can queue work.
        busy_ = true;
        lock.unlock();
        work();
        lock.lock();
        busy_ = false;
        if (ready_.empty()) idle_.notify_all();
    }
    idle_.notify_all();
}

}  // namespace sdk
