#pragma once
// Scene objects and their components.
//
// Ownership: the runtime owns every object; an object owns its components.
// Code that keeps a reference to a scene object or component it does not own
// keeps a Handle, which reads as none once the target is destroyed.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "platform/engine/core/math.h"
#include "platform/engine/core/routine.h"

namespace engine {

class Runtime;
class Object;
class Component;
class RectTransform;

/// A weak reference to an object or component.
template <class T>
class Handle {
  public:
    Handle() = default;
    Handle(std::nullptr_t) {}
    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Handle(const Handle<U>& o) : weak_(o.weak_), ptr_(o.ptr_) {}
    /// From a live target (nullptr gives an empty handle).
    explicit Handle(T* target);

    T* get() const { return weak_.expired() ? nullptr : ptr_; }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }
    bool operator==(const Handle& o) const { return get() == o.get(); }
    bool operator==(std::nullptr_t) const { return get() == nullptr; }
    void reset() {
        weak_.reset();
        ptr_ = nullptr;
    }

  private:
    template <class U>
    friend class Handle;
    std::weak_ptr<const void> weak_;
    T* ptr_ = nullptr;
};

/// Local position, rotation and scale, with world values derived through the parents.
class Transform {
  public:
    explicit Transform(Object& owner) : owner_(owner) {}
    Vector3 localPosition{};
    Quaternion localRotation{};
    Vector3 localScale{1, 1, 1};

    Vector3 position() const;
    void SetPosition(Vector3 world);
    Quaternion rotation() const;
    void SetRotation(Quaternion world);
    Vector3 lossyScale() const;
    /// Turns by `degrees` about `axis` taken in this transform's own (local) axes, so a
    /// child turned this way keeps turning about its own axis however its parents lie.
    void Rotate(Vector3 axis, float degrees);
    /// A point in this transform's local space, in world space.
    Vector3 TransformPoint(Vector3 local) const;
    Vector3 InverseTransformPoint(Vector3 world) const;
    Vector3 forward() const { return rotation() * Vector3::forward(); }
    Vector3 right() const { return rotation() * Vector3::right(); }
    Vector3 up() const { return rotation() * Vector3::up(); }

    /// World position, rotation and scale, found in one walk to the root with the
    /// same operations as position(), rotation() and TransformPoint.
    struct World {
        Vector3 position;
        Quaternion rotation;
        Vector3 scale;
    };
    World world() const;
    /// InverseTransformPoint against a world pose found already: for one that reads a
    /// transform's position and places a child of it in the same frame.
    static Vector3 InverseTransformPoint(const World& w, Vector3 world);
    /// TransformPoint against a world pose found already.
    static Vector3 TransformPoint(const World& w, Vector3 local) {
        return w.position + w.rotation * Vector3::Scale(w.scale, local);
    }

  private:
    Object& owner_;
};

/// The hooks the runtime calls on every component that has them, each frame or on an
/// application event. A component type has a hook when it (or a class between it and
/// Component) overrides it; the runtime lists a component only under the hooks it has,
/// so a hook no component overrides costs nothing in its stage.
enum ComponentHook : unsigned {
    kHookUpdate = 1u << 0,
    kHookLateUpdate = 1u << 1,
    kHookFixedUpdate = 1u << 2,
    kHookApplicationFocus = 1u << 3,
    kHookApplicationPause = 1u << 4,
    kAllComponentHooks = (1u << 5) - 1,
};

/// Base of every component. Hooks are called by the runtime as the frame order says.
class Component {
  public:
    Component() = default;
    virtual ~Component();
    Component(const Component&) = delete;
    Component& operator=(const Component&) = delete;

    Object& gameObject() const { return *object_; }
    Transform& transform() const;
    Runtime& runtime() const;
    const std::string& name() const;

    bool enabled() const { return enabled_; }
    void SetEnabled(bool on);
    bool isActiveAndEnabled() const;
    bool destroyed() const { return destroyed_; }
    bool awoken() const { return awoken_; }
    bool started() const { return started_; }

