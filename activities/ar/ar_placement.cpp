/*
 * Fits an object to size, animates it to a detected surface, and turns touches into picking,
 * dragging, scaling and twisting. TouchIndicatorHandler casts a ray from the touch and keeps the
 * result in the static hitObject, which ScaleRotateHandler and the percentage labels then read, so
 * picking has to run first in a frame. The hit outlives the touch for a short time, which lets
 * limits and labels settle after the fingers lift. PlaceOnPlane works on its own spawnedObject
 * instead, and its moves advance only while SendObjectToDetectedPosition is being called. The
 * statics are held per runtime.
 */
#include "activities/ar/ar_placement.h"

#include <algorithm>
#include <cmath>

#include "activities/ar/ar_scene_helpers.h"
#include "activities/ar/multiple_object_placement.h"
#include "framework/core/mlog.h"
#include "framework/data/data_util.h"
#include "platform/engine/core/format.h"
#include "platform/engine/core/per_runtime.h"
#include "platform/engine/core/runtime.h"
#include "platform/engine/physics/raycast.h"
#include "platform/engine/scene/camera.h"
#include "platform/engine/scene/pose.h"
#include "platform/engine/ui/widgets.h"

using engine::Handle;
using engine::Input;
using engine::Object;
using engine::TouchPhase;
using engine::Vector2;
using engine::Vector3;

engine::PerRuntime<bool> PlaceOnPlane::isObjectPlaced = false;
engine::PerRuntime<Vector3> PlaceOnPlane::initialObjectScale{};
engine::PerRuntime<bool> PlaceOnPlane::IsAR_Scale_Guiding = false;
// Written by Pick and emptied by ReleaseStep once the hold has run out, so readers must expect an
// empty handle.
engine::PerRuntime<Handle<Object>> TouchIndicatorHandler::hitObject;
engine::PerRuntime<Handle<Object>> TouchIndicatorHandler::previousHitObject;
// Set while a finger rests or moves on a picked object; cleared on release here and also by
// TouchGrab when the touch count is not one.
engine::PerRuntime<bool> TouchIndicatorHandler::isTouchedTheObject = false;

namespace {

float Now() {
    return static_cast<float>(engine::Runtime::Current().time().time);
}

float FrameTime() {
    return engine::Runtime::Current().time().deltaTime;
}

bool Ended(TouchPhase p) {
    // A touch the system takes away ends like a release.
    return p == TouchPhase::Ended || p == TouchPhase::Canceled;
}

// One axis past the limit is enough, so an unevenly scaled object is caught by its most extreme
// side.
bool AnyAxisBelow(Vector3 s, Vector3 limit) {
    return s.x < limit.x || s.y < limit.y || s.z < limit.z;
}

bool AnyAxisAbove(Vector3 s, Vector3 limit) {
    return s.x > limit.x || s.y > limit.y || s.z > limit.z;
}

}  // namespace

// ---- SpawningObjectDetails ----

void SpawningObjectDetails::Start() {
    initialPlacedRotation = transform().rotation();
    // Percentages and scale limits are measured against this value; PlaceOnPlane::Init writes it
    // as well.
    initialScale = transform().localScale;
    if (Object* o = shadowPlane()) o->SetActive(false);
    SetTouchIndicator(false);
    SetPercentageIndicator(false);
}

void SpawningObjectDetails::SetTouchIndicator(bool on) const {
    if (Object* o = touchIndicator()) o->SetActive(on);
}

void SpawningObjectDetails::SetPercentageIndicator(bool on) const {
    if (Object* o = scalePersentageIndicator()) o->SetActive(on);
}

namespace {
// Gives null at whichever level of the hierarchy is missing, so an indicator without a label can
// still be shown and hidden.
engine::Text* LabelOf(Object* indicator) {
    if (!indicator || indicator->children().empty()) return nullptr;
    Object* first = indicator->children()[0];
    if (first->children().empty()) return nullptr;
    return first->children()[0]->GetComponent<engine::Text>();
}
}  // namespace

