#include "platform/engine/core/runtime.h"

#include <algorithm>
#include <stdexcept>

#include "platform/engine/core/log.h"
#include "platform/engine/core/per_runtime.h"
#include "platform/engine/core/prefs.h"

namespace engine {

namespace {
Runtime* g_current = nullptr;
std::string g_defaultContentRoot;

std::vector<std::function<void()>>& TeardownList() {
    static std::vector<std::function<void()>> list;
    return list;
}
}  // namespace

namespace detail {
double ScaledNow() {
    return g_current ? g_current->time().time : 0.0;
}
double RealNow() {
    return g_current ? g_current->time().realtimeSinceStartup : 0.0;
}
long long FrameNow() {
    return g_current ? g_current->time().frameCount : 0;
}
}  // namespace detail

// ---- static teardowns ----

void StaticResets::Add(std::function<void()> reset) {
    TeardownList().push_back(std::move(reset));
}
void StaticResets::RunAll() {
    for (auto& r : TeardownList()) r();
}

// ---- MainThreadQueue ----

void MainThreadQueue::Post(std::function<void()> fn) {
    std::lock_guard lock(mutex_);
    items_.push_back(std::move(fn));
    any_.store(true, std::memory_order_release);
}

void MainThreadQueue::Drain() {
    if (!any_.load(std::memory_order_acquire)) return;
    std::vector<std::function<void()>> batch;
    {
        std::lock_guard lock(mutex_);
        batch.swap(items_);
        any_.store(false, std::memory_order_relaxed);
    }
    for (auto& fn : batch) {
        try {
            fn();
        } catch (const std::exception& ex) {
            Log::Error(std::string("exception in a main-thread call: ") + ex.what());
        }
    }
}

size_t MainThreadQueue::Pending() const {
    std::lock_guard lock(mutex_);
    return items_.size();
}

// ---- Runtime ----

Runtime::Runtime() : Runtime(Options{}) {}

Runtime::Runtime(Options options)
    : options_(std::move(options)), random_(options_.seed), resources_(*this) {
    if (options_.contentRoot.empty()) options_.contentRoot = g_defaultContentRoot;
    clock_ = options_.clock ? options_.clock : std::make_shared<SystemClock>();
    prefs_ = options_.prefs ? options_.prefs : std::make_shared<MemoryPrefStore>();
    previous_ = g_current;
    g_current = this;
    Log::Reset();
    StaticResets::RunAll();
    detail::PerRuntimeEntry::ResetAll();
    manualClock_ = dynamic_cast<ManualClock*>(clock_.get());
    if (options_.contentRoot.empty())
        Log::Warning("no content folder given: the shipped content cannot be read");
}

Runtime::~Runtime() {
    // Objects go without their hooks: a test or a restart simply drops the app.
    shutDown_ = true;
    for (auto& e : routines_)
        if (e.handle) e.handle.destroy();
    routines_.clear();
    invokes_.clear();
    objects_.clear();
    if (prefs_) prefs_->Commit();
    if (g_current == this) g_current = previous_;
}

Runtime& Runtime::Current() {
    if (!g_current) throw std::logic_error("no engine runtime exists");
    return *g_current;
}

bool Runtime::HasCurrent() {
    return g_current != nullptr;
}

void Runtime::SetDefaultContentRoot(std::string folder) {
    g_defaultContentRoot = std::move(folder);
}

const std::string& Runtime::DefaultContentRoot() {
    return g_defaultContentRoot;
}

void Runtime::Register(Component* c) {
    c->order_ = nextOrder_++;
    c->registered_ = true;
    Relist(c);
}

void Runtime::Unregister(Component* c) {
    c->registered_ = false;
    Relist(c);
    if (auto it = std::find(startQueue_.begin(), startQueue_.end(), c); it != startQueue_.end())
        startQueue_.erase(it);
}

// The hook lists hold exactly the components whose hooks may run: enabled, not
// being destroyed, on an active object, and for the frame's hooks started. A frame
// then walks the few on the screens shown, not every component made, and asks none
// of them anything.
void Runtime::Relist(Component* c) {
    const bool live = c->registered_ && !c->destroyed_ && c->enabled_ && c->object_ &&
                      c->object_->activeInHierarchy_;
    const bool running = live && c->started_;
    auto relist = [&](unsigned hook, HookList& list, bool want) {
        if (c->hooks_ & hook) want ? Insert(list, c) : Remove(list, c);
    };
    if (running != c->running_) {
        c->running_ = running;
        relist(kHookUpdate, updates_, running);
        relist(kHookLateUpdate, lateUpdates_, running);
        relist(kHookFixedUpdate, fixedUpdates_, running);
    }
    if (live != c->listed_) {
        c->listed_ = live;
        relist(kHookApplicationFocus, focusHooks_, live);
        relist(kHookApplicationPause, pauseHooks_, live);
    }
}

namespace {
template <class Items>
auto AtOrder(Items& items, long long order) {
    return std::lower_bound(items.begin(), items.end(), order,
                            [](const auto& e, long long o) { return e.order < o; });
}
}  // namespace

// In creation order; a component listed again takes back its hole when it still has
// one. A walk under way keeps its place: one inserted before it moves it on.
void Runtime::Insert(HookList& list, Component* c) {
    auto it = AtOrder(list.items, c->order_);
    if (it != list.items.end() && it->order == c->order_) {
        it->component = c;
        return;
    }
    const size_t at = static_cast<size_t>(it - list.items.begin());
    list.items.insert(it, {c, c->order_});
    for (size_t* cursor : list.cursors)
        if (at <= *cursor) ++*cursor;
}

// A hole until the list is compacted outside every walk, so no walk loses its place.
void Runtime::Remove(HookList& list, Component* c) {
    auto it = AtOrder(list.items, c->order_);
    if (it == list.items.end() || it->component != c) return;
    it->component = nullptr;
    list.holes = listHoles_ = true;
}

void Runtime::QueueStart(Component* c) {
    auto it = std::lower_bound(startQueue_.begin(), startQueue_.end(), c->order_,
                               [](Component* q, long long order) { return q->order_ < order; });
    if (it == startQueue_.end() || *it != c) startQueue_.insert(it, c);
}

// Calls `call` on each component of `list` that was made before the walk began, in
// creation order, as the walk reaches its place (one disabled before then is not
// called; one enabled later in the order is). An exception out of one component's
// hook is logged, as the engine does, and the walk goes on with the next component;
// the try costs nothing until something throws.
template <bool kAppEvent, class Call>
void Runtime::Walk(HookList& list, Call call) {
    // The frame's lists hold started components only, and none starts during a walk,
    // so only the application-event lists can gain one made after the walk began.
    const long long madeBefore = nextOrder_;
    size_t i = 0;
    list.cursors.push_back(&i);
    ++walking_;
    auto more = [&] {
        return i < list.items.size() && (!kAppEvent || list.items[i].order < madeBefore);
    };
    while (more()) {
        try {
            for (; more(); ++i)
                if (Component* c = list.items[i].component) call(*c);
        } catch (const std::exception& ex) {
            Log::Error(std::string("exception in a component hook: ") + ex.what());
            ++i;
        } catch (...) {
            --walking_;
            list.cursors.pop_back();
            throw;
        }
    }
    --walking_;
    list.cursors.pop_back();
}

void Runtime::CompactLists() {
    if (!listHoles_ || walking_ > 0) return;
    for (HookList* list : {&updates_, &lateUpdates_, &fixedUpdates_, &focusHooks_, &pauseHooks_})
        if (list->holes) {
            std::erase_if(list->items, [](const HookEntry& e) { return !e.component; });
            list->holes = false;
        }
    listHoles_ = false;
}

Object* Runtime::CreateObject(const std::string& name, Object* parent) {
    objects_.push_back(std::make_unique<Object>(*this, name));
    Object* o = objects_.back().get();
    if (parent) o->SetParent(parent, false);
    return o;
}

Object* Runtime::Instantiate(const Template& tpl, Object* parent) {
    objects_.push_back(std::make_unique<Object>(*this, tpl.name));
    Object* o = objects_.back().get();
    o->activeSelf_ = false;
    o->RefreshHierarchy();
    if (parent) o->SetParent(parent, false);
    if (tpl.build) tpl.build(*o);
    if (tpl.active) o->SetActive(true);
    return o;
}

Object* Runtime::Instantiate(const std::string& templateName, Object* parent) {
    const Template* tpl = TemplateRegistry::Find(templateName);
    if (!tpl) {
        Log::Error("no template named \"" + templateName + "\"");
        return nullptr;
    }
    return Instantiate(*tpl, parent);
}

void Runtime::Destroy(Object* obj) {
    if (!obj || obj->destroyed_) return;
    obj->destroyed_ = true;
    pendingDestroyObjects_.push_back(obj);
}

void Runtime::Destroy(Component* comp) {
    if (!comp || comp->destroyed_) return;
    comp->destroyed_ = true;
    Relist(comp);
    pendingDestroyComponents_.push_back(comp);
}

void Runtime::DestroyImmediate(Object* obj) {
    if (!obj) return;
    obj->destroyed_ = true;
    std::erase(pendingDestroyObjects_, obj);
    DestroyNow(obj, true);
}

void Runtime::DestroyImmediate(Component* comp) {
    if (!comp) return;
    comp->destroyed_ = true;
    std::erase(pendingDestroyComponents_, comp);
    DestroyComponentNow(comp, true);
}

void Runtime::DestroyComponentNow(Component* c, bool runHooks) {
    Object* o = c->object_;
    if (runHooks) {
        if (c->enabledCalled_) {
            c->enabledCalled_ = false;
            c->OnDisable();
        }
        if (c->awoken_) c->OnDestroy();
    }
    StopRoutinesOf(c);
    CancelInvokes(c, nullptr);
    Unregister(c);
    auto& comps = o->components_;
    auto it = std::find_if(comps.begin(), comps.end(), [c](auto& p) { return p.get() == c; });
    if (o->rectSlot_ == c) {
        o->rect_ = nullptr;
        o->rectSlot_ = nullptr;
    }
    if (it != comps.end()) comps.erase(it);  // the token dies here: handles read none
}

void Runtime::DestroyNow(Object* obj, bool runHooks) {
    auto kids = obj->children_;
    for (auto* ch : kids) DestroyNow(ch, runHooks);
    auto comps = obj->components_;
    for (auto& c : comps) {
        c->destroyed_ = true;
        DestroyComponentNow(c.get(), runHooks);
    }
    if (obj->parent_) std::erase(obj->parent_->children_, obj);
    std::erase(pendingDestroyObjects_, obj);
    auto it =
        std::find_if(objects_.begin(), objects_.end(), [obj](auto& p) { return p.get() == obj; });
    if (it != objects_.end()) objects_.erase(it);
}

std::vector<Object*> Runtime::RootObjects() const {
    std::vector<Object*> out;
    for (auto& o : objects_)
        if (!o->parent_ && !o->destroyed_) out.push_back(o.get());
    return out;
}

Object* Runtime::Find(std::string_view path) const {
    auto slash = path.find('/');
    std::string_view root = path.substr(0, slash);
    for (auto& o : objects_)
        if (!o->parent_ && !o->destroyed_ && o->name_ == root)
            return slash == std::string_view::npos ? o.get() : o->Find(path.substr(slash + 1));
    return nullptr;
}

int Runtime::AddStageHook(Stage stage, std::function<void()> fn) {
    int id = nextHookId_++;
    stageHooks_[static_cast<size_t>(stage)].push_back(
        std::make_unique<StageHook>(StageHook{id, stage, std::move(fn)}));
    return id;
}

// A hook removed while a stage runs (its owner destroyed by an earlier hook) is not
// called again; it is dropped once no stage runs, since it may be the one running.
void Runtime::RemoveStageHook(int id) {
    for (auto& hooks : stageHooks_) {
        auto it = std::find_if(hooks.begin(), hooks.end(), [id](auto& h) { return h->id == id; });
        if (it == hooks.end()) continue;
        if (runningStages_ > 0) {
            (*it)->removed = true;
            stageHoles_ = true;
        } else {
            hooks.erase(it);
        }
        return;
    }
}

// Each stage keeps its own hooks, so a stage with none (most, most frames) costs a
// size check, not a walk of every stage's hooks.
void Runtime::RunStage(Stage s) {
    auto& hooks = stageHooks_[static_cast<size_t>(s)];
    // Hooks added by a hook wait for the next frame.
    const size_t n = hooks.size();
    if (n == 0) return;
    ++runningStages_;
    for (size_t i = 0; i < n; ++i) {
        StageHook* h = hooks[i].get();
        if (h->removed) continue;
        try {
            h->fn();
        } catch (const std::exception& ex) {
            Log::Error(std::string("exception in a frame stage: ") + ex.what());
        }
    }
    if (--runningStages_ == 0 && stageHoles_) {
        for (auto& list : stageHooks_) std::erase_if(list, [](auto& h) { return h->removed; });
        stageHoles_ = false;
    }
}

// An exception out of one component's hook is logged, as the engine does, and the
// frame goes on with the next component.
void Runtime::Guard(const char* what, const std::function<void()>& fn) {
    try {
        fn();
    } catch (const std::exception& ex) {
        Log::Error(std::string("exception in ") + what + ": " + ex.what());
    }
}

// Components enabled before this phase began start in creation order; one enabled by
// a Start here starts in this phase when it comes later in that order, else next frame.
void Runtime::StartPending() {
    const long long createdBefore = nextOrder_;
    long long last = 0;
    for (;;) {
        auto it = std::upper_bound(startQueue_.begin(), startQueue_.end(), last,
                                   [](long long order, Component* q) { return order < q->order_; });
        if (it == startQueue_.end() || (*it)->order_ >= createdBefore) return;
        Component* c = *it;
        last = c->order_;
        startQueue_.erase(it);
        // One that was disabled again waits for its next enable.
        if (c->started_ || !c->awoken_ || !c->isActiveAndEnabled()) continue;
        c->started_ = true;
        Relist(c);
        try {
            c->Start();
        } catch (const std::exception& ex) {
            Log::Error(std::string("exception in a component hook: ") + ex.what());
        }
    }
}

void Runtime::RunFixedSteps() {
    if (time_.fixedDeltaTime <= 0) return;  // a zero step would never catch up
    fixedAccumulator_ += std::min<double>(time_.deltaTime, time_.maximumDeltaTime);
    while (fixedAccumulator_ >= time_.fixedDeltaTime) {
        fixedAccumulator_ -= time_.fixedDeltaTime;
        Walk<false>(fixedUpdates_, [](Component& c) { c.FixedUpdate(); });
        RunStage(Stage::Physics);
    }
}

void Runtime::RunUpdates(bool late) {
    if (late)
        Walk<false>(lateUpdates_, [](Component& c) { c.LateUpdate(); });
    else
        Walk<false>(updates_, [](Component& c) { c.Update(); });
}

void Runtime::AddInvoke(Component* owner, const std::string& name, float delay, float repeat,
                        std::function<void()> fn) {
    invokes_.push_back({owner->token_, owner, name, time_.time + std::max(0.0f, delay), repeat,
                        invokeSeq_++, std::move(fn)});
}

void Runtime::CancelInvokes(Component* owner, const std::string* name) {
    std::erase_if(invokes_, [&](const InvokeEntry& e) {
        return e.owner == owner && (!name || e.name == *name);
    });
}

bool Runtime::HasInvoke(const Component* owner, const std::string* name) const {
    return std::any_of(invokes_.begin(), invokes_.end(), [&](const InvokeEntry& e) {
        return e.owner == owner && !e.token.expired() && (!name || e.name == *name);
    });
}

void Runtime::RunInvokes() {
    // Due calls run in order of due time, then of scheduling.
    std::vector<InvokeEntry> due;
    for (auto it = invokes_.begin(); it != invokes_.end();) {
        if (it->token.expired()) {
            it = invokes_.erase(it);
        } else if (it->due <= time_.time + 1e-9) {
            due.push_back(*it);
            if (it->repeat > 0) {
                it->due += it->repeat;
                ++it;
            } else {
                it = invokes_.erase(it);
            }
        } else {
            ++it;
        }
    }
    std::sort(due.begin(), due.end(),
              [](auto& a, auto& b) { return a.due != b.due ? a.due < b.due : a.seq < b.seq; });
    for (auto& e : due) {
        if (e.token.expired()) continue;
        // A cancel from an earlier call of this batch withdraws a repeating call too.
        if (e.repeat > 0 &&
            std::none_of(invokes_.begin(), invokes_.end(), [&](auto& x) { return x.seq == e.seq; }))
            continue;
        Guard(e.name.c_str(), e.fn);
    }
}

int Runtime::StartRoutine(Component* owner, Routine routine) {
    Routine::Handle h = routine.Release();
    if (!h) return 0;
    int id = nextRoutineId_++;
    routines_.push_back({id, owner->token_, owner, h});
    Resume(routines_.back());
    return id;
}

void Runtime::Resume(RoutineEntry& e) {
    Routine::Handle h = e.handle;
    int id = e.id;
    h.promise().wait = {};
    h.resume();  // exceptions are caught by the promise
    // `e` may be gone: resuming can start or stop routines.
    auto it =
        std::find_if(routines_.begin(), routines_.end(), [id](auto& r) { return r.id == id; });
    if (h.done()) {
        auto err = h.promise().error;
        if (it != routines_.end()) routines_.erase(it);
        h.destroy();
        if (err) {
            try {
                std::rethrow_exception(err);
            } catch (const std::exception& ex) {
                Log::Error(std::string("exception in a routine: ") + ex.what());
            } catch (...) {
                Log::Error("exception in a routine");
            }
        }
    }
}

void Runtime::StopRoutine(int id) {
    auto it =
        std::find_if(routines_.begin(), routines_.end(), [id](auto& r) { return r.id == id; });
    if (it == routines_.end()) return;
    auto h = it->handle;
    routines_.erase(it);
    h.destroy();
}

void Runtime::StopRoutinesOf(const Component* owner) {
    std::vector<Routine::Handle> stopped;
    std::erase_if(routines_, [&](RoutineEntry& e) {
        if (e.owner != owner) return false;
        stopped.push_back(e.handle);
        return true;
    });
    for (auto h : stopped) h.destroy();
}

bool Runtime::IsRoutineRunning(int id) const {
    return std::any_of(routines_.begin(), routines_.end(), [id](auto& r) { return r.id == id; });
}

void Runtime::RunRoutines(bool endOfFrame) {
    if (routines_.empty()) return;
    std::vector<int> ids;
    ids.swap(routineIds_);
    ids.clear();
    for (auto& e : routines_) ids.push_back(e.id);
    for (int id : ids) {
        auto it =
            std::find_if(routines_.begin(), routines_.end(), [id](auto& r) { return r.id == id; });
        if (it == routines_.end()) continue;
        if (it->token.expired()) {
            auto h = it->handle;
            routines_.erase(it);
            h.destroy();
            continue;
        }
        const RoutineWait& w = it->handle.promise().wait;
        bool ready = false;
        switch (w.kind) {
            case WaitKind::EndOfFrame:
                ready = endOfFrame;
                break;
            case WaitKind::None:
            case WaitKind::NextFrame:
                ready = !endOfFrame && time_.frameCount > w.frame;
                break;
            case WaitKind::Seconds:
                ready = !endOfFrame && time_.time + 1e-9 >= w.until;
                break;
            case WaitKind::RealSeconds:
                ready = !endOfFrame && time_.realtimeSinceStartup + 1e-9 >= w.until;
                break;
            case WaitKind::Until:
                ready = !endOfFrame && (!w.pred || w.pred());
                break;
        }
        if (ready) Resume(*it);
    }
    routineIds_.swap(ids);
}

void Runtime::FinishDestruction() {
    while (!pendingDestroyComponents_.empty() || !pendingDestroyObjects_.empty()) {
        auto comps = std::move(pendingDestroyComponents_);
        pendingDestroyComponents_.clear();
        for (auto* c : comps) DestroyComponentNow(c, true);
        auto objs = std::move(pendingDestroyObjects_);
        pendingDestroyObjects_.clear();
        for (auto* o : objs) {
            bool alive = std::any_of(objects_.begin(), objects_.end(),
                                     [o](auto& p) { return p.get() == o; });
            if (alive) DestroyNow(o, true);
        }
    }
    CompactLists();
}

void Runtime::Step(float dt) {
    if (!(dt >= 0)) dt = 0;  // NaN or negative frame times count as no time
    g_current = this;
    time_.frameCount += 1;
    time_.unscaledDeltaTime = dt;
    time_.deltaTime = dt * time_.timeScale;
    time_.time += time_.deltaTime;
    time_.unscaledTime += dt;
    time_.realtimeSinceStartup += dt;
    if (clockFollowsFrames_ && manualClock_) manualClock_->Advance(dt);

    queue_->Drain();           // 1
    StartPending();            // 2
    RunFixedSteps();           // 3
    RunStage(Stage::Input);    // 4
    RunUpdates(false);         // 5
    RunInvokes();              // 6
    resources_.CompleteDue();  // asynchronous loads finish like requests, after Update
    RunRoutines(false);
    RunStage(Stage::Animators);  // 7
    RunStage(Stage::Tweens);     // 8
    RunUpdates(true);            // 9
    RunRoutines(true);           // 10
    RunStage(Stage::EndOfFrame);
    FinishDestruction();  // 11
    prefs_->Commit();
}

void Runtime::RunFor(double seconds, float dt) {
    if (!(dt > 0)) return;
    double end = time_.unscaledTime + seconds - 1e-9;
    while (time_.unscaledTime < end) Step(dt);
}

void Runtime::SetFocus(bool focus) {
    Walk<true>(focusHooks_, [focus](Component& c) {
        if (c.isActiveAndEnabled()) c.OnApplicationFocus(focus);
    });
    CompactLists();
}

void Runtime::SetPause(bool pause) {
    Walk<true>(pauseHooks_, [pause](Component& c) {
        if (c.isActiveAndEnabled()) c.OnApplicationPause(pause);
    });
    CompactLists();
}

void Runtime::Shutdown() {
    if (shutDown_) return;
    shutDown_ = true;
    auto roots = RootObjects();
    for (auto* r : roots) DestroyNow(r, true);
    prefs_->Commit();
}

}  // namespace engine
