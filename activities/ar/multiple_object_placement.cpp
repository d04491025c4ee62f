/*
 * Brings a spawned object onto a detected surface and moves it there over several frames.
 * spawnObject creates it and notes its full size, StartAppearance shrinks it and sets the route,
 * and SendObjectToDetectedPosition, called repeatedly, grows it, waits briefly and slides it to
 * the end point. StartSlide enters the same sequence at the slide for a dragged object. The
 * remaining operations act on whichever object TouchIndicatorHandler::hitObject names, and do
 * nothing when it has no SpawningObjectDetails.
 */
#include "activities/ar/multiple_object_placement.h"

#include <cmath>

#include "activities/ar/ar_common.h"
#include "activities/ar/ar_placement.h"
#include "framework/core/mlog.h"
#include "platform/engine/core/per_runtime.h"
#include "platform/engine/core/runtime.h"
#include "platform/engine/physics/collider.h"
#include "platform/engine/scene/camera.h"
#include "platform/engine/scene/input.h"
#include "platform/engine/scene/pose.h"

using engine::Handle;
using engine::Input;
using engine::Object;
using engine::TouchPhase;
using engine::Vector2;
using engine::Vector3;

engine::PerRuntime<std::vector<engine::MaterialPtr>> PrefabMaterialHandler::SpawningObjectMaterials;
// These statics are shared by all components of this class in a runtime, while the markers, times
// and flags of a movement belong to one component.
engine::PerRuntime<Handle<Object>> MultipleObjectPlacement::spawnedObject;
engine::PerRuntime<bool> MultipleObjectPlacement::isObjectPlaced = false;
engine::PerRuntime<Vector3> MultipleObjectPlacement::spawnScale{};
engine::PerRuntime<Handle<Object>> MultipleObjectPlacement::percentageIndicator;
engine::PerRuntime<Handle<Object>> MultipleObjectPlacement::percentageIndicatorPrefab;
engine::PerRuntime<Handle<Object>> MultipleObjectPlacement::scanSurface;

namespace {

float Now() {
    return static_cast<float>(engine::Runtime::Current().time().time);
}

// Null when no object with details is touched, which is why the callers test the result.
SpawningObjectDetails* Touched() {
    return SpawningObjectDetails::Of(TouchIndicatorHandler::hitObject->get());
}

// A whole-degree angle is "flat" when it rounds (halves to even) to 0 or 360.
bool Flat(float degrees) {
    // For example 359.6 rounds to 360 and 0.5 to 0, both flat, while 1.5 rounds to 2 and is not.
    float r = std::nearbyint(degrees);
    return r == 0 || r == 360;
}

}  // namespace

engine::Camera* MultipleObjectPlacement::arCamera() const {
    Object* o = arCameraObject.get();
    return o ? o->GetComponent<engine::Camera>() : nullptr;
}

Object* MultipleObjectPlacement::spawnObject(const std::string& templateName) {
    spawnRequested = true;
    // Stays false until the slide arrives, which keeps showTouchIndicator and
    // freezePositionWhenRotate idle while the object appears.
    isObjectPlaced = false;
    Object* o = runtime().Instantiate(templateName, &gameObject());
    if (!o) {
        MLog::Warn("MultipleObjectPlacement: no template " + templateName);
        return nullptr;
    }
    SetLayerRecursively(*o, gameObject().layer);
    spawnedObject = o->handle();
    // Must be read before StartAppearance shrinks the object, because growth uses this value as
    // its target.
    spawnScale = o->transform().localScale;
    if (auto* d = o->GetComponent<SpawningObjectDetails>())
        if (Object* ind = d->scalePersentageIndicator()) {
            // Without a box collider the size stays zero, and so does the indicator's scale.
            Vector3 size{};
            if (auto* box = o->GetComponentInChildren<engine::BoxCollider>())
                size = box->worldMax() - box->worldMin();
            ind->transform().localScale = size * 0.0015f;
            // The height follows the collider: a box 2 units tall puts the indicator at y = 2.4,
            // with a y scale of 0.003.
            ind->transform().SetPosition({0, size.y * 1.2f, 0});
        }
    return o;
}

std::string MultipleObjectPlacement::RecognizePlane(engine::Quaternion rotation) {
    return RecognizeEuler(engine::EulerAngles(rotation));
}

