#include "framework/core/fsm.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/core/mlog.h"
#include "platform/engine/core/log.h"
#include "platform/engine/core/runtime.h"
#include "tools/clock/clock_and_note_ui.h"

namespace {
enum class Mode { Calm = 0, Busy = 3, Dance = 10, Away = 11 };

using Trace = std::vector<std::string>;

// A state that records every hook and whose tests answer as told.
class TraceState : public BaseState<Mode> {
  public:
    TraceState(Mode id, Trace* trace) : BaseState(id), trace_(trace) {}
    bool enterOk = true;
    bool exitOk = true;
    std::function<void()> onUpdate;
    std::function<void()> onExecute;

    void OnAdded() override { Note("added"); }
    void OnExecute() override {
        Note("execute");
        if (onExecute) onExecute();
    }
    bool OnEnterTest(BaseState* last) override {
        Note("enterTest(" + Name(last) + ")");
        return enterOk;
    }
    void OnEnter() override { Note("enter"); }
    void OnExit() override { Note("exit"); }
    bool OnExitTest(BaseState* next) override {
        Note("exitTest(" + Name(next) + ")");
        return exitOk;
    }
    void OnUpdate() override {
        Note("update");
        if (onUpdate) onUpdate();
    }

  private:
    static std::string Name(BaseState* s) { return s ? engine::EnumName(s->stateId) : "none"; }
    void Note(const std::string& what) {
        trace_->push_back(engine::EnumName(stateId) + "." + what);
    }
    Trace* trace_;
};

class StateMachine : public ::testing::Test {
  protected:
    StateMachine() { MLog::SetLogger(true, true, true); }
    std::shared_ptr<TraceState> Make(Mode id) { return std::make_shared<TraceState>(id, &trace); }