    // Delayed calls by name: they fire even while the object is inactive and end
    // when the component is destroyed.
    void Invoke(const std::string& name, float delaySeconds, std::function<void()> fn);
    void InvokeRepeating(const std::string& name, float delaySeconds, float repeatSeconds,
                         std::function<void()> fn);
    void CancelInvoke(const std::string& name);
    void CancelInvoke();
    bool IsInvoking(const std::string& name) const;
    bool IsInvoking() const;

    // Routines: stopped when the object is deactivated or the component destroyed.
    int StartRoutine(Routine routine);
    void StopRoutine(int id);
    void StopAllRoutines();
    bool IsRoutineRunning(int id) const;

    template <class T>
    Handle<T> HandleTo() {
        return Handle<T>(dynamic_cast<T*>(this));
    }

  protected:
    friend class Runtime;
    friend class Object;
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void FixedUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnApplicationFocus(bool /*focus*/) {}
    virtual void OnApplicationPause(bool /*pause*/) {}

  private:
    template <class T>
    friend class Handle;
    Object* object_ = nullptr;
    std::shared_ptr<int> token_ = std::make_shared<int>(0);
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool enabledCalled_ = false;           // OnEnable ran without a matching OnDisable
    bool destroyed_ = false;               // destruction requested
    bool registered_ = false;              // attached and not yet destroyed
    bool listed_ = false;                  // in the runtime's application-event lists
    bool running_ = false;                 // in its frame lists (listed_ and started)
    unsigned hooks_ = kAllComponentHooks;  // ComponentHook bits of the concrete type
    long long order_ = 0;
};

/// A scene object: name, tag, layer, active flags, parent and ordered children.
class Object {
  public:
    Object(Runtime& rt, std::string name);
    ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    Runtime& runtime() const { return rt_; }
    const std::string& name() const { return name_; }
    void SetName(std::string n) { name_ = std::move(n); }
    std::string tag = "Untagged";
    int layer = 0;

    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const { return activeInHierarchy_; }
    void SetActive(bool on);
    bool destroyed() const { return destroyed_; }

    Transform& transform() { return transform_; }
    const Transform& transform() const { return transform_; }

    Object* parent() const { return parent_; }
    /// Moves this object under `parent` (nullptr: the scene root). With `keepWorld` the
    /// world position, rotation and scale stay as they were.
    void SetParent(Object* parent, bool keepWorld = true);
    const std::vector<Object*>& children() const { return children_; }
    int siblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsLastSibling();
    void SetAsFirstSibling();
    /// A child by name, or a descendant by a path of names joined by '/'.
    Object* Find(std::string_view path) const;
    /// "Root/Child/Grandchild".
    std::string Path() const;

