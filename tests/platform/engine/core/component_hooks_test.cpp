// Which components the frame calls, in which order: each stage calls only the
// components whose type has its hook, in creation order, however the hook came to
// the type and whenever the component was created, enabled or destroyed.
#include <gtest/gtest.h>

#include <functional>

#include "platform/engine/core/log.h"
#include "platform/engine/core/runtime.h"

namespace {

std::vector<std::string> g_trace;

// Hooks kept protected, as the app's components keep them; each one may run a
// scripted action after it traced itself.
class Scripted : public engine::Component {
  public:
    std::string tag = "s";
    std::function<void()> onStart, onUpdate;

  protected:
    void Start() override {
        g_trace.push_back(tag + ".Start");
        if (onStart) onStart();
    }
    void Update() override {
        g_trace.push_back(tag + ".Update");
        if (onUpdate) onUpdate();
    }
};

class Plain : public engine::Component {};

// Hooks that come from a class derived from one that has none or other ones.
class LateOnly : public Plain {
  public:
    std::string tag = "l";

  private:
    void LateUpdate() override { g_trace.push_back(tag + ".LateUpdate"); }
};
class MoreHooks : public Scripted {
  protected:
    void LateUpdate() override { g_trace.push_back(tag + ".LateUpdate"); }
    void FixedUpdate() override { g_trace.push_back(tag + ".FixedUpdate"); }
};
class Focused : public Plain {
  public:
    std::string tag = "f";