    engine::Runtime rt;
    engine::LogCapture logs;
    Trace trace;
    FSM<Mode> fsm{nullptr};
};

TEST_F(StateMachine, FirstStateWhoseTestPassesIsEnteredAtOnceLaterOnesOnlyAdded) {
    auto calm = Make(Mode::Calm);
    fsm.AddState(calm);
    fsm.AddState(Make(Mode::Busy));
    EXPECT_EQ(trace, (Trace{"Calm.added", "Calm.enterTest(none)", "Calm.enter", "Busy.added"}));
    EXPECT_EQ(fsm.curStateId(), Mode::Calm);
    EXPECT_EQ(calm->fsm, &fsm);
    EXPECT_EQ(fsm.lastState, nullptr);
}

TEST_F(StateMachine, RefusedFirstStateLeavesNoCurrentUntilAChangeMakesItCurrent) {
    auto calm = Make(Mode::Calm);
    calm->enterOk = false;
    fsm.AddState(calm);
    EXPECT_FALSE(fsm.curStateId().has_value());
    // Without a current state the change makes it current even though its test refuses.
    trace.clear();
    fsm.ChangeState(Mode::Calm);
    EXPECT_EQ(trace, Trace{"Calm.enterTest(none)"});
    EXPECT_EQ(fsm.curStateId(), Mode::Calm);
    // Once its test passes it is entered.
    fsm.curState = nullptr;
    calm->enterOk = true;
    trace.clear();
    fsm.ChangeState(Mode::Calm);
    EXPECT_EQ(trace, (Trace{"Calm.enterTest(none)", "Calm.enter"}));
}

TEST_F(StateMachine, ChangeRunsTestsThenExitThenEnterAndKeepsTheLastState) {
    auto calm = Make(Mode::Calm);
    auto busy = Make(Mode::Busy);
    fsm.AddState(calm);
    fsm.AddState(busy);
    trace.clear();
    fsm.ChangeState(Mode::Busy);
    EXPECT_EQ(trace,
              (Trace{"Calm.exitTest(Busy)", "Busy.enterTest(Calm)", "Calm.exit", "Busy.enter"}));
    EXPECT_EQ(fsm.curState, busy);
    EXPECT_EQ(fsm.lastState, calm);
}

TEST_F(StateMachine, EitherRefusalChangesNothingAndLogsNothing) {
    for (bool exitRefuses : {true, false}) {
        FSM<Mode> m(nullptr);
        auto calm = Make(Mode::Calm);
        auto busy = Make(Mode::Busy);
        m.AddState(calm);
        m.AddState(busy);
        (exitRefuses ? calm->exitOk : busy->enterOk) = false;
        trace.clear();
        logs.Clear();
        m.ChangeState(Mode::Busy);
        EXPECT_EQ(m.curState, calm);
        EXPECT_EQ(m.lastState, nullptr);
        for (auto& t : trace) EXPECT_TRUE(t.find("Test(") != std::string::npos) << t;
        EXPECT_TRUE(logs.lines().empty());
    }
}

TEST_F(StateMachine, ChangeToTheCurrentIdLeavesAndReentersTheSameState) {
    auto calm = Make(Mode::Calm);
    fsm.AddState(calm);
    trace.clear();
    fsm.ChangeState(Mode::Calm);
    EXPECT_EQ(trace,
              (Trace{"Calm.exitTest(Calm)", "Calm.enterTest(Calm)", "Calm.exit", "Calm.enter"}));
    EXPECT_EQ(fsm.curState, calm);
    EXPECT_EQ(fsm.lastState, calm);
}

TEST_F(StateMachine, UnknownIdsAndDuplicatesLogWithTheMemberNameAndChangeNothing) {
    fsm.AddState(Make(Mode::Calm));
    auto second = Make(Mode::Calm);
    trace.clear();
    fsm.AddState(second);
    EXPECT_TRUE(trace.empty());  // neither SetStateFSM nor OnAdded ran
    EXPECT_EQ(second->fsm, nullptr);
    EXPECT_TRUE(logs.Contains("重复添加状态 :Calm"));

    fsm.ChangeState(Mode::Away);
    EXPECT_TRUE(logs.Contains("切换状态到Away不存在"));
    EXPECT_EQ(fsm.curStateId(), Mode::Calm);

    fsm.RemoveState(Mode::Busy);
    EXPECT_TRUE(logs.Contains("试图移除指定状态Busy失败"));
}

TEST_F(StateMachine, RemovedCurrentStateStaysCurrentUntilTheNextChange) {
    fsm.AddState(Make(Mode::Calm));
    fsm.AddState(Make(Mode::Busy));
    fsm.RemoveState(Mode::Calm);
    EXPECT_EQ(fsm.states.count(Mode::Calm), 0u);
    trace.clear();
    fsm.Update();
    EXPECT_EQ(trace, (Trace{"Calm.execute", "Calm.update"}));
    fsm.ChangeState(Mode::Busy);
    EXPECT_EQ(fsm.curStateId(), Mode::Busy);
    EXPECT_EQ(fsm.lastState->stateId, Mode::Calm);
}

TEST_F(StateMachine, ChangeInsideUpdateTakesEffectAtOnce) {
    auto calm = Make(Mode::Calm);
    fsm.AddState(calm);
    fsm.AddState(Make(Mode::Dance));
    fsm.RemoveState(Mode::Calm);  // only the machine's current pointer keeps it
    calm->onUpdate = [this] { fsm.ChangeState(Mode::Dance); };
    calm.reset();
    trace.clear();
    fsm.Update();
    EXPECT_EQ(trace, (Trace{"Calm.execute", "Calm.update", "Calm.exitTest(Dance)",
                            "Dance.enterTest(Calm)", "Calm.exit", "Dance.enter"}));
    EXPECT_EQ(fsm.curStateId(), Mode::Dance);
}

TEST_F(StateMachine, ChangeInsideExecuteSendsTheUpdateToTheNewState) {
    auto calm = Make(Mode::Calm);
    auto busy = Make(Mode::Busy);
    fsm.AddState(calm);
    fsm.AddState(busy);
    calm->onExecute = [this] { fsm.ChangeState(Mode::Busy); };
    trace.clear();
    fsm.Update();
    EXPECT_EQ(trace, (Trace{"Calm.execute", "Calm.exitTest(Busy)", "Busy.enterTest(Calm)",
                            "Calm.exit", "Busy.enter", "Busy.update"}));
    EXPECT_EQ(fsm.curStateId(), Mode::Busy);

    // A refused change leaves the update with the state that stayed.
    fsm.ChangeState(Mode::Calm);
    busy->enterOk = false;
    trace.clear();
    fsm.Update();
    EXPECT_EQ(trace, (Trace{"Calm.execute", "Calm.exitTest(Busy)", "Busy.enterTest(Calm)",
                            "Calm.update"}));
}

TEST_F(StateMachine, DanceAgainTimerDancesOnlyIfThePopUpShowsWhenItEnds) {
    for (bool showing : {true, false}) {
        FSM<Mode> m(nullptr);
        m.AddState(Make(Mode::Calm));
        m.AddState(Make(Mode::Dance));
        m.danceAgainState = Mode::Dance;
        m.danceAgainWhen = [] { return *ClockAndNoteUI::IsPopShowing; };
        ClockAndNoteUI::IsPopShowing = showing;
        m.WaitDanceAgain(1.0f);
        // Frames run the machine as the owner would.
        struct Driver : engine::Component {
            FSM<Mode>* m = nullptr;
            void Update() override { m->Update(); }
        };
        auto* obj = rt.CreateObject("Owner" + std::to_string(showing));
        obj->AddComponent<Driver>()->m = &m;
        rt.RunFor(0.9, 0.1f);
        EXPECT_EQ(m.curStateId(), Mode::Calm);
        EXPECT_TRUE(m.danceAgainPending);
        rt.RunFor(0.3, 0.1f);
        EXPECT_FALSE(m.danceAgainPending);
        EXPECT_EQ(m.curStateId(), showing ? Mode::Dance : Mode::Calm) << showing;
        rt.DestroyImmediate(obj);
    }
    ClockAndNoteUI::IsPopShowing = false;
}

// A derived machine that keeps itself in its states' own typed field.
class OwnMachine;
class OwnState : public BaseState<Mode> {
  public:
    using BaseState::BaseState;
    OwnMachine* own = nullptr;
    void OnExecute() override {}
    void OnEnter() override {}
    void OnExit() override {}
    void OnUpdate() override {}
};
class OwnMachine : public FSM<Mode> {
  public:
    using FSM::FSM;

  protected:
    void SetStateFSM(State& state) override { static_cast<OwnState&>(state).own = this; }
};

TEST_F(StateMachine, DerivedMachineChoosesHowStatesKnowIt) {
    engine::Object* owner = rt.CreateObject("Role");
    OwnMachine m(owner);
    auto s = std::make_shared<OwnState>(Mode::Calm);
    m.AddState(s);
    EXPECT_EQ(s->own, &m);
    EXPECT_EQ(s->fsm, nullptr);
    EXPECT_EQ(s->owner(), nullptr);  // the base field was left to the derived machine
    auto plain = std::make_shared<TraceState>(Mode::Busy, &trace);
    FSM<Mode> base(owner);
    base.AddState(plain);
    EXPECT_EQ(plain->owner(), owner);
}
}  // namespace
