// The rigid-body world on Bullet's discrete dynamics world.
//
// GCC 12 reports a "may be used uninitialized" inside Bullet's own inline
// btBoxShape::getPlane (its local plane is filled by a call it cannot see into)
// wherever a class derived from btBoxShape is compiled; the report is about
// Bullet's header, not this file.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"
#endif
#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <set>
#include <utility>
#include <vector>

#include "platform/engine/physics/physics_world.h"

namespace engine {

namespace {

btVector3 Bt(Vector3 v) {
    return {v.x, v.y, v.z};
}
Vector3 Ours(const btVector3& v) {
    return {v.x(), v.y(), v.z()};
}
bool Finite(Vector3 v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}
bool GoodSize(Vector3 s) {
    return Finite(s) && s.x > 0 && s.y > 0 && s.z > 0;
}

// Two boxes whose nearest points are this close count as touching: a box resting
// on another sits within it (Bullet leaves it some 1e-8 off), a block that stopped
// 0.7 mm from her side does not touch her.
constexpr btScalar kTouchDistance = 1e-4f;
// Bullet keeps a box's outer faces where its size puts them and rounds its
// corners by this margin in the distance tests.
constexpr btScalar kMargin = 0.001f;
// Contacts are found this far ahead (speculative contacts): the solver then lets a
// box close the gap in the step and no further, so a falling box lands on the top
// face in the step it reaches it, never inside, and nothing moving less than this
// in one step (25 m/s at a 0.02 s step) passes through a box.
constexpr btScalar kAheadDistance = 0.5f;
// Below this speed (m/s) for Bullet's deactivation time (2 s) a box falls asleep.
constexpr btScalar kSleepSpeed = 0.01f;

// A box whose contacts are kept up to kAheadDistance apart.
class AheadBox : public btBoxShape {
  public:
    using btBoxShape::btBoxShape;
    btScalar getContactBreakingThreshold(btScalar) const override { return kAheadDistance; }
};

std::unique_ptr<btBoxShape> MakeShape(Vector3 size) {
    auto shape = std::make_unique<AheadBox>(Bt(size * 0.5f));
    shape->setMargin(std::min<btScalar>(kMargin, std::min({size.x, size.y, size.z}) * 0.25f));
    return shape;
}

}  // namespace

struct PhysicsWorld::Impl {
    struct Body {
        BodyType type = BodyType::Dynamic;
        bool gravityOn = true;
        btVector3 linearFactor{1, 1, 1};
        Vector3 size{};
        std::unique_ptr<btBoxShape> shape;
        std::unique_ptr<btRigidBody> body;
    };

    btDefaultCollisionConfiguration config;
    btCollisionDispatcher dispatcher{&config};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &config};
    std::map<BodyId, Body> bodies;
    BodyId nextId = 1;
    float step = 0.02f;
    double accumulator = 0;
    std::set<std::pair<BodyId, BodyId>> touching;
    ContactHandler handler;

    Impl() {
        world.setGravity(btVector3(0, -9.81f, 0));
        // Bullet's own box pair test reports only boxes that already overlap; the
        // distance test (GJK) reports gaps too, which the contacts ahead need.
        dispatcher.registerCollisionCreateFunc(
            BOX_SHAPE_PROXYTYPE, BOX_SHAPE_PROXYTYPE,
            config.getCollisionAlgorithmCreateFunc(CONVEX_SHAPE_PROXYTYPE, CONVEX_SHAPE_PROXYTYPE));
        // What a step finds overlapping is put out in that step, as a position
        // correction that leaves no velocity behind.
        world.getSolverInfo().m_splitImpulsePenetrationThreshold = 0;
        world.getSolverInfo().m_splitImpulseTurnErp = 1;
        world.getSolverInfo().m_erp2 = 1;
        // Only boxes awake or moved by code need their bounds recomputed.
        world.setForceUpdateAllAabbs(false);
    }
    ~Impl() {
        for (auto& [id, b] : bodies) world.removeRigidBody(b.body.get());
    }

    Body* Find(BodyId id) {
        auto it = bodies.find(id);
        return it == bodies.end() ? nullptr : &it->second;
    }
    const Body* Find(BodyId id) const {
        auto it = bodies.find(id);
        return it == bodies.end() ? nullptr : &it->second;
    }

