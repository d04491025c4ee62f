/*
 * Runs a tap-to-measure scene, along with the floor tiler, configurator and demo handlers. For
 * measuring, SetPlacementPose supplies the tracked pose, PlacementMGR::Update sizes the reticle
 * and refreshes the live distance, and PlaceObject alternates between opening and closing a
 * segment. Indicator snaps its mark to a nearby placed point, and PlacementMGR reads that mark for
 * the next point, so snapped segments share an end. The tiler works in two stages: corners are
 * gathered first, then SetShape builds the mesh from them. Scene objects are held by handles that
 * are tested at each use.
 */
#include "activities/ar/ar_measure.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>

#include "activities/ar/ar_placement.h"
#include "activities/ar/ar_scene_helpers.h"
#include "activities/ar/ar_session.h"
#include "framework/core/mlog.h"
#include "platform/engine/core/log.h"
#include "platform/engine/core/runtime.h"
#include "platform/engine/physics/collider.h"
#include "platform/engine/physics/raycast.h"
#include "platform/engine/scene/camera.h"
#include "platform/engine/scene/plane_tracking.h"
#include "platform/engine/scene/scene_manager.h"
#include "platform/engine/scene/tags.h"
#include "platform/engine/ui/layout.h"
#include "platform/engine/ui/widgets.h"

using engine::Handle;
using engine::Object;
using engine::Vector2;
using engine::Vector3;

// One slot per runtime; Awake fills it with the component that woke last.
engine::PerRuntime<Handle<DrawRect>> DrawRect::Instance;

namespace {

float FrameTime() {
    return engine::Runtime::Current().time().deltaTime;
}

std::string OneDecimal(float v) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.1f", static_cast<double>(v));
    return buf;
}

}  // namespace

// ---- MeasurementPlacement, LineHandler ----

void MeasurementPlacement::Start() {
    SetActive(midTextObject, true);
}

void MeasurementPlacement::Update() {
    // Copies the label every frame, so PlacementMGR can change labelText without knowing the text
    // widget.
    if (engine::Text* t = m_Object.get()) t->text = labelText;
}

void LineHandler::AddLine(Vector3 from, Vector3 to) {
    // An assigned segment line comes first; otherwise the renderer on this object serves, and with
    // neither nothing is drawn.
    engine::LineRenderer* line = segmentLine.get();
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
            // The pose is a copy taken at this moment. OnIndicatorExit returns the indicator to
            // it, not to the manager's later poses.
            measureManager = Handle<PlacementMGR>(m);
            placementPose = m->placementPose;
        }
}

void Points::OnIndicatorEnter(Object& indicator) {
    // The tag check lets the caller pass any object; one with another tag stays where it is.
    if (indicator.tag == "Indicator") indicator.transform().SetPosition(transform().position());
}

void Points::OnIndicatorExit(Object& indicator) {
    if (indicator.tag == "Indicator") indicator.transform().SetPosition(placementPose.position);
}

// ---- Indicator ----

