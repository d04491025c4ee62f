/*
 * Measures distances between points placed on a surface and shows them as labels and lines. The
 * tracking pose comes in through SetPlacementPose; PlacementMGR::Update then moves and scales the
 * reticle, and refreshes the running measurement. Indicator keeps a separate mark on the reticle
 * or snaps it to a placed point, and PlacementMGR reads that mark back through MarkPosition, so
 * new points land where the mark is. PlaceObject alternates between starting and ending a segment,
 * so points come in pairs.
 */
#include "activities/ar/ar_tape_measure.h"

#include <cmath>

#include "activities/ar/ar_common.h"
#include "activities/ar/ar_scene_helpers.h"
#include "framework/core/mlog.h"
#include "platform/engine/core/runtime.h"
#include "platform/engine/scene/plane_tracking.h"
#include "platform/engine/scene/scene_manager.h"
#include "platform/engine/scene/tags.h"
#include "platform/engine/ui/widgets.h"

using ar::FrameTime;
using ar::OneDecimal;
using engine::Handle;
using engine::Object;
using engine::Vector3;

// ---- MeasurementPlacement, LineHandler ----

void MeasurementPlacement::Start() {
    SetActive(midTextObject, true);
}

void MeasurementPlacement::Update() {
    // Labels are set through labelText and copied here each frame, so text written straight to
    // m_Object would be overwritten.
    if (engine::Text* t = m_Object.get()) t->text = labelText;
}

void LineHandler::AddLine(Vector3 from, Vector3 to) {
    engine::LineRenderer* line = segmentLine.get();
    // Without a segmentLine, a LineRenderer on the same object serves instead; with neither,
    // nothing is drawn.
    if (!line) line = gameObject().GetComponent<engine::LineRenderer>();
    if (!line) return;
    line->SetPositionCount(2);
    line->SetPosition(0, from);
    line->SetPosition(1, to);
}

// ---- Points ----

void Points::Start() {
    if (Object* mgr = engine::FindWithTag(runtime(), "PlacementMGR"))
        if (auto* m = mgr->GetComponent<PlacementMGR>()) {
            measureManager = Handle<PlacementMGR>(m);
            // A copy taken once: it does not follow the manager's later poses, and OnIndicatorExit
            // sends the reticle back to this one.
            placementPose = m->placementPose;
        }
}

void Points::OnIndicatorEnter(Object& indicator) {
    if (indicator.tag == "Indicator") indicator.transform().SetPosition(transform().position());
}

void Points::OnIndicatorExit(Object& indicator) {
    if (indicator.tag == "Indicator") indicator.transform().SetPosition(placementPose.position);
}

// ---- Indicator ----

void Indicator::Update() {
    Object* mark = indicator.get();
    // While snapped, the mark is left to the glide routine; following the reticle here would tear
    // it off the point.
    if (mark && !isSnapped) mark->transform().SetPosition(transform().position());
    // The reticle's trigger against the placed points' triggers.
    Object* nearest = nullptr;
    // Starting from the radius makes the search ignore points beyond it. A point exactly at the
    // radius still counts, and of two equally near points the later one wins.
    float best = triggerRadius;
    Vector3 at = transform().position();
    for (Object* p : engine::FindGameObjectsWithTag(runtime(), "Point")) {
        float d = engine::Distance(p->transform().position(), at);
        if (d <= best) {
            best = d;
            nearest = p;
        }
    }
    Object* inside = inside_.get();
    // Leaving comes before entering, so going straight from point A to point B in one frame first
    // ends A's snap and then starts B's. In the reverse order, the exit would clear the isSnapped
    // just set.
    if (inside && inside != nearest) {
        inside_.reset();
        OnTriggerExit(*inside);
    }
    if (nearest && !inside_) {
        inside_ = nearest->handle();
        OnTriggerEnter(*nearest);
    }
}

void Indicator::OnTriggerEnter(Object& point) {
    if (point.tag != "Point") return;
    // Must be true before GlideTo starts, because that routine runs only while isSnapped holds.
    isSnapped = true;
    engine::PlaneTracking::Vibrate();
    if (auto* p = point.GetComponent<Points>()) p->OnIndicatorEnter(gameObject());
    // One glide at a time: two routines would both write the mark's position.
    if (glide_) StopRoutine(glide_);
    glide_ = StartRoutine(GlideTo(point.handle()));
}

void Indicator::OnTriggerExit(Object& point) {
    if (point.tag != "Point") return;
    if (auto* p = point.GetComponent<Points>()) p->OnIndicatorExit(gameObject());
    if (glide_) StopRoutine(glide_);
    glide_ = StartRoutine(GlideBack());
    isSnapped = false;
}