// Only tilt about x and z counts; turning about y leaves a surface level. Angles (0, 90, 0) give
// "Horizontal" and (90, 0, 0) give "Vertical".
std::string MultipleObjectPlacement::RecognizeEuler(Vector3 e) {
    if (!Flat(e.x)) return "Vertical";
    if (!Flat(e.z)) return "Vertical";
    return "Horizontal";
}

std::string MultipleObjectPlacement::PlaneRecognizor(engine::Quaternion ArPlaneRotation) {
    planeKind = RecognizePlane(ArPlaneRotation);
    return planeKind;
}

// Each canvas is flipped from its own state, so two that start opposite stay opposite and take
// turns.
void MultipleObjectPlacement::showHideCanvas() {
    canvasToggled = !canvasToggled;
    if (Object* c = canvas.get()) c->SetActive(!c->activeSelf());
    if (Object* c = canvasPartner.get()) c->SetActive(!c->activeSelf());
}

void MultipleObjectPlacement::MultipleTouchHandler() {
    grab.FollowFingerCount(isMultiTouch);
}

bool MultipleObjectPlacement::TryGetTouchPosition(Vector2& touchPosition) {
    return grab.TryGetTouchPosition(arCamera(), TouchIndicatorHandler::hitObject->get(), isDragging,
                                    touchPosition);
}

void MultipleObjectPlacement::showTouchIndicator() {
    SpawningObjectDetails* d = Touched();
    // The object must have arrived and its own setting must allow the indicator; hiding has no
    // such conditions.
    if (isObjectPlaced && d && d->enableTouchIndicator()) d->SetTouchIndicator(true);
}

void MultipleObjectPlacement::hideTouchIndicator() {
    if (SpawningObjectDetails* d = Touched()) d->SetTouchIndicator(false);
}

void MultipleObjectPlacement::ShowScalePercentageIndicator(const std::string& Percentage) {
    if (SpawningObjectDetails* d = Touched()) d->ShowPercentage(Percentage);
}

void MultipleObjectPlacement::hideScalePercentageIndicator() {
    if (SpawningObjectDetails* d = Touched()) d->SetPercentageIndicator(false);
}

void MultipleObjectPlacement::resetToInitialScale() {
    // Two taps on empty space (or after the release) touch nothing: nothing to reset.
    if (SpawningObjectDetails* d = Touched()) d->transform().localScale = d->initialScale;
}

bool MultipleObjectPlacement::IsPointerOverUIObject() {
    return PlaceOnPlane::IsPointerOverUIObject();
}

// Call it before a twist starts: freezePositionWhenRotate compares with these values and moves the
// object back to this position.
void MultipleObjectPlacement::RememberPose() {
    if (SpawningObjectDetails* d = Touched()) {
        lastPosition = d->transform().position();
        lastRotation = d->transform().rotation();
    }
}

void MultipleObjectPlacement::freezePositionWhenRotate() {
    if (!isObjectPlaced || Input::touchCount() <= 1) return;
    SpawningObjectDetails* d = Touched();
    if (!d) return;
    // The touched object is the one compared and the one kept in place.
    engine::Transform& tr = d->transform();
    // A changed rotation means a twist, so any shift that came with it is undone; an unchanged one
    // lets the object move and takes its new place as the reference. Say (1, 0, 0) was remembered
    // and a twist leaves the object at (1.2, 0, 0): it goes back to (1, 0, 0), and the new
    // rotation is what the next call compares with.
    if (!engine::SameRotation(lastRotation, tr.rotation())) {
        tr.SetPosition(lastPosition);
        lastRotation = tr.rotation();
        TouchIndicatorHandler::isTouchedTheObject = true;
    } else {
        lastPosition = tr.position();
    }
}

// Needs an object from spawnObject first, as it takes both the object and, through spawnScale, the
// size to grow to from there.
void MultipleObjectPlacement::StartAppearance(Vector3 from, Vector3 to) {
    Object* o = spawnedObject->get();
    if (!o) return;
    o->transform().SetPosition(from);
    o->transform().localScale = Vector3{kStartScale, kStartScale, kStartScale};
    startMarker = from;
    endMarker = to;
    journeyLength = engine::Distance(from, to);
    moveStartTime = Now();
    growthEndTime = moveStartTime;
    isGrowing = true;
    isMoving = false;
    moveArmed = true;
    moveTimerStarted = false;
}

