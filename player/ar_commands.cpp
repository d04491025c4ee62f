// The placement scenes in the player: open and close them, add, move and remove
// the surfaces a tracking layer would find, touch the screen with one or two
// fingers, point the phone, and write a picture of what a camera sees.
#include <cmath>
#include <filesystem>
#include <ostream>

#include "activities/ar/ar_floor_tiler.h"
#include "activities/ar/ar_placement.h"
#include "activities/ar/ar_session.h"
#include "activities/ar/ar_tape_measure.h"
#include "activities/ar/catch_screen.h"
#include "activities/ar/multiple_object_placement.h"
#include "platform/engine/core/files.h"
#include "platform/engine/core/format.h"
#include "platform/engine/core/runtime.h"
#include "platform/engine/physics/collider.h"
#include "platform/engine/rendering/png.h"
#include "platform/engine/rendering/software_renderer.h"
#include "platform/engine/rendering/texture.h"
#include "platform/engine/scene/camera.h"
#include "platform/engine/scene/input.h"
#include "platform/engine/scene/plane_tracking.h"
#include "platform/engine/scene/pose.h"
#include "platform/engine/scene/scene_manager.h"
#include "platform/engine/ui/widgets.h"
#include "player/arguments.h"
#include "player/commands.h"
#include "player/registry.h"

