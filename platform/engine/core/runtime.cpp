#include "platform/engine/core/runtime.h"

#include <algorithm>
#include <cstdlib>
#include <stdexcept>

#include "platform/engine/core/log.h"
#include "platform/engine/core/prefs.h"

namespace engine {

namespace {
Runtime* g_current = nullptr;

std::vector<std::function<void()>>& ResetList() {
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

void StaticResets::Add(std::function<void()> reset) {
    ResetList().push_back(std::move(reset));
}
void StaticResets::RunAll() {
    for (auto& r : ResetList()) r();
}

// ---- MainThreadQueue ----

void MainThreadQueue::Post(std::function<void()> fn) {
    std::lock_guard lock(mutex_);
    items_.push_back(std::move(fn));
}

void MainThreadQueue::Drain() {
    std::vector<std::function<void()>> batch;
    {
        std::lock_guard lock(mutex_);
        batch.swap(items_);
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
    if (options_.contentRoot.empty()) {
        const char* env = std::getenv("NORRA_CONTENT");
        options_.contentRoot = env && *env ? env : NORRA_SOURCE_DIR "/content";
    }
    clock_ = options_.clock ? options_.clock : std::make_shared<SystemClock>();
    prefs_ = options_.prefs ? options_.prefs : std::make_shared<MemoryPrefStore>();
    previous_ = g_current;
    g_current = this;
    Log::Reset();
    StaticResets::RunAll();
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

void Runtime::Register(Component* c) {
    c->order_ = nextOrder_++;
    componentTokens_.push_back(c->token_);
    componentOrder_.push_back(c);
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
    auto& comps = o->components_;
    auto it = std::find_if(comps.begin(), comps.end(), [c](auto& p) { return p.get() == c; });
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
    stageHooks_[id] = {stage, std::move(fn)};
    return id;
}

void Runtime::RemoveStageHook(int id) {
    stageHooks_.erase(id);
}

void Runtime::RunStage(Stage s) {
    std::vector<std::function<void()>> fns;
    for (auto& [id, h] : stageHooks_)
        if (h.first == s) fns.push_back(h.second);
    for (auto& f : fns) Guard("a frame stage", f);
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

void Runtime::ForEachComponent(const std::function<void(Component&)>& fn) {
    const size_t n = componentOrder_.size();
    for (size_t i = 0; i < n && i < componentOrder_.size(); ++i) {
        if (componentTokens_[i].expired()) continue;
        Component* c = componentOrder_[i];
        Guard("a component hook", [&] { fn(*c); });
    }
}

void Runtime::StartPending() {
    ForEachComponent([](Component& c) {
        if (!c.started_ && c.awoken_ && c.isActiveAndEnabled()) {
            c.started_ = true;
            c.Start();
        }
    });
}

void Runtime::RunFixedSteps() {
    if (time_.fixedDeltaTime <= 0) return;  // a zero step would never catch up
    fixedAccumulator_ += std::min<double>(time_.deltaTime, time_.maximumDeltaTime);
    while (fixedAccumulator_ >= time_.fixedDeltaTime) {
        fixedAccumulator_ -= time_.fixedDeltaTime;
        ForEachComponent([](Component& c) {
            if (c.started_ && c.isActiveAndEnabled()) c.FixedUpdate();
        });
        RunStage(Stage::Physics);
    }
}

void Runtime::RunUpdates(bool late) {
    ForEachComponent([late](Component& c) {
        if (!c.started_ || !c.isActiveAndEnabled()) return;
        if (late)
            c.LateUpdate();
        else
            c.Update();
    });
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
    std::vector<int> ids;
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
    // Forget expired entries of the creation order now and then.
    if (componentTokens_.size() > 64) {
        size_t live = 0;
        for (auto& t : componentTokens_) live += !t.expired();
        if (live * 2 < componentTokens_.size()) {
            std::vector<std::weak_ptr<int>> tokens;
            std::vector<Component*> order;
            for (size_t i = 0; i < componentTokens_.size(); ++i)
                if (!componentTokens_[i].expired()) {
                    tokens.push_back(componentTokens_[i]);
                    order.push_back(componentOrder_[i]);
                }
            componentTokens_.swap(tokens);
            componentOrder_.swap(order);
        }
    }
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
    if (clockFollowsFrames_)
        if (auto* manual = dynamic_cast<ManualClock*>(clock_.get())) manual->Advance(dt);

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
    ForEachComponent([focus](Component& c) {
        if (c.isActiveAndEnabled()) c.OnApplicationFocus(focus);
    });
}

void Runtime::SetPause(bool pause) {
    ForEachComponent([pause](Component& c) {
        if (c.isActiveAndEnabled()) c.OnApplicationPause(pause);
    });
}

void Runtime::Shutdown() {
    if (shutDown_) return;
    shutDown_ = true;
    auto roots = RootObjects();
    for (auto* r : roots) DestroyNow(r, true);
    prefs_->Commit();
}

}  // namespace engine