engine::Routine Indicator::GlideTo(Handle<Object> point) {
    Object* mark = indicator.get();
    if (!mark) co_return;
    Vector3 from = transform().position();
    float elapsed = 0;
    // The handles are tested on each pass because the point or the mark may be destroyed while the
    // routine waits for the next frame.
    while (
        isSnapped && point && indicator &&
        !engine::SamePoint(indicator->transform().localPosition, point->transform().position())) {
        elapsed += FrameTime();
        // Progress is a share of the whole time, not a step per frame: 0.125 s of 0.5 s gives
        // 0.25, a quarter of the way from the fixed start. The clamp stops a long frame from
        // overshooting.
        float f = engine::Clamp01(elapsed / kGlideSeconds);
        indicator->transform().SetPosition(Vector3::Lerp(from, point->transform().position(), f));
        if (f >= 1) break;
        co_await engine::NextFrame{};
    }
}

engine::Routine Indicator::GlideBack() {
    if (!indicator) co_return;
    Vector3 from = indicator->transform().position();
    float elapsed = 0;
    while (indicator &&
           engine::Distance(indicator->transform().localPosition, transform().position()) > 0.05f) {
        elapsed += FrameTime();
        float f = engine::Clamp01(elapsed / kGlideSeconds);
        // The target is read anew each frame because the reticle may keep moving during the glide.
        indicator->transform().SetPosition(Vector3::Lerp(from, transform().position(), f));
        if (f >= 1) break;
        co_await engine::NextFrame{};
    }
}

// ---- PlacementMGR ----

std::string PlacementMGR::DistanceText(float inches) {
    // Converting an infinite or NaN float to an integer is undefined, so such values count as 0.
    if (!std::isfinite(inches)) inches = 0;
    if (inches > 36) {
        // The fraction is cut off, not rounded: 39.37 gives 39, shown as 3' 3", and 71.9 gives 5'
        // 11". Exactly 36 stays in inches.
        long long whole = static_cast<long long>(inches);
        return std::to_string(whole / 12) + "' " + std::to_string(whole % 12) + "\"";
    }
    return OneDecimal(inches) + "\"";
}

void PlacementMGR::Start() {
    if (Object* anim = engine::FindWithTag(runtime(), "ScanSurfaceAnim"))
        scanSurfaceAnim = anim->handle();
}

void PlacementMGR::SetPlacementPose(const engine::Pose& pose, bool valid) {
    placementPose = pose;
    poseIsValid = valid;
}

// Prefers the mark to the aimed pose, so that a point placed while snapped shares the position of
// the point it snapped to.
Vector3 PlacementMGR::MarkPosition() const {
    if (Object* m = indicator.get()) return m->transform().position();
    return placementPose.position;
}

// Waits on a deadline that Update may push back while this runs, so one routine covers a long stay
// out of range. Setting the deadline to -1 ends it.
engine::Routine PlacementMGR::ShowWarning() {
    SetActive(warningText, true);
    while (runtime().time().time < warningUntil_) co_await engine::NextFrame{};
    SetActive(warningText, false);
}

