#include "framework/core/event_manager.h"

#include <gtest/gtest.h>

#include "framework/core/event_ids.h"
#include "platform/engine/core/runtime.h"

namespace {
enum class OtherEvent { First = 0, Second = 3 };

struct Listener {
    std::vector<std::string>* log;
    std::string tag;
    void OnNone() { log->push_back(tag); }
    void OnInt(int v) { log->push_back(tag + std::to_string(v)); }
    void OnTwo(int a, std::string b) { log->push_back(tag + std::to_string(a) + b); }
};

class EventBus : public ::testing::Test {
  protected:
    engine::Runtime rt;  // gives a fresh, empty bus
    std::vector<std::string> log;
    Listener a{&log, "a"}, b{&log, "b"};
};

TEST_F(EventBus, SameNumberInOtherEnumerationsKeepsSeparateChains) {
    EventManager::On(ListenerType::LANGUAGE_CHANGE, EventCallBack<>::Of<&Listener::OnNone>(&a));
    EventManager::On(OtherEvent::First, EventCallBack<>::Of<&Listener::OnNone>(&b));
    EventManager::Send(ListenerType::LANGUAGE_CHANGE);
    EXPECT_EQ(log, std::vector<std::string>{"a"});
}

TEST_F(EventBus, CallsInSubscriptionOrderAndOffRemovesTheLaterOfTwoRegistrations) {
    auto ca = EventCallBack<int>::Of<&Listener::OnInt>(&a);
    EventManager::On(LoadingEvent::LoadProgress, ca);
    EventManager::On(LoadingEvent::LoadProgress, EventCallBack<int>::Of<&Listener::OnInt>(&b));
    EventManager::On(LoadingEvent::LoadProgress, ca);
    EventManager::Send(LoadingEvent::LoadProgress, 10);
    EXPECT_EQ(log, (std::vector<std::string>{"a10", "b10", "a10"}));
    log.clear();
    // A freshly made callback for the same target and method finds the registered one.
    EventManager::Off(LoadingEvent::LoadProgress, EventCallBack<int>::Of<&Listener::OnInt>(&a));
    EventManager::Send(LoadingEvent::LoadProgress, 5);
    EXPECT_EQ(log, (std::vector<std::string>{"a5", "b5"}));
}

TEST_F(EventBus, RegistrationOfAnotherTypeRaisesWithTheExactText) {
    EventManager::On(LoadingEvent::BaseLayerInit, EventCallBack<>::Of<&Listener::OnNone>(&a));
    try {
        EventManager::On(LoadingEvent::BaseLayerInit, EventCallBack<int>::Of<&Listener::OnInt>(&a));
        FAIL() << "no exception";
    } catch (const EventException& e) {
        EXPECT_STREQ(e.what(), "errorBaseLayerInit==>EventCallBack<int>");
    }
    EventManager::Send(LoadingEvent::BaseLayerInit);
    EXPECT_EQ(log, std::vector<std::string>{"a"});
    // After the last Off of the old chain another type may register.
    EventManager::Off(LoadingEvent::BaseLayerInit, EventCallBack<>::Of<&Listener::OnNone>(&a));
    EXPECT_NO_THROW(EventManager::On(LoadingEvent::BaseLayerInit,
                                     EventCallBack<int>::Of<&Listener::OnInt>(&a)));
}

TEST_F(EventBus, RemovalErrorsCarryTheExactTexts) {
    try {
        EventManager::Off(AppEvent::NewDay, EventCallBack<>::Of<&Listener::OnNone>(&a));
        FAIL() << "no exception";
    } catch (const EventException& e) {
        EXPECT_STREQ(e.what(), "RemoveListener NewDay Erroy");
    }
    EventManager::On(AppEvent::NewDay, EventCallBack<>::Of<&Listener::OnNone>(&a));
    try {
        EventManager::Off(AppEvent::NewDay, EventCallBack<int>::Of<&Listener::OnInt>(&a));
        FAIL() << "no exception";
    } catch (const EventException& e) {
        EXPECT_STREQ(e.what(), "errorNewDay==>EventCallBack<int>");
    }
}

TEST_F(EventBus, SendWithoutListenersOrWithOtherTypesDoesNothing) {
    EXPECT_NO_THROW(EventManager::Send(AppEvent::NewDay));
    EventManager::On(AppEvent::WallpaperStateChange, EventCallBack<int>::Of<&Listener::OnInt>(&a));
    EventManager::Send(AppEvent::WallpaperStateChange, true);  // bool, not int
    EventManager::Send<long>(AppEvent::WallpaperStateChange, 1L);
    EXPECT_TRUE(log.empty());
    EventManager::On(ListenerType::SendChat,
                     EventCallBack<int, std::string>::Of<&Listener::OnTwo>(&a));
    EventManager::Send(ListenerType::SendChat, 1, "x");  // a literal travels as std::string
    EXPECT_EQ(log, std::vector<std::string>{"a1x"});
}

TEST_F(EventBus, ASendCallsTheChainAsItStoodWhenItBegan) {
    std::vector<std::string> order;
    EventCallBack<> second(std::function<void()>([&] { order.push_back("second"); }));
    EventCallBack<> first(std::function<void()>([&] {
        order.push_back("first");
        EventManager::Off(AppEvent::NewDay, second);
        EventManager::On(AppEvent::NewDay,
                         EventCallBack<>(std::function<void()>([&] { order.push_back("late"); })));
    }));
    EventManager::On(AppEvent::NewDay, first);
    EventManager::On(AppEvent::NewDay, second);
    EventManager::Send(AppEvent::NewDay);
    EXPECT_EQ(order, (std::vector<std::string>{"first", "second"}));
    order.clear();
    EventManager::Off(AppEvent::NewDay, first);
    EventManager::Send(AppEvent::NewDay);
    EXPECT_EQ(order, std::vector<std::string>{"late"});
}

TEST_F(EventBus, OnceRunsOneTimeAndItsRemoverStays) {
    EventManager::Once(LoadingEvent::StartLoad, EventCallBack<int>::Of<&Listener::OnInt>(&a));
    EventManager::Send(LoadingEvent::StartLoad, 1);
    EventManager::Send(LoadingEvent::StartLoad, 2);
    EXPECT_EQ(log, std::vector<std::string>{"a1"});
    EXPECT_EQ(EventManager::Count(LoadingEvent::StartLoad), 1u);  // the remover
}

TEST_F(EventBus, AnExceptionInACallbackStopsTheSendAndReachesTheSender) {
    EventManager::On(
        AppEvent::NewDay,
        EventCallBack<>(std::function<void()>([] { throw std::runtime_error("boom"); })));
    EventManager::On(AppEvent::NewDay, EventCallBack<>::Of<&Listener::OnNone>(&a));
    EXPECT_THROW(EventManager::Send(AppEvent::NewDay), std::runtime_error);
    EXPECT_TRUE(log.empty());
}
}  // namespace
