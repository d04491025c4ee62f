#pragma once
// The runtime (the player): owns the scene, the clocks, the frame loop, the
// main-thread queue, delayed calls, routines, resources and the preference store.
//
// Frame order (Step):
//   1 drain the main-thread queue     2 start pending components
//   3 fixed steps (FixedUpdate, Stage::Physics hooks)
//   4 Stage::Input hooks              5 Update, in creation order
//   6 due delayed calls, finished asynchronous loads, then due routines
//   7 Stage::Animators hooks          8 Stage::Tweens hooks
//   9 LateUpdate                      10 end-of-frame routines, Stage::EndOfFrame hooks
//   11 deferred destruction           then the preference store commits the frame.
#include <array>
#include <atomic>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/engine/core/datetime.h"
#include "platform/engine/core/object.h"
#include "platform/engine/core/random.h"
#include "platform/engine/core/resources.h"
#include "platform/engine/core/routine.h"

namespace engine {

class PrefStore;

/// Frame time values, as the engine reports them.
struct TimeInfo {
    float deltaTime = 0;          // scaled
    float unscaledDeltaTime = 0;  // real frame time
    double time = 0;              // scaled, since start
    double unscaledTime = 0;      // since start
    double realtimeSinceStartup = 0;
    long long frameCount = 0;
    float timeScale = 1;
    float fixedDeltaTime = 0.02f;
    float maximumDeltaTime = 0.3333333f;  // catch-up bound of the fixed steps
};

/// Settings the system asks of the engine and that the host applies.
struct EngineSettings {
    int targetFrameRate = -1;
    int sleepTimeout = -2;  // -1 = never sleep, -2 = system setting
};

/// Thread-safe queue of closures run on the main thread at the start of a frame.
class MainThreadQueue {
  public:
    void Post(std::function<void()> fn);
    /// Runs what was posted before this call, in posting order.
    void Drain();
    size_t Pending() const;

  private:
    mutable std::mutex mutex_;
    std::vector<std::function<void()>> items_;
    // Whether items_ holds anything, written under mutex_: a frame with nothing
    // posted takes no lock.
    std::atomic<bool> any_{false};
};

enum class Stage { Physics, Input, Animators, Tweens, EndOfFrame };
inline constexpr size_t kStageCount = 5;

/// Teardowns of process-wide objects that other threads still reach, run in
/// order when a runtime is built, before the per-runtime values start over
/// (per_runtime.h). A plain static is a PerRuntime and needs none of these.
class StaticResets {
  public:
    static void Add(std::function<void()> reset);
    static void RunAll();
};

class Runtime {
  public:
    struct Options {
        std::shared_ptr<Clock> clock{};      // default: SystemClock
        std::shared_ptr<PrefStore> prefs{};  // default: in-memory store
        /// The random stream's seed: fixed for tests; the app's programs seed from the
        /// system (or a seed asked for) so that each install draws its own numbers.
        uint64_t seed = Random::kDefaultSeed;
        std::string contentRoot{};         // shipped read-only content; default below
        std::string persistentDataPath{};  // the app's writable folder
    };
    Runtime();
    explicit Runtime(Options options);
    ~Runtime();
    Runtime(const Runtime&) = delete;
    Runtime& operator=(const Runtime&) = delete;

    /// The runtime whose frame is running (the most recently built one).
    static Runtime& Current();
    static bool HasCurrent();
    /// The content folder of runtimes whose options name none: set once by the
    /// program at start-up (empty until then: no shipped content).
    static void SetDefaultContentRoot(std::string folder);
    static const std::string& DefaultContentRoot();

    // Frame loop.
    /// Runs one frame with `dt` seconds of real time (scaled by the time scale).
    void Step(float dt);
    /// Runs frames of `dt` until `seconds` of real time have passed.
    void RunFor(double seconds, float dt = 1.0f / 60.0f);
    /// Calls OnApplicationFocus on every active, enabled component.
    void SetFocus(bool focus);
    void SetPause(bool pause);
    /// Runs disable and destroy hooks of everything, as at quit.
    void Shutdown();

    TimeInfo& time() { return time_; }
    const TimeInfo& time() const { return time_; }
    EngineSettings& settings() { return settings_; }
    Clock& clock() { return *clock_; }
    std::shared_ptr<Clock> clockPtr() { return clock_; }
    Random& random() { return random_; }
    PrefStore& prefs() { return *prefs_; }
    std::shared_ptr<PrefStore> prefsPtr() { return prefs_; }
    Resources& resources() { return resources_; }
    std::shared_ptr<MainThreadQueue> mainQueue() { return queue_; }
    const std::string& contentRoot() const { return options_.contentRoot; }
    /// The seed the random stream started from; the streams of their own that some
    /// screens keep start from it too.
    uint64_t seed() const { return options_.seed; }
    const std::string& persistentDataPath() const { return options_.persistentDataPath; }
    /// When the clock is a ManualClock, app time moves it forward (default on).
    void SetClockFollowsFrames(bool on) { clockFollowsFrames_ = on; }

    /// Adds a per-frame hook at a stage; returns an id for RemoveStageHook.
    int AddStageHook(Stage stage, std::function<void()> fn);
    void RemoveStageHook(int id);

