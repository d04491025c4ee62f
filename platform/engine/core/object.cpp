/*
 * Keeps a tree of objects, their transforms and the life cycle of their components. Transforms
 * store local values and work out world values by walking up the parents, so moving a parent needs
 * no update below it. Whether an object is active in the tree is cached instead: a change first
 * refreshes the flags of the whole subtree, then runs the hooks. A component gets Awake once, when
 * its object is first active, and after that OnEnable and OnDisable in turn, with enabledCalled_
 * recording which came last.
 */
#include "platform/engine/core/object.h"

#include <algorithm>

#include "platform/engine/core/runtime.h"
#include "platform/engine/ui/layout.h"

namespace engine {

// ---- Transform ----

// One walk from the root gives an object's world position, rotation and scale
// together, each by the same operations as asking for it alone: asking a parent for
// its position, rotation and scale one by one walks the chain once for each, at
// every level, and her rig's bones sit deep.
Transform::World Transform::world() const {
    Object* p = owner_.parent();
    if (!p) return {localPosition, localRotation, localScale};
    const World w = p->transform().world();
    // Scale first, then rotation, then offset: under an unrotated parent at x = 10 with scale 2,
    // local x = 1 lands at 12.
    return {w.position + w.rotation * Vector3::Scale(w.scale, localPosition),
            w.rotation * localRotation, Vector3::Scale(w.scale, localScale)};
}

Vector3 Transform::position() const {
    Object* p = owner_.parent();
    return p ? p->transform().TransformPoint(localPosition) : localPosition;
}

void Transform::SetPosition(Vector3 world) {
    Object* p = owner_.parent();
    localPosition = p ? p->transform().InverseTransformPoint(world) : world;
}

Quaternion Transform::rotation() const {
    Object* p = owner_.parent();
    return p ? p->transform().rotation() * localRotation : localRotation;
}

void Transform::SetRotation(Quaternion world) {
    Object* p = owner_.parent();
    // World rotation is parent times local, so the parent's inverse has to be applied on the left.
    localRotation = p ? p->transform().rotation().Inverse() * world : world;
}

void Transform::Rotate(Vector3 axis, float degrees) {
    // Normalised each time: a wheel turned every frame for minutes would otherwise
    // drift off unit length and start to scale what it turns.
    localRotation = (localRotation * Quaternion::AngleAxis(degrees, axis)).Normalized();
}

Vector3 Transform::lossyScale() const {
    Object* p = owner_.parent();
    return p ? Vector3::Scale(p->transform().lossyScale(), localScale) : localScale;
}

Vector3 Transform::TransformPoint(Vector3 local) const {
    return TransformPoint(world(), local);
}

Vector3 Transform::InverseTransformPoint(Vector3 world) const {
    return InverseTransformPoint(this->world(), world);
}

// Undoes the world transform in reverse order: offset, rotation, scale. An axis with zero scale
// cannot be undone and gives 0 instead of dividing by zero.
Vector3 Transform::InverseTransformPoint(const World& w, Vector3 world) {
    Vector3 d = w.rotation.Inverse() * (world - w.position);
    Vector3 s = w.scale;
    auto safe = [](float v, float by) { return by == 0 ? 0.0f : v / by; };
    return {safe(d.x, s.x), safe(d.y, s.y), safe(d.z, s.z)};
}

// ---- Component ----

Component::~Component() = default;

Transform& Component::transform() const {
    return object_->transform();
}
Runtime& Component::runtime() const {
    return object_->runtime();
}
const std::string& Component::name() const {
    return object_->name();
}

void Component::SetEnabled(bool on) {
    if (enabled_ == on) return;
    enabled_ = on;
    if (object_) runtime().Relist(this);
    // Before attachment, before Awake or in an inactive object only the flag changes; Attach and
    // PropagateActivation read it later.
    if (!object_ || !object_->activeInHierarchy() || !awoken_) return;
    if (on && !enabledCalled_) {
        // Set before the hook runs, so a nested call from OnEnable sees the component as already
        // enabled.
        enabledCalled_ = true;
        if (!started_) runtime().QueueStart(this);
        OnEnable();
    } else if (!on && enabledCalled_) {
        enabledCalled_ = false;
        OnDisable();
        // Comes after OnDisable so that routines started inside that hook are stopped as well.
        runtime().StopRoutinesOf(this);
    }
}

void Component::Invoke(const std::string& name, float delay, std::function<void()> fn) {
    runtime().AddInvoke(this, name, delay, -1, std::move(fn));
}
void Component::InvokeRepeating(const std::string& name, float delay, float repeat,
                                std::function<void()> fn) {
    runtime().AddInvoke(this, name, delay, repeat, std::move(fn));
}
void Component::CancelInvoke(const std::string& name) {
    runtime().CancelInvokes(this, &name);
}
void Component::CancelInvoke() {
    runtime().CancelInvokes(this, nullptr);
}
bool Component::IsInvoking(const std::string& name) const {
    return runtime().HasInvoke(this, &name);
}
bool Component::IsInvoking() const {
    return runtime().HasInvoke(this, nullptr);
}

int Component::StartRoutine(Routine routine) {
    return runtime().StartRoutine(this, std::move(routine));
}
void Component::StopRoutine(int id) {
    runtime().StopRoutine(id);
}
void Component::StopAllRoutines() {
    runtime().StopRoutinesOf(this);
}
bool Component::IsRoutineRunning(int id) const {
    return runtime().IsRoutineRunning(id);
}

// ---- Object ----

Object::Object(Runtime& rt, std::string name) : rt_(rt), name_(std::move(name)) {}

Object::~Object() = default;

void Object::RefreshHierarchy() {
    bool now = activeSelf_ && (!parent_ || parent_->activeInHierarchy_);
    if (now == activeInHierarchy_) return;  // and so is every descendant's
    activeInHierarchy_ = now;
    // Relisted after the flag is set, so the runtime sees the new state. No hooks run here.
    for (auto& c : components_) rt_.Relist(c.get());
    for (auto* ch : children_) ch->RefreshHierarchy();
}

void Object::Enable(Component* c) {
    c->enabledCalled_ = true;
    if (!c->started_) rt_.QueueStart(c);
    c->OnEnable();
}

Handle<Object> Object::handle() const {
    return Handle<Object>(const_cast<Object*>(this));
}

void Object::Attach(std::shared_ptr<Component> c) {
    Component* raw = c.get();
    // Must come first: transform(), runtime() and name() of the component all go through this
    // pointer.
    raw->object_ = this;
    if (!rectTransform())
        if (auto* r = dynamic_cast<RectTransform*>(raw)) {
            rect_ = r;
            rectSlot_ = raw;
        }
    components_.push_back(std::move(c));
    rt_.Register(raw);
    // In an inactive object Awake waits until PropagateActivation reaches the component.
    if (activeInHierarchy()) {
        raw->awoken_ = true;
        raw->Awake();
        // Everything is checked again because Awake may have disabled or destroyed the component,
        // deactivated the object, or already brought about OnEnable by switching the component off
        // and on.
        if (raw->enabled_ && !raw->destroyed_ && activeInHierarchy() && !raw->enabledCalled_)
            Enable(raw);
    }
}

void Object::PropagateActivation(bool nowActive) {
    // Components first, then children in order: the order the awake hooks of a
    // freshly activated tree run in.
    auto comps = components_;
    // Loops over a copy, since hooks may add or remove components; the shared pointers in it keep
    // each one alive until the loop ends.
    for (auto& c : comps) {
        if (c->destroyed_) continue;
        if (nowActive) {
            if (!c->awoken_) {
                c->awoken_ = true;
                c->Awake();
            }
            if (c->enabled_ && !c->enabledCalled_ && activeInHierarchy()) Enable(c.get());
        } else if (c->enabledCalled_) {
            c->enabledCalled_ = false;
            c->OnDisable();
            rt_.StopRoutinesOf(c.get());
        } else {
            // A component whose OnEnable is not in force may still have routines running, so they
            // are stopped here without a hook.
            rt_.StopRoutinesOf(c.get());
        }
    }
    auto kids = children_;
    // A child that is itself switched off was inactive before and stays so, hence its whole
    // subtree is skipped.
    for (auto* ch : kids)
        if (ch->activeSelf_) ch->PropagateActivation(nowActive);
}

void Object::SetActive(bool on) {
    if (activeSelf_ == on) return;
    bool parentActive = !parent_ || parent_->activeInHierarchy();
    activeSelf_ = on;
    // The whole subtree's flags are updated before any hook runs, so hooks see the new state
    // everywhere.
    RefreshHierarchy();
    // Under an inactive parent the object stays inactive either way, so there is nothing to
    // announce.
    if (parentActive) PropagateActivation(on);
}

void Object::SetParent(Object* parent, bool keepWorld) {
    if (parent == parent_) return;
    for (Object* p = parent; p; p = p->parent_)
        if (p == this) return;  // no cycles
    // World values are taken while the old parent is still linked; afterwards they would be worked
    // out from the new one.
    Vector3 wp = transform_.position();
    Quaternion wr = transform_.rotation();
    Vector3 ws = transform_.lossyScale();
    bool wasActive = activeInHierarchy();
    if (parent_) std::erase(parent_->children_, this);
    parent_ = parent;
    if (parent_) parent_->children_.push_back(this);
    RefreshHierarchy();
    if (keepWorld) {
        transform_.SetPosition(wp);
        transform_.SetRotation(wr);
        Vector3 ps = parent_ ? parent_->transform_.lossyScale() : Vector3::one();
        auto safe = [](float v, float by) { return by == 0 ? v : v / by; };
        // Divides the new parent's scale out: world scale 6 under a parent of 2 becomes local 3.
        // On an axis where the parent's scale is zero, the world value is kept as the local one.
        transform_.localScale = {safe(ws.x, ps.x), safe(ws.y, ps.y), safe(ws.z, ps.z)};
    }
    bool nowActive = activeInHierarchy();
    // Moving between two active parents, or two inactive ones, runs no hooks.
    if (wasActive != nowActive) PropagateActivation(nowActive);
}

int Object::siblingIndex() const {
    if (!parent_) {
        auto roots = rt_.RootObjects();
        auto it = std::find(roots.begin(), roots.end(), this);
        // A root that is not in the runtime's list reports 0.
        return it == roots.end() ? 0 : static_cast<int>(it - roots.begin());
    }
    auto it = std::find(parent_->children_.begin(), parent_->children_.end(), this);
    return static_cast<int>(it - parent_->children_.begin());
}

void Object::SetSiblingIndex(int index) {
    if (!parent_) return;
    auto& v = parent_->children_;
    // Removed first, so the index counts among the remaining siblings: in A, B, C, moving A to 2
    // gives B, C, A, and an index of 5 is clamped to the same place.
    std::erase(v, this);
    index = std::clamp(index, 0, static_cast<int>(v.size()));
    v.insert(v.begin() + index, this);
}
void Object::SetAsLastSibling() {
    // Relies on the clamp in SetSiblingIndex to bring this large index down to the end of the
    // list.
    SetSiblingIndex(1 << 30);
}
void Object::SetAsFirstSibling() {
    SetSiblingIndex(0);
}

// Goes down one name per step, and an empty path gives this object itself. Inactive children are
// found too. Only the first living child of a given name is followed, so with two children "a",
// "a/b" fails if just the second one has a "b".
Object* Object::Find(std::string_view path) const {
    const Object* cur = this;
    while (!path.empty() && cur) {
        auto slash = path.find('/');
        std::string_view part = path.substr(0, slash);
        const Object* next = nullptr;
        for (auto* ch : cur->children_)
            if (!ch->destroyed_ && ch->name_ == part) {
                next = ch;
                break;
            }
        cur = next;
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    }
    return const_cast<Object*>(cur);
}

std::string Object::Path() const {
    std::string p = name_;
    for (const Object* o = parent_; o; o = o->parent_) p = o->name_ + "/" + p;
    return p;
}

}  // namespace engine