    template <class T, class... Args>
    T* AddComponent(Args&&... args) {
        auto c = std::make_shared<T>(std::forward<Args>(args)...);
        T* raw = c.get();
        static_cast<Component*>(raw)->hooks_ = HooksOf<T>();
        Attach(std::move(c));
        return raw;
    }
    /// The ComponentHook bits of T. A hook counts as overridden unless T's name for it
    /// is plainly Component's own: an override T keeps protected or private, which cannot
    /// be named from here, counts as one too, so no hook is ever missed.
    template <class T>
    static constexpr unsigned HooksOf() {
        unsigned h = 0;
        if (!requires { requires std::is_same_v<decltype(&T::Update), void (Component::*)()>; })
            h |= kHookUpdate;
        if (!requires { requires std::is_same_v<decltype(&T::LateUpdate), void (Component::*)()>; })
            h |= kHookLateUpdate;
        if (!requires {
                requires std::is_same_v<decltype(&T::FixedUpdate), void (Component::*)()>;
            })
            h |= kHookFixedUpdate;
        if (!requires {
                requires std::is_same_v<decltype(&T::OnApplicationFocus),
                                        void (Component::*)(bool)>;
            })
            h |= kHookApplicationFocus;
        if (!requires {
                requires std::is_same_v<decltype(&T::OnApplicationPause),
                                        void (Component::*)(bool)>;
            })
            h |= kHookApplicationPause;
        return h;
    }
    /// First component of type T (concrete, base or interface), or nullptr.
    template <class T>
    T* GetComponent() const {
        for (auto& c : components_)
            if (!c->destroyed_)
                if (auto* t = dynamic_cast<T*>(c.get())) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> out;
        for (auto& c : components_)
            if (!c->destroyed_)
                if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
        return out;
    }
    /// Searches this object and its descendants, depth first.
    template <class T>
    T* GetComponentInChildren(bool includeInactive = true) const {
        if (includeInactive || activeInHierarchy())
            if (auto* t = GetComponent<T>()) return t;
        for (auto* ch : children_)
            if (auto* t = ch->GetComponentInChildren<T>(includeInactive)) return t;
        return nullptr;
    }
    template <class T>
    void GetComponentsInChildren(std::vector<T*>& out, bool includeInactive = true) const {
        if (includeInactive || activeInHierarchy()) {
            auto mine = GetComponents<T>();
            out.insert(out.end(), mine.begin(), mine.end());
        }
        for (auto* ch : children_) ch->GetComponentsInChildren<T>(out, includeInactive);
    }
    template <class T>
    T* GetComponentInParent() const {
        for (const Object* o = this; o; o = o->parent_)
            if (auto* t = o->GetComponent<T>()) return t;
        return nullptr;
    }
    const std::vector<std::shared_ptr<Component>>& components() const { return components_; }
    /// The object's RectTransform (the first one added and not destroyed), or nullptr:
    /// what GetComponent<RectTransform>() finds, without a type test per component,
    /// as layouts ask for it of every parent and child on every frame.
    RectTransform* rectTransform() const {
        return rectSlot_ && !rectSlot_->destroyed_ ? rect_ : nullptr;
    }

    Handle<Object> handle() const;

  private:
    friend class Runtime;
    friend class Component;
    template <class T>
    friend class Handle;
    void Attach(std::shared_ptr<Component> c);
    void PropagateActivation(bool nowActive);
    /// Sets the cached hierarchy state of this object and its descendants from their
    /// own flags and their parents'.
    void RefreshHierarchy();
    /// OnEnable of `c`, which the runtime then starts at its next start phase.
    void Enable(Component* c);

    Runtime& rt_;
    std::string name_;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = true;  // activeSelf_ of this object and every parent
    bool destroyed_ = false;
    Object* parent_ = nullptr;
    std::vector<Object*> children_;
    std::vector<std::shared_ptr<Component>> components_;
    RectTransform* rect_ = nullptr;  // set and cleared with the component's attach and removal
    Component* rectSlot_ = nullptr;  // the same component, for its destroyed flag
    Transform transform_{*this};
    std::shared_ptr<int> token_ = std::make_shared<int>(0);
};

inline bool Component::isActiveAndEnabled() const {
    return !destroyed_ && enabled_ && object_ && object_->activeInHierarchy();
}

template <class T>
Handle<T>::Handle(T* target) {
    if (!target) return;
    ptr_ = target;
    if constexpr (std::is_base_of_v<Object, T>) {
        weak_ = std::shared_ptr<const void>(target->token_, target);
    } else if constexpr (std::is_base_of_v<Component, T>) {
        weak_ = std::shared_ptr<const void>(static_cast<Component*>(target)->token_, target);
    } else {
        // An interface implemented by a component.
        auto* comp = dynamic_cast<Component*>(target);
        if (!comp) {
            ptr_ = nullptr;
            return;
        }
        weak_ = std::shared_ptr<const void>(comp->token_, target);
    }
}

template <class T>
Handle<T> MakeHandle(T* target) {
    return Handle<T>(target);
}

/// Shows or hides the object `h` holds; nothing when it is gone.
inline void SetActive(const Handle<Object>& h, bool on) {
    if (Object* o = h.get()) o->SetActive(on);
}
/// The object `h` holds is there and active itself.
inline bool Shown(const Handle<Object>& h) {
    const Object* o = h.get();
    return o && o->activeSelf();
}

}  // namespace engine