  private:
    void OnApplicationFocus(bool on) override {
        g_trace.push_back(tag + (on ? ".Focus" : ".Blur"));
    }
    void OnApplicationPause(bool on) override {
        g_trace.push_back(tag + (on ? ".Pause" : ".Resume"));
    }
};
// Names Component's own Update without overriding it.
class Renamed : public engine::Component {
  public:
    using engine::Component::Update;
};

class ComponentHooks : public ::testing::Test {
  protected:
    void SetUp() override { g_trace.clear(); }
    template <class T = Scripted>
    T* Add(const std::string& tag, bool active = true) {
        engine::Object* o = rt.CreateObject(tag);
        o->SetActive(active);
        T* c = o->AddComponent<T>();
        c->tag = tag;
        return c;
    }
    std::vector<std::string> Frame(float dt = 0.01f) {
        g_trace.clear();
        rt.Step(dt);
        return g_trace;
    }
    using Trace = std::vector<std::string>;
    engine::Runtime rt;
};

TEST_F(ComponentHooks, ATypeHasTheHooksItOrAClassBetweenItAndComponentOverrides) {
    using engine::Object;
    EXPECT_EQ(Object::HooksOf<Plain>(), 0u);
    EXPECT_EQ(Object::HooksOf<Renamed>(), 0u);
    EXPECT_EQ(Object::HooksOf<Scripted>(), unsigned{engine::kHookUpdate});
    EXPECT_EQ(Object::HooksOf<LateOnly>(), unsigned{engine::kHookLateUpdate});
    EXPECT_EQ(Object::HooksOf<MoreHooks>(),
              unsigned{engine::kHookUpdate | engine::kHookLateUpdate | engine::kHookFixedUpdate});
    EXPECT_EQ(Object::HooksOf<Focused>(),
              unsigned{engine::kHookApplicationFocus | engine::kHookApplicationPause});
}

TEST_F(ComponentHooks, EachStageCallsTheComponentsWithItsHookInCreationOrder) {
    rt.time().fixedDeltaTime = 0.01f;
    Add("a");
    Add<LateOnly>("l1");
    rt.CreateObject("p")->AddComponent<Plain>();
    Add<MoreHooks>("m");
    Add("b");
    Add<LateOnly>("l2");
    EXPECT_EQ(Frame(),
              (Trace{"a.Start", "m.Start", "b.Start", "m.FixedUpdate", "a.Update", "m.Update",
                     "b.Update", "l1.LateUpdate", "m.LateUpdate", "l2.LateUpdate"}));
    EXPECT_EQ(Frame(), (Trace{"m.FixedUpdate", "a.Update", "m.Update", "b.Update", "l1.LateUpdate",
                              "m.LateUpdate", "l2.LateUpdate"}));
}

TEST_F(ComponentHooks, StartsComeInCreationOrderWhateverTheOrderOfEnabling) {
    Scripted* x = Add("x", false);
    Scripted* y = Add("y");
    Scripted* z = Add("z", false);
    Scripted* w = Add("w", false);
    w->gameObject().SetActive(true);  // enabled before x, created after it
    x->gameObject().SetActive(true);
    // y's Start enables z, later in the order: z starts in this phase; x's Start
    // disables w before its turn, so w waits until it is enabled again.
    y->onStart = [z] { z->gameObject().SetActive(true); };
    x->onStart = [w] { w->SetEnabled(false); };
    EXPECT_EQ(Frame(),
              (Trace{"x.Start", "y.Start", "z.Start", "x.Update", "y.Update", "z.Update"}));
    w->SetEnabled(true);
    EXPECT_EQ(Frame(), (Trace{"w.Start", "x.Update", "y.Update", "z.Update", "w.Update"}));

    // Enabling one earlier in the order from a Start waits for the next frame.
    Scripted* early = Add("early", false);
    Scripted* late = Add("late");
    late->onStart = [early] { early->gameObject().SetActive(true); };
    Trace t = Frame();
    EXPECT_EQ(std::count(t.begin(), t.end(), "early.Start"), 0);
    EXPECT_EQ(std::count(t.begin(), t.end(), "late.Start"), 1);
    t = Frame();
    EXPECT_EQ(t.front(), "early.Start");
    EXPECT_EQ(std::count(t.begin(), t.end(), "late.Start"), 0) << "Start runs once";
}

TEST_F(ComponentHooks, ComponentsCreatedOrDestroyedDuringAFrame) {
    Add("a");
    Scripted* b = Add("b");
    Scripted* c = Add("c");
    Frame();
    // Once, b makes one (with its own Update) and destroys c at once.
    bool once = true;
    b->onUpdate = [&, this] {
        if (!once) return;
        once = false;
        rt.CreateObject("n")->AddComponent<Scripted>()->tag = "n";
        rt.DestroyImmediate(c);
    };
    EXPECT_EQ(Frame(), (Trace{"a.Update", "b.Update"}))
        << "one made during Update waits for its Start; one destroyed is not called";
    EXPECT_EQ(Frame(), (Trace{"n.Start", "a.Update", "b.Update", "n.Update"}));
    // Made in a Start: created after the start phase began, so it starts a frame later.
    Scripted* child = nullptr;
    Scripted* parent = Add("parent");
    parent->onStart = [&, this] {
        child = rt.CreateObject("child")->AddComponent<Scripted>();
        child->tag = "child";
    };
    EXPECT_EQ(Frame(),
              (Trace{"parent.Start", "a.Update", "b.Update", "n.Update", "parent.Update"}));
    EXPECT_EQ(Frame(), (Trace{"child.Start", "a.Update", "b.Update", "n.Update", "parent.Update",
                              "child.Update"}));
    // Many gone, then new ones: the lists close their gaps and keep the order.
    for (int i = 0; i < 100; ++i) rt.Destroy(Add("tmp" + std::to_string(i)));
    Frame();
    Add("d");
    EXPECT_EQ(Frame(), (Trace{"d.Start", "a.Update", "b.Update", "n.Update", "parent.Update",
                              "child.Update", "d.Update"}));
}

TEST_F(ComponentHooks, DisabledOrInactiveComponentsAreSkippedAndStartWhenEnabled) {
    Scripted* a = Add("a");
    a->SetEnabled(false);
    Scripted* b = Add("b");
    b->SetEnabled(false);
    b->SetEnabled(true);  // enabled again before the frame: starts as usual
    EXPECT_EQ(Frame(), (Trace{"b.Start", "b.Update"}));
    a->SetEnabled(true);
    EXPECT_EQ(Frame(), (Trace{"a.Start", "a.Update", "b.Update"}));
    b->SetEnabled(false);
    a->gameObject().SetActive(false);
    EXPECT_EQ(Frame(), Trace{});
    b->SetEnabled(true);
    a->gameObject().SetActive(true);
    EXPECT_EQ(Frame(), (Trace{"a.Update", "b.Update"})) << "no second Start";
}

// The frame walks only the components that may run; what an Update turns on or off
// takes effect where the walk has not yet come, in creation order.
TEST_F(ComponentHooks, WhatAnUpdateEnablesOrDisablesCountsWhereTheWalkHasNotYetCome) {
    Scripted* early = Add("early");
    Scripted* a = Add("a");
    Scripted* later = Add("later");
    Scripted* child = Add("child");
    Scripted* last = Add("last");
    child->gameObject().SetParent(&later->gameObject(), false);
    Frame();
    // a turns off one before it and one after it (with its child), and turns the
    // last one off and on again.
    a->onUpdate = [&] {
        early->SetEnabled(false);
        later->gameObject().SetActive(false);
        last->SetEnabled(false);
        last->SetEnabled(true);
    };
    EXPECT_EQ(Frame(), (Trace{"early.Update", "a.Update", "last.Update"}));
    // Now a turns both back on: the one after it runs this frame, the one before it
    // from the next.
    a->onUpdate = [&] {
        early->SetEnabled(true);
        later->gameObject().SetActive(true);
    };
    EXPECT_EQ(Frame(), (Trace{"a.Update", "later.Update", "child.Update", "last.Update"}));
    a->onUpdate = nullptr;
    EXPECT_EQ(Frame(),
              (Trace{"early.Update", "a.Update", "later.Update", "child.Update", "last.Update"}));
    // One destroyed at the end of the frame is not called after it was asked for.
    a->onUpdate = [&, this] { rt.Destroy(later); };
    EXPECT_EQ(Frame(), (Trace{"early.Update", "a.Update", "child.Update", "last.Update"}));
}

TEST_F(ComponentHooks, AnExceptionInStartOrLateUpdateIsLoggedAndTheOthersRun) {
    struct BadStart : engine::Component {
        void Start() override { throw std::runtime_error("bad start"); }
        void LateUpdate() override { throw std::runtime_error("bad late update"); }
    };
    rt.CreateObject("bad")->AddComponent<BadStart>();
    Add("a");
    Add<LateOnly>("l");
    engine::LogCapture log;
    EXPECT_EQ(Frame(), (Trace{"a.Start", "a.Update", "l.LateUpdate"}));
    EXPECT_TRUE(log.Contains("exception in a component hook: bad start"));
    EXPECT_TRUE(log.Contains("exception in a component hook: bad late update"));
    EXPECT_EQ(Frame(), (Trace{"a.Update", "l.LateUpdate"}));
}

TEST_F(ComponentHooks, FocusAndPauseReachActiveEnabledComponentsWithTheHook) {
    Add<Focused>("f1");
    Add("plain");
    Add<Focused>("off", false);
    Focused* f2 = Add<Focused>("f2");
    Frame();
    g_trace.clear();
    rt.SetFocus(false);
    rt.SetPause(true);
    f2->SetEnabled(false);
    rt.SetFocus(true);
    EXPECT_EQ(g_trace, (Trace{"f1.Blur", "f2.Blur", "f1.Pause", "f2.Pause", "f1.Focus"}));
}

TEST_F(ComponentHooks, AStageHookRemovedByAnEarlierOneIsNotCalledAndANewOneWaits) {
    std::vector<int> calls;
    int second = 0;
    rt.AddStageHook(engine::Stage::Tweens, [&, this] {
        calls.push_back(1);
        if (second) rt.RemoveStageHook(second);
        second = 0;
        rt.AddStageHook(engine::Stage::Tweens, [&] { calls.push_back(3); });
    });
    second = rt.AddStageHook(engine::Stage::Tweens, [&] { calls.push_back(2); });
    rt.Step(0.01f);
    EXPECT_EQ(calls, (std::vector<int>{1}));
    calls.clear();
    rt.Step(0.01f);
    EXPECT_EQ(calls, (std::vector<int>{1, 3}));
}

TEST_F(ComponentHooks, ActiveInHierarchyFollowsEveryChangeOfAnAncestor) {
    engine::Object* a = rt.CreateObject("A");
    engine::Object* b = rt.CreateObject("B", a);
    engine::Object* c = rt.CreateObject("C", b);
    engine::Object* d = rt.CreateObject("D");
    auto* leaf = c->AddComponent<Scripted>();
    leaf->tag = "leaf";
    struct Step {
        std::function<void()> change;
        bool leafActive;
    };
    const Step steps[] = {
        {[&] { b->SetActive(false); }, false},  {[&] { c->SetParent(d); }, true},
        {[&] { d->SetParent(b); }, false},      {[&] { a->SetActive(false); }, false},
        {[&] { b->SetActive(true); }, false},  // A still holds it down
        {[&] { a->SetActive(true); }, true},    {[&] { d->SetActive(false); }, false},
        {[&] { c->SetParent(nullptr); }, true},
    };
    for (size_t i = 0; i < std::size(steps); ++i) {
        steps[i].change();
        EXPECT_EQ(c->activeInHierarchy(), steps[i].leafActive) << "step " << i;
        Trace t = Frame();
        bool updated = std::find(t.begin(), t.end(), "leaf.Update") != t.end();
        EXPECT_EQ(updated, steps[i].leafActive) << "step " << i;
    }
    engine::Template tpl{"T", [](engine::Object& root) { root.AddComponent<Plain>(); }};
    tpl.active = false;
    engine::Object* copy = rt.Instantiate(tpl, a);
    EXPECT_FALSE(copy->activeInHierarchy());
    copy->SetActive(true);
    EXPECT_TRUE(copy->activeInHierarchy());
}

}  // namespace
