// Touches on the character and her speech bubble in the player: tap a body part
// by name or a screen point, swipe, ask for a bubble, press the bubble's buttons;
// the status shows the bubble (kind, text, buttons, size) and whether touches are
// read. (Locking the phone and setting the wallpaper are the bridge's commands.)
#include <cmath>
#include <map>
#include <ostream>

#include "character/model/alert_data.h"
#include "character/mouse_controller.h"
#include "character/role.h"
#include "character/role_manager.h"
#include "framework/app/app_manager.h"
#include "framework/core/event_manager.h"
#include "framework/core/mlog.h"
#include "framework/core/role_event.h"
#include "platform/engine/core/format.h"
#include "platform/engine/core/runtime.h"
#include "platform/engine/physics/collider.h"
#include "platform/engine/scene/camera.h"
#include "platform/engine/scene/input.h"
#include "platform/engine/ui/layout.h"
#include "platform/engine/ui/widgets.h"
#include "player/arguments.h"
#include "player/commands.h"
#include "player/registry.h"
#include "tools/alert/alert_manager.h"
#include "tools/alert/alert_ui.h"

namespace {

// The length of one step, a sixtieth of a second: four steps move the scene on by about 0.067 s.
constexpr float kDt = 1.0f / 60.0f;

// Short names a person types, and the collider names on her skeleton.
const std::map<std::string, std::string>& PartNames() {
    // Filled on the first call and kept for the rest of the run. The keys are matched exactly, so
    // "Head" is not one of them and would go on as a collider name.
    static const std::map<std::string, std::string> names = {
        {"head", "Head_M"},
        {"chest", "Chest_M"},
        {"hip-left", "Hip_L"},
        {"hip-right", "Hip_R"},
        {"knee-left", "Knee_L"},
        {"knee-right", "Knee_R"},
        {"elbow-left", "Elbow_L"},
        {"elbow-right", "Elbow_R"},
        {"shoulder-left", "Shoulder_L"},
        {"shoulder-right", "Shoulder_R"},
    };
    return names;
}

// Asks IsInit before Instance, so a question put too early gives null instead of reaching for the
// manager. Null is an ordinary answer here, and callers have to handle it.
Role* MainRole() {
    return RoleManager::IsInit() ? RoleManager::Instance()->mainRole() : nullptr;
}

// The pointer is borrowed: the role's own smart pointer keeps the bubble. Look it up anew in each
// command instead of storing it, since it can be null while the role exists.
AlertUI* Bubble() {
    Role* r = MainRole();
    return r ? r->alert.get() : nullptr;
}

// Runs the steps before it returns, so whatever a command sent or pressed just before gets its
// frames before the next command is read.
void Frames(PlayerContext& ctx, int n) {
    for (int i = 0; i < n; ++i) ctx.rt.Step(kDt);
}

// A screen point's coordinates: pixels from the bottom left, on the screen.
bool ScreenPoint(PlayerContext& ctx, const std::string& command, const std::string& x,
                 const std::string& y, engine::Vector2* at) {
    // The y is not looked at when the x is refused. By then at->x may already have been written,
    // so the point is only valid when this returns true.
    return NumberArg(ctx, command + ": x", x, 0, engine::Screen::width(), &at->x) &&
           NumberArg(ctx, command + ": y", y, 0, engine::Screen::height(), &at->y);
}

// Where a body part is on the screen: the centre of its collider, through the main camera.
bool PartOnScreen(PlayerContext& ctx, const std::string& part, engine::Vector2* at) {
    Role* r = MainRole();
    engine::Camera* cam = engine::Camera::main();
    // Both are needed: the role holds the skeleton, and the camera turns a place in the world into
    // pixels.
    if (!r || !cam) {
        ctx.err << "norra: the character or the main camera is not in the scene yet\n";
        return false;
    }
    // The part is a collider name by now, so "tap head" looks for Skeleton/Head_M under her
    // object.
    engine::Object* bone = r->gameObject().Find("Skeleton/" + part);
    // Only a box collider counts. A missing bone and a bone without a box end in the same message,
    // because either way there is nothing to aim at.
    auto* box = bone ? bone->GetComponent<engine::BoxCollider>() : nullptr;
    if (!box) {
        ctx.err << "norra: she has no body part " << Quoted(part) << "\n";
        return false;
    }
    // The mean of the two opposite corners is the centre: a box from (0, 1, 0) to (2, 3, 2) gives
    // (1, 2, 1). Of the projected point only x and y are kept.
    engine::Vector3 s = cam->WorldToScreenPoint((box->worldMin() + box->worldMax()) * 0.5f);
    *at = {s.x, s.y};
    return true;
}

// Touch 0 goes down, moves and comes up before the first step runs; the four steps afterwards give
// the scene time to answer. The same function serves taps, where both points are equal.
void Drag(PlayerContext& ctx, engine::Vector2 from, engine::Vector2 to) {
    engine::Input::Press(0, from);
    // A tap must not contain a movement, so equal points skip this. A swipe from (640, 1766) to
    // (440, 1766) passes through (540, 1766).
    if (!(from == to)) engine::Input::Move(0, (from + to) * 0.5f);
    engine::Input::Release(0, to);
    Frames(ctx, 4);
}

// For printing only: 1766.4 is shown as 1766, while the touch itself keeps the fraction.
std::string Point(engine::Vector2 p) {
    return engine::Format("({0}, {1})", std::lround(p.x), std::lround(p.y));
}

// Turns the name into a collider, the collider into a screen point, and the point into a drag of
// no length. It succeeds once the touch has been made, whether or not she reacted to it.
const PlayerCommand kTap(
    "tap",
    "tap <part>: taps her body part: head, chest, hip-left, hip-right, knee-left, "
    "knee-right, elbow-left, elbow-right, shoulder-left, shoulder-right (or a "
    "collider name such as Head_M)",
    [](PlayerContext& ctx, const std::vector<std::string>& args) {
        if (args.size() != 1) {
            ctx.err << "norra: tap needs one body part\n";
            return false;
        }
        auto it = PartNames().find(args[0]);
        // A name that is not in the table is passed on unchanged, which is how Head_M works; a
        // misspelt one is refused later, when no collider is found.
        std::string part = it == PartNames().end() ? args[0] : it->second;
        engine::Vector2 at;
        if (!PartOnScreen(ctx, part, &at)) return false;
        // Printed before the drag, because the steps in it may move her and the point is where she
        // was when touched.
        ctx.out << "tap " << part << " at " << Point(at) << "\n";
        Drag(ctx, at, at);
        return true;
    });

const PlayerCommand kTapAt("tap-at",
                           "tap-at X Y: taps a screen point (pixels from the bottom left)",
                           [](PlayerContext& ctx, const std::vector<std::string>& args) {
                               engine::Vector2 at;
                               if (args.size() != 2) {
                                   ctx.err << "norra: tap-at needs two numbers\n";
                                   return false;
                               }
                               // Points off the screen are refused here, so unlike a tap on a part
                               // this one takes only coordinates within the screen's width and
                               // height.
                               if (!ScreenPoint(ctx, "tap-at", args[0], args[1], &at)) return false;
                               Drag(ctx, at, at);
                               return true;
                           });

const PlayerCommand kSwipe(
    "swipe",
    "swipe left|right [PIXELS]: drags across the screen above her head (default 200 px); "
    "swipe X1 Y1 X2 Y2: drags between two screen points",
    [](PlayerContext& ctx, const std::vector<std::string>& args) {
        engine::Vector2 from, to;
        // The number of words decides the form: four are two points, one or two are a direction
        // with an optional length.
        if (args.size() == 4) {
            if (!ScreenPoint(ctx, "swipe", args[0], args[1], &from) ||
                !ScreenPoint(ctx, "swipe", args[2], args[3], &to))
                return false;
        } else if ((args.size() == 1 || args.size() == 2) &&
                   (args[0] == "left" || args[0] == "right")) {
            // Centred on the screen, so a swipe as long as the screen is wide stays on it.
            float pixels = 200;
            // Without a second word the 200 stands. A length of 0 is accepted and makes both ends
            // equal, so Drag turns it into a tap.
            if (args.size() == 2 && !NumberArg(ctx, "swipe: the length in pixels", args[1], 0,
                                               engine::Screen::width(), &pixels))
                return false;
            float w = static_cast<float>(engine::Screen::width());
            float h = static_cast<float>(engine::Screen::height());
            // On a 1080 x 1920 screen "swipe left" runs from x 640 to x 440 and "swipe right" from
            // 440 to 640, both at y 1766.4. With the full width, left runs from 1080 to 0.
            from = {w / 2 + (args[0] == "left" ? pixels / 2 : -pixels / 2), h * 0.92f};
            to = {from.x + (args[0] == "left" ? -pixels : pixels), from.y};
        } else {
            ctx.err << "norra: swipe left|right [PIXELS], or swipe X1 Y1 X2 Y2\n";
            return false;
        }
        ctx.out << "swipe " << Point(from) << " -> " << Point(to) << "\n";
        Drag(ctx, from, to);
        return true;
    });

const PlayerCommand kSay("say",
                         "say <AlertType> <text...>: she is asked to show a bubble (NONE, OK, "
                         "OK_AND_CANCEL, FACEBOOK_TIKTOK, AiTalk, NONE_Say); an answer is logged",
                         [](PlayerContext& ctx, const std::vector<std::string>& args) {
                             // The first word is read only when there is one; with no words the
                             // kind stays empty and is refused just below.
                             auto type = args.empty() ? std::nullopt
                                                      : engine::EnumFromName<AlertType>(args[0]);
                             // The empty case is tested first, since an empty optional must not be
                             // dereferenced. The main-buttons kind is turned away because the menu
                             // command asks for it through an event of its own.
                             if (!type || *type == AlertType::MainBtns) {
                                 ctx.err << "norra: say needs a bubble kind first (see help)\n";
                                 return false;
                             }
                             auto data = AlertData::Get();
                             data->alertType = *type;
                             // Joins the remaining words with single spaces: "say OK Hello there"
                             // adds "Hello there". With no words after the kind nothing is added.
                             for (size_t i = 1; i < args.size(); ++i)
                                 data->text += (i > 1 ? " " : "") + args[i];
                             // Captures nothing, so it can still run when the answer comes long
                             // after this command has returned.
                             data->OnClick = [](bool ok) {
                                 MLog::Log("bubble answer: " + engine::ToText(ok));
                             };
                             EventManager::Send(RoleEvent::ShowAlert, data);
                             // One step lets the request take effect before the next command.
                             // Success means that she was asked, not that a bubble came up.
                             Frames(ctx, 1);
                             return true;
                         });

// Each button of her menu, while it shows, with its screen point (for tap-at).
void PrintMenuPoints(PlayerContext& ctx) {
    Role* her = RoleManager::IsInit() ? RoleManager::Instance()->mainRole() : nullptr;
    AlertUI* bubble = her ? her->alert.get() : nullptr;
    // Prints nothing at all unless the menu is up, and the command still counts as done. The null
    // tests must stay ahead of the member reads.
    if (!bubble || !bubble->visible() || !bubble->IsMainBtnAlert || !bubble->MainBtnAlert) return;
    for (const AlertMenuButton& b : AlertManager::MenuButtons()) {
        engine::Object* o = bubble->MainBtnAlert->Find(b.name);
        auto* r = o ? o->GetComponent<engine::RectTransform>() : nullptr;
        // A button that is switched off, itself or through a parent, has no point worth tapping.
        // Reading o here relies on r being null whenever o is.
        if (!r || !o->activeInHierarchy()) continue;
        // A button from (500, 300) to (600, 360) is listed at (550, 330), to be typed as "tap-at
        // 550 330".
        const engine::Vector2 c = r->worldRect().center();
        ctx.out << "  " << b.name << " at (" << std::lround(c.x) << ", " << std::lround(c.y)
                << ")\n";
    }
}

const PlayerCommand kMenu("menu",
                          "menu [points]: the main-buttons bubble over her head; with points, "
                          "the screen point of each of its buttons while it shows",
                          [](PlayerContext& ctx, const std::vector<std::string>& args) {
                              // This form only reads: it sends no event and steps no frame, so the
                              // menu stays as it was.
                              if (!args.empty() && args[0] == "points") {
                                  PrintMenuPoints(ctx);
                                  return true;
                              }
                              // The explicit int fixes the type of the event's value, whatever
                              // type the constant is declared with.
                              EventManager::Send<int>(RoleEvent::MainAlet, ConstValue::MainRoleId);
                              Frames(ctx, 1);
                              ctx.out << "menu: asked for the main-buttons bubble\n";
                              return true;
                          });

const PlayerCommand kPress(
    "bubble-press",
    "bubble-press <button>: presses a button of her bubble: ok, cancel, facebook, tiktok, "
    "close (the panel under the menu), or a menu button (ClockBtn, NoteBtn, ChatBtn, GameBtn, "
    "RandomSkinBtn, DanceBtn, ChangePaperBtn, LeaveBtn, AdBtn, ShopBtn, PravikBtn, OpenAppBtn, "
    "WeatherBtn)",
    [](PlayerContext& ctx, const std::vector<std::string>& args) {
        // Fetched first but not used until the null test below, so a wrong number of words is
        // reported even when there is no bubble.
        AlertUI* b = Bubble();
        if (args.size() != 1) {
            ctx.err << "norra: bubble-press needs one button\n";
            return false;
        }
        if (!b) {
            ctx.err << "norra: she has no bubble yet\n";
            return false;
        }
        engine::Object* target = nullptr;
        const std::string& n = args[0];
        if (n == "ok") target = b->okBtn;
        if (n == "cancel") target = b->cancelBtn;
        if (n == "facebook") target = b->facebookBtn;
        if (n == "tiktok") target = b->tiktokBtn;
        if (n == "close") target = b->closePanel;
        // Names that are not one of the five above are looked up among the menu's children. A
        // fixed button whose pointer is null comes here too, and is reported as missing if the
        // menu has no such child.
        if (!target && b->MainBtnAlert) target = b->MainBtnAlert->Find(n);
        if (!target) {
            ctx.err << "norra: the bubble has no button " << Quoted(n) << "\n";
            return false;
        }
        // Goes through the UI's tap instead of calling the answer directly, so a button that
        // exists but cannot take the tap is an error and not an answer.
        if (!engine::UIInput::Tap(*target)) {
            ctx.err << "norra: the button " << Quoted(n) << " is not showing\n";
            return false;
        }
        Frames(ctx, 1);
        return true;
    });

// Goes from the least to the most: no bubble, a hidden one, the menu, and last a bubble with a
// text. The kind, text and size are printed only for that last case.
const PlayerStatus kBubbleStatus("Bubble", [](PlayerContext& ctx) {
    AlertUI* b = Bubble();
    if (!b) {
        ctx.out << "  bubble: none\n";
    } else if (!b->visible()) {
        ctx.out << "  bubble: hidden\n";
    } else if (b->IsMainBtnAlert) {
        ctx.out << "  bubble: main-buttons menu\n";
    } else {
        std::string buttons = b->VisibleButtons();
        // The time left is added only for a bubble that closes by itself; for others it would say
        // nothing.
        ctx.out << "  bubble: " << engine::EnumName(b->alertType) << " \"" << b->text()
                << "\", buttons " << (buttons.empty() ? "none" : buttons) << ", size "
                << b->bgSize().x << " x " << b->bgSize().y
                << (b->autoHide ? engine::Format(", closes in {0} s", b->autoHideLeft) : "")
                << "\n";
    }
    // What a tap would do now: the touch step's own gates, not a guess from one flag.
    std::string ignored = MouseController::IgnoredBecause();
    // An empty reason means that touches are read. The lock is a separate flag, so the line can
    // say "read, locked for a frame".
    ctx.out << "  touch: " << (ignored.empty() ? "read" : "ignored (" + ignored + ")")
            << (MouseController::Locking ? ", locked for a frame" : "") << "\n";
});

}  // namespace

// The commands above are local to this file, so this call is what makes them known to the player;
// a new one needs its line here.
void RegisterTouchCommands() {
    PlayerRegistry::Add(kTap);
    PlayerRegistry::Add(kTapAt);
    PlayerRegistry::Add(kSwipe);
    PlayerRegistry::Add(kSay);
    PlayerRegistry::Add(kMenu);
    PlayerRegistry::Add(kPress);
    PlayerRegistry::AddStatus(kBubbleStatus);
}