void SpawningObjectDetails::ShowPercentage(const std::string& text) const {
    Object* ind = scalePersentageIndicator();
    if (!ind) return;
    ind->SetActive(true);
    if (engine::Text* label = LabelOf(ind)) label->text = text + "%";
}

// Returns the text as ShowPercentage stored it, sign included: after ShowPercentage("250") this is
// "250%".
std::string SpawningObjectDetails::percentageText() const {
    engine::Text* label = LabelOf(scalePersentageIndicator());
    return label ? label->text : std::string();
}

// Accepts null, which lets callers pass the content of an empty handle directly.
SpawningObjectDetails* SpawningObjectDetails::Of(Object* o) {
    return o ? o->GetComponentInParent<SpawningObjectDetails>() : nullptr;
}

// ---- PlaceOnPlane ----

void PlaceOnPlane::OnEnable() {
    SetActive(Guide_Scale_Obj, false);
}

engine::Camera* PlaceOnPlane::arCamera() const {
    Object* o = ArCamera.get();
    return o ? o->GetComponent<engine::Camera>() : nullptr;
}

// Looks on the spawned object itself, not on its parents as Of does, so the details component must
// sit on that very object.
SpawningObjectDetails* PlaceOnPlane::details() const {
    Object* o = spawnedObject.get();
    return o ? o->GetComponent<SpawningObjectDetails>() : nullptr;
}

// Init runs at most once per component, and the flag is set even when Init finds nothing to place.
// spawnedObject therefore has to be assigned before the first call.
void PlaceOnPlane::change_to_recognizing() {
    if (!isInitialised) {
        Init();
        isInitialised = true;
    }
    isObjectPlaced = false;
    SetActive(TipsObj, true);
    SetActive(CatchScreen, false);
    SetActive(RecordVideo_Start, false);
    SetActive(RecordVideo_Stop, false);
}

void PlaceOnPlane::Init() {
    Object* obj = spawnedObject.get();
    SpawningObjectDetails* d = details();
    if (!obj || !d) {
        MLog::Warn("PlaceOnPlane: no object to place");
        return;
    }
    Vector3 size = d->getBoxColliderSize();
    if (Object* ind = d->scalePersentageIndicator()) {
        // The indicator is sized and raised by the collider: a height of 2 gives a y scale of
        // 0.003 and a y position of 2.4.
        ind->transform().localScale = size * 0.0015f;
        ind->transform().SetPosition({0, size.y * 1.2f, 0});
    }
    initialObjectScale = obj->transform().localScale;
    // Taken before the fit in the next step, so resetToInitialScale and the percentages refer to
    // the scale the object had before it was fitted.
    d->initialScale = obj->transform().localScale;
    keepObjectWithInClippingValue(obj);
    initRotation = obj->transform().rotation();
}

// Scales the object by 0.1 over its longest collider side. With sides 0.5, 2 and 1 the longest is
// 2, so a scale of 1 becomes 0.05. The stored collider size does not change with the scale, so a
// second call shrinks the object again.
void PlaceOnPlane::keepObjectWithInClippingValue(Object* Obj) {
    SpawningObjectDetails* d = SpawningObjectDetails::Of(Obj);
    if (!Obj || !d) return;
    Vector3 size = d->getBoxColliderSize();
    maxColliderSize = std::max({size.x, size.y, size.z});
    if (!(maxColliderSize > 0)) {
        // No size to fit against: the object keeps its scale.
        MLog::Warn("PlaceOnPlane: the box collider size is not positive; the object is not fitted");
        return;
    }
    Obj->transform().localScale = Obj->transform().localScale * 0.1f / maxColliderSize;
}

// The stored key makes the scale guide appear once: the key is written as the guide opens, and
// later calls return at the first check.
void PlaceOnPlane::onScanPlaneSuccess() {
    if (DataUtil::GetBoolOrDefault(kGuideKey, false)) return;
    DataUtil::SetBool(kGuideKey, true);
    IsAR_Scale_Guiding = true;
    SetActive(Guide_Scale_Obj, true);
}

void PlaceOnPlane::MultipleTouchHandler() {
    grab.FollowFingerCount(isMultiTouch);
}

