/*
 * Steps an engine runtime by hand and checks when component hooks, delayed calls, coroutines and
 * posted work run. Tracer components append "tag.Hook" strings to one global trace; a test clears
 * it, acts on the runtime and compares the result, so an extra or misordered hook shows up as well
 * as a missing one. Game time moves only through Step and RunFor, so the outcomes do not depend on
 * the wall clock.
 */
#include "platform/engine/core/runtime.h"

#include <gtest/gtest.h>

#include <thread>

#include "platform/engine/core/log.h"

namespace {

std::vector<std::string> g_trace;

class Tracer : public engine::Component {
  public:
    // Read when a hook runs, not when the component is made, so the trace shows whether a field
    // was set before Awake.
    std::string tag = "t";
    void Awake() override { g_trace.push_back(tag + ".Awake"); }
    void OnEnable() override { g_trace.push_back(tag + ".OnEnable"); }
    void Start() override { g_trace.push_back(tag + ".Start"); }
    void Update() override { g_trace.push_back(tag + ".Update"); }
    void LateUpdate() override { g_trace.push_back(tag + ".LateUpdate"); }
    void OnDisable() override { g_trace.push_back(tag + ".OnDisable"); }
    void OnDestroy() override { g_trace.push_back(tag + ".OnDestroy"); }
};

class RuntimeTest : public ::testing::Test {
  protected:
    // The trace is global and outlives each fixture, so entries left by an earlier test would
    // break the exact comparisons.
    void SetUp() override { g_trace.clear(); }
    engine::Runtime rt;
};

TEST_F(RuntimeTest, HooksRunInTheFrameOrder) {
    auto* a = rt.CreateObject("A")->AddComponent<Tracer>();
    // Awake and OnEnable run inside AddComponent because the object is active; Start waits for the
    // first Step.
    EXPECT_EQ(g_trace, (std::vector<std::string>{"t.Awake", "t.OnEnable"}));
    g_trace.clear();
    rt.Step(0.1f);
    EXPECT_EQ(g_trace, (std::vector<std::string>{"t.Start", "t.Update", "t.LateUpdate"}));
    g_trace.clear();
    rt.Destroy(a);
    EXPECT_TRUE(g_trace.empty()) << "destruction waits for the end of the frame";
    engine::Handle<Tracer> h(a);
    EXPECT_TRUE(h);
    rt.Step(0.1f);
    // A component marked for destruction no longer updates; it goes at the frame's end.
    EXPECT_EQ(g_trace, (std::vector<std::string>{"t.OnDisable", "t.OnDestroy"}));
    EXPECT_FALSE(h) << "a handle reads as none once the target is destroyed";
}

TEST_F(RuntimeTest, AwakeWaitsForTheFirstActivationAndUpdatesStopWhileInactive) {
    auto* parent = rt.CreateObject("P");
    parent->SetActive(false);
    auto* child = rt.CreateObject("C", parent);
    child->AddComponent<Tracer>();
    rt.Step(0.1f);
    EXPECT_TRUE(g_trace.empty());
    // Activating the parent reaches the child at once: the hooks are expected before another Step.
    parent->SetActive(true);
    EXPECT_EQ(g_trace, (std::vector<std::string>{"t.Awake", "t.OnEnable"}));
    rt.Step(0.1f);
    g_trace.clear();
    parent->SetActive(false);
    rt.Step(0.1f);
    EXPECT_EQ(g_trace, (std::vector<std::string>{"t.OnDisable"}));
}

TEST_F(RuntimeTest, InstantiatedTemplatesHaveTheirFieldsBeforeAwake) {
    // The builder sets the tag after AddComponent returns. If Awake ran inside AddComponent, as it
    // does on a live object, the trace would read "t.Awake"; Instantiate has to hold it back until
    // the builder is done.
    engine::Template real{"T",
                          [](engine::Object& root) { root.AddComponent<Tracer>()->tag = "set"; }};
    engine::Object* o = rt.Instantiate(real);
    EXPECT_EQ(o->name(), "T");
    EXPECT_EQ(g_trace, (std::vector<std::string>{"set.Awake", "set.OnEnable"}));
}

TEST_F(RuntimeTest, DelayedCallsFireOnInactiveObjectsAndEndWithTheirComponent) {
    auto* o = rt.CreateObject("O");
    auto* t = o->AddComponent<Tracer>();
    int fired = 0;
    t->Invoke("Later", 0.5f, [&] { ++fired; });
    EXPECT_TRUE(t->IsInvoking("Later"));
    o->SetActive(false);
    // The call is due at 0.5 s: 0.35 s falls short, and the 0.2 s below brings the total to 0.55
    // s.
    rt.RunFor(0.35, 0.1f);
    EXPECT_EQ(fired, 0);
    rt.RunFor(0.2, 0.1f);
    EXPECT_EQ(fired, 1);
    EXPECT_FALSE(t->IsInvoking("Later"));
    t->Invoke("Again", 0.1f, [&] { ++fired; });
    rt.DestroyImmediate(t);
    rt.RunFor(0.3, 0.1f);
    EXPECT_EQ(fired, 1);
}

// Never returns by itself, so it ends only when it is stopped. The counter belongs to the caller
// and must outlive the routine.
engine::Routine Counter(int* steps) {
    for (;;) {
        ++*steps;
        co_await engine::WaitSeconds{1.0f};
    }
}

TEST_F(RuntimeTest, RoutinesWaitScaledSecondsAndStopWhenTheirObjectIsDeactivated) {
    auto* o = rt.CreateObject("O");
    auto* t = o->AddComponent<Tracer>();
    int steps = 0;
    int id = t->StartRoutine(Counter(&steps));
    EXPECT_EQ(steps, 1) << "a routine runs at once up to its first wait";
    rt.RunFor(0.95, 0.05f);
    EXPECT_EQ(steps, 1);
    rt.RunFor(0.1, 0.05f);
    EXPECT_EQ(steps, 2);
    rt.time().timeScale = 0;
    rt.RunFor(3, 0.1f);
    EXPECT_EQ(steps, 2) << "scaled waits stand still at time scale 0";
    rt.time().timeScale = 1;
    o->SetActive(false);
    EXPECT_FALSE(t->IsRoutineRunning(id));
    rt.RunFor(3, 0.1f);
    EXPECT_EQ(steps, 2);
}

// The flag comes by value, so the coroutine holds its own reference; the use count at the end of
// the test shows whether that was dropped.
engine::Routine WaitFlag(std::shared_ptr<bool> flag, int* done) {
    // A predicate that owns a shared pointer, as a request wait does; named, see routine.h.
    engine::WaitUntil set{[flag] { return *flag; }};
    co_await set;
    ++*done;
    co_await engine::NextFrame{};
    ++*done;
}

TEST_F(RuntimeTest, RoutinesWaitOnAConditionAndOnTheNextFrame) {
    auto* t = rt.CreateObject("O")->AddComponent<Tracer>();
    auto flag = std::make_shared<bool>(false);
    int done = 0;
    t->StartRoutine(WaitFlag(flag, &done));
    rt.Step(0.1f);
    EXPECT_EQ(done, 0);
    *flag = true;
    rt.Step(0.1f);
    EXPECT_EQ(done, 1);
    rt.Step(0.1f);
    EXPECT_EQ(done, 2);
    EXPECT_EQ(rt.RoutineCount(), 0u);
    EXPECT_EQ(flag.use_count(), 1) << "the routine released its predicate";
}

TEST_F(RuntimeTest, OtherThreadsPostToTheMainThreadInPostingOrder) {
    std::vector<int> order;
    // The thread gets the queue, not the runtime. The vector needs no lock: the posted closures
    // touch it only when Step runs them, after the join.
    std::thread th([q = rt.mainQueue(), &order] {
        for (int i = 0; i < 100; ++i) q->Post([&order, i] { order.push_back(i); });
    });
    th.join();
    EXPECT_TRUE(order.empty()) << "nothing runs before the frame";
    rt.Step(0.01f);
    ASSERT_EQ(order.size(), 100u);
    for (int i = 0; i < 100; ++i) EXPECT_EQ(order[i], i);
}

TEST_F(RuntimeTest, AnExceptionInAHookIsLoggedAndTheFrameGoesOn) {
    struct Thrower : engine::Component {
        void Update() override { throw std::runtime_error("bad update"); }
    };
    rt.CreateObject("X")->AddComponent<Thrower>();
    rt.CreateObject("Y")->AddComponent<Tracer>();
    engine::LogCapture log;
    rt.Step(0.1f);
    EXPECT_TRUE(log.Contains("bad update"));
    EXPECT_NE(std::find(g_trace.begin(), g_trace.end(), "t.Update"), g_trace.end());
}

TEST_F(RuntimeTest, BadFrameTimesCountAsNoTime) {
    // NaN compares false with everything, so a test for negative times alone would let it through
    // and the clock would stay NaN. Both frames still count.
    rt.Step(-1.0f);
    rt.Step(std::numeric_limits<float>::quiet_NaN());
    EXPECT_EQ(rt.time().time, 0.0);
    EXPECT_EQ(rt.time().frameCount, 2);
}

}  // namespace
