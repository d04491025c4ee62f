/*
 * Drives a placement scene frame by frame from touches and tracked planes. Update first matches
 * flat meshes to the planes, then hands the pose under the aim point to the measuring and tiling
 * managers, and last handles touches for a single object and for several. A manager whose handle
 * is empty is skipped, so the same component serves different scenes. Screen points reach surfaces
 * through SurfaceUnder, which needs arCamera. The aim point and the current session are shared
 * through State(), while placing and dragging also rely on static flags of the placement and touch
 * classes.
 */
#include "activities/ar/ar_session.h"

#include <algorithm>

#include "activities/ar/ar_common.h"
#include "activities/ar/ar_floor_tiler.h"
#include "activities/ar/ar_placement.h"
#include "activities/ar/ar_scene_helpers.h"
#include "activities/ar/ar_tape_measure.h"
#include "activities/ar/catch_screen.h"
#include "activities/ar/multiple_object_placement.h"
#include "character/role.h"
#include "character/role_manager.h"
#include "framework/core/ar_event.h"
#include "framework/core/event_manager.h"
#include "framework/core/mlog.h"
#include "platform/engine/core/per_runtime.h"
#include "platform/engine/core/resources.h"
#include "platform/engine/core/runtime.h"
#include "platform/engine/physics/collider.h"
#include "platform/engine/physics/raycast.h"
#include "platform/engine/rendering/mesh.h"
#include "platform/engine/scene/camera.h"
#include "platform/engine/scene/input.h"
#include "platform/engine/scene/scene_manager.h"
#include "platform/engine/ui/layout.h"
#include "platform/engine/ui/widgets.h"

using engine::Handle;
using engine::Object;
using engine::Vector2;
using engine::Vector3;

namespace {

struct SessionState {
    // A flag of its own tells a chosen aim from none, because {0, 0} is a valid screen point too.
    bool aimSet = false;
    Vector2 aim{};
    Handle<ARSession> current;
};

SessionState& State() {
    static engine::PerRuntime<SessionState> s;
    return s;
}

// IsInit is asked first, so Instance is not called on a manager that was never set up. The result
// may be nullptr, and callers must test it.
Role* MainRole() {
    return RoleManager::IsInit() && RoleManager::Instance() ? RoleManager::Instance()->mainRole()
                                                            : nullptr;
}

}  // namespace

// ---- the aim point ----

Vector2 ARSession::aimPoint() {
    if (State().aimSet) return State().aim;
    // Worked out on each call, so the default follows a change of screen size: 1080 x 1920 gives
    // {540, 960}.
    return {static_cast<float>(engine::Screen::width()) / 2,
            static_cast<float>(engine::Screen::height()) / 2};
}

void ARSession::SetAimPoint(Vector2 screen) {
    State().aimSet = true;
    State().aim = screen;
}

void ARSession::ResetAimPoint() {
    State().aimSet = false;
}

ARSession* ARSession::Current() {
    return State().current.get();
}

// ---- opening and closing ----

void ARSession::OnEnable() {
    // The scene's camera becomes the main camera while the scene is open.
    for (engine::Camera* cam : runtime().FindObjectsOfType<engine::Camera>())
        if (cam != arCamera.get() && cam->enabled() && cam->gameObject().tag == "MainCamera") {
            // Only cameras found enabled are switched off and remembered, so OnDisable does not
            // turn on one that was already off before the scene opened.
            cam->SetEnabled(false);
            switchedOff_.push_back(Handle<engine::Camera>(cam));
        }
    if (engine::Camera* own = arCamera.get()) {
        own->SetEnabled(false);
        own->SetEnabled(true);
    }
    // Set before the event goes out, so that a listener to OpenARScene can already reach this
    // session through Current().
    State().current = HandleTo<ARSession>();
    open_ = true;
    EventManager::Send(AREvent::OpenARScene);
}

void ARSession::OnDisable() {
    for (auto& h : switchedOff_)
        if (engine::Camera* cam = h.get()) cam->SetEnabled(true);
    switchedOff_.clear();
    // Another session may have opened before this one closes. Its entry must stay, so the entry is
    // cleared only when it points here.
    if (State().current.get() == this) State().current.reset();
    // open_ pairs the two events: CloseARScene goes out once for an OpenARScene, even if OnDisable
    // runs again.
    if (open_) {
        open_ = false;
        EventManager::Send(AREvent::CloseARScene);
    }
}

void ARSession::Start() {
    if (PlaceOnPlane* p = placeOnPlane.get()) p->change_to_recognizing();
}

// ---- each frame ----

bool ARSession::SurfaceUnder(Vector2 screen, engine::PlaneHit* hit) const {
    engine::Camera* cam = arCamera.get();
    return cam && engine::PlaneTracking::Raycast(*cam, screen, hit);
}