    // Puts a body (back) into the world with the state its type asks for. Bullet
    // files a body in the broadphase as dynamic or static/kinematic when it is
    // added, so a change of type takes it out and in again.
    void Configure(Body& b) {
        btRigidBody* rb = b.body.get();
        if (rb->isInWorld()) world.removeRigidBody(rb);
        bool kinematic = b.type == BodyType::Kinematic;
        // No inertia: a box never turns. (A zero mass marks a body static, which
        // a kinematic box is not: the flags are set after it.)
        rb->setMassProps(kinematic ? 0 : 1, btVector3(0, 0, 0));
        int flags = rb->getCollisionFlags() &
                    ~(btCollisionObject::CF_KINEMATIC_OBJECT | btCollisionObject::CF_STATIC_OBJECT);
        rb->setCollisionFlags(kinematic ? flags | btCollisionObject::CF_KINEMATIC_OBJECT : flags);
        rb->setLinearFactor(kinematic ? btVector3(1, 1, 1) : b.linearFactor);
        rb->setAngularFactor(0);
        rb->setLinearVelocity(btVector3(0, 0, 0));
        rb->setAngularVelocity(btVector3(0, 0, 0));
        rb->clearForces();
        // A kinematic body's velocity is its move since the last step: none yet.
        rb->setInterpolationWorldTransform(rb->getWorldTransform());
        rb->setInterpolationLinearVelocity(btVector3(0, 0, 0));
        world.addRigidBody(rb);
        // A box that has not moved for a while sleeps: Bullet skips a pair of
        // sleeping (or static) boxes in a step, so a tower at rest costs nearly
        // nothing. Any change code makes wakes every box (Wake), so one left
        // standing in the air when its support goes falls; a moving kinematic box
        // wakes what it touches.
        rb->setSleepingThresholds(kSleepSpeed, kSleepSpeed);
        rb->forceActivationState(ACTIVE_TAG);
        ApplyGravity(b);
        Wake();
    }

    void Wake() {
        for (auto& [id, b] : bodies)
            if (b.body->isInWorld()) b.body->activate(true);
    }

    void ApplyGravity(Body& b) {
        btRigidBody* rb = b.body.get();
        int flags = rb->getFlags() & ~BT_DISABLE_WORLD_GRAVITY;
        bool on = b.gravityOn && b.type == BodyType::Dynamic;
        rb->setFlags(on ? flags : flags | BT_DISABLE_WORLD_GRAVITY);
        rb->setGravity(on ? world.getGravity() : btVector3(0, 0, 0));
    }

    // Bullet finds contacts at the positions a step starts from; they are found
    // again at the positions it ends at, so a begin is reported for the step that
    // brought the two together.
    std::vector<std::pair<BodyId, BodyId>> ContactBegins() {
        world.performDiscreteCollisionDetection();
        std::set<std::pair<BodyId, BodyId>> now;
        for (int i = 0; i < dispatcher.getNumManifolds(); ++i) {
            btPersistentManifold* m = dispatcher.getManifoldByIndexInternal(i);
            bool touch = false;
            for (int p = 0; p < m->getNumContacts() && !touch; ++p)
                touch = m->getContactPoint(p).getDistance() <= kTouchDistance;
            if (!touch) continue;
            BodyId a = m->getBody0()->getUserIndex(), b = m->getBody1()->getUserIndex();
            if (a > b) std::swap(a, b);
            now.insert({a, b});
        }
        std::vector<std::pair<BodyId, BodyId>> begins;
        std::set_difference(now.begin(), now.end(), touching.begin(), touching.end(),
                            std::back_inserter(begins));
        touching = std::move(now);
        return begins;
    }

    void Forget(BodyId id) {
        for (auto it = touching.begin(); it != touching.end();)
            it = it->first == id || it->second == id ? touching.erase(it) : std::next(it);
    }
};

PhysicsWorld::PhysicsWorld() : impl_(std::make_unique<Impl>()) {}
PhysicsWorld::~PhysicsWorld() = default;

void PhysicsWorld::SetGravity(Vector3 gravity) {
    // The same gravity again (a host setting it every step) changes nothing and
    // wakes nothing.
    if (!Finite(gravity) || impl_->world.getGravity() == Bt(gravity)) return;
    impl_->world.setGravity(Bt(gravity));
    // Bullet gives the world's gravity only to bodies that are awake and dynamic.
    for (auto& [id, b] : impl_->bodies) impl_->ApplyGravity(b);
    impl_->Wake();
}

Vector3 PhysicsWorld::gravity() const {
    return Ours(impl_->world.getGravity());
}

bool PhysicsWorld::SetFixedStep(float seconds) {
    if (!std::isfinite(seconds) || seconds <= 0) return false;
    impl_->step = seconds;
    return true;
}

float PhysicsWorld::fixedStep() const {
    return impl_->step;
}

int PhysicsWorld::Advance(float frameTime) {
    if (!std::isfinite(frameTime) || frameTime < 0) frameTime = 0;
    impl_->accumulator += std::min(frameTime, kMaxFrameTime);
    int steps = 0;
    while (impl_->accumulator >= impl_->step) {
        impl_->accumulator -= impl_->step;
        Step();
        ++steps;
    }
    return steps;
}

void PhysicsWorld::Step() {
    // No sub-steps and no interpolation: one call is one step of exactly `step`.
    impl_->world.stepSimulation(impl_->step, 0, impl_->step);
    auto begins = impl_->ContactBegins();
    for (auto [a, b] : begins) {
        // An earlier handler may have removed one of them.
        if (!impl_->handler || !Has(a) || !Has(b)) continue;
        impl_->handler(a, b);
    }
}

