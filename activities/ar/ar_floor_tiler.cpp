/*
 * Turns tapped corners into a floor mesh. BoundaryMGR receives the current hit through SetHitPose,
 * and PlaceObject adds a corner there and hands the whole list to LineController, which redraws
 * the outline every frame. SetShape then passes the corners to ShapeCreator, where SetupShape must
 * run before Trangulator: the first computes vertices, UVs and triangles, the second copies them
 * into the mesh and shows the area. The triangles come from ear clipping the corners' x/z outline.
 * Later control changes touch materials and UVs, not the corners.
 */
#include "activities/ar/ar_floor_tiler.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "activities/ar/ar_common.h"
#include "activities/ar/ar_scene_helpers.h"
#include "framework/core/mlog.h"
#include "platform/engine/core/runtime.h"
#include "platform/engine/scene/scene_manager.h"
#include "platform/engine/scene/tags.h"
#include "platform/engine/ui/widgets.h"

using ar::FrameTime;
using ar::OneDecimal;
using engine::Handle;
using engine::Object;
using engine::Vector2;
using engine::Vector3;

// ---- LineController ----

void LineController::SetUpLine(const std::vector<Handle<Object>>& points) {
    // The handles are copied, so the caller must pass the list again after adding a point; the
    // renderer's count has to match before Update writes by index.
    pathPoints = points;
    if (engine::LineRenderer* l = pathLine.get())
        l->SetPositionCount(static_cast<int>(points.size()));
}

void LineController::Update() {
    engine::LineRenderer* l = pathLine.get();
    if (!l) return;
    // Positions are read anew each frame, so the line follows points that move. A point that is
    // gone leaves its slot at the last value written.
    for (size_t i = 0; i < pathPoints.size(); ++i)
        if (Object* p = pathPoints[i].get())
            l->SetPosition(static_cast<int>(i), p->transform().position());
}

// ---- Trangulator ----

float Trangulator::Area() const {
    int n = static_cast<int>(polygon.size());
    float a = 0;
    // p trails q by one and starts at the last corner, which closes the loop. Counter-clockwise
    // outlines give a positive result and clockwise ones a negative: (0,0), (1,0), (1,1), (0,1)
    // gives 1.
    for (int p = n - 1, q = 0; q < n; p = q++)
        a += polygon[p].x * polygon[q].y - polygon[q].x * polygon[p].y;
    return a * 0.5f;
}

// P is inside when it lies on the left of, or on, all three sides, so A, B, C must run
// counter-clockwise. A point on an edge counts as inside.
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
    // Twice the signed area of A, B, C. Zero or less means a straight or inward corner, which
    // cannot be cut off as an ear.
    if (std::numeric_limits<float>::denorm_min() >
        (B.x - A.x) * (C.y - A.y) - (B.y - A.y) * (C.x - A.x))
        return false;
    for (int p = 0; p < n; ++p) {
        // Skips the ear's own corners, which would otherwise count as inside and block every cut.
        if (p == u || p == v || p == w) continue;
        if (InsideTriangle(A, B, C, polygon[V[p]])) return false;
    }
    return true;
}

std::vector<int> Trangulator::Triangulate() const {
    std::vector<int> indices;
    int n = static_cast<int>(polygon.size());
    if (n < 3) return indices;
    std::vector<int> V(static_cast<size_t>(n));
    // Snip needs counter-clockwise order, so an outline whose area is not positive is walked
    // backwards.
    if (Area() > 0)
        for (int v = 0; v < n; ++v) V[v] = v;
    else
        for (int v = 0; v < n; ++v) V[v] = n - 1 - v;
    int nv = n;
    // Allows two trips round the remaining corners without finding an ear; the budget is renewed
    // after each cut.
    int count = 2 * nv;
    for (int v = nv - 1; nv > 2;) {
        if (count-- <= 0) return indices;  // not a simple polygon: what was found so far
        int u = v;
        if (nv <= u) u = 0;
        v = u + 1;
        if (nv <= v) v = 0;
        int w = v + 1;
        if (nv <= w) w = 0;
        if (Snip(u, v, w, nv, V)) {
            indices.push_back(V[u]);
            indices.push_back(V[v]);
            indices.push_back(V[w]);
            // Closes the gap left by the ear's tip v. For a unit square the first cut is (3, 0,
            // 1), which leaves 1, 2, 3 as the second triangle.
            for (int s = v, t = v + 1; t < nv; ++s, ++t) V[s] = V[t];
            --nv;
            count = 2 * nv;
        }
    }
    // Reverses every triangle's winding along with the list: {3,0,1,1,2,3} becomes {3,2,1,1,0,3}.
    // Clockwise in x/z means the triangles' cross products point towards +y.
    std::reverse(indices.begin(), indices.end());
    return indices;
}

// ---- ShapeCreator ----

void ShapeCreator::Start() {
    mesh = std::make_shared<engine::Mesh>();
    auto* mf = gameObject().GetComponent<engine::MeshFilter>();
    if (!mf) mf = gameObject().AddComponent<engine::MeshFilter>();
    mf->mesh = mesh;
    SetActive(floorAreaPanel, false);
}

void ShapeCreator::SetupShape(const std::vector<Handle<Object>>& points) {
    // vertices, outline2D and uvs are filled in step, so one index from the triangulation fits all
    // three. Points that are gone are left out of all of them.
    vertices.clear();
    outline2D.clear();
    for (const auto& h : points)
        if (Object* p = h.get()) {
            Vector3 at = p->transform().position();
            vertices.push_back(at);
            outline2D.push_back({at.x, at.z});
        }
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
    // Stretches the outline's bounding box over 0 to 1: with x running from 1 to 3, a corner at x
    // = 2 gets u = 0.5.
    for (const auto& v : vertices) uvs.push_back({(v.x - minX) / spanX, (v.z - minZ) / spanZ});
    // The leading `::` picks the class; inside ShapeCreator the plain name means the member
    // function.
    triangles = ::Trangulator(outline2D).Triangulate();
    shapeReady = true;
}