void ARSession::ShowSurfaces() {
    const auto& planes = engine::PlaneTracking::Planes();
    // A copy of the list, because DestroyImmediate changes the children while this loop is still
    // walking them.
    std::vector<Object*> shown(gameObject().children().begin(), gameObject().children().end());
    for (Object* o : shown) {
        bool tracked = std::any_of(
            planes.begin(), planes.end(),
            [o](const engine::TrackedPlane& p) { return o->name() == "Surface " + p.id; });
        // The prefix test spares children that are not surfaces; without it they would be
        // destroyed for matching no plane.
        if (!tracked && o->name().rfind("Surface ", 0) == 0) runtime().DestroyImmediate(o);
    }
    for (const auto& p : planes) {
        Object* o = nullptr;
        for (Object* c : gameObject().children())
            if (c->name() == "Surface " + p.id) o = c;
        if (!o) {
            // The name ties an object to its plane from frame to frame: a plane with id "7" finds
            // "Surface 7" again and reuses its mesh and material. Renaming these children would
            // lose the link.
            o = runtime().CreateObject("Surface " + p.id, &gameObject());
            o->layer = kARLayer;
            o->AddComponent<engine::MeshFilter>()->mesh = std::make_shared<engine::Mesh>();
            auto m = std::make_shared<engine::Material>();
            m->name = "Surface";
            m->SetColor({0.46f, 0.5f, 0.46f, 1});
            o->AddComponent<engine::MeshRenderer>()->SetMaterial(m);
        }
        o->transform().SetPosition(p.pose.position);
        o->transform().SetRotation(p.pose.rotation);
        engine::Mesh& mesh = *o->GetComponent<engine::MeshFilter>()->mesh;
        // The vertices are centred on the pose, hence half sizes: a 2 x 1 plane spans -1 to 1 in x
        // and -0.5 to 0.5 in z. They are rewritten each frame, so a plane that grows keeps a
        // matching mesh.
        float w = p.size.x / 2, d = p.size.y / 2;
        mesh.vertices = {{-w, 0, -d}, {w, 0, -d}, {w, 0, d}, {-w, 0, d}};
        // The triangles share the diagonal 0-2 and wind the same way, so both face the same side.
        mesh.triangles = {0, 2, 1, 0, 3, 2};
    }
}

void ARSession::Update() {
    ShowSurfaces();
    UpdatePoses();
    UpdateSingle();
    UpdateMultiple();
}

void ARSession::UpdatePoses() {
    engine::PlaneHit hit;
    bool found = SurfaceUnder(aimPoint(), &hit);
    // The flag travels with the pose because a miss leaves no surface pose in hit.
    if (PlacementMGR* m = tapeMeasure.get()) m->SetPlacementPose(hit.pose, found);
    if (BoundaryMGR* b = floorTiler.get()) b->SetHitPose(hit.pose, found);
}

// Does nothing without a spawned object; isObjectPlaced then keeps its value, and a later touch
// can try again.
void ARSession::PlaceObjectAt(const engine::Pose& pose) {
    PlaceOnPlane* place = placeOnPlane.get();
    Object* obj = place ? place->spawnedObject.get() : nullptr;
    if (!obj) return;
    obj->transform().SetPosition(pose.position);
    obj->transform().SetRotation(pose.rotation);
    if (Role* role = MainRole()) {
        // She stands in the placed object, so she moves, turns and scales with it.
        RoleManager::Instance()->OnPlaneScanSuccess(pose.position, pose.rotation);
        Object& her = role->gameObject();
        her.SetParent(obj, false);
        // Set after the parenting, since local values are measured from the new parent: these put
        // her on the object's origin with no turn or scale of her own.
        her.transform().localPosition = Vector3::zero();
        her.transform().localRotation = engine::Quaternion::identity();
        her.transform().localScale = Vector3::one();
    }
    PlaceOnPlane::isObjectPlaced = true;
    // A move or turn still under way would pull the object off its new pose, so both end before
    // that pose is remembered.
    place->isMovingToTarget = place->isRotatingToTarget = false;
    place->RememberPose();
    if (auto* d = obj->GetComponent<SpawningObjectDetails>())
        if (Object* shadow = d->shadowPlane()) shadow->SetActive(d->enableShadowPlane());
    if (Object* tips = place->TipsObj.get()) tips->SetActive(false);
    if (Object* c = place->CatchScreen.get()) c->SetActive(true);
    if (Object* r = place->RecordVideo_Start.get()) r->SetActive(true);
    place->onScanPlaneSuccess();
}