// With exactly one finger nothing changes. Going from two fingers to one therefore leaves
// isMultiTouch true until the last finger is lifted, so the remaining finger still counts as part
// of the two-finger gesture.
void TouchGrab::FollowFingerCount(bool& isMultiTouch) {
    int n = Input::touchCount();
    if (n == 0) {
        isMultiTouch = false;
        grabOffset = {};
    } else if (n >= 2) {
        isMultiTouch = true;
        grabOffset = {};
    }
}

// Adds the offset between finger and object centre to the touch. Finger at (100, 200) and centre
// at (110, 190) give an offset of (10, -10); when the finger moves to (150, 200) the answer is
// (160, 190).
bool TouchGrab::TryGetTouchPosition(engine::Camera* cam, Object* obj, bool& isDragging,
                                    Vector2& touchPosition) {
    if (Input::touchCount() != 1) {
        TouchIndicatorHandler::isTouchedTheObject = false;
        isDragging = false;
        touchPosition = {};
        return false;
    }
    engine::Touch t = Input::GetTouch(0);
    auto takeHold = [&] {
        grabTouchPosition = t.position;
        // Without a camera or object the finger's own point is used, which makes the offset zero
        // and the result the plain touch position.
        grabScreenPoint = cam && obj ? cam->WorldToScreenPoint(obj->transform().position())
                                     : Vector3{t.position.x, t.position.y, 0};
        grabOffset = Vector2{grabScreenPoint.x, grabScreenPoint.y} - t.position;
    };
    switch (t.phase) {
        case TouchPhase::Began:
        case TouchPhase::Stationary:
            // A resting finger takes hold anew each frame, so the offset stays right even if the
            // object moved under it in the meantime.
            takeHold();
            break;
        case TouchPhase::Moved:
            // A zero offset stands for no hold, as FollowFingerCount leaves it. The first movement
            // then only takes hold, and a later one counts as dragging.
            if (grabOffset != Vector2{})
                isDragging = true;
            else
                takeHold();
            break;
        case TouchPhase::Ended:
        case TouchPhase::Canceled:
            TouchIndicatorHandler::isTouchedTheObject = false;
            isDragging = false;
            touchPosition = {};
            return false;
    }
    touchPosition = t.position + grabOffset;
    return true;
}

bool PlaceOnPlane::TryGetTouchPosition(Vector2& touchPosition) {
    return grab.TryGetTouchPosition(arCamera(), spawnedObject.get(), isDragging, touchPosition);
}

// Records start, target and time; SendObjectToDetectedPosition does the moving. Calling this
// during a move restarts it from where the object stands now.
void PlaceOnPlane::StartMoveTo(Vector3 target, engine::Quaternion rotation) {
    Object* obj = spawnedObject.get();
    if (!obj) return;
    startMarker = obj->transform().position();
    endMarker = target;
    journeyLength = engine::Distance(startMarker, endMarker);
    moveStartTime = Now();
    startRotation = obj->transform().rotation();
    targetRotation = rotation;
    isMovingToTarget = true;
    isRotatingToTarget = !engine::SameRotation(startRotation, targetRotation);
}

void PlaceOnPlane::RememberPose() {
    if (Object* obj = spawnedObject.get()) {
        lastPosition = obj->transform().position();
        lastRotation = obj->transform().rotation();
    }
}

