#pragma once
// The static publish-subscribe bus. An event is keyed by its enumeration type and
// value; its chain holds callbacks of one exact type, called in subscription order.
//
// Callbacks compare by (target, method), so a freshly made callback unsubscribes the
// registered one:
//     EventManager::On(LoadingEvent::BaseLayerInit,
//     EventCallBack<>::Of<&AppManager::OnBaseLayerInit>(this));
//     EventManager::Off(LoadingEvent::BaseLayerInit,
//     EventCallBack<>::Of<&AppManager::OnBaseLayerInit>(this));
// Send must be called with the chain's exact argument types; use explicit template
// arguments where a literal would deduce another type (Send<int>(id, 3)).
#include <concepts>
#include <functional>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <typeindex>
#include <utility>
#include <vector>

#include "platform/engine/core/enum_name.h"
#include "platform/engine/core/format.h"

class EventException : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

namespace eventdetail {
template <auto M>
struct MethodTag {
    static constexpr char tag = 0;
};
const void* NextLambdaId();

template <class T>
struct IsSharedPtr : std::false_type {};
template <class T>
struct IsSharedPtr<std::shared_ptr<T>> : std::true_type {};

// A record that can say what it holds declares `std::string EventText(const T&)`
// beside itself; the trace prints that.
template <class T>
concept HasEventText = requires(const T& v) {
    { EventText(v) } -> std::convertible_to<std::string>;
};

template <class T>
std::string ArgText(const T& v) {
    if constexpr (std::is_enum_v<T> || std::is_arithmetic_v<T> ||
                  std::is_convertible_v<const T&, std::string_view>)
        return engine::ToText(v);
    else if constexpr (IsSharedPtr<T>::value)
        return v ? ArgText<std::decay_t<typename T::element_type>>(*v) : std::string("null");
    else if constexpr (HasEventText<T>)
        return EventText(v);
    else
        return engine::TypeName<T>();
}
}  // namespace eventdetail

/// A callback of the bus: a target plus a method, or a plain function.
template <class... Args>
class EventCallBack {
  public:
    EventCallBack() = default;
    /// A callback of a member function of `target`; equal to any other made the same way.
    template <auto Method, class T>
    static EventCallBack Of(T* target) {
        EventCallBack cb;
        cb.target_ = target;
        cb.method_ = &eventdetail::MethodTag<Method>::tag;
        cb.fn_ = [target](Args... a) { (target->*Method)(std::forward<Args>(a)...); };
        return cb;
    }
    /// A callback of a free or static function.
    template <auto Function>
    static EventCallBack Of() {
        EventCallBack cb;
        cb.method_ = &eventdetail::MethodTag<Function>::tag;
        cb.fn_ = [](Args... a) { Function(std::forward<Args>(a)...); };
        return cb;
    }
    /// A callback of a closure; only copies of this value equal it.
    explicit EventCallBack(std::function<void(Args...)> fn)
        : method_(eventdetail::NextLambdaId()), fn_(std::move(fn)) {}
    /// Same as above with a target, so (target, id) pairs can be rebuilt by the owner.
    EventCallBack(const void* target, const void* id, std::function<void(Args...)> fn)
        : target_(target), method_(id), fn_(std::move(fn)) {}

    void operator()(Args... a) const {
        if (fn_) fn_(std::forward<Args>(a)...);
    }
    bool operator==(const EventCallBack& o) const {
        return target_ == o.target_ && method_ == o.method_;
    }
    static std::string TypeName() {
        if constexpr (sizeof...(Args) == 0)
            return "EventCallBack";
        else
            return engine::TypeName<EventCallBack<Args...>>();
    }

  private:
    const void* target_ = nullptr;
    const void* method_ = nullptr;
    std::function<void(Args...)> fn_;
};

class EventManager {
  public:
    template <class E, class... Args>
    static void On(E id, EventCallBack<Args...> callback) {
        Chain& chain = RegistrationCheck<E, Args...>(id);
        auto list = CopyList<Args...>(chain);
        list->push_back(std::move(callback));
        chain.list = list;
        chain.count = list->size();
    }

    template <class E, class... Args>
    static void Once(E id, EventCallBack<Args...> callback) {
        Chain& chain = RegistrationCheck<E, Args...>(id);
        auto list = CopyList<Args...>(chain);
        list->push_back(callback);
        // The remover stays in the chain and repeats its Off on every later send.
        list->push_back(EventCallBack<Args...>(
            std::function<void(Args...)>([id, callback](Args...) { Off(id, callback); })));
        chain.list = list;
        chain.count = list->size();
    }