void ARSession::UpdateSingle() {
    PlaceOnPlane* place = placeOnPlane.get();
    if (!place) return;
    int n = engine::Input::touchCount();
    // Until the object is placed, a touch can only place it. The return also keeps the placing
    // touch from being handled as a drag in the same frame.
    if (!PlaceOnPlane::isObjectPlaced) {
        if (n == 1 && engine::Input::GetTouch(0).phase == engine::TouchPhase::Began &&
            !PlaceOnPlane::IsPointerOverUIObject()) {
            engine::PlaneHit hit;
            if (SurfaceUnder(engine::Input::GetTouch(0).position, &hit)) PlaceObjectAt(hit.pose);
        }
        return;
    }
    place->MultipleTouchHandler();
    Object* obj = place->spawnedObject.get();
    auto* details = obj ? obj->GetComponent<SpawningObjectDetails>() : nullptr;
    Vector2 at;
    // isTouchedTheObject is tested first, so hitObject is followed only once a touch has hit
    // something.
    bool held =
        TouchIndicatorHandler::isTouchedTheObject && TouchIndicatorHandler::hitObject->get() == obj;
    if (n == 1 && held && place->TryGetTouchPosition(at) && place->isDragging && details &&
        details->enbleDragFeature()) {
        engine::PlaneHit hit;
        if (SurfaceUnder(at, &hit)) {
            if (place->isMovingToTarget) {
                // Following the finger: the move keeps its start and aims further on.
                place->endMarker = hit.pose.position;
                // The length must match the markers: with the start at the origin, moving the end
                // from (1, 0, 0) to (0, 0, 2) changes it from 1 to 2.
                place->journeyLength = engine::Distance(place->startMarker, place->endMarker);
            } else {
                place->StartMoveTo(hit.pose.position, obj->transform().rotation());
            }
        }
    } else if (n == 1) {
        place->TryGetTouchPosition(at);
    }
    place->SendObjectToDetectedPosition();
    // Runs on the frame the second finger lands, not throughout the gesture. The count is checked
    // first because touch 1 exists only with two fingers down.
    if (n >= 2 && engine::Input::GetTouch(1).phase == engine::TouchPhase::Began)
        place->RememberPose();
    place->freezePositionWhenRotate();
    if (n > 0 && held)
        place->showTouchIndicator();
    else
        place->hideTouchIndicator();
}

bool ARSession::SpawnAt(const std::string& templateName, Vector2 screen) {
    MultipleObjectPlacement* m = multiplePlacement.get();
    engine::PlaneHit hit;
    // The surface is looked for before anything is spawned, so a miss leaves no stray object
    // behind.
    if (!m || !SurfaceUnder(screen, &hit)) return false;
    Object* o = m->spawnObject(templateName);
    if (!o) return false;
    m->PlaneRecognizor(hit.pose.rotation);
    o->transform().SetRotation(hit.pose.rotation);
    // It appears where the phone points and slides to where the finger is.
    engine::PlaneHit aim;
    // When the aim point meets no surface, start and end are the same point and the object appears
    // where the finger is.
    Vector3 from = SurfaceUnder(aimPoint(), &aim) ? aim.pose.position : hit.pose.position;
    m->StartAppearance(from, hit.pose.position);
    return true;
}

void ARSession::UpdateMultiple() {
    MultipleObjectPlacement* m = multiplePlacement.get();
    if (!m) return;
    int n = engine::Input::touchCount();
    m->MultipleTouchHandler();
    if (n == 1 && engine::Input::GetTouch(0).phase == engine::TouchPhase::Began &&
        !spawnTemplate.empty() && !MultipleObjectPlacement::IsPointerOverUIObject()) {
        engine::Vector2 at = engine::Input::GetTouch(0).position;
        engine::RaycastHit onObject;
        engine::Camera* cam = arCamera.get();
        // A touch on an object that is already there is meant for dragging it, so it must not
        // spawn another one on top.
        bool onExisting = cam &&
                          engine::Physics::RaycastFromScreen(*cam, {at.x, at.y, 0}, &onObject) &&
                          SpawningObjectDetails::Of(onObject.object);
        if (!onExisting) SpawnAt(spawnTemplate, at);
    }
    Vector2 at;
    if (n == 1 && MultipleObjectPlacement::isObjectPlaced &&
        TouchIndicatorHandler::isTouchedTheObject && m->TryGetTouchPosition(at) && m->isDragging) {
        engine::PlaneHit hit;
        auto* d = SpawningObjectDetails::Of(TouchIndicatorHandler::hitObject->get());
        // Each frame of a drag starts a slide to the newest surface point; while the finger is
        // over no surface, no new target is given.
        if (d && d->enbleDragFeature() && SurfaceUnder(at, &hit)) m->StartSlide(hit.pose.position);
    } else if (n == 1) {
        m->TryGetTouchPosition(at);
    }
    m->SendObjectToDetectedPosition();
    if (n >= 2 && engine::Input::GetTouch(1).phase == engine::TouchPhase::Began) m->RememberPose();
    m->freezePositionWhenRotate();
}
