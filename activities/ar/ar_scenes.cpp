// The placement scenes and the objects they place, built in code: the menu, the
// single-object scene (the character), several objects, the tape measure, the
// floor tiler and the configurator, with the capture button and the preview screen.
#include <algorithm>

#include "activities/ar/ar_common.h"
#include "activities/ar/ar_configurator.h"
#include "activities/ar/ar_floor_tiler.h"
#include "activities/ar/ar_placement.h"
#include "activities/ar/ar_scene_helpers.h"
#include "activities/ar/ar_session.h"
#include "activities/ar/ar_tape_measure.h"
#include "activities/ar/catch_screen.h"
#include "activities/ar/multiple_object_placement.h"
#include "character/role.h"
#include "character/role_manager.h"
#include "platform/engine/core/resources.h"
#include "platform/engine/core/runtime.h"
#include "platform/engine/physics/collider.h"
#include "platform/engine/rendering/mesh.h"
#include "platform/engine/scene/camera.h"
#include "platform/engine/scene/scene_manager.h"
#include "platform/engine/ui/layout.h"
#include "platform/engine/ui/widgets.h"

using engine::Handle;
using engine::Object;
using engine::Vector2;
using engine::Vector3;

namespace {

engine::MaterialPtr Colour(const std::string& name, engine::Color c) {
    // Each call makes a new material, so two objects given the same colour can still be recoloured
    // separately.
    auto m = std::make_shared<engine::Material>();
    m->name = name;
    m->SetColor(c);
    return m;
}

// A flat rectangle in the object's x-z plane, slightly above it.
engine::MeshPtr Quad(float width, float depth) {
    auto m = std::make_shared<engine::Mesh>();
    // Half sizes centre the rectangle on the object: a width of 4 gives corners at x = -2 and x =
    // 2.
    float w = width / 2, d = depth / 2;
    // The small lift keeps the rectangle from flickering against a surface that lies in the
    // object's own plane.
    m->vertices = {{-w, 0.002f, -d}, {w, 0.002f, -d}, {w, 0.002f, d}, {-w, 0.002f, d}};
    m->uv = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    // Both triangles wind the same way. For 0, 2, 1 the cross product of the edges from corner 0
    // points along +y, so the face looks up; swapping two indices would turn it over.
    m->triangles = {0, 2, 1, 0, 3, 2};
    // Normals and bounds are worked out from the lists above, so both calls have to come after the
    // vertices and triangles are set.
    m->RecalculateNormals();
    m->RecalculateBounds();
    return m;
}

// Adds a child that is only drawn: unlike Box it gets no collider, so rings and shadows add
// nothing for physics to hit.
Object& Flat(Object& parent, const std::string& name, float w, float d, engine::Color c) {
    Object* o = parent.runtime().CreateObject(name, &parent);
    o->AddComponent<engine::MeshFilter>()->mesh = Quad(w, d);
    o->AddComponent<engine::MeshRenderer>()->SetMaterial(Colour(name, c));
    return *o;
}

Object& Box(Object& parent, const std::string& name, Vector3 size, engine::Color c) {
    Object* o = parent.runtime().CreateObject(name, &parent);
    auto* box = o->AddComponent<engine::BoxCollider>();
    box->size = size;
    // Half the height as centre makes the box stand on its parent's origin instead of sinking into
    // it: a height of 0.6 gives a centre at 0.3, with the bottom at 0 and the top at 0.6. The mesh
    // takes the same centre, so what is seen and what is hit agree.
    box->center = {0, size.y / 2, 0};
    o->AddComponent<engine::MeshFilter>()->mesh = engine::MakeBoxMesh(size, box->center);
    o->AddComponent<engine::MeshRenderer>()->SetMaterial(Colour(name, c));
    return *o;
}

engine::Camera& MakeCamera(Object& root, const std::string& name = "AR Camera") {
    Object* o = root.runtime().CreateObject(name, &root);
    // The tag is how CardRotation finds the camera it turns towards.
    o->tag = "MainCamera";
    o->transform().localPosition = {0, 1.4f, -1.6f};
    o->transform().localRotation = engine::Quaternion::Euler(30, 0, 0);
    auto* cam = o->AddComponent<engine::Camera>();
    cam->nearClipPlane = 0.05f;
    cam->farClipPlane = 50;
    cam->backgroundColor = {0.23f, 0.25f, 0.28f, 1};
    // The mask has a single bit set, so this camera draws the placement layer and nothing else. It
    // works together with OnARLayer, which puts the built scene on that layer; an object left on
    // another layer would not appear.
    cam->cullingMask = 1u << kARLayer;
    return *cam;
}

Object& MakeCanvas(Object& root) {
    Object* o = root.runtime().CreateObject("Canvas", &root);
    // Under the app's screens (the capture preview opens over the scene).
    o->AddComponent<engine::Canvas>()->sortingOrder = -1;
    return *o;
}

engine::Button& MakeButton(Object& canvas, const std::string& name, const std::string& text,
                           Vector2 at, Vector2 size = {240, 110}) {
    // The position is set after creation, and the button is returned by reference so that the
    // caller can bind its click or take its handle.
    engine::Button& b = engine::ui::AddButton(canvas, name, size);
    b.rectTransform().SetAnchoredPosition(at);
    if (auto* img = b.gameObject().GetComponent<engine::Image>())
        img->color = {0.16f, 0.42f, 0.78f, 0.95f};
    engine::ui::AddText(b.gameObject(), "Text", text, 32);
    return b;
}

engine::Text& MakeText(Object& canvas, const std::string& name, const std::string& text, Vector2 at,
                       int size = 40) {
    engine::Text& t = engine::ui::AddText(canvas, name, text, size);
    t.rectTransform().SetSizeDelta({900, 80});
    t.rectTransform().SetAnchoredPosition(at);
    return t;
}

// The indicators every placeable object carries: a ring under it, its shadow, and
// the percentage label (indicator / board / label).
void AddIndicators(Object& obj, SpawningObjectDetails& d, float footprint) {
    // The ring is made wider than the shadow so that it shows around it: a footprint of 0.5 gives
    // a ring of 0.7 and a shadow of 0.6.
    d._touchIndicator =
        Flat(obj, "TouchIndicator", footprint * 1.4f, footprint * 1.4f, {0.2f, 0.8f, 1, 1})
            .handle();
    Object& shadow =
        Flat(obj, "ShadowPlane", footprint * 1.2f, footprint * 1.2f, {0.1f, 0.1f, 0.1f, 1});
    // ShowDetectedPlanes looks the shadow up by this tag, so the two strings must stay the same.
    shadow.tag = "ShadowPlane";
    d._shadowPlane = shadow.handle();
    Object* pct = obj.runtime().CreateObject("PercentageIndicator", &obj);
    Object* board = obj.runtime().CreateObject("Board", pct);
    // The label starts empty. The details receive the outermost object, so moving or hiding that
    // one takes the board and the label with it.
    engine::ui::AddText(*board, "Label", "", 40);
    d._scalePersentageIndicator = pct->handle();
}

// For scenes that carry a SceneHandler, whose back action also clears the placed flags. The
// measuring and tiling scenes bind Back to their own managers instead.
Object& BackButton(Object& canvas, SceneHandler& handler) {
    engine::Button& back = MakeButton(canvas, "BackBtn", "Back", {-400, 1100}, {200, 100});
    back.onClick.Bind<&SceneHandler::BackFromCurrentScene>(&handler);
    return back.gameObject();
}

// The size of the character's colliders (her bounding box), or a person's size.
Vector3 CharacterSize() {
    // IsInit is asked first, so the instance is not requested from a manager that has not been set
    // up.
    Role* role = RoleManager::IsInit() && RoleManager::Instance()
                     ? RoleManager::Instance()->mainRole()
                     : nullptr;
    if (!role) return {0.5f, 1.6f, 0.4f};
    std::vector<engine::BoxCollider*> boxes;
    role->gameObject().GetComponentsInChildren<engine::BoxCollider>(boxes);
    if (boxes.empty()) return {0.5f, 1.6f, 0.4f};
    // The bounds start from the first box and not from zero; otherwise a character standing away
    // from the world origin would get a box stretched all the way to it.
    Vector3 lo = boxes[0]->worldMin(), hi = boxes[0]->worldMax();
    for (auto* b : boxes) {
        Vector3 a = b->worldMin(), z = b->worldMax();
        lo = {std::min(lo.x, a.x), std::min(lo.y, a.y), std::min(lo.z, a.z)};
        hi = {std::max(hi.x, z.x), std::max(hi.y, z.y), std::max(hi.z, z.z)};
    }
    Vector3 size = hi - lo;
    // The height is the top's world y and not the distance between lowest and highest point: boxes
    // reaching from y = 0.2 to y = 1.6 give 1.6, not 1.4. The lower limit of 0.1 keeps every side
    // positive, even for very thin colliders.
    return {std::max(size.x, 0.1f), std::max(hi.y, 0.1f), std::max(size.z, 0.1f)};
}

void BuildMenu(Object& root) {
    auto* handler = root.AddComponent<SceneHandler>();
    Object& canvas = MakeCanvas(root);
    MakeText(canvas, "Title", "Placement scenes", {0, 800}, 56);
    // This entry goes by build index while the other scene entries go by name, so the
    // single-object scene has to be registered directly after the menu.
    MakeButton(canvas, "PlaceBtn", "Place Norra", {0, 400}, {420, 120})
        .onClick.Bind<&SceneHandler::GoToNextView>(handler);
    MakeButton(canvas, "MultipleBtn", "Several objects", {0, 240}, {420, 120})
        .onClick.Bind<&SceneHandler::ARMultipleObjects>(handler);
    MakeButton(canvas, "MeasureBtn", "Tape measure", {0, 80}, {420, 120})
        .onClick.Bind<&SceneHandler::ARMeasurement>(handler);
    MakeButton(canvas, "TileBtn", "Floor tiles", {0, -80}, {420, 120})
        .onClick.Bind<&SceneHandler::ARTile>(handler);
    MakeButton(canvas, "ConfigBtn", "Colours", {0, -240}, {420, 120})
        .onClick.Bind<&SceneHandler::ARConfigurator>(handler);
    // The listener captures a handle and checks it on each press, so it does not depend on a raw
    // pointer to the component staying valid.
    auto home = handler->HandleTo<SceneHandler>();
    MakeButton(canvas, "HomeBtn", "Home", {0, -400}, {420, 120}).onClick.AddListener([home] {
        // The load waits across frames, so it has to be started as a routine on the handler and
        // not just called.
        if (SceneHandler* h = home.get()) h->StartRoutine(h->LoadYourAsyncScene());
    });
}

// Builds the scene around one object that exists from the start. PlaceOnPlane receives it as
// spawnedObject, along with the camera and the interface parts, so no template is needed here.
void BuildPlacement(Object& root) {
    engine::Camera& cam = MakeCamera(root);
    engine::Runtime& rt = root.runtime();

    Object* placed = rt.CreateObject("Placed", &root);
    auto* details = placed->AddComponent<SpawningObjectDetails>();
    details->_boxColliderSize = CharacterSize();
    // At least 0.3 is used, so a very narrow character still gets a visible ring: a width of 0.2
    // is raised to 0.3, which makes the ring 0.42 wide.
    AddIndicators(*placed, *details, std::max(details->_boxColliderSize.x, 0.3f));
    // Without a main character there would be nothing to see, so a plain box of the same size
    // takes the place of the body. The condition matches the first fallback in CharacterSize,
    // where the box becomes 0.5 by 1.6 by 0.4.
    if (!RoleManager::IsInit() || !RoleManager::Instance() || !RoleManager::Instance()->mainRole())
        Box(*placed, "Body", details->_boxColliderSize, {0.9f, 0.55f, 0.6f, 1}).SetActive(true);

    Object* session = rt.CreateObject("Session", &root);
    // The touch handler first: the other two read what it found in the same frame.
    session->AddComponent<TouchIndicatorHandler>();
    session->AddComponent<ScaleRotateHandler>();
    session->AddComponent<DoubleTap>();
    session->AddComponent<ShowDetectedPlanes>();
    auto* handler = session->AddComponent<SceneHandler>();
    auto* place = session->AddComponent<PlaceOnPlane>();
    place->spawnedObject = placed->handle();
    place->ArCamera = cam.gameObject().handle();

    Object& canvas = MakeCanvas(root);
    engine::Text& tips = MakeText(canvas, "Tips", "Point at a floor and tap it", {0, 900});
    // PlaceOnPlane gets handles to the texts' objects and not to the text components, so it can
    // show or hide them whole.
    place->TipsObj = tips.gameObject().handle();
    engine::Text& guide =
        MakeText(canvas, "Guide_Scale", "Pinch to scale, twist to turn", {0, 800});
    place->Guide_Scale_Obj = guide.gameObject().handle();
    guide.gameObject().SetActive(false);
    MakeButton(canvas, "RecognizeBtn", "Scan", {400, 1100}, {200, 100})
        .onClick.Bind<&PlaceOnPlane::change_to_recognizing>(place);
    engine::Button& capture = MakeButton(canvas, "CatchScreen", "Capture", {0, -1050}, {260, 120});
    // The catcher sits on the capture button's own object, and the same object is handed to
    // PlaceOnPlane below, so button and catcher are switched together.
    auto* catcher = capture.gameObject().AddComponent<CatchScreen>();
    catcher->targetCamera = Handle<engine::Camera>(&cam);
    capture.onClick.Bind<&CatchScreen::OnCatchScreenButtonPressed>(catcher);
    place->CatchScreen = capture.gameObject().handle();
    place->RecordVideo_Start =
        MakeButton(canvas, "RecordVideo_Start", "Rec", {300, -1050}, {160, 120})
            .gameObject()
            .handle();
    // Stop has the same position and size as Rec, so the two overlap whenever both are active.
    // PlaceOnPlane holds both handles.
    place->RecordVideo_Stop =
        MakeButton(canvas, "RecordVideo_Stop", "Stop", {300, -1050}, {160, 120})
            .gameObject()
            .handle();
    BackButton(canvas, *handler);

    // Each kind of scene fills a different member of the session: placeOnPlane here,
    // multiplePlacement, tapeMeasure or floorTiler elsewhere, while the configurator sets only the
    // camera. A new scene has to connect its own target in the same way.
    auto* s = session->AddComponent<ARSession>();
    s->arCamera = Handle<engine::Camera>(&cam);
    s->placeOnPlane = Handle<PlaceOnPlane>(place);
}

// Starts with no object placed. The session holds the name of a template, the menu buttons change
// that name, and MultipleObjectPlacement is the target the session is connected to.
void BuildMultiple(Object& root) {
    engine::Camera& cam = MakeCamera(root);
    engine::Runtime& rt = root.runtime();
    Object* objects = rt.CreateObject("Objects", &root);
    auto* mop = objects->AddComponent<MultipleObjectPlacement>();
    mop->arCameraObject = cam.gameObject().handle();
    mop->materialHandler =
        Handle<PrefabMaterialHandler>(objects->AddComponent<PrefabMaterialHandler>());

    Object* session = rt.CreateObject("Session", &root);
    // Keeps the order used in BuildPlacement: the touch handler comes before the two components
    // that read its result in the same frame.
    session->AddComponent<TouchIndicatorHandler>();
    session->AddComponent<ScaleRotateHandler>();
    session->AddComponent<DoubleTap>();
    auto* handler = session->AddComponent<SceneHandler>();
    auto* s = session->AddComponent<ARSession>();
    s->arCamera = Handle<engine::Camera>(&cam);
    s->multiplePlacement = Handle<MultipleObjectPlacement>(mop);
    // A default, so there is a valid choice before any menu button is pressed. It has to be a name
    // registered in RegisterARScenes.
    s->spawnTemplate = "ARCube";

    Object& canvas = MakeCanvas(root);
    Object& menu = engine::ui::Node(canvas, "ObjectMenu", {1000, 140});
    engine::EnsureRect(menu).SetAnchoredPosition({0, -1050});
    // The outer lambda may capture by reference because it is used only inside this function. The
    // click listener outlives the function, so it takes the handle and the name by value.
    auto pick = [&](const std::string& name, const std::string& text, float x) {
        auto h = s->HandleTo<ARSession>();
        MakeButton(menu, name, text, {x, 0}, {220, 110}).onClick.AddListener([h, name] {
            // The button's name doubles as the key: "Chair" becomes "ARChair", which must match a
            // registered template. Renaming a button therefore means renaming its template too.
            if (ARSession* a = h.get()) a->spawnTemplate = "AR" + name;
        });
    };
    pick("Cube", "Cube", -250);
    pick("Chair", "Chair", 0);
    pick("Lamp", "Lamp", 250);
    // Only the object menu is handed over, not the whole canvas. The Menu and Back buttons are
    // children of the canvas itself, so they stay usable while the object menu is hidden.
    mop->canvas = menu.handle();
    engine::Text& hint = MakeText(canvas, "Hint", "Pick an object, tap a surface", {0, 900});
    mop->canvasPartner = hint.gameObject().handle();
    MakeButton(canvas, "MenuBtn", "Menu", {400, 1100}, {200, 100})
        .onClick.Bind<&MultipleObjectPlacement::showHideCanvas>(mop);
    BackButton(canvas, *handler);
}

void RegisterObject(const std::string& name, Vector3 size, engine::Color c) {
    // Stores a recipe and builds nothing yet. The lambda copies the name, size and colour because
    // it runs after this function has returned.
    engine::TemplateRegistry::Register(
        {name, [name, size, c](Object& o) {
             auto* d = o.AddComponent<SpawningObjectDetails>();
             d->_boxColliderSize = size;
             // Built on the object itself and not through Box, which would add a child: details,
             // collider and mesh then share one object and move and scale as one.
             auto* box = o.AddComponent<engine::BoxCollider>();
             box->size = size;
             box->center = {0, size.y / 2, 0};
             o.AddComponent<engine::MeshFilter>()->mesh = engine::MakeBoxMesh(size, box->center);
             o.AddComponent<engine::MeshRenderer>()->SetMaterial(Colour(name, c));
             // The longer side decides the footprint, so the square ring reaches past the object
             // in both directions.
             AddIndicators(o, *d, std::max(size.x, size.z));
         }});
}

void BuildMeasurement(Object& root) {
    engine::Camera& cam = MakeCamera(root);
    engine::Runtime& rt = root.runtime();
    // The session first: it hands this frame's surface pose on before the others run.
    Object* session = rt.CreateObject("Session", &root);
    Object* mgrObj = rt.CreateObject("Measure", &root);
    mgrObj->tag = "PlacementMGR";
    auto* mgr = mgrObj->AddComponent<PlacementMGR>();
    auto* line = mgrObj->AddComponent<engine::LineRenderer>();
    // Two positions make this a single straight segment from one end to the other.
    line->SetPositionCount(2);
    line->color = {1, 0.9f, 0.2f, 1};
    mgr->measureLine = Handle<engine::LineRenderer>(line);
    // Both strings are template names and must match the registrations at the end of
    // RegisterARScenes.
    mgr->objectToPlace = "ARMeasurePoint";
    mgr->midPointObject = "ARMeasureMidPoint";
    mgr->arCamera = cam.gameObject().handle();

    Object* reticle = rt.CreateObject("Reticle", &root);
    reticle->tag = "Indicator";
    Object& ring = Flat(*reticle, "Ring", 0.05f, 0.05f, {1, 1, 1, 1});
    (void)ring;
    Object* mark = rt.CreateObject("Mark", &root);
    auto* markMesh = mark->AddComponent<engine::MeshFilter>();
    markMesh->mesh = Quad(4, 4);
    mark->AddComponent<engine::MeshRenderer>()->SetMaterial(Colour("Mark", {1, 0.3f, 0.3f, 1}));
    auto* ind = reticle->AddComponent<Indicator>();
    // The mark is shared: the Indicator component and the manager each hold it under the name
    // indicator, while placementIndicator is the reticle. The two are separate objects under the
    // root, so moving the reticle does not carry the mark along.
    ind->indicator = mark->handle();
    mgr->placementIndicator = reticle->handle();
    mgr->indicator = mark->handle();

    Object& canvas = MakeCanvas(root);
    Object& panel = engine::ui::Node(canvas, "MeasurementText", {900, 100});
    engine::EnsureRect(panel).SetAnchoredPosition({0, 900});
    // The text is a child of the panel, so hiding the panel below hides the distance as well.
    // Panel and warning both start hidden, after their handles have been stored.
    engine::Text& distance = MakeText(panel, "Distance", "", {0, 0}, 56);
    mgr->distanceText = Handle<engine::Text>(&distance);
    mgr->measurementText = panel.handle();
    panel.SetActive(false);
    engine::Text& warning = MakeText(canvas, "Warning", "Move closer to the surface", {0, 780});
    mgr->warningText = warning.gameObject().handle();
    warning.gameObject().SetActive(false);
    MakeButton(canvas, "PlaceBtn", "+", {0, -1050}, {160, 160})
        .onClick.Bind<&PlacementMGR::PlaceObject>(mgr);
    MakeButton(canvas, "ClearBtn", "Clear", {300, -1050}, {200, 110})
        .onClick.Bind<&PlacementMGR::Clear>(mgr);
    MakeButton(canvas, "BackBtn", "Back", {-400, 1100}, {200, 100})
        .onClick.Bind<&PlacementMGR::Back>(mgr);

    // The component is added last because it needs the finished manager, although its object was
    // created first to keep the order described above.
    auto* s = session->AddComponent<ARSession>();
    s->arCamera = Handle<engine::Camera>(&cam);
    s->tapeMeasure = Handle<PlacementMGR>(mgr);
}

// Connects three parts: BoundaryMGR takes the presses and corner template, LineController holds
// the outline, and ShapeCreator holds the floor with its materials and area text. The manager has
// handles to the other two, and both the manager and the shape reach the Go button.
void BuildTilling(Object& root) {
    engine::Camera& cam = MakeCamera(root);
    engine::Runtime& rt = root.runtime();
    Object* session = rt.CreateObject("Session", &root);
    Object* b = rt.CreateObject("Boundary", &root);
    auto* mgr = b->AddComponent<BoundaryMGR>();
    mgr->objectToPlace = "ARTileCorner";
    mgr->lineRendererShadowMtl = Colour("LineShadow", {0.1f, 0.1f, 0.1f, 1});

    Object& reticle = Flat(root, "Indicator", 0.1f, 0.1f, {1, 1, 1, 1});
    mgr->placementIndicator = reticle.handle();

    Object* lineObj = rt.CreateObject("Line", &root);
    auto* lc = lineObj->AddComponent<LineController>();
    auto* path = lineObj->AddComponent<engine::LineRenderer>();
    path->color = {1, 1, 1, 1};
    lc->pathLine = Handle<engine::LineRenderer>(path);
    mgr->line = Handle<LineController>(lc);
    // Despite its name this member takes the line's object; the renderer component itself went to
    // the controller as pathLine.
    mgr->lineRenderer = lineObj->handle();

    Object* floor = rt.CreateObject("Floor", &root);
    // The filter is added without a mesh, so the floor object has nothing to draw until a shape is
    // given to it.
    floor->AddComponent<engine::MeshFilter>();
    auto* fr = floor->AddComponent<engine::MeshRenderer>();
    auto tileA = Colour("TileOak", {0.72f, 0.55f, 0.35f, 1});
    auto tileB = Colour("TileSlate", {0.35f, 0.38f, 0.42f, 1});
    fr->SetMaterial(tileA);
    auto* shape = floor->AddComponent<ShapeCreator>();
    shape->meshRenderer = Handle<engine::MeshRenderer>(fr);
    // Oak is first and slate second, the same order as the 0 and 1 that the selector buttons pass
    // to ChangedTile. Keep the two in step when adding a tile.
    shape->materials = {tileA, tileB};
    mgr->shape = Handle<ShapeCreator>(shape);

    Object& canvas = MakeCanvas(root);
    engine::Button& placeBtn = MakeButton(canvas, "PlaceBtn", "+", {0, -1050}, {160, 160});
    placeBtn.onClick.Bind<&BoundaryMGR::PlaceObject>(mgr);
    mgr->place = placeBtn.gameObject().handle();
    engine::Button& goBtn = MakeButton(canvas, "GoBtn", "Go", {300, -1050}, {200, 110});
    goBtn.onClick.Bind<&BoundaryMGR::SetShape>(mgr);
    // The manager gets the Go button twice, as a component and as an object, and the shape gets
    // the object too. A change to when it is shown or enabled has to consider both users.
    mgr->goButton = Handle<engine::Button>(&goBtn);
    mgr->go = goBtn.gameObject().handle();
    shape->go = goBtn.gameObject().handle();
    engine::Button& backBtn = MakeButton(canvas, "BackBtn", "Back", {-400, 1100}, {200, 100});
    backBtn.onClick.Bind<&BoundaryMGR::GoToMenu>(mgr);
    mgr->back = backBtn.gameObject().handle();
    MakeButton(canvas, "ClearBtn", "Again", {-300, -1050}, {200, 110})
        .onClick.Bind<&BoundaryMGR::GoBack>(mgr);
    Object& areaPanel = engine::ui::Node(canvas, "FloorArea", {600, 100});
    engine::EnsureRect(areaPanel).SetAnchoredPosition({0, 900});
    engine::Text& area = MakeText(areaPanel, "AreaText", "", {0, 0}, 56);
    shape->areaText = Handle<engine::Text>(&area);
    shape->floorAreaPanel = areaPanel.handle();
    Object& selector = engine::ui::Node(canvas, "Selector", {600, 120});
    engine::EnsureRect(selector).SetAnchoredPosition({0, -900});
    MakeButton(selector, "Oak", "Oak", {-150, 0}, {200, 100})
        .onClick.AddListener([h = shape->HandleTo<ShapeCreator>()] {
            if (ShapeCreator* s = h.get()) s->ChangedTile(0);
        });
    MakeButton(selector, "Slate", "Slate", {150, 0}, {200, 100})
        .onClick.AddListener([h = shape->HandleTo<ShapeCreator>()] {
            if (ShapeCreator* s = h.get()) s->ChangedTile(1);
        });
    shape->selectorPanel = selector.handle();
    // Hidden only after both tile buttons have been added as its children, so they disappear and
    // return with it.
    selector.SetActive(false);

    auto* s = session->AddComponent<ARSession>();
    s->arCamera = Handle<engine::Camera>(&cam);
    s->floorTiler = Handle<BoundaryMGR>(mgr);
}

// Sets up two samples at the same spot and lets a toggle group decide which is visible. Around
// them stand the colour controls, the occlusion-quality panel, the pose read-out and an overlay
// camera.
void BuildConfigurator(Object& root) {
    engine::Camera& cam = MakeCamera(root);
    engine::Runtime& rt = root.runtime();
    Object* sofa = rt.CreateObject("Sofa", &root);
    sofa->transform().localPosition = {0, 0, 0.5f};
    Box(*sofa, "Body", {1.2f, 0.6f, 0.6f}, {0.6f, 0.6f, 0.65f, 1});
    Object* lamp = rt.CreateObject("Lamp", &root);
    lamp->transform().localPosition = {0, 0, 0.5f};
    Box(*lamp, "Body", {0.2f, 1.2f, 0.2f}, {0.9f, 0.85f, 0.5f, 1});
    // Only the sofa may be visible at first: this matches the toggle group's currentIndex of 0 and
    // the first toggle being switched on below.
    lamp->SetActive(false);

    Object& canvas = MakeCanvas(root);
    Object& anchor = engine::ui::Node(canvas, "QualityBtn", {200, 100});
    engine::EnsureRect(anchor).SetAnchoredPosition({400, 900});
    auto* config = canvas.AddComponent<ConfiguratorController>();
    config->qualityControlButton = anchor.handle();
    config->ColorButtonSprite = "color_button";
    config->configuredObject = sofa->handle();
    config->textures = {{"fabric_red", {0.8f, 0.2f, 0.2f, 1}},
                        {"fabric_green", {0.2f, 0.7f, 0.3f, 1}},
                        {"fabric_blue", {0.2f, 0.3f, 0.8f, 1}}};

    auto* quality = canvas.AddComponent<AROcclussionQualityController>();
    Object& qp = engine::ui::Node(canvas, "QualityPanel", {600, 400});
    // AROcclussionQualityController::Start finds this child by the name "Best", so the name has to
    // stay as it is.
    engine::ui::Node(qp, "Best", {200, 80});
    quality->qualityPanel = qp.handle();
    engine::Text& warn = MakeText(canvas, "Warning", "Occlusion is not supported here", {0, 600});
    quality->warningPanel = warn.gameObject().handle();
    // occlusionSupported keeps its default of false here, so unless something else sets it, a
    // press shows the warning for two seconds.
    MakeButton(canvas, "BestBtn", "Best", {-300, -900}, {200, 100})
        .onClick.Bind<&AROcclussionQualityController::ChangeQualityToBest>(quality);

    auto* jobs = canvas.AddComponent<JobSwithcer>();
    for (auto [name, obj, x] :
         {std::tuple{"SofaToggle", sofa, -150.0f}, std::tuple{"LampToggle", lamp, 150.0f}}) {
        Object& t = engine::ui::Node(canvas, name, {200, 100});
        engine::EnsureRect(t).SetAnchoredPosition({x, -1050});
        auto* toggle = t.AddComponent<engine::Toggle>();
        // Sample and toggle are added in the same pass, because ChangeToggle pairs them by index:
        // sofa and its toggle at 0, lamp and its toggle at 1.
        jobs->sampleItems.push_back(obj->handle());
        jobs->toggleItems.push_back(Handle<engine::Toggle>(toggle));
        auto hj = jobs->HandleTo<JobSwithcer>();
        auto ht = Handle<engine::Toggle>(toggle);
        // The reported value is not needed, since ChangeToggle reads the toggle's own state and
        // ignores one that was switched off.
        toggle->onValueChanged.AddListener([hj, ht](bool) {
            if (JobSwithcer* j = hj.get()) j->ChangeToggle(ht.get());
        });
        // No toggle reacts until JobSwithcer::Start enables those after the first.
        toggle->SetInteractable(false);
    }
    // Set without notifying, because the sofa is already visible and currentIndex is already 0;
    // there is nothing to switch.
    if (auto* first = jobs->toggleItems[0].get()) first->SetIsOnWithoutNotify(true);

    auto* pose = canvas.AddComponent<ARCameraPosShow>();
    pose->arCamera = cam.gameObject().handle();
    pose->thisInfoText = Handle<engine::Text>(&MakeText(canvas, "ThisInfo", "", {0, -500}, 24));
    pose->cameraInfoText = Handle<engine::Text>(&MakeText(canvas, "CameraInfo", "", {0, -560}, 24));
    pose->locaCameraInfoText =
        Handle<engine::Text>(&MakeText(canvas, "CameraLocalInfo", "", {0, -620}, 24));

    // A second camera that draws with the scene camera's projection.
    Object* overlay = rt.CreateObject("Overlay Camera", &cam.gameObject());
    auto* oc = overlay->AddComponent<engine::Camera>();
    oc->SetEnabled(true);
    // The camera is added before the matcher because the matcher's OnEnable looks for one on the
    // same object. Until sourceCamera is set, its pre-render step does nothing.
    auto* matcher = overlay->AddComponent<ARCameraMatcher>();
    matcher->sourceCamera = Handle<engine::Camera>(&cam);

    Object* session = rt.CreateObject("Session", &root);
    auto* handler = session->AddComponent<SceneHandler>();
    BackButton(canvas, *handler);
    auto* s = session->AddComponent<ARSession>();
    s->arCamera = Handle<engine::Camera>(&cam);
}

// The scene's builder, with everything it made put on the placement layer.
std::function<void(Object&)> OnARLayer(void (*build)(Object&)) {
    return [build](Object& root) {
        build(root);
        // Runs after the builder so that the whole tree is covered. Objects spawned from templates
        // later are not reached by this pass and need the layer from the code that spawns them.
        SetLayerRecursively(root, kARLayer);
    };
}

}  // namespace