// Computes the pose from the recorded start and the elapsed time, not from the previous frame.
// With rotationSpeed at 2.5 the turn takes 0.4 seconds.
void PlaceOnPlane::SendObjectToDetectedPosition() {
    if (!isRotatingToTarget && !isMovingToTarget) return;
    Object* obj = spawnedObject.get();
    if (!obj) return;
    engine::Transform& tr = obj->transform();
    float now = Now();
    if (isRotatingToTarget) {
        tr.SetRotation(engine::Slerp(startRotation, targetRotation,
                                     engine::Clamp01((now - moveStartTime) * rotationSpeed)));
        if (engine::SameRotation(tr.rotation(), targetRotation)) isRotatingToTarget = false;
    }
    // Recomputed from the markers on each call, so a value assigned to speed from outside does not
    // last.
    speed = engine::Distance(startMarker, endMarker);
    if (journeyLength <= 1e-6f) {
        // No way to go (or none measured): the move is over at once.
        tr.SetPosition(endMarker);
    } else {
        // Speed and journeyLength are the same distance while the markers stay put, so they cancel
        // out and the duration does not depend on the distance. It does depend on frame time: at
        // 1/60 second per frame, t reaches 1 after about 0.6 seconds.
        float t =
            engine::Clamp01(FrameTime() * (now - moveStartTime) * speed * 100 / journeyLength);
        tr.SetPosition(engine::Vector3::Lerp(startMarker, endMarker, t));
    }
    // Arrival ends the turn too, and the rotation is set to its target at once in case the move
    // finished first.
    if (engine::SamePoint(tr.position(), endMarker)) {
        isMovingToTarget = false;
        isRotatingToTarget = false;
        tr.SetRotation(targetRotation);
    }
}

// While several fingers are down, a frame in which the rotation changed puts the position back to
// the remembered one; a frame without a turn accepts the current position as the new one to keep.
void PlaceOnPlane::freezePositionWhenRotate() {
    if (!isObjectPlaced || Input::touchCount() <= 1) return;
    Object* obj = spawnedObject.get();
    if (!obj) return;
    engine::Transform& tr = obj->transform();
    if (!engine::SameRotation(tr.rotation(), lastRotation)) {
        tr.SetPosition(lastPosition);
        lastRotation = tr.rotation();
    } else {
        lastPosition = tr.position();
    }
}

void PlaceOnPlane::showTouchIndicator() {
    SpawningObjectDetails* d = details();
    if (isObjectPlaced && !IsPointerOverUIObject() && d && d->enableTouchIndicator())
        d->SetTouchIndicator(true);
}

// Does not ask enableTouchIndicator, so an indicator that is already visible is hidden even if the
// setting was switched off since.
void PlaceOnPlane::hideTouchIndicator() {
    if (!isObjectPlaced) return;
    if (SpawningObjectDetails* d = details()) d->SetTouchIndicator(false);
}

// Goes by the touched object, not spawnedObject, and does nothing once the hit has been released.
void PlaceOnPlane::ShowScalePercentageIndicator(const std::string& Percentage) {
    if (SpawningObjectDetails* d =
            SpawningObjectDetails::Of(TouchIndicatorHandler::hitObject->get()))
        d->ShowPercentage(Percentage);
}

void PlaceOnPlane::hideScalePercentageIndicator() {
    if (SpawningObjectDetails* d =
            SpawningObjectDetails::Of(TouchIndicatorHandler::hitObject->get()))
        d->SetPercentageIndicator(false);
}

void PlaceOnPlane::resetToInitialScale() {
    SpawningObjectDetails* d = details();
    if (!d) return;
    d->SetPercentageIndicator(false);
    if (Object* obj = spawnedObject.get()) obj->transform().localScale = d->initialScale;
}

bool PlaceOnPlane::IsPointerOverUIObject() {
    Vector3 p = Input::mousePosition();
    return !engine::UIInput::RaycastAll(engine::Runtime::Current(), {p.x, p.y}).empty();
}

// ---- TouchIndicatorHandler ----

bool TouchIndicatorHandler::Pick(Vector2 screen) {
    engine::Camera* cam = engine::Camera::main();
    engine::RaycastHit hit;
    if (!cam || !engine::Physics::RaycastFromScreen(*cam, {screen.x, screen.y, 0}, &hit))
        return false;
    // The object the collider belongs to: the one with the placement details.
    SpawningObjectDetails* d = SpawningObjectDetails::Of(hit.object);
    hitObject = d ? d->gameObject().handle() : hit.object->handle();
    return true;
}