// Uploads what SetupShape computed. The array is kept in givenIndices, while the mesh takes its
// indices from `triangles`.
void ShapeCreator::Trangulator(const std::vector<int>& array) {
    givenIndices = array;
    if (!mesh) mesh = std::make_shared<engine::Mesh>();
    mesh->Clear();
    mesh->vertices = vertices;
    mesh->uv = uvs;
    mesh->triangles = triangles;
    mesh->RecalculateNormals();
    mesh->RecalculateBounds();
    SetActive(floorAreaPanel, true);
    SetActive(selectorPanel, true);
    SetActive(go, false);
    if (engine::Text* t = areaText.get()) t->text = AreaText(Area());
}

float ShapeCreator::Area() const {
    float sum = 0;
    for (size_t t = 0; t + 2 < triangles.size(); t += 3) {
        int ia = triangles[t], ib = triangles[t + 1], ic = triangles[t + 2];
        int n = static_cast<int>(vertices.size());
        if (ia < 0 || ib < 0 || ic < 0 || ia >= n || ib >= n || ic >= n) continue;
        Vector3 a = vertices[ia], b = vertices[ib], c = vertices[ic];
        // The cross product's length is the parallelogram's area, twice the triangle's; the sum is
        // halved once at the end.
        sum += Vector3::Cross(b - a, c - a).Magnitude();
    }
    return sum * 0.5f;
}

std::string ShapeCreator::AreaText(float squareMetres) {
    return OneDecimal(squareMetres) + " m";
}

void ShapeCreator::ChangeTilling(float value) {
    tileScale = value;
    if (engine::MeshRenderer* r = meshRenderer.get())
        if (engine::Material* m = r->material()) m->mainTextureScale = {value, value};
    // The listed materials get the scale too, so a tile picked later through ChangedTile appears
    // at the same size.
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
    // Turns by one frame's share: 45 degrees per second over a 0.02 second frame is 0.9 degrees.
    // The caller must repeat the call each frame for a steady turn.
    float a = degreesPerSecond * FrameTime() * 3.14159265358979f / 180.0f;
    float c = std::cos(a), s = std::sin(a);
    // The turn is about UV (0, 0), and it adds to earlier turns because uvs itself is overwritten.
    for (auto& uv : uvs) uv = {uv.x * c - uv.y * s, uv.x * s + uv.y * c};
    if (mesh) mesh->uv = uvs;
}

void ShapeCreator::ChangedTile(int tile) {
    if (tile < 0 || static_cast<size_t>(tile) >= materials.size()) return;
    if (engine::MeshRenderer* r = meshRenderer.get()) r->SetMaterial(materials[tile]);
}

// ---- BoundaryMGR ----

void BoundaryMGR::Start() {
    SetActive(back, true);
    SetActive(go, true);
    SetActive(lineRenderer, true);
    // PlaceObject enables the button again at the third corner, the fewest that enclose an area.
    if (engine::Button* b = goButton.get()) b->SetInteractable(false);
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
    bool show = hitPoseIsValid && !shapeIsSet;
    ind->SetActive(show);
    if (!show) return;
    ind->transform().SetPosition(hitPose.position);
    ind->transform().SetRotation(hitPose.rotation);
    Object* cam = mainCameraObject.get();
    float d = cam ? engine::Distance(cam->transform().position(), hitPose.position) : 0;
    // With the default of 2 per metre the scale equals the distance, so a hit 1.5 away gives 1.5.
    // Without a camera it is 0.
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
    // The first corner fixes the height for all later ones, which keeps the outline flat even when
    // hits differ in y.
    if (boundaryPoints.empty()) floorHeight = hitPose.position.y;
    p->transform().SetPosition({hitPose.position.x, floorHeight, hitPose.position.z});
    p->transform().SetRotation(hitPose.rotation);
    boundaryPoints.push_back(p->handle());
    ++pointCount;
    int k = static_cast<int>(boundaryPoints.size()) - 1;
    if (boundaryPoints.size() == 3)
        if (engine::Button* b = goButton.get()) b->SetInteractable(true);
    if (boundaryPoints.size() >= 3) {
        Object* first = boundaryPoints[0].get();
        Object* third = boundaryPoints[2].get();
        bool rightwards =
            first && third && third->transform().position().x > first->transform().position().x;
        // Adds one fan triangle per corner from the third on. For the fourth corner k is 3, giving
        // {0, 2, 3} when the third lies to the right of the first in x, otherwise {0, 3, 2}.
        fanIndices.insert(fanIndices.end(), {0, rightwards ? k - 1 : k, rightwards ? k : k - 1});
    }
    if (LineController* l = line.get()) l->SetUpLine(boundaryPoints);
    lastPointPosition = hitPose.position;
}

void BoundaryMGR::SetShape() {
    // From the next Update on this hides the placement indicator.
    shapeIsSet = true;
    if (ShapeCreator* s = shape.get()) {
        s->SetupShape(boundaryPoints);
        s->Trangulator(fanIndices);
    }
    SetActive(place, false);
    if (Object* lr = lineRenderer.get())
        if (auto* l = lr->GetComponent<engine::LineRenderer>()) {
            boundaryLine = Handle<engine::LineRenderer>(l);
            l->startWidth = l->endWidth = 0.02f;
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