// Registers scenes and templates by name without building any of them. The names are the link to
// the builders and scene switches above, so a change on one side has to be made on the other.
void RegisterARScenes() {
    using engine::SceneInfo;
    using engine::SceneManager;
    // The app has no builder of its own here, but it needs its entry at index 0, which the Home
    // button loads.
    SceneManager::Register(SceneInfo{"App", 0, nullptr});
    SceneManager::Register(SceneInfo{ARScenes::kMenu, 1, OnARLayer(BuildMenu)});
    SceneManager::Register(SceneInfo{ARScenes::kPlacement, 2, OnARLayer(BuildPlacement)});
    SceneManager::Register(SceneInfo{ARScenes::kMultipleObjects, 3, OnARLayer(BuildMultiple)});
    SceneManager::Register(SceneInfo{ARScenes::kMeasurement, 4, OnARLayer(BuildMeasurement)});
    SceneManager::Register(SceneInfo{ARScenes::kTilling, 5, OnARLayer(BuildTilling)});
    SceneManager::Register(SceneInfo{ARScenes::kConfigurator, 6, OnARLayer(BuildConfigurator)});

    // Height sets the centre and the longer ground side sets the indicators: the lamp, 0.2 by 1.2
    // by 0.2, gets its centre at y = 0.6, a ring of 0.28 and a shadow of 0.24.
    RegisterObject("ARCube", {0.3f, 0.3f, 0.3f}, {0.9f, 0.5f, 0.2f, 1});
    RegisterObject("ARChair", {0.5f, 0.9f, 0.5f}, {0.4f, 0.6f, 0.9f, 1});
    RegisterObject("ARLamp", {0.2f, 1.2f, 0.2f}, {0.95f, 0.9f, 0.4f, 1});
    engine::TemplateRegistry::Register({"ARMeasurePoint", [](Object& o) {
                                            o.tag = "Point";
                                            o.AddComponent<Points>();
                                            // The dot is a child made by Box, so the tag and the
                                            // Points component sit on the parent while the
                                            // collider sits on the child.
                                            Box(o, "Dot", {0.02f, 0.02f, 0.02f}, {1, 1, 1, 1});
                                        }});
    engine::TemplateRegistry::Register({"ARMeasureMidPoint", [](Object& o) {
                                            // The text has its own child object, so it can be
                                            // turned or hidden without affecting the line segment,
                                            // which is on the parent.
                                            Object* text = o.runtime().CreateObject("Text", &o);
                                            auto& label =
                                                engine::ui::AddText(*text, "Label", "", 32);
                                            auto* mp = o.AddComponent<MeasurementPlacement>();
                                            mp->m_Object = Handle<engine::Text>(&label);
                                            mp->midTextObject = text->handle();
                                            auto* seg = o.AddComponent<engine::LineRenderer>();
                                            seg->color = {1, 0.9f, 0.2f, 1};
                                            o.AddComponent<LineHandler>()->segmentLine =
                                                Handle<engine::LineRenderer>(seg);
                                        }});
    // BoundaryMGR asks for this template by name. As with the measuring point, the tag is on the
    // parent and the collider on the "Corner" child.
    engine::TemplateRegistry::Register({"ARTileCorner", [](Object& o) {
                                            o.tag = "TileTargets";
                                            Box(o, "Corner", {0.04f, 0.04f, 0.04f}, {1, 1, 1, 1});
                                        }});
    PreviewCaptureUI::RegisterScreen();
}