// Each path through this method ends in exactly one ReleaseStep, which does the timing.
void TouchIndicatorHandler::Update() {
    bool single = InitialData::_singleObjectPlacement();
    int n = Input::touchCount();
    engine::Touch first = n > 0 ? Input::GetTouch(0) : engine::Touch{};
    if (n > 0) {
        // The start of the touch decides: a finger that came down beside every object does not
        // pick one up by sliding onto it later.
        if (first.phase == TouchPhase::Began) touchOnObject = Pick(first.position);
        if ((first.phase == TouchPhase::Stationary || first.phase == TouchPhase::Moved) &&
            touchOnObject && Pick(first.position)) {
            // Adopting the first hit here keeps ReleaseStep from treating it as a change of
            // object.
            if (!*previousHitObject) previousHitObject = hitObject;
            if (!single) MultipleObjectPlacement::showTouchIndicator();
            isTouchedTheObject = true;
        }
        if (Ended(first.phase)) {
            touchOnObject = false;
            if (!single) MultipleObjectPlacement::hideTouchIndicator();
            releasePending = true;
        }
    }
    if (n > 0 && !Ended(first.phase)) {
        ReleaseStep();
    } else if (n > 0) {
        isTouchedTheObject = false;
        if (!single) MultipleObjectPlacement::hideTouchIndicator();
        releasePending = true;
        ReleaseStep();
    } else if (isTouchedTheObject) {
        // No finger is reported but the hold flag is still set, so no release is requested until
        // the flag is cleared, as TouchGrab::TryGetTouchPosition does.
        ReleaseStep();
    } else {
        if (!single) {
            MultipleObjectPlacement::hideTouchIndicator();
            MultipleObjectPlacement::hideScalePercentageIndicator();
        }
        releasePending = true;
        ReleaseStep();
    }
}

void TouchIndicatorHandler::ReleaseStep() {
    // When the hit has moved to another object, the indicators of the one left behind are hidden
    // now, since the timed release below reaches only the current hit.
    if (*previousHitObject != *hitObject) {
        if (SpawningObjectDetails* prev = SpawningObjectDetails::Of(previousHitObject->get())) {
            prev->SetTouchIndicator(false);
            prev->SetPercentageIndicator(false);
        }
        previousHitObject = hitObject;
    }
    float now = Now();
    // The clock stands still once a release is pending, so the wait counts from the last frame
    // before it. If that was at 10.0 seconds, the hit is dropped on the first frame later than
    // 10.6.
    if (!releasePending) lastTouchTime = now;
    if (releasePending && now - lastTouchTime > kReleaseSeconds) {
        if (SpawningObjectDetails* d = SpawningObjectDetails::Of(hitObject->get())) {
            d->SetTouchIndicator(false);
            d->SetPercentageIndicator(false);
        }
        hitObject->reset();
        releasePending = false;
    }
}

// ---- ScaleRotateHandler ----

float ScaleRotateHandler::AngleMeasure(Vector2 one, Vector2 two, float fallback) {
    float d = (one - two).Magnitude();
    if (!(d > 0)) return fallback;
    return (one.x - two.x) / d;
}

// Compares vector lengths, so uneven scales still give one number. A zero initial scale yields "0"
// instead of a division by zero.
std::string ScaleRotateHandler::PercentageOf(Vector3 scale, Vector3 initial) {
    double init = initial.Magnitude();
    if (!(init > 0)) return "0";
    // The whole-number part; a hair added so that 2.5 times reads 250, not 249.
    double pct = scale.Magnitude() / init * 100.0;
    return std::to_string(static_cast<long long>(std::floor(pct + 1e-4)));
}

float ScaleRotateHandler::getRotateFactor(float current) {
    if (current == previousAngle) return 0;
    float f = (current - previousAngle) * static_cast<float>(rotateFactorValue);
    previousAngle = current;
    return f;
}

// Returns the change since the stored distance and stores the new one. At a factor of 400, fingers
// 40 further apart give 0.1; a factor of zero gives no scaling and avoids the division.
float ScaleRotateHandler::getScaleFactor(float current) {
    if (current == previousDistance || scaleFactorValue == 0) return 0;
    float f = (current - previousDistance) / static_cast<float>(scaleFactorValue);
    previousDistance = current;
    return f;
}

// The zeroed start values make Update take a new baseline on the next two-finger movement.
// canScale is left alone because it belongs to the object's size, not to the gesture.
void ScaleRotateHandler::Reset() {
    isScaling = scalingLatched = isRotating = rotationLatched = false;
    startDistance = currentDistance = startAngle = currentAngle = 0;
}