BodyId PhysicsWorld::AddBox(BodyType type, Vector3 center, Vector3 size) {
    if (!GoodSize(size) || !Finite(center)) return 0;
    BodyId id = impl_->nextId++;
    Impl::Body& b = impl_->bodies[id];
    b.type = type;
    b.size = size;
    b.shape = MakeShape(size);
    btRigidBody::btRigidBodyConstructionInfo info(1, nullptr, b.shape.get(), btVector3(0, 0, 0));
    info.m_startWorldTransform.setIdentity();
    info.m_startWorldTransform.setOrigin(Bt(center));
    b.body = std::make_unique<btRigidBody>(info);
    b.body->setUserIndex(id);
    impl_->Configure(b);
    return id;
}

void PhysicsWorld::Remove(BodyId id) {
    auto it = impl_->bodies.find(id);
    if (it == impl_->bodies.end()) return;
    impl_->world.removeRigidBody(it->second.body.get());
    impl_->bodies.erase(it);
    impl_->Forget(id);
    impl_->Wake();
}

bool PhysicsWorld::Has(BodyId id) const {
    return impl_->Find(id) != nullptr;
}

bool PhysicsWorld::SetBoxSize(BodyId id, Vector3 size) {
    Impl::Body* b = impl_->Find(id);
    if (!b || !GoodSize(size)) return false;
    auto shape = MakeShape(size);
    btRigidBody* rb = b->body.get();
    // The pair algorithms and contacts hold the old shape: drop them first.
    impl_->broadphase.getOverlappingPairCache()->cleanProxyFromPairs(rb->getBroadphaseHandle(),
                                                                     &impl_->dispatcher);
    rb->setCollisionShape(shape.get());
    b->shape = std::move(shape);
    b->size = size;
    impl_->world.updateSingleAabb(rb);
    impl_->Wake();
    return true;
}

Vector3 PhysicsWorld::BoxSize(BodyId id) const {
    const Impl::Body* b = impl_->Find(id);
    return b ? b->size : Vector3{};
}

void PhysicsWorld::SetPosition(BodyId id, Vector3 center) {
    Impl::Body* b = impl_->Find(id);
    if (!b || !Finite(center)) return;
    btRigidBody* rb = b->body.get();
    btTransform t = rb->getWorldTransform();
    // Put back where it is (a host syncing every box each step): nothing changes,
    // and nothing is woken.
    if (t.getOrigin() == Bt(center)) return;
    t.setOrigin(Bt(center));
    rb->setWorldTransform(t);
    // A dynamic box is put there; a kinematic one moves there over the next step.
    if (b->type == BodyType::Dynamic) rb->setInterpolationWorldTransform(t);
    impl_->Wake();
    impl_->world.updateSingleAabb(rb);
}

Vector3 PhysicsWorld::Position(BodyId id) const {
    const Impl::Body* b = impl_->Find(id);
    return b ? Ours(b->body->getWorldTransform().getOrigin()) : Vector3{};
}

void PhysicsWorld::SetVelocity(BodyId id, Vector3 velocity) {
    Impl::Body* b = impl_->Find(id);
    if (!b || b->type != BodyType::Dynamic || !Finite(velocity)) return;
    const btVector3 v = Bt(velocity) * b->linearFactor;
    if (b->body->getLinearVelocity() == v) return;
    b->body->setLinearVelocity(v);
    impl_->Wake();
}

Vector3 PhysicsWorld::Velocity(BodyId id) const {
    const Impl::Body* b = impl_->Find(id);
    return b ? Ours(b->body->getLinearVelocity()) : Vector3{};
}

void PhysicsWorld::SetKinematic(BodyId id, bool kinematic) {
    Impl::Body* b = impl_->Find(id);
    BodyType type = kinematic ? BodyType::Kinematic : BodyType::Dynamic;
    if (!b || b->type == type) return;
    b->type = type;
    impl_->Configure(*b);
}

bool PhysicsWorld::IsKinematic(BodyId id) const {
    const Impl::Body* b = impl_->Find(id);
    return b && b->type == BodyType::Kinematic;
}

void PhysicsWorld::SetGravityEnabled(BodyId id, bool on) {
    Impl::Body* b = impl_->Find(id);
    if (!b || b->gravityOn == on) return;
    b->gravityOn = on;
    impl_->ApplyGravity(*b);
    impl_->Wake();
}

bool PhysicsWorld::GravityEnabled(BodyId id) const {
    const Impl::Body* b = impl_->Find(id);
    return b && b->gravityOn;
}

void PhysicsWorld::FreezePosition(BodyId id, bool x, bool y, bool z) {
    Impl::Body* b = impl_->Find(id);
    const btVector3 factor(x ? 0 : 1, y ? 0 : 1, z ? 0 : 1);
    if (!b || b->linearFactor == factor) return;
    b->linearFactor = factor;
    if (b->type == BodyType::Dynamic) {
        b->body->setLinearFactor(b->linearFactor);
        b->body->setLinearVelocity(b->body->getLinearVelocity() * b->linearFactor);
    }
    impl_->Wake();
}

void PhysicsWorld::SetContactHandler(ContactHandler handler) {
    impl_->handler = std::move(handler);
}

bool PhysicsWorld::Touching(BodyId a, BodyId b) const {
    if (a > b) std::swap(a, b);
    return impl_->touching.count({a, b}) > 0;
}

}  // namespace engine