namespace {

using Args = std::vector<std::string>;
using engine::Vector2;
using engine::Vector3;

// The step is fixed, so a frame count is a length of simulated time: 45 frames are 0.75 s and 30
// are half a second.
constexpr float kDt = 1.0f / 60.0f;
constexpr double kWorld = 1000;  // metres either way a surface may stand

// Steps the runtime before returning, so a command's input has been through these frames when the
// next command runs. The gestures below also use it to spread their presses and moves over
// separate frames.
void Frames(PlayerContext& ctx, int n) {
    for (int i = 0; i < n; ++i) ctx.rt.Step(kDt);
}

// Both ends of the range count, so x may equal the screen's width. The && stops at the first bad
// coordinate, so the user gets one message; `at->x` may already be written when y fails, so
// callers drop the point on false.
bool Point(PlayerContext& ctx, const std::string& what, const std::string& x, const std::string& y,
           Vector2* at) {
    return NumberArg(ctx, what + ": x", x, 0, engine::Screen::width(), &at->x) &&
           NumberArg(ctx, what + ": y", y, 0, engine::Screen::height(), &at->y);
}

// Reads a[at] to a[at + 2] without looking at the size: the caller must have checked it. "add"
// passes 3 after asking for six arguments, "move" passes 2 after asking for five.
bool Position(PlayerContext& ctx, const std::string& what, const Args& a, size_t at, Vector3* p) {
    return NumberArg(ctx, what + ": x", a[at], -kWorld, kWorld, &p->x) &&
           NumberArg(ctx, what + ": y", a[at + 1], -kWorld, kWorld, &p->y) &&
           NumberArg(ctx, what + ": z", a[at + 2], -kWorld, kWorld, &p->z);
}

std::string V3(Vector3 v) {
    char buf[96];
    std::snprintf(buf, sizeof buf, "(%.2f, %.2f, %.2f)", static_cast<double>(v.x),
                  static_cast<double>(v.y), static_cast<double>(v.z));
    return buf;
}

// `fmt` must take exactly one double, as the float is widened for it. Text beyond the buffer is
// cut by snprintf, not written past its end.
std::string Num(float v, const char* fmt = "%.2f") {
    char buf[48];
    std::snprintf(buf, sizeof buf, fmt, static_cast<double>(v));
    return buf;
}

// Where the placed object (the last one touched or spawned with several) shows on
// the screen: the middle of its box, through the scene's camera.
bool ObjectOnScreen(Vector2* at) {
    // There may be no session, and a session may lack either placement component, so each pointer
    // is tested before use. With nothing to aim at, the function returns false and leaves `at`
    // untouched.
    ARSession* s = ARSession::Current();
    engine::Camera* cam = s ? s->arCamera.get() : nullptr;
    engine::Object* o = nullptr;
    if (s && s->placeOnPlane) o = s->placeOnPlane->spawnedObject.get();
    // Multiple placement takes precedence: it overwrites what placeOnPlane gave, even with null.
    // Within it, the object last hit wins over the one last spawned.
    if (s && s->multiplePlacement) {
        o = TouchIndicatorHandler::hitObject->get();
        if (!o) o = MultipleObjectPlacement::spawnedObject->get();
    }
    // The details component supplies the box size used below, so an object without one counts as
    // not placed.
    auto* d = o ? o->GetComponent<SpawningObjectDetails>() : nullptr;
    if (!cam || !d) return false;
    // Takes the object's position as the foot of its box and climbs half the scaled height along
    // its own up direction. A box 2 high at scale 0.5 has h = 1, so the middle lies 0.5 above the
    // position.
    float h = d->getBoxColliderSize().y * o->transform().lossyScale().y;
    Vector3 middle = o->transform().position() + o->transform().up() * (h / 2);
    // Aim at the collider nearest the middle of the object (a body has gaps).
    std::vector<engine::BoxCollider*> boxes;
    o->GetComponentsInChildren<engine::BoxCollider>(boxes, false);
    Vector3 target = middle;
    // -1 means no box has been looked at yet, as a distance can't be negative. The first box is
    // therefore taken, a later one replaces it when strictly nearer, and with no boxes the target
    // stays the middle.
    float best = -1;
    for (auto* b : boxes) {
        Vector3 c = (b->worldMin() + b->worldMax()) * 0.5f;
        float dist = engine::Distance(c, middle);
        if (best < 0 || dist < best) {
            best = dist;
            target = c;
        }
    }
    Vector3 p = cam->WorldToScreenPoint(target);
    // A depth of zero or less lies on or behind the camera's plane, where x and y name no visible
    // spot. Points beyond the screen's edges still pass here; the caller's Point() check turns
    // them down.
    if (p.z <= 0) return false;
    *at = {p.x, p.y};
    return true;
}

// "object" as the first argument stands for the placed object's screen point.
bool ExpandObject(PlayerContext& ctx, Args& a) {
    // Arguments that don't start with "object" pass through unchanged, an empty list included, so
    // commands can call this first and check their argument count afterwards.
    if (a.empty() || a[0] != "object") return true;
    Vector2 at;
    if (!ObjectOnScreen(&at)) {
        ctx.err << "norra: no placed object on the screen\n";
        return false;
    }
    // One word becomes two numbers, so callers count the arguments after this step: "object 100
    // 300" has three and ends up as the four that ar-pinch wants. The point goes in as text,
    // rounded to whole pixels, and then takes the same parsing and range check as a typed one.
    a.erase(a.begin());
    a.insert(a.begin(), {Num(at.x, "%.0f"), Num(at.y, "%.0f")});
    return true;
}

const PlayerCommand kOpen("ar-open",
                          "ar-open Menu|ARPlacement|ARMultipleObjects|ARMeasurement|ARTilling|"
                          "ARConfigurator|App: opens a placement scene (App closes it)",
                          [](PlayerContext& ctx, const Args& args) {
                              if (args.size() != 1) {
                                  ctx.err << "norra: ar-open needs a scene name\n";
                                  return false;
                              }
                              // Asked before loading, so a mistyped name leaves the current scene
                              // open.
                              if (!engine::SceneManager::CanStreamedLevelBeLoaded(args[0])) {
                                  ctx.err << "norra: no scene " << Quoted(args[0]) << "\n";
                                  return false;
                              }
                              engine::SceneManager::LoadScene(args[0]);
                              // Two frames run before the command reports, so the scene has been
                              // stepped by the time the next command touches it.
                              Frames(ctx, 2);
                              ctx.out << "ar-open: scene " << args[0] << "\n";
                              return true;
                          });

// The first word and the argument count together choose the form. Each form reads and checks all
// its numbers before it changes the tracked planes, so a refused command leaves the surfaces as
// they were.
const PlayerCommand kSurface(
    "surface",
    "surface add ID horizontal|vertical X Y Z [WIDTH DEPTH [YAW]] | surface move ID X Y Z [YAW] "
    "| surface remove ID: the surfaces the phone has found (metres, degrees)",
    [](PlayerContext& ctx, const Args& a) {
        // Places in `a`: 1 the ID, 2 the alignment, 3 to 5 the position, 6 and 7 the size, 8 the
        // yaw. Six, eight or nine arguments are accepted; other counts from six up get in here
        // too, to be refused below with a more exact message.
        if (a.size() >= 6 && a[0] == "add") {
            engine::TrackedPlane p;
            p.id = a[1];
            if (a[2] == "horizontal")
                p.alignment = engine::PlaneAlignment::Horizontal;
            else if (a[2] == "vertical")
                p.alignment = engine::PlaneAlignment::Vertical;
            else {
                ctx.err << "norra: a surface is horizontal or vertical, not " << Quoted(a[2])
                        << "\n";
                return false;
            }
            float yaw = 0;
            // Without a width and depth the surface is 2 by 2 metres, and without a yaw it is
            // turned by 0 degrees.
            p.size = {2, 2};
            if (!Position(ctx, "surface", a, 3, &p.pose.position)) return false;
            if (a.size() >= 8 &&
                (!NumberArg(ctx, "surface: width", a[6], 0.01, kWorld, &p.size.x) ||
                 !NumberArg(ctx, "surface: depth", a[7], 0.01, kWorld, &p.size.y)))
                return false;
            if (a.size() >= 9 && !NumberArg(ctx, "surface: yaw", a[8], -360, 360, &yaw))
                return false;
            // Seven arguments mean a width without its depth, as in "add t horizontal 0 0 1 2".
            // This must stay ahead of Add(), or the surface would be stored with the default size
            // and the width silently dropped.
            if (a.size() > 9 || a.size() == 7) {
                ctx.err << "norra: surface add takes a width and a depth together, then a yaw\n";
                return false;
            }
            // The rotation depends on the alignment as well as the yaw, so it is worked out once
            // both are known.
            p.pose.rotation = engine::PlaneTracking::SurfaceRotation(p.alignment, yaw);
            engine::PlaneTracking::Add(p);
            ctx.out << "surface " << Quoted(p.id) << " at " << V3(p.pose.position) << "\n";
            return true;
        }
        if ((a.size() == 5 || a.size() == 6) && a[0] == "move") {
            const engine::TrackedPlane* p = engine::PlaneTracking::Find(a[1]);
            if (!p) {
                ctx.err << "norra: no surface " << Quoted(a[1]) << "\n";
                return false;
            }
            // Edits a copy, so a bad number further down leaves the surface where it was. When no
            // yaw is given, the copy also carries the old rotation over.
            engine::Pose pose = p->pose;
            float yaw = 0;
            if (!Position(ctx, "surface", a, 2, &pose.position)) return false;
            if (a.size() == 6) {
                if (!NumberArg(ctx, "surface: yaw", a[5], -360, 360, &yaw)) return false;
                // The new yaw replaces the old one rather than adding to it; the surface's stored
                // alignment is used again, so a wall stays a wall.
                pose.rotation = engine::PlaneTracking::SurfaceRotation(p->alignment, yaw);
            }
            engine::PlaneTracking::Move(a[1], pose);
            return true;
        }
        if (a.size() == 2 && a[0] == "remove") {
            if (!engine::PlaneTracking::Remove(a[1])) {
                ctx.err << "norra: no surface " << Quoted(a[1]) << "\n";
                return false;
            }
            return true;
        }
        // Unknown words end up here, and so do known ones with a wrong number of arguments, such
        // as "add" with fewer than six.
        ctx.err << "norra: surface add|move|remove ... (see help)\n";
        return false;
    });

// Sets the session's aim point and sends no finger input, so aiming doesn't touch anything on the
// screen.
const PlayerCommand kAim(
    "ar-aim",
    "ar-aim X Y | ar-aim centre: where the phone points (pixels); it rests there "
    "for 3/4 s",
    [](PlayerContext& ctx, const Args& a) {
        if (a.size() == 1 && (a[0] == "centre" || a[0] == "center")) {
            ARSession::ResetAimPoint();
        } else if (a.size() == 2) {
            Vector2 at;
            if (!Point(ctx, "ar-aim", a[0], a[1], &at)) return false;
            ARSession::SetAimPoint(at);
        } else {
            ctx.err << "norra: ar-aim needs X Y or centre\n";
            return false;
        }
        // The phone rests there: the reticle and its mark settle.
        Frames(ctx, 45);
        return true;
    });

const PlayerCommand kTap("ar-tap", "ar-tap X Y|object: one finger taps a screen point",
                         [](PlayerContext& ctx, const Args& given) {
                             Args a = given;
                             if (!ExpandObject(ctx, a)) return false;
                             Vector2 at;
                             // The size test comes first and guards a[0] and a[1]. Both failures
                             // share this branch, but Point() has already printed its own message,
                             // so only a wrong count is reported here.
                             if (a.size() != 2 || !Point(ctx, "ar-tap", a[0], a[1], &at)) {
                                 if (a.size() != 2) ctx.err << "norra: ar-tap needs X Y\n";
                                 return false;
                             }
                             engine::Input::Tap(at);
                             Frames(ctx, 3);
                             ctx.out << "ar-tap at " << a[0] << " " << a[1] << "\n";
                             return true;
                         });

// The half second is the movement alone. With two frames after the press, 30 of rest and two after
// the release, the whole gesture takes 64 frames, a little over a second.
const PlayerCommand kDrag(
    "ar-drag",
    "ar-drag X1 Y1|object X2 Y2: one finger drags from one point to another (half a second)",
    [](PlayerContext& ctx, const Args& given) {
        Args a = given;
        if (!ExpandObject(ctx, a)) return false;
        Vector2 from, to;
        if (a.size() != 4) {
            ctx.err << "norra: ar-drag needs X1 Y1 X2 Y2\n";
            return false;
        }
        if (!Point(ctx, "ar-drag", a[0], a[1], &from) || !Point(ctx, "ar-drag", a[2], a[3], &to))
            return false;
        // The finger stays on its starting point for two frames before it moves, so the scene can
        // pick up what lies under it first.
        engine::Input::Press(0, from);
        Frames(ctx, 2);
        constexpr int kSteps = 30;
        for (int i = 1; i <= kSteps; ++i) {
            // Counting from 1 to 30 makes the last move land on `to`. From x = 100 to x = 400 the
            // finger goes 10 pixels a frame. The cast matters: integer division would give 0 until
            // the last step, and the drag would become a jump.
            engine::Input::Move(0, from + (to - from) * (static_cast<float>(i) / kSteps));
            Frames(ctx, 1);
        }
        Frames(ctx, 30);  // the finger rests while she catches up
        engine::Input::Release(0, to);
        Frames(ctx, 2);
        return true;
    });

// The first finger on a point, the second `d0` pixels from it at `a0` degrees,
// moving to `d1` at `a1`.
void TwoFingers(PlayerContext& ctx, Vector2 c, float d0, float a0, float d1, float a1) {
    // Gives both fingers' points for a distance and an angle. The first is `c` whatever the
    // values, so that finger stays still for the whole gesture. At 200 pixels and 30 degrees the
    // second is about (173, 100) away from it.
    auto at = [c](float d, float deg) {
        float r = deg * 3.14159265f / 180.0f;
        Vector2 h{std::cos(r) * d, std::sin(r) * d};
        return std::pair{c, c + h};
    };
    auto [p0, q0] = at(d0, a0);
    // The fingers go down one frame apart, so the scene sees a touch with one finger grow into one
    // with two. They lift in the reverse order, the second one first.
    engine::Input::Press(0, p0);
    Frames(ctx, 1);
    engine::Input::Press(1, q0);
    Frames(ctx, 2);
    constexpr int kSteps = 30;
    for (int i = 1; i <= kSteps; ++i) {
        float f = static_cast<float>(i) / kSteps;
        // Blends distance and angle rather than the end points. A twist thus follows an arc at
        // constant distance, where a straight path would bring the fingers closer midway and read
        // as a pinch too. A pinch from 100 to 400 is at 250 halfway.
        auto [p, q] = at(d0 + (d1 - d0) * f, a0 + (a1 - a0) * f);
        engine::Input::Move(0, p);
        engine::Input::Move(1, q);
        Frames(ctx, 1);
    }
    auto [p1, q1] = at(d1, a1);
    engine::Input::Release(1, q1);
    Frames(ctx, 1);
    engine::Input::Release(0, p1);
    Frames(ctx, 2);
}

// The angle is 0 at both ends, so the second finger slides along a horizontal line and the gesture
// holds no turn.
const PlayerCommand kPinch("ar-pinch",
                           "ar-pinch X Y|object FROM TO: one finger on a point, a second one moves "
                           "from FROM to TO pixels from it",
                           [](PlayerContext& ctx, const Args& given) {
                               Args a = given;
                               if (!ExpandObject(ctx, a)) return false;
                               Vector2 c;
                               float d0 = 0, d1 = 0;
                               if (a.size() != 4) {
                                   ctx.err << "norra: ar-pinch needs X Y FROM TO\n";
                                   return false;
                               }
                               // The lower limit of 1 pixel keeps the two fingers apart at both
                               // ends, and so at each step between, which means the line joining
                               // them has a direction and a length throughout.
                               if (!Point(ctx, "ar-pinch", a[0], a[1], &c) ||
                                   !NumberArg(ctx, "ar-pinch: from", a[2], 1, 3000, &d0) ||
                                   !NumberArg(ctx, "ar-pinch: to", a[3], 1, 3000, &d1))
                                   return false;
                               TwoFingers(ctx, c, d0, 0, d1, 0);
                               return true;
                           });

// The distance is the same at both ends, so the gesture holds no pinch. The limit of 170 degrees
// keeps the turn below half a circle. A twist of 90 runs from 30 to 120 degrees, 3 degrees a
// frame.
const PlayerCommand kTwist("ar-twist",
                           "ar-twist X Y|object DISTANCE DEGREES: one finger on a point, a second "
                           "one DISTANCE pixels from it turns about it",
                           [](PlayerContext& ctx, const Args& given) {
                               Args a = given;
                               if (!ExpandObject(ctx, a)) return false;
                               Vector2 c;
                               float d = 0, deg = 0;
                               if (a.size() != 4) {
                                   ctx.err << "norra: ar-twist needs X Y DISTANCE DEGREES\n";
                                   return false;
                               }
                               if (!Point(ctx, "ar-twist", a[0], a[1], &c) ||
                                   !NumberArg(ctx, "ar-twist: distance", a[2], 1, 3000, &d) ||
                                   !NumberArg(ctx, "ar-twist: degrees", a[3], -170, 170, &deg))
                                   return false;
                               // From a slant, so that the line's direction changes at once.
                               TwoFingers(ctx, c, d, 30, d, 30 + deg);
                               return true;
                           });

const PlayerCommand kSnapshot(
    "snapshot",
    "snapshot FILE.png [CAMERA]: writes the screen as its cameras draw it, or what the named "
    "camera (an object path) sees, with the open screens over it",
    [](PlayerContext& ctx, const Args& a) {
        if (a.empty() || a.size() > 2) {
            ctx.err << "norra: snapshot needs a file name and may name a camera\n";
            return false;
        }
        // A typo in the folder is an error, not a new folder.
        const std::filesystem::path folder = std::filesystem::path(a[0]).parent_path();
        // A bare file name such as "shot.png" has an empty parent path and means the current
        // folder, so it skips the test, which an empty path would fail.
        if (!folder.empty() && !std::filesystem::is_directory(folder)) {
            ctx.err << "norra: cannot write " << Quoted(a[0]) << ": no folder "
                    << Quoted(folder.string()) << "\n";
            return false;
        }
        // Stays null when no camera is named; below, that selects the whole screen rather than one
        // camera's view.
        engine::Camera* cam = nullptr;
        if (a.size() == 2) {
            engine::Object* o = ctx.rt.Find(a[1]);
            cam = o ? o->GetComponent<engine::Camera>() : nullptr;
            if (!cam) {
                ctx.err << "norra: no camera at " << Quoted(a[1]) << "\n";
                return false;
            }
        }
        engine::RenderTexture target(engine::Screen::width(), engine::Screen::height());
        if (!target.valid()) {
            ctx.err << "norra: the screen has no size\n";
            return false;
        }
        std::string from;
        if (cam) {
            // The widgets are drawn after the scene into the same target, so that they lie over
            // it. The other branch leaves the choice of cameras to DrawScreen and gets back the
            // list of those it used.
            engine::SoftwareRenderer::DrawScene(ctx.rt, *cam, target);
            engine::SoftwareRenderer::DrawScreenWidgets(ctx.rt, target);
            from = Quoted(cam->gameObject().Path());
        } else {
            std::string why;
            std::vector<engine::Camera*> drawn;
            if (!engine::SoftwareRenderer::DrawScreen(ctx.rt, target, &why, &drawn)) {
                // A black picture would pass for one of the screen: nothing is written.
                ctx.err << "norra: snapshot " << Quoted(a[0]) << ": " << why << "\n";
                return false;
            }
            for (engine::Camera* c : drawn)
                from += (from.empty() ? "" : ", ") + Quoted(c->gameObject().Path());
        }
        std::string png = engine::EncodePng(target.width(), target.height(), target.pixels());
        std::string error;
        // An empty encoding counts as a failure and is caught before the write, so it can't
        // replace an existing picture with an empty file.
        if (png.empty() || !engine::WriteFileAtomic(a[0], png, &error)) {
            ctx.err << "norra: cannot write " << Quoted(a[0]) << ": " << error << "\n";
            return false;
        }
        ctx.out << "snapshot " << Quoted(a[0]) << ": " << target.width() << " x " << target.height()
                << " from " << from << "\n";
        return true;
    });

// Build index 0 counts as no placement scene. The status then stays silent unless surfaces remain,
// in which case it prints "none" with their number. The parts below are tested one by one, so each
// prints when the session has it.
void PrintStatus(PlayerContext& ctx) {
    int index = engine::SceneManager::activeBuildIndex();
    const auto& planes = engine::PlaneTracking::Planes();
    if (index == 0 && planes.empty()) return;
    ctx.out << "placement scene: "
            << (index == 0 ? "none" : engine::SceneManager::activeSceneName()) << ", surfaces "
            << planes.size() << "\n";
    ARSession* s = ARSession::Current();
    if (!s) return;
    if (PlaceOnPlane* p = s->placeOnPlane.get())
        if (engine::Object* o = p->spawnedObject.get()) {
            engine::Vector3 e = engine::EulerAngles(o->transform().rotation());
            auto* d = o->GetComponent<SpawningObjectDetails>();
            ctx.out << "placed: " << engine::ToText(*PlaceOnPlane::isObjectPlaced) << " at "
                    << V3(o->transform().position()) << ", scale "
                    << Num(o->transform().localScale.x, "%.4f") << ", turned " << Num(e.y, "%.0f")
                    << " deg";
            // The label is optional, so the line is ended after this block rather than in the text
            // above; otherwise an object without details would leave its line open.
            if (d) {
                std::string pct = d->percentageText();
                if (!pct.empty()) ctx.out << ", label " << pct;
            }
            ctx.out << "\n";
        }
    if (MultipleObjectPlacement* m = s->multiplePlacement.get()) {
        // Counts direct children that carry the details component; other children of the placement
        // object are neither printed nor counted.
        int n = 0;
        for (engine::Object* c : m->gameObject().children())
            if (c->GetComponent<SpawningObjectDetails>()) {
                ++n;
                ctx.out << "object " << c->name() << " at " << V3(c->transform().position())
                        << ", scale " << Num(c->transform().localScale.x) << "\n";
            }
        ctx.out << "objects: " << n << ", last surface "
                << (m->planeKind.empty() ? "-" : m->planeKind) << "\n";
    }
    if (PlacementMGR* m = s->tapeMeasure.get()) {
        // The label may be missing, and then an empty pair of quotes is printed. The floor's area
        // below goes through one more pointer, the shape, which is tested the same way.
        engine::Text* t = m->distanceText.get();
        ctx.out << "tape measure: " << m->pointCount << " points, distance "
                << Quoted(t ? t->text : "") << "\n";
    }
    if (BoundaryMGR* b = s->floorTiler.get()) {
        ShapeCreator* shape = b->shape.get();
        engine::Text* t = shape ? shape->areaText.get() : nullptr;
        ctx.out << "floor: " << b->boundaryPoints.size() << " corners, area "
                << Quoted(t ? t->text : "") << "\n";
    }
}

}  // namespace

// The commands above are namespace-scope objects, so call this once static initialisation is over,
// as from main: a static initialiser in another source file could run before they are built.
void RegisterArCommands() {
    PlayerRegistry::Add(kOpen);
    PlayerRegistry::Add(kSurface);
    PlayerRegistry::Add(kAim);
    PlayerRegistry::Add(kTap);
    PlayerRegistry::Add(kDrag);
    PlayerRegistry::Add(kPinch);
    PlayerRegistry::Add(kTwist);
    PlayerRegistry::Add(kSnapshot);
    PlayerRegistry::AddStatus({"ar", PrintStatus});
}