    // Scene.
    Object* CreateObject(const std::string& name, Object* parent = nullptr);
    /// A copy of a template; its awake hooks have run when this returns (if active).
    Object* Instantiate(const Template& tpl, Object* parent = nullptr);
    Object* Instantiate(const std::string& templateName, Object* parent = nullptr);
    /// Deferred to the end of the frame.
    void Destroy(Object* obj);
    void Destroy(Component* comp);
    void DestroyImmediate(Object* obj);
    void DestroyImmediate(Component* comp);
    std::vector<Object*> RootObjects() const;
    /// A root object by name, or a path from a root ("Canvas/MainUI").
    Object* Find(std::string_view path) const;
    template <class T>
    T* FindObjectOfType(bool includeInactive = false) const {
        for (auto* root : RootObjects())
            if (auto* t = root->GetComponentInChildren<T>(includeInactive)) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> FindObjectsOfType(bool includeInactive = false) const {
        std::vector<T*> out;
        for (auto* root : RootObjects()) root->GetComponentsInChildren<T>(out, includeInactive);
        return out;
    }
    size_t ObjectCount() const { return objects_.size(); }

    // Delayed calls and routines (used through Component).
    void AddInvoke(Component* owner, const std::string& name, float delay, float repeat,
                   std::function<void()> fn);
    void CancelInvokes(Component* owner, const std::string* name);
    bool HasInvoke(const Component* owner, const std::string* name) const;
    int StartRoutine(Component* owner, Routine routine);
    void StopRoutine(int id);
    void StopRoutinesOf(const Component* owner);
    bool IsRoutineRunning(int id) const;
    size_t RoutineCount() const { return routines_.size(); }

  private:
    friend class Object;
    friend class Component;
    struct InvokeEntry {
        std::weak_ptr<int> token;
        Component* owner;
        std::string name;
        double due;
        float repeat;
        long long seq;
        std::function<void()> fn;
    };
    struct RoutineEntry {
        int id;
        std::weak_ptr<int> token;
        const Component* owner;
        Routine::Handle handle;
    };

    /// The enabled components on active objects (and for the frame's hooks, started)
    /// that have one hook, in creation order; one that leaves the list leaves a hole
    /// (nullptr, its order kept) until the list is compacted outside every walk.
    struct HookEntry {
        Component* component;
        long long order;
    };
    struct HookList {
        std::vector<HookEntry> items;
        std::vector<size_t*> cursors;  // the place of each walk under way
        bool holes = false;
    };
    struct StageHook {
        int id;
        Stage stage;
        std::function<void()> fn;
        bool removed = false;
    };

    void Register(Component* c);
    void Unregister(Component* c);
    /// Puts `c` into its hook lists or takes it out, as it now is enabled on an active
    /// object or not.
    void Relist(Component* c);
    void Insert(HookList& list, Component* c);
    void Remove(HookList& list, Component* c);
    /// `c` was enabled and has not started: its Start is due at the next start phase.
    void QueueStart(Component* c);
    template <bool kAppEvent, class Call>
    void Walk(HookList& list, Call call);
    void CompactLists();
    void RunStage(Stage s);
    void StartPending();
    void RunFixedSteps();
    void RunUpdates(bool late);
    void RunInvokes();
    void RunRoutines(bool endOfFrame);
    void Resume(RoutineEntry& e);
    void FinishDestruction();
    void DestroyNow(Object* obj, bool runHooks);
    void DestroyComponentNow(Component* c, bool runHooks);
    static void Guard(const char* what, const std::function<void()>& fn);

    Options options_;
    TimeInfo time_;
    EngineSettings settings_;
    std::shared_ptr<Clock> clock_;
    std::shared_ptr<PrefStore> prefs_;
    Random random_;
    Resources resources_;
    std::shared_ptr<MainThreadQueue> queue_ = std::make_shared<MainThreadQueue>();
    ManualClock* manualClock_ = nullptr;  // clock_, when app time moves it
    bool clockFollowsFrames_ = true;

    std::vector<std::unique_ptr<Object>> objects_;  // every live object
    HookList updates_, lateUpdates_, fixedUpdates_, focusHooks_, pauseHooks_;
    std::vector<Component*> startQueue_;  // by creation order
    int walking_ = 0;                     // walks of hook lists under way
    bool listHoles_ = false;              // some hook list has holes
    long long nextOrder_ = 1;
    std::vector<Object*> pendingDestroyObjects_;
    std::vector<Component*> pendingDestroyComponents_;

    std::vector<InvokeEntry> invokes_;
    long long invokeSeq_ = 0;
    std::vector<RoutineEntry> routines_;
    std::vector<int> routineIds_;  // scratch of RunRoutines, kept to spare an allocation
    int nextRoutineId_ = 1;
    double fixedAccumulator_ = 0;
    // By stage, in order of addition; each hook lives apart so that adding one while the stage
    // runs moves none that is running.
    std::array<std::vector<std::unique_ptr<StageHook>>, kStageCount> stageHooks_;
    int runningStages_ = 0;
    bool stageHoles_ = false;
    int nextHookId_ = 1;
    bool shutDown_ = false;
    Runtime* previous_ = nullptr;
};

}  // namespace engine