void ScaleRotateHandler::ShowLabel(const std::string& text) {
    if (InitialData::_singleObjectPlacement())
        PlaceOnPlane::ShowScalePercentageIndicator(text);
    else
        MultipleObjectPlacement::ShowScalePercentageIndicator(text);
}

void ScaleRotateHandler::HideLabel() {
    if (InitialData::_singleObjectPlacement())
        PlaceOnPlane::hideScalePercentageIndicator();
    else
        MultipleObjectPlacement::hideScalePercentageIndicator();
}

// With an initial scale of 1, a scale of 0.3 is lifted to 0.4 and 13 is cut to 12. Between 10 and
// 12 it shrinks by its own size times the frame time: 11 becomes 10.78 in a frame of 0.02 seconds.
// After the ceiling was hit, canScale stays false until every axis is back between 0.4 and 10, so
// pinching cannot fight the shrinking.
void ScaleRotateHandler::ScaleLimitStep(Object& target, const SpawningObjectDetails& d) {
    engine::Transform& tr = target.transform();
    Vector3 init = d.initialScale;
    Vector3 s = tr.localScale;
    if (AnyAxisBelow(s, init * kFloor)) {
        tr.localScale = init * kFloor;
    } else if (AnyAxisAbove(s, init * kCeiling)) {
        tr.localScale = init * kCeiling;
        canScale = false;
    } else if (AnyAxisAbove(s, init * kShrinkAbove)) {
        tr.localScale = s - s * FrameTime();
        ShowLabel(PercentageOf(tr.localScale, init));
    } else {
        canScale = true;
    }
}

float ScaleRotateHandler::LineDegrees(Vector2 one, Vector2 two, float fallback) {
    Vector2 d = two - one;
    if (!(d.Magnitude() > 0)) return fallback;
    return std::atan2(d.y, d.x) * 180.0f / 3.14159265f;
}

// The difference is brought into the range of -180 to 180, because the angle jumps where the line
// crosses the negative x axis: from 170 to -170 is -340, which becomes a turn of 20 degrees.
void ScaleRotateHandler::changeRotation(Object& target, float lineDegrees) {
    // Twisting turns the object about its up axis as far as the fingers turned:
    // fingers turning counter-clockwise on the screen turn it the same way, seen
    // from above.
    float delta = lineDegrees - previousLine_;
    while (delta > 180) delta -= 360;
    while (delta < -180) delta += 360;
    // A NaN passes both loops unchanged and is stopped here, before it can spoil the object's
    // rotation.
    if (delta == 0 || !std::isfinite(delta)) return;
    engine::Transform& tr = target.transform();
    tr.SetRotation(engine::Quaternion::AngleAxis(-delta, Vector3::up()) * tr.rotation());
}