void MultipleObjectPlacement::StartSlide(Vector3 to) {
    SpawningObjectDetails* d = Touched();
    if (!d) return;
    // The start and the timer are kept so that each finger movement does not begin the slide anew.
    if (isMoving && spawnedObject->get() == &d->gameObject()) {
        // Following the finger: the slide keeps its start and aims further on.
        endMarker = to;
        journeyLength = engine::Distance(startMarker, to);
        return;
    }
    spawnedObject = d->gameObject().handle();
    spawnScale = d->transform().localScale;
    startMarker = d->transform().position();
    endMarker = to;
    journeyLength = engine::Distance(startMarker, to);
    // Places the end of growth 1.15 s in the past, so the test against kSlideWait (0.15 s) passes
    // on the next step.
    growthEndTime = Now() - kSlideWait - 1;  // no wait after a drag
    isGrowing = false;
    isMoving = true;
    moveArmed = true;
    moveTimerStarted = false;
}

void MultipleObjectPlacement::SendObjectToDetectedPosition() {
    if (!isMoving && !isGrowing) return;
    Object* o = spawnedObject->get();
    // The object can be destroyed in mid-movement; clearing both flags makes later calls return at
    // once.
    if (!o) {
        isMoving = isGrowing = false;
        return;
    }
    engine::Transform& tr = o->transform();
    float now = Now();
    if (isGrowing) {
        // The second test skips growth for targets smaller than the starting size, which are set
        // directly below.
        if (!engine::SamePoint(tr.localScale, spawnScale) &&
            !(tr.localScale.Magnitude() > spawnScale->Magnitude())) {
            // With growthSpeed 5 growth takes 0.2 s. Towards a scale of 1, after 0.1 s t is 0.5
            // and the scale 0.1 + 0.9 * 0.5 = 0.55.
            float t = engine::Clamp01((now - moveStartTime) * growthSpeed);
            auto grow = [t](float target) { return kStartScale + (target - kStartScale) * t; };
            tr.localScale = {grow(spawnScale->x), grow(spawnScale->y), grow(spawnScale->z)};
            // Renewed on every growing step, so the wait before the slide counts from the last
            // one.
            growthEndTime = now;
            return;
        }
        tr.localScale = spawnScale;
        isMoving = true;
        isGrowing = false;
        speed = engine::Distance(startMarker, endMarker);
        startMarker = tr.position();
        if (auto* d = o->GetComponent<SpawningObjectDetails>()) {
            // The full size is stored only now, after growth, as the scale resetToInitialScale
            // returns to.
            d->initialScale = tr.localScale;
            if (Object* shadow = d->shadowPlane()) shadow->SetActive(d->enableShadowPlane());
        }
    }
    if (now - growthEndTime <= kSlideWait) return;
    if (!moveTimerStarted) {
        // The slide's clock starts at its first step after the wait, so the waiting time does not
        // make the object jump ahead.
        moveStartTime = now;
        moveTimerStarted = true;
    }
    speed = engine::Distance(startMarker, endMarker);
    float dt = engine::Runtime::Current().time().deltaTime;
    // Guards the division when start and end coincide; such a journey counts as arrived below.
    if (journeyLength > 1e-6f) {
        // speed and journeyLength normally hold the same distance and cancel out, leaving t = dt *
        // elapsed * 300. At 60 frames per second, 0.1 s gives t = 0.5 and 0.2 s gives 1. Since
        // Lerp starts from the fixed startMarker, t is the share of the whole route.
        float t = engine::Clamp01(dt * (now - moveStartTime) * speed * 300 / journeyLength);
        tr.SetPosition(Vector3::Lerp(startMarker, endMarker, t));
    }
    // Arrived when close to the end point itself (not merely as far from the origin).
    if (journeyLength <= 1e-6f || engine::Distance(tr.position(), endMarker) < 1e-3f) {
        // Puts the object exactly on the end point, removing the remainder the 0.001 tolerance
        // allows.
        tr.SetPosition(endMarker);
        moveTimerStarted = moveArmed = isMoving = false;
        isObjectPlaced = true;
    }
}