    template <class E, class... Args>
    static void Off(E id, EventCallBack<Args...> callback) {
        auto& table = Table();
        auto it = table.find(Key(id));
        if (it == table.end())
            throw EventException(engine::Format("RemoveListener {0} Erroy", engine::EnumName(id)));
        Chain& chain = it->second;
        if (chain.count > 0 && chain.type != std::type_index(typeid(EventCallBack<Args...>)))
            throw EventException(engine::Format("error{0}==>{1}", engine::EnumName(id),
                                                EventCallBack<Args...>::TypeName()));
        auto list = CopyList<Args...>(chain);
        for (auto r = list->rbegin(); r != list->rend(); ++r)
            if (*r == callback) {
                list->erase(std::next(r).base());
                break;
            }
        chain.list = list;
        chain.count = list->size();
        if (list->empty()) table.erase(it);
    }

    template <class... Args, class E, class... Given>
    static void Send(E id, Given&&... given) {
        if constexpr (sizeof...(Args) == 0 && sizeof...(Given) > 0)
            SendTyped<E, std::decay_t<Decay<Given>>...>(id, std::forward<Given>(given)...);
        else
            SendTyped<E, Args...>(id, std::forward<Given>(given)...);
    }

    /// Sees every send (for the player's event trace): the enum type name, the
    /// member name and the arguments as text.
    using Observer = std::function<void(const std::string& type, const std::string& member,
                                        const std::string& args)>;
    static void SetObserver(Observer observer) { ObserverRef() = std::move(observer); }

    /// Number of callbacks registered for `id` (0 when it has no chain).
    template <class E>
    static size_t Count(E id) {
        auto it = Table().find(Key(id));
        return it == Table().end() ? 0 : it->second.count;
    }
    /// Empties the table (a fresh app instance starts with an empty bus).
    static void Reset() { Table().clear(); }

  private:
    struct Chain {
        std::type_index type = std::type_index(typeid(void));
        std::shared_ptr<void> list;  // shared_ptr<const vector<EventCallBack<...>>>
        size_t count = 0;
    };
    using KeyT = std::pair<std::type_index, int>;

    // A string literal argument travels as std::string.
    template <class G>
    using Decay = std::conditional_t<std::is_convertible_v<std::decay_t<G>, const char*> &&
                                         !std::is_same_v<std::decay_t<G>, std::nullptr_t>,
                                     std::string, std::decay_t<G>>;

    template <class E>
    static KeyT Key(E id) {
        static_assert(std::is_enum_v<E>, "event ids are enumeration values");
        return {std::type_index(typeid(E)), static_cast<int>(id)};
    }
    static std::map<KeyT, Chain>& Table();
    static Observer& ObserverRef();

    template <class E, class... Args>
    static Chain& RegistrationCheck(E id) {
        Chain& chain = Table()[Key(id)];
        std::type_index t(typeid(EventCallBack<Args...>));
        if (chain.count > 0 && chain.type != t)
            throw EventException(engine::Format("error{0}==>{1}", engine::EnumName(id),
                                                EventCallBack<Args...>::TypeName()));
        if (chain.count == 0) {
            chain.type = t;
            chain.list = std::make_shared<std::vector<EventCallBack<Args...>>>();
        }
        return chain;
    }

    template <class... Args>
    static std::shared_ptr<std::vector<EventCallBack<Args...>>> CopyList(const Chain& chain) {
        auto* cur = static_cast<std::vector<EventCallBack<Args...>>*>(chain.list.get());
        return cur ? std::make_shared<std::vector<EventCallBack<Args...>>>(*cur)
                   : std::make_shared<std::vector<EventCallBack<Args...>>>();
    }

    template <class E, class... Args, class... Given>
    static void SendTyped(E id, Given&&... given) {
        if (auto& obs = ObserverRef()) {
            std::string args;
            ((args +=
              (args.empty() ? "" : ", ") + eventdetail::ArgText<std::decay_t<Given>>(given)),
             ...);
            obs(engine::TypeName<E>(), engine::EnumName(id), args);
        }
        auto& table = Table();
        auto it = table.find(Key(id));
        if (it == table.end()) return;
        if (it->second.type != std::type_index(typeid(EventCallBack<Args...>))) return;
        // The chain as it stood when the send began: changes during it affect later sends.
        auto snapshot =
            std::static_pointer_cast<std::vector<EventCallBack<Args...>>>(it->second.list);
        for (auto& cb : *snapshot) cb(Args(given)...);
    }
};