void ScaleRotateHandler::Update() {
    Object* target = TouchIndicatorHandler::hitObject->get();
    if (!target) {
        Reset();
        return;
    }
    SpawningObjectDetails* d = SpawningObjectDetails::Of(target);
    if (!d) return;  // not a placed object: no gesture
    // From here on the gesture acts on the object carrying the details, even if the hit was one of
    // its children.
    target = &d->gameObject();
    scaleFactorValue = d->scaleFactor();
    rotateFactorValue = d->rotateFactor();
    rotateEnabled = d->enableRotateFeature();
    scaleEnabled = d->enableScaleFeature();
    // Runs before the fingers are counted, so an oversized object goes on shrinking after they
    // lift, for as long as the hit is kept.
    ScaleLimitStep(*target, *d);

    int n = Input::touchCount();
    if (n == 0) {
        isScaling = false;
        isRotating = false;
    }
    if (n < 2) return;
    engine::Touch one = Input::GetTouch(0), two = Input::GetTouch(1);
    float distance = (one.position - two.position).Magnitude();
    // The second finger coming down sets the baseline that thresholds and steps are measured from;
    // nothing is scaled or turned in this frame.
    if (two.phase == TouchPhase::Began) {
        startDistance = currentDistance = previousDistance = distance;
        startAngle = currentAngle = previousAngle = AngleMeasure(one.position, two.position, 0);
        gestureStartScale = target->transform().localScale;
        isRotating = isScaling = false;
        previousLine_ = LineDegrees(one.position, two.position, 0);
        return;
    }
    if (one.phase != TouchPhase::Moved && two.phase != TouchPhase::Moved) {
        if (Ended(one.phase) || Ended(two.phase)) Reset();
        return;
    }
    // Zero means not measured, as Reset leaves it, so a gesture without a recorded start takes its
    // baseline from its first moving frame.
    if (startDistance == 0 || startAngle == 0) {
        gestureStartScale = target->transform().localScale;
        startDistance = distance;
        startAngle = AngleMeasure(one.position, two.position, startAngle);
    }
    currentDistance = distance;
    currentAngle = AngleMeasure(one.position, two.position, currentAngle);

    if (rotateEnabled) {
        // The threshold is on the cosine, so the angle needed depends on how the fingers lie:
        // about 21 degrees from a horizontal line, about 4 from a nearly vertical one. Once
        // latched, turning back below it does not stop the rotation.
        if (std::fabs(currentAngle - startAngle) < kAngleThreshold && !rotationLatched) {
            isRotating = false;
            previousAngle = currentAngle;
        } else if (!isScaling) {
            isRotating = rotationLatched = true;
            scalingLatched = false;
        }
    }
    if (scaleEnabled) {
        // Rotation was decided first, so it wins if both thresholds are crossed in one frame.
        // Below the threshold previousDistance follows the fingers, which avoids a jump at the
        // start: from 239 to 245 apart, only the last 6 count.
        if (std::fabs(currentDistance - startDistance) < kDistanceThreshold && !scalingLatched) {
            isScaling = false;
            previousDistance = currentDistance;
        } else if (!isRotating) {
            isScaling = scalingLatched = true;
            rotationLatched = false;
        }
    }

    if (isScaling) {
        float step = getScaleFactor(currentDistance);
        // Needed when getScaleFactor returns early for a zero factor and stores nothing.
        previousDistance = currentDistance;
        if (!isRotating && canScale) {
            engine::Transform& tr = target->transform();
            // Steps are fractions of the scale at the start of the gesture, so they do not
            // compound. Starting at 2, a step of 0.1 adds 0.2, while a step of -0.1 takes away
            // only 0.14.
            tr.localScale += gestureStartScale * (step > 0 ? step : step * kPinchInRate);
        }
        ShowLabel(PercentageOf(target->transform().localScale, d->initialScale));
    } else {
        HideLabel();
    }
    float line = LineDegrees(one.position, two.position, previousLine_);
    if (isRotating) {
        changeRotation(*target, line);
        previousAngle = currentAngle;
    }
    // Kept up to date even while not rotating, so the first turn after the threshold covers one
    // frame's movement and not the whole angle so far.
    previousLine_ = line;
}

// ---- DoubleTap ----

void DoubleTap::Update() {
    if (Input::touchCount() == 1) {
        if (!isCounting) {
            tapCount = 0;
            elapsed = 0;
        }
        isCounting = true;
        engine::Touch t = Input::GetTouch(0);
        if (t.phase == TouchPhase::Began) ++tapCount;
        // A finger still moving after 0.2 seconds is taken as a drag, so its touch is no longer
        // counted as a tap.
        if (t.phase == TouchPhase::Moved && elapsed > 0.2f) {
            tapCount = 0;
            elapsed = 0;
        }
        if (elapsed <= maxInterval && tapCount > 1) {
            if (!InitialData::_singleObjectPlacement())
                MultipleObjectPlacement::resetToInitialScale();
            // Counting starts over after a double tap, so a quick third tap is the first of a new
            // pair and does not trigger again.
            tapCount = 0;
            elapsed = 0;
        }
    }
    if (elapsed > maxInterval) {
        isCounting = false;
        tapCount = 0;
        elapsed = 0;
    } else if (isCounting) {
        elapsed += FrameTime();
    }
}