void Indicator::Update() {
    Object* mark = indicator.get();
    // While snapped the mark is left to the glide; otherwise it sits on the reticle.
    if (mark && !isSnapped) mark->transform().SetPosition(transform().position());
    // The reticle's trigger against the placed points' triggers.
    Object* nearest = nullptr;
    // Starting from the trigger radius makes one loop do both jobs: it drops points out of range
    // and finds the closest. With a radius of 0.04, points at 0.03 and 0.02 leave the second as
    // nearest.
    float best = triggerRadius;
    Vector3 at = transform().position();
    for (Object* p : engine::FindGameObjectsWithTag(runtime(), "Point")) {
        float d = engine::Distance(p->transform().position(), at);
        // A point exactly on the radius counts, and of two equally near points the later one wins.
        if (d <= best) {
            best = d;
            nearest = p;
        }
    }
    Object* inside = inside_.get();
    // Leaving is handled before entering, so moving straight from one point to another gives an
    // exit and an enter in the same frame.
    if (inside && inside != nearest) {
        // Cleared before the call so that the test below can accept a new point.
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
    // Must be set before the glide runs, since GlideTo's loop ends as soon as it is false.
    isSnapped = true;
    engine::PlaneTracking::Vibrate();
    if (auto* p = point.GetComponent<Points>()) p->OnIndicatorEnter(gameObject());
    // Ends the glide in progress; two of them would write the same mark in turn.
    if (glide_) StopRoutine(glide_);
    glide_ = StartRoutine(GlideTo(point.handle()));
}

void Indicator::OnTriggerExit(Object& point) {
    if (point.tag != "Point") return;
    if (auto* p = point.GetComponent<Points>()) p->OnIndicatorExit(gameObject());
    if (glide_) StopRoutine(glide_);
    glide_ = StartRoutine(GlideBack());
    // Hands the mark back to Update, which places it on the reticle from the next frame.
    isSnapped = false;
}

// Moves the mark along a straight line in kGlideSeconds. The handle is taken by value because the
// routine outlives the call that started it, and the loop tests it again after each wait, since
// the point may be gone by then.
engine::Routine Indicator::GlideTo(Handle<Object> point) {
    Object* mark = indicator.get();
    if (!mark) co_return;
    Vector3 from = transform().position();
    float elapsed = 0;
    while (
        isSnapped && point && indicator &&
        !engine::SamePoint(indicator->transform().localPosition, point->transform().position())) {
        elapsed += FrameTime();
        // The share of the glide that has passed, held to 1 so that a long frame cannot overshoot:
        // half of kGlideSeconds gives 0.5, the middle of the path.
        float f = engine::Clamp01(elapsed / kGlideSeconds);
        indicator->transform().SetPosition(Vector3::Lerp(from, point->transform().position(), f));
        if (f >= 1) break;
        co_await engine::NextFrame{};
    }
}

engine::Routine Indicator::GlideBack() {
    if (!indicator) co_return;
    // The start stays fixed while the target is read each frame, so the mark still arrives when
    // the reticle moves during the glide.
    Vector3 from = indicator->transform().position();
    float elapsed = 0;
    while (indicator &&
           engine::Distance(indicator->transform().localPosition, transform().position()) > 0.05f) {
        elapsed += FrameTime();
        float f = engine::Clamp01(elapsed / kGlideSeconds);
        indicator->transform().SetPosition(Vector3::Lerp(from, transform().position(), f));
        // Ends the glide on time even if the distance test above has not been met.
        if (f >= 1) break;
        co_await engine::NextFrame{};
    }
}

// ---- PlacementMGR ----

std::string PlacementMGR::DistanceText(float inches) {
    // An infinite value would otherwise reach the integer cast below, which is undefined for it.
    // Such input reads as 0.0".
    if (!std::isfinite(inches)) inches = 0;
    if (inches > 36) {
        // Fractions of an inch are cut off above 36: 40.9 becomes 40 and reads 3' 4". Exactly 36
        // still takes the other form, 36.0".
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

// Gives the mark's own position, which may be snapped to a placed point, and falls back to the
// tracked pose when there is no mark.
Vector3 PlacementMGR::MarkPosition() const {
    if (Object* m = indicator.get()) return m->transform().position();
    return placementPose.position;
}

// Waits on a deadline that Update keeps moving, so one running routine covers any number of frames
// spent too far away. Setting the deadline to -1 ends it at its next check.
engine::Routine PlacementMGR::ShowWarning() {
    SetActive(warningText, true);
    while (runtime().time().time < warningUntil_) co_await engine::NextFrame{};
    SetActive(warningText, false);
}

void PlacementMGR::Update() {
    Object* ind = placementIndicator.get();
    if (ind) {
        // The reticle is shown with a valid pose and hidden without one; the distance check
        // further down may still hide it.
        ind->SetActive(poseIsValid);
        if (poseIsValid) {
            ind->transform().SetPosition(placementPose.position);
            ind->transform().SetRotation(placementPose.rotation);
        }
    }
    if (poseIsValid) {
        Object* cam = arCamera.get();
        // Without a camera the distance is 0, which gives a scale of 0 and no warning.
        float d = cam ? engine::Distance(cam->transform().position(), placementPose.position) : 0;
        indicatorScale = d * indicatorScalePerMetre;
        if (ind) ind->transform().localScale = Vector3::one() * indicatorScale;
        // The trigger radius and the mark follow the same scale: a scale of 2 gives a radius of
        // 0.04 and a mark of 0.01.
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
            // `running` has to be read before this line, because the new deadline lies ahead and
            // would make the warning look already started.
            warningUntil_ = runtime().time().time + kWarningSeconds;
            if (!running) StartRoutine(ShowWarning());
            SetActive(indicator, false);
            if (ind) ind->SetActive(false);
        } else {
            SetActive(indicator, true);
            // A deadline in the past releases a waiting ShowWarning, and the next stretch too far
            // away starts a new one.
            warningUntil_ = -1;
            SetActive(warningText, false);
            if (ind) ind->SetActive(true);
        }
    }
    // Before the first point there is no segment start, so the distance and label work is skipped.
    if (pointCount == 0) return;
    if (isMeasuring) {
        currentInches =
            engine::Distance(lastPointPosition, placementPose.position) * kInchesPerMetre;
        Vector3 mark = MarkPosition();
        // Halfway between the last point and the mark, raised by 0.001 so that the label does not
        // lie in the line.
        midPointPosition = (lastPointPosition + mark) * 0.5f + Vector3{0, 0.001f, 0};
        distanceLabel = DistanceText(currentInches);
        if (engine::Text* t = distanceText.get()) t->text = distanceLabel;
        // The newest mid object is the one made with the segment's first point, so it carries the
        // live label until the segment is closed.
        if (!midPoints.empty())
            if (Object* mid = midPoints.back().get()) {
                mid->transform().SetPosition(midPointPosition);
                if (auto* label = mid->GetComponent<MeasurementPlacement>())
                    label->labelText = distanceLabel;
            }
        // Index 0 is the fixed start set by PlaceObject; this end follows the mark.
        if (engine::LineRenderer* line = measureLine.get()) line->SetPosition(1, mark);
    } else {
        // The closed segment is measured between the two newest point objects themselves, and not
        // from the pose, which goes on moving.
        if (placedPoints.size() >= 2) {
            Object* a = placedPoints[placedPoints.size() - 2].get();
            Object* b = placedPoints.back().get();
            if (a && b)
                if (engine::Text* t = distanceText.get())
                    t->text = DistanceText(
                        engine::Distance(a->transform().position(), b->transform().position()) *
                        kInchesPerMetre);
        }
        // Closing a segment makes a second mid object at its end point. Its first child is hidden,
        // which leaves the label of the segment's first mid object in view.
        if (!midPoints.empty())
            if (Object* mid = midPoints.back().get())
                if (!mid->children().empty()) mid->children()[0]->SetActive(false);
    }
}

void PlacementMGR::PlaceObject() {
    if (!poseIsValid) return;
    // The first placement turns measuring on and opens a segment, the second closes it, the third
    // opens the next.
    isMeasuring = !isMeasuring;
    Vector3 at = MarkPosition();
    Object* point = runtime().Instantiate(objectToPlace, gameObject().parent());
    Object* mid = runtime().Instantiate(midPointObject, gameObject().parent());
    if (!point || !mid) {
        MLog::Warn("PlacementMGR: the point templates are missing");
        // If one template is missing, the copy that was made is destroyed and the toggle undone,
        // so a failed tap leaves the measurement as it was.
        if (point) runtime().Destroy(point);
        if (mid) runtime().Destroy(mid);
        isMeasuring = !isMeasuring;
        return;
    }
    SetLayerRecursively(*point, gameObject().layer);
    SetLayerRecursively(*mid, gameObject().layer);
    Vector3 markScale = indicator ? indicator->transform().localScale : Vector3::one();
    // Both copies start at the same spot; Update then moves the mid object along while the segment
    // is open.
    for (Object* o : {point, mid}) {
        o->transform().SetPosition(at);
        o->transform().SetRotation(placementPose.rotation);
    }
    // The first point's size is kept for all later ones, so points placed from different distances
    // look alike.
    if (placedPoints.empty()) pointScale = markScale;
    point->transform().localScale = pointScale;
    mid->transform().localScale = markScale * 6;
    placedPoints.push_back(point->handle());
    midPoints.push_back(mid->handle());
    ++pointCount;
    SetActive(measurementText, true);
    // False here means this tap closed a segment. The line must be drawn before lastPointPosition
    // is overwritten, as that still holds the segment's start.
    if (!isMeasuring)
        if (auto* lh = mid->GetComponent<LineHandler>()) lh->AddLine(lastPointPosition, at);
    lastPointPosition = point->transform().position();
    if (engine::LineRenderer* line = measureLine.get()) {
        // Update writes position 1 while measuring, so both positions must exist by then.
        if (line->positionCount() < 2) line->SetPositionCount(2);
        line->SetPosition(0, lastPointPosition);
    }
}

void PlacementMGR::Clear() {
    // Hides the read-out and loads the measurement scene again, which is how placed points are
    // discarded.
    SetActive(measurementText, false);
    engine::SceneManager::LoadScene(ARScenes::kMeasurement);
}

void PlacementMGR::Back() {
    SetActive(measurementText, false);
    engine::SceneManager::LoadScene(ARScenes::kMenu);
}

// ---- LineController ----

void LineController::SetUpLine(const std::vector<Handle<Object>>& points) {
    // Replaces the former list; the vertex count is set at once because Update writes one position
    // per entry.
    pathPoints = points;
    if (engine::LineRenderer* l = pathLine.get())
        l->SetPositionCount(static_cast<int>(points.size()));
}

void LineController::Update() {
    engine::LineRenderer* l = pathLine.get();
    if (!l) return;
    // Index i in the list is vertex i of the line, so an entry that is gone must not shift the
    // ones after it.
    for (size_t i = 0; i < pathPoints.size(); ++i)
        if (Object* p = pathPoints[i].get())
            l->SetPosition(static_cast<int>(i), p->transform().position());
}

// ---- Trangulator ----

float Trangulator::Area() const {
    int n = static_cast<int>(polygon.size());
    float a = 0;
    // Sums the cross products of neighbouring corners, starting with the last and first. (0,0),
    // (2,0), (0,2) sums to 4 and gives 2; the same corners in reverse give -2, which is how
    // Triangulate learns the direction.
    for (int p = n - 1, q = 0; q < n; p = q++)
        a += polygon[p].x * polygon[q].y - polygon[q].x * polygon[p].y;
    return a * 0.5f;
}

// Compares P with the sides BC, CA and AB, each from its own starting corner. With A (0,0), B
// (2,0), C (0,2), the point (0.5, 0.5) gives 2, 1 and 1 and is inside, while (2, 2) gives -4
// against BC and is outside.
bool Trangulator::InsideTriangle(Vector2 A, Vector2 B, Vector2 C, Vector2 P) {
    float ax = C.x - B.x, ay = C.y - B.y, bx = A.x - C.x, by = A.y - C.y;
    float cx = B.x - A.x, cy = B.y - A.y;
    float apx = P.x - A.x, apy = P.y - A.y, bpx = P.x - B.x, bpy = P.y - B.y;
    float cpx = P.x - C.x, cpy = P.y - C.y;
    float aCROSSbp = ax * bpy - ay * bpx;
    float cCROSSap = cx * apy - cy * apx;
    float bCROSScp = bx * cpy - by * cpx;
    return aCROSSbp >= 0 && bCROSScp >= 0 && cCROSSap >= 0;
}

bool Trangulator::Snip(int u, int v, int w, int n, const std::vector<int>& V) const {
    Vector2 A = polygon[V[u]], B = polygon[V[v]], C = polygon[V[w]];
    // Below the smallest positive float means zero or negative, so flat and inward corners are
    // refused, as are those with two equal points.
    if (std::numeric_limits<float>::denorm_min() >
        (B.x - A.x) * (C.y - A.y) - (B.y - A.y) * (C.x - A.x))
        return false;
    for (int p = 0; p < n; ++p) {
        if (p == u || p == v || p == w) continue;
        // A remaining corner inside the candidate, or on its edge, would be cut off with it, so
        // the ear has to wait.
        if (InsideTriangle(A, B, C, polygon[V[p]])) return false;
    }
    return true;
}

// Cuts one ear at a time until two corners are left; n corners of a simple outline give n - 2
// triangles. Fewer than three corners give an empty list.
std::vector<int> Trangulator::Triangulate() const {
    std::vector<int> indices;
    int n = static_cast<int>(polygon.size());
    if (n < 3) return indices;
    // Holds the corners not yet cut, as indices into polygon, so that cutting never alters the
    // outline itself.
    std::vector<int> V(static_cast<size_t>(n));
    if (Area() > 0)
        for (int v = 0; v < n; ++v) V[v] = v;
    else
        for (int v = 0; v < n; ++v) V[v] = n - 1 - v;
    int nv = n;
    // A failed try moves on by one corner, so with five corners left ten failures in a row end the
    // search.
    int count = 2 * nv;
    for (int v = nv - 1; nv > 2;) {
        if (count-- <= 0) return indices;  // not a simple polygon: what was found so far
        int u = v;
        // u, v and w are three neighbours, each wrapped to 0 at the end of the list, which also
        // corrects v after a cut has shortened it.
        if (nv <= u) u = 0;
        v = u + 1;
        if (nv <= v) v = 0;
        int w = v + 1;
        if (nv <= w) w = 0;
        if (Snip(u, v, w, nv, V)) {
            indices.push_back(V[u]);
            indices.push_back(V[v]);
            indices.push_back(V[w]);
            // Drops the ear's tip and keeps the order: with five left and v = 2, entries 3 and 4
            // move to 2 and 3.
            for (int s = v, t = v + 1; t < nv; ++s, ++t) V[s] = V[t];
            --nv;
            count = 2 * nv;
        }
    }
    // The cuts are found counter-clockwise; reading the list backwards makes each triple clockwise
    // in the x/z outline.
    std::reverse(indices.begin(), indices.end());
    return indices;
}

// ---- ShapeCreator ----

void ShapeCreator::Start() {
    mesh = std::make_shared<engine::Mesh>();
    auto* mf = gameObject().GetComponent<engine::MeshFilter>();
    if (!mf) mf = gameObject().AddComponent<engine::MeshFilter>();
    // The filter shares this mesh object, so later changes made through `mesh` reach it without a
    // new assignment.
    mf->mesh = mesh;
    SetActive(floorAreaPanel, false);
}

void ShapeCreator::SetupShape(const std::vector<Handle<Object>>& points) {
    vertices.clear();
    outline2D.clear();
    // Drops points that no longer exist, so an index in the result counts live corners and may
    // differ from the position in `points`.
    for (const auto& h : points)
        if (Object* p = h.get()) {
            Vector3 at = p->transform().position();
            vertices.push_back(at);
            outline2D.push_back({at.x, at.z});
        }
    // With no live corner the earlier UVs and triangles stay, and shapeReady is not set here.
    if (vertices.empty()) return;
    float minX = vertices[0].x, maxX = minX, minZ = vertices[0].z, maxZ = minZ;
    for (const auto& v : vertices) {
        minX = std::min(minX, v.x);
        maxX = std::max(maxX, v.x);
        minZ = std::min(minZ, v.z);
        maxZ = std::max(maxZ, v.z);
    }
    // One UV per vertex; an outline without width or depth maps that axis to 0.
    float spanX = maxX - minX > 0 ? maxX - minX : 1;
    float spanZ = maxZ - minZ > 0 ? maxZ - minZ : 1;
    uvs.clear();
    // The smallest x and z map to 0 and the largest to 1. An outline 4 wide and 2 deep puts a
    // corner 1 in from the left and 1 in from the front at (0.25, 0.5).
    for (const auto& v : vertices) uvs.push_back({(v.x - minX) / spanX, (v.z - minZ) / spanZ});
    triangles = ::Trangulator(outline2D).Triangulate();
    shapeReady = true;
}

void ShapeCreator::Trangulator(const std::vector<int>& array) {
    givenIndices = array;
    if (!mesh) mesh = std::make_shared<engine::Mesh>();
    // Emptied first so that nothing of an earlier shape remains; normals and bounds are computed
    // last because they depend on the new data.
    mesh->Clear();
    mesh->vertices = vertices;
    mesh->uv = uvs;
    mesh->triangles = triangles;
    mesh->RecalculateNormals();
    mesh->RecalculateBounds();
    SetActive(floorAreaPanel, true);
    SetActive(selectorPanel, true);
    SetActive(go, false);
    // Reads the same triangles that went into the mesh, so the number shown matches the surface
    // drawn.
    if (engine::Text* t = areaText.get()) t->text = AreaText(Area());
}

float ShapeCreator::Area() const {
    float sum = 0;
    // Takes whole triples, ignoring a leftover index or two, and skips any triple that points
    // outside vertices.
    for (size_t t = 0; t + 2 < triangles.size(); t += 3) {
        int ia = triangles[t], ib = triangles[t + 1], ic = triangles[t + 2];
        int n = static_cast<int>(vertices.size());
        if (ia < 0 || ib < 0 || ic < 0 || ia >= n || ib >= n || ic >= n) continue;
        Vector3 a = vertices[ia], b = vertices[ib], c = vertices[ic];
        // Working from the 3D corners makes the result independent of winding, since a length is
        // never negative.
        sum += Vector3::Cross(b - a, c - a).Magnitude();
    }
    return sum * 0.5f;
}

std::string ShapeCreator::AreaText(float squareMetres) {
    return OneDecimal(squareMetres) + " m";
}

void ShapeCreator::ChangeTilling(float value) {
    tileScale = value;
    // Sets the material in use as well as the listed ones, because the renderer's material need
    // not be among them.
    if (engine::MeshRenderer* r = meshRenderer.get())
        if (engine::Material* m = r->material()) m->mainTextureScale = {value, value};
    for (auto& m : materials)
        if (m) m->mainTextureScale = {value, value};
}

void ShapeCreator::ChangeOffsetX(float value) {
    offsetX = value;
    if (engine::MeshRenderer* r = meshRenderer.get())
        if (engine::Material* m = r->material())
            m->SetTextureOffset("_MainTex", {offsetX, offsetY});
}

void ShapeCreator::ChangeOffsetY(float value) {
    offsetY = value;
    if (engine::MeshRenderer* r = meshRenderer.get())
        if (engine::Material* m = r->material())
            m->SetTextureOffset("_MainTex", {offsetX, offsetY});
}

void ShapeCreator::RotateUVs(float degreesPerSecond) {
    // Degrees per second times the frame's seconds, turned into radians. A negative rate turns the
    // other way.
    float a = degreesPerSecond * FrameTime() * 3.14159265358979f / 180.0f;
    float c = std::cos(a), s = std::sin(a);
    for (auto& uv : uvs) uv = {uv.x * c - uv.y * s, uv.x * s + uv.y * c};
    // The mesh holds its own copy of the UVs, so the turned ones must be assigned again.
    if (mesh) mesh->uv = uvs;
}

void ShapeCreator::ChangedTile(int tile) {
    // An index outside the list keeps the present tile.
    if (tile < 0 || static_cast<size_t>(tile) >= materials.size()) return;
    if (engine::MeshRenderer* r = meshRenderer.get()) r->SetMaterial(materials[tile]);
}

// ---- BoundaryMGR ----

void BoundaryMGR::Start() {
    SetActive(back, true);
    SetActive(go, true);
    SetActive(lineRenderer, true);
    if (engine::Button* b = goButton.get()) b->SetInteractable(false);
    // Looked up once here; Update uses the handle to size the indicator by distance.
    if (Object* cam = engine::FindWithTag(runtime(), "MainCamera"))
        mainCameraObject = cam->handle();
}

void BoundaryMGR::SetHitPose(const engine::Pose& pose, bool valid) {
    hitPose = pose;
    hitPoseIsValid = valid;
}

void BoundaryMGR::Update() {
    Object* ind = placementIndicator.get();
    if (!ind) return;
    // Once the shape is set the indicator stays hidden even while hits are valid.
    bool show = hitPoseIsValid && !shapeIsSet;
    ind->SetActive(show);
    if (!show) return;
    ind->transform().SetPosition(hitPose.position);
    ind->transform().SetRotation(hitPose.rotation);
    Object* cam = mainCameraObject.get();
    float d = cam ? engine::Distance(cam->transform().position(), hitPose.position) : 0;
    // Growing with distance offsets perspective, so the indicator keeps about the same size on
    // screen.
    indicatorScale = d * indicatorScalePerMetre * 0.5f;
    ind->transform().localScale = Vector3::one() * indicatorScale;
}

void BoundaryMGR::PlaceObject() {
    if (!hitPoseIsValid) return;
    Object* p = runtime().Instantiate(objectToPlace, gameObject().parent());
    if (!p) {
        MLog::Warn("BoundaryMGR: the corner template is missing");
        return;
    }
    SetLayerRecursively(*p, gameObject().layer);
    // Later corners take x and z from their own hit but y from the first: hits at heights 0.00 and
    // 0.03 both end up at 0.00.
    if (boundaryPoints.empty()) floorHeight = hitPose.position.y;
    p->transform().SetPosition({hitPose.position.x, floorHeight, hitPose.position.z});
    p->transform().SetRotation(hitPose.rotation);
    boundaryPoints.push_back(p->handle());
    ++pointCount;
    // k is the index of the corner just added, so k - 1 and k form the fan triangle's outer edge.
    int k = static_cast<int>(boundaryPoints.size()) - 1;
    if (boundaryPoints.size() == 3)
        if (engine::Button* b = goButton.get()) b->SetInteractable(true);
    if (boundaryPoints.size() >= 3) {
        Object* first = boundaryPoints[0].get();
        Object* third = boundaryPoints[2].get();
        bool rightwards =
            first && third && third->transform().position().x > first->transform().position().x;
        fanIndices.insert(fanIndices.end(), {0, rightwards ? k - 1 : k, rightwards ? k : k - 1});
    }
    // The line keeps a copy of the list, so it must be given the longer one after each corner.
    if (LineController* l = line.get()) l->SetUpLine(boundaryPoints);
    lastPointPosition = hitPose.position;
}

void BoundaryMGR::SetShape() {
    shapeIsSet = true;
    if (ShapeCreator* s = shape.get()) {
        // Computes the vertices and triangles that the next call loads into the mesh, so this
        // order must hold.
        s->SetupShape(boundaryPoints);
        s->Trangulator(fanIndices);
    }
    SetActive(place, false);
    if (Object* lr = lineRenderer.get())
        if (auto* l = lr->GetComponent<engine::LineRenderer>()) {
            boundaryLine = Handle<engine::LineRenderer>(l);
            l->startWidth = l->endWidth = 0.02f;
            // Restyles the outline already drawn; its points stay under LineController's care.
            l->material = lineRendererShadowMtl;
        }
    for (Object* t : engine::FindGameObjectsWithTag(runtime(), "TileTargets")) t->SetActive(false);
}

void BoundaryMGR::GoBack() {
    if (engine::Button* b = goButton.get()) b->SetInteractable(false);
    SetActive(place, true);
    engine::SceneManager::LoadScene(ARScenes::kTilling);
    SetActive(placementIndicator, true);
}

void BoundaryMGR::Clear() {
    engine::SceneManager::LoadScene(ARScenes::kTilling);
}

void BoundaryMGR::GoToMenu() {
    engine::SceneManager::LoadScene(ARScenes::kMenu);
}

// ---- Configurator and small handlers ----

void ConfiguratorController::Start() {
    Vector2 anchor{};
    if (Object* q = qualityControlButton.get())
        if (auto* r = q->GetComponent<engine::RectTransform>()) anchor = r->anchoredPosition();
    for (const ColorButton& cb : textures) {
        // Moves down before placing, which leaves the anchor's own place to the quality button.
        // With three textures and a start of 0 the offsets are 130, 260 and 390.
        buttonOffsetY += 130;
        engine::Button& b = engine::ui::AddButton(gameObject(), "ColorButton", {100, 100});
        if (auto* img = b.gameObject().GetComponent<engine::Image>()) {
            img->spriteName = ColorButtonSprite;
            img->color = cb.color;
        }
        b.rectTransform().SetAnchoredPosition({anchor.x, anchor.y - buttonOffsetY});
        // The listener captures its own copy of the name, as a press comes long after this loop
        // has ended.
        std::string texture = cb.texture;
        auto self = HandleTo<ConfiguratorController>();
        b.onClick.AddListener([self, texture] {
            if (ConfiguratorController* c = self.get()) c->ChangeColor(texture);
        });
    }
}

void ConfiguratorController::ChangeColor(const std::string& texture) {
    Object* obj = configuredObject.get();
    // The renderer is looked for on the first child, not on the configured object itself; a
    // missing link anywhere in the chain ends in the warning below.
    Object* first = obj && !obj->children().empty() ? obj->children()[0] : nullptr;
    auto* r = first ? first->GetComponent<engine::MeshRenderer>() : nullptr;
    engine::Material* m = r ? r->material() : nullptr;
    if (!m) {
        MLog::Warn("ConfiguratorController: no object to recolour");
        return;
    }
    engine::Log::Info(m->GetTextureName("_MainTex"));
    engine::Log::Info(m->shaderName);
    m->SetTexture("_MainTex", texture);
}

void DrawRect::Awake() {
    Instance = HandleTo<DrawRect>();
}

void DrawRect::OnGUI(engine::GuiPainter& painter) {
    const engine::Color fill{0, 1, 0, 0.1f}, edge{0, 1, 0, 1};
    for (const RectToDrawInfo& r : rects) {
        // Sorting the corners keeps width and height from going negative when a rectangle is
        // dragged up or to the left.
        Vector2 lo{std::min(r.startPoint.x, r.endPoint.x), std::min(r.startPoint.y, r.endPoint.y)};
        Vector2 hi{std::max(r.startPoint.x, r.endPoint.x), std::max(r.startPoint.y, r.endPoint.y)};
        painter.FillRect(lo.x, lo.y, hi.x - lo.x, hi.y - lo.y, fill);
        // The four lines run round the rectangle, each starting where the last one ended.
        painter.Line(lo, {hi.x, lo.y}, edge);
        painter.Line({hi.x, lo.y}, hi, edge);
        painter.Line(hi, {lo.x, hi.y}, edge);
        painter.Line({lo.x, hi.y}, lo, edge);
    }
}

void CardRotation::Start() {
    if (Object* cam = engine::FindWithTag(runtime(), "MainCamera")) camera_ = cam->handle();
}

void CardRotation::Update() {
    // The direction runs from the card to the camera, so the card turns to face it each frame,
    // wherever either one moves.
    if (Object* cam = camera_.get())
        transform().SetRotation(
            engine::LookRotation(cam->transform().position() - transform().position()));
}

void SettingsPanel::Update() {
    // Polls isOpen, so whoever flips the flag need not touch the panel. The button is off while
    // the panel is open.
    SetActive(panel, isOpen);
    if (engine::Button* b = button.get()) b->SetInteractable(!isOpen);
}

// ---- PizzaHandler ----

namespace {
// Callers pass fixed indices such as 1 without knowing the list's length; an index beyond the end
// changes nothing.
void SetMainTexture(const engine::MaterialPtr& m, const std::vector<std::string>& textures,
                    size_t i) {
    if (m && i < textures.size()) m->SetTexture("_MainTex", textures[i]);
}
void SetInteractable(const engine::Handle<engine::Button>& b, bool on) {
    if (engine::Button* p = b.get()) p->SetInteractable(on);
}
}  // namespace

engine::Vector3 PizzaHandler::AreaScale(Topping t) {
    // The height factor is 1.24 throughout; only the width and depth differ between toppings.
    switch (t) {
        case Cheese:
            return {0.96f, 1.24f, 0.96f};
        case Olive:
        case Leaves:
            return {1.15f, 1.24f, 1.15f};
        default:
            return {0.9f, 1.24f, 0.9f};
    }
}

void PizzaHandler::Start() {
    if (engine::AudioSource* a = fireSound.get()) a->Stop();
    SetMainTexture(pizzaMaterial, pizzaTransformAnimTextures, 0);
    SetMainTexture(itemsMaterial, itemsTexture, 0);
}

void PizzaHandler::Select(Topping t) {
    selectedTopping = t;
    if (!toppingPlaced && instructionPanels.size() >= 2) {
        SetActive(instructionPanels[0], false);
        SetActive(instructionPanels[1], true);
    }
    // The area takes the new topping's size at once, before anything is dropped.
    if (Object* area = toppingArea.get()) area->transform().localScale = AreaScale(t);
    SetInteractable(processButton, true);
}

void PizzaHandler::Update() {
    // Runs ahead of the return below, since during a bake nothing after that return is reached.
    if (baking)
        for (auto& b : toppingButtons) SetInteractable(b, false);
    if (baking || engine::Input::touchCount() == 0) return;
    engine::Touch t = engine::Input::GetTouch(0);
    if (t.phase != engine::TouchPhase::Began || PlaceOnPlane::IsPointerOverUIObject()) return;
    engine::Camera* cam = engine::Camera::main();
    engine::RaycastHit hit;
    if (!cam || !engine::Physics::RaycastFromScreen(*cam, {t.position.x, t.position.y, 0}, &hit))
        return;
    if (hit.object->name() == "PizzaObject(Clone)") return;
    PlaceAt(hit.point);
}

void PizzaHandler::PlaceAt(Vector3 point) {
    // Nothing is chosen before the first topping button: there is nothing to drop.
    if (selectedTopping < 0 || selectedTopping >= static_cast<int>(toppingTemplates.size())) return;
    Object* copy = runtime().Instantiate(toppingTemplates[selectedTopping], &gameObject());
    if (!copy) return;
    // Set after Instantiate has attached the copy to this object, so the topping belongs to the
    // pizza's tree while being placed at the point that was hit.
    copy->transform().SetPosition(point + Vector3{0, 0.1f, 0});
    copy->transform().SetRotation(engine::Quaternion::Euler(
        random.Range(0.0f, 360.0f), random.Range(0.0f, 360.0f), random.Range(0.0f, 360.0f)));
    for (size_t i = 0; i < instructionPanels.size() && i < 2; ++i)
        SetActive(instructionPanels[i], false);
    SetActive(hint, false);
    // Stops Select from bringing the second instruction panel back after the first drop.
    toppingPlaced = true;
}

void PizzaHandler::Process() {
    if (baking) return;
    baking = true;
    SetActive(fireParticles, true);
    if (engine::AudioSource* a = fireSound.get()) a->Play();
    Invoke("Baked", 1.0f, [this] {
        SetActive(fireParticles, false);
        for (size_t i = 0; i < pizzaTransformAnimTextures.size(); ++i)
            SetMainTexture(pizzaMaterial, pizzaTransformAnimTextures, i);
        // Needs a second entry in itemsTexture; with a shorter list the toppings keep the look
        // given by Start.
        SetMainTexture(itemsMaterial, itemsTexture, 1);
        Invoke("Smoking", 0.2f, [this] {
            // The fire's sound runs on for 0.2 seconds after its particles are hidden.
            if (engine::AudioSource* a = fireSound.get()) a->Stop();
            SetActive(smoke, true);
            SetInteractable(processButton, false);
        });
    });
}

void WaterPumpHandler::MakePipeVisible() {
    pipesVisible = !pipesVisible;
    // Switches the pipes' whole objects and not just their renderers, so everything on them goes
    // off as well.
    for (auto& p : pipes)
        if (engine::MeshRenderer* r = p.get()) r->gameObject().SetActive(pipesVisible);
}

void WaterPumpHandler::Update() {
    // Without a slider the value is 1, which means full alpha.
    float v = transparencySlider ? transparencySlider->value() : 1;
    float alpha = static_cast<float>(static_cast<int>(v * 255)) / 255.0f;
    engine::Color c{1, 1, 1, alpha};
    // The colour is written to the first pipe's material alone, then to the sprite material.
    if (!pipes.empty())
        if (engine::MeshRenderer* r = pipes[0].get())
            if (engine::Material* m = r->material()) {
                m->SetColor(c);
                m->renderQueue = 2000;
            }
    if (spriteMaterial) spriteMaterial->SetColor(c);
}

void PlayerHandler::Start() {
    SetActive(green, false);
    SetActive(red, true);
    SetActive(occulusionDoor, true);
    SetActive(occulusionOut, true);
}

void PlayerHandler::Update() {
    // The trigger: the camera's position inside this object's box.
    auto* box = gameObject().GetComponent<engine::BoxCollider>();
    Object* cam = runtime().Find("AR Camera");
    if (!cam)
        if (Object* root = gameObject().parent())
            for (Object* c : root->children())
                if (c->name() == "AR Camera") cam = c;
    if (!box || !cam) return;
    Vector3 p = cam->transform().position(), lo = box->worldMin(), hi = box->worldMax();
    // The bounds themselves count as inside, and the box is compared along the world axes.
    bool inside =
        p.x >= lo.x && p.y >= lo.y && p.z >= lo.z && p.x <= hi.x && p.y <= hi.y && p.z <= hi.z;
    if (inside && !inside_) OnTriggerEnter(*cam);
    if (!inside && inside_) OnTriggerExit(*cam);
    // Updated after both tests, which need the previous frame's value to see a crossing.
    inside_ = inside;
}

void PlayerHandler::OnTriggerEnter(Object& other) {
    if (other.name() != "AR Camera") return;
    // The exit turns green and occulusionDoor off, so both are switched on again here for the next
    // visit.
    SetActive(green, true);
    SetActive(red, true);
    SetActive(occulusionDoor, true);
    SetActive(occulusionOut, true);
}

void PlayerHandler::OnTriggerExit(Object& other) {
    if (other.name() != "AR Camera") return;
    engine::Log::Info(other.name());
    SetActive(green, false);
    SetActive(occulusionDoor, false);
    SetActive(red, true);
}