void PlacementMGR::Update() {
    Object* ind = placementIndicator.get();
    if (ind) {
        ind->SetActive(poseIsValid);
        if (poseIsValid) {
            ind->transform().SetPosition(placementPose.position);
            ind->transform().SetRotation(placementPose.rotation);
        }
    }
    if (poseIsValid) {
        Object* cam = arCamera.get();
        // Without a camera the distance is 0, so the scale is 0 as well and the warning never
        // starts.
        float d = cam ? engine::Distance(cam->transform().position(), placementPose.position) : 0;
        // At 1.5 m with 2 per metre the scale is 3, the trigger radius 0.06 and the mark's scale
        // 0.015.
        indicatorScale = d * indicatorScalePerMetre;
        if (ind) ind->transform().localScale = Vector3::one() * indicatorScale;
        indicatorTriggerRadius = indicatorScale / 50;
        // The reticle's trigger grows with its size: farther away, a point snaps from
        // farther.
        if (ind)
            if (auto* reticle = ind->GetComponent<Indicator>())
                reticle->triggerRadius = indicatorTriggerRadius;
        if (Object* mark = indicator.get())
            mark->transform().localScale = Vector3::one() * (indicatorScale / 200);
        if (d > kWarnBeyond) {
            // One warning that lasts a second after the last frame too far away.
            bool running = warningUntil_ > runtime().time().time;
            // running has to be read before this line moves the deadline. Too far at 10 s sets it
            // to 11 and starts the routine; still too far at 10.5 s moves it to 11.5 and starts no
            // second one.
            warningUntil_ = runtime().time().time + kWarningSeconds;
            if (!running) StartRoutine(ShowWarning());
            SetActive(indicator, false);
            // Overrides the SetActive(poseIsValid) made earlier in the same frame.
            if (ind) ind->SetActive(false);
        } else {
            SetActive(indicator, true);
            warningUntil_ = -1;
            SetActive(warningText, false);
            if (ind) ind->SetActive(true);
        }
    }
    if (pointCount == 0) return;
    if (isMeasuring) {
        // 0.9 m gives about 35.43 inches, shown as 35.4", while 1 m gives 3' 3".
        currentInches =
            engine::Distance(lastPointPosition, placementPose.position) * kInchesPerMetre;
        Vector3 mark = MarkPosition();
        // The label sits halfway along the line, lifted by a millimetre.
        midPointPosition = (lastPointPosition + mark) * 0.5f + Vector3{0, 0.001f, 0};
        distanceLabel = DistanceText(currentInches);
        if (engine::Text* t = distanceText.get()) t->text = distanceLabel;
        if (!midPoints.empty())
            if (Object* mid = midPoints.back().get()) {
                // The midpoint created with the first point of a pair is the one that travels and
                // carries the reading. It stays where it was last put once the second point is
                // placed.
                mid->transform().SetPosition(midPointPosition);
                if (auto* label = mid->GetComponent<MeasurementPlacement>())
                    label->labelText = distanceLabel;
            }
        if (engine::LineRenderer* line = measureLine.get()) line->SetPosition(1, mark);
    } else {
        // Between measurements the last two points are the finished pair, so the text shows the
        // distance between them rather than to the aim.
        if (placedPoints.size() >= 2) {
            Object* a = placedPoints[placedPoints.size() - 2].get();
            Object* b = placedPoints.back().get();
            if (a && b)
                if (engine::Text* t = distanceText.get())
                    t->text = DistanceText(
                        engine::Distance(a->transform().position(), b->transform().position()) *
                        kInchesPerMetre);
        }
        // The newest midpoint came with the closing point. Its label is hidden because the
        // midpoint before it already shows this segment's length.
        if (!midPoints.empty())
            if (Object* mid = midPoints.back().get())
                if (!mid->children().empty()) mid->children()[0]->SetActive(false);
    }
}

void PlacementMGR::PlaceObject() {
    if (!poseIsValid) return;
    // Switched first because the code below depends on the new value: true means this point opens
    // a segment, false that it closes one.
    isMeasuring = !isMeasuring;
    Vector3 at = MarkPosition();
    Object* point = runtime().Instantiate(objectToPlace, gameObject().parent());
    Object* mid = runtime().Instantiate(midPointObject, gameObject().parent());
    if (!point || !mid) {
        MLog::Warn("PlacementMGR: the point templates are missing");
        if (point) runtime().Destroy(point);
        if (mid) runtime().Destroy(mid);
        // Undoes the switch, so a failed attempt does not upset the pairing of points. Whichever
        // of the two objects was created is destroyed as well.
        isMeasuring = !isMeasuring;
        return;
    }
    SetLayerRecursively(*point, gameObject().layer);
    SetLayerRecursively(*mid, gameObject().layer);
    Vector3 markScale = indicator ? indicator->transform().localScale : Vector3::one();
    for (Object* o : {point, mid}) {
        o->transform().SetPosition(at);
        o->transform().SetRotation(placementPose.rotation);
    }
    // The first point fixes the size for later ones, so they match even when placed from other
    // distances. Midpoints take the mark's current scale instead.
    if (placedPoints.empty()) pointScale = markScale;
    point->transform().localScale = pointScale;
    mid->transform().localScale = markScale * 6;
    placedPoints.push_back(point->handle());
    midPoints.push_back(mid->handle());
    ++pointCount;
    SetActive(measurementText, true);
    // Has to run before lastPointPosition is overwritten, as it still holds the segment's start
    // here; afterwards the line would have no length.
    if (!isMeasuring)
        if (auto* lh = mid->GetComponent<LineHandler>()) lh->AddLine(lastPointPosition, at);
    lastPointPosition = point->transform().position();
    if (engine::LineRenderer* line = measureLine.get()) {
        if (line->positionCount() < 2) line->SetPositionCount(2);
        // Only the start of the live line is pinned here; Update moves the other end with the mark
        // while measuring.
        line->SetPosition(0, lastPointPosition);
    }
}

void PlacementMGR::Clear() {
    SetActive(measurementText, false);
    // The lists and pointCount are not emptied by hand; starting over rests on loading the
    // measurement scene.
    engine::SceneManager::LoadScene(ARScenes::kMeasurement);
}

void PlacementMGR::Back() {
    SetActive(measurementText, false);
    engine::SceneManager::LoadScene(ARScenes::kMenu);
}
