// Player commands that act as the user on the simulated phone: open and leave the
// app's activity, lock and unlock, press back, set the live wallpaper, and the
// other device events the Java side reports. Each event is raised on the host's
// own thread, as on a phone, and is waited for, so the next frame sees it.
#include <cstdint>
#include <iostream>
#include <map>
#include <memory>

#include "platform/android/simulated_android_host.h"
#include "platform/engine/core/enum_name.h"
#include "platform/engine/core/format.h"
#include "platform/engine/core/runtime.h"
#include "platform/engine/scene/input.h"
#include "player/arguments.h"
#include "player/commands.h"
#include "player/registry.h"
#include "wallpaper/bridge/live_wallpaper_manager_droid.h"

namespace {

using Args = std::vector<std::string>;
using Bridge = LiveWallpaperManagerDroid;

// In the player the simulated phone answers the app's requests as a user would see
// them (opening the app view enters the activity, going back to the desk leaves it),
// and what it raised during a frame reaches the app on the next one, every run alike.
const bool kPhoneLikeAPhone = (host::SimulatedAndroidHost::SetDefaultReactions(true),
                               host::SimulatedAndroidHost::SetDefaultFlushEachFrame(true), true);

/// The simulated phone behind the bridge (starting the bridge if needed, so that
/// its listener is registered before the first event), or null with a message
/// when the bridge runs on another host.
std::shared_ptr<host::SimulatedAndroidHost> Phone(PlayerContext& ctx) {
    // The cast yields null when the host is of another class, so every caller must test the result
    // before raising an event. The message is already printed here, and callers just return false.
    auto phone = std::dynamic_pointer_cast<host::SimulatedAndroidHost>(Bridge::Instance()->host());
    if (!phone) ctx.err << "the bridge does not run on the simulated phone\n";
    return phone;
}

// The common end of the commands that raise an event on the phone. It always returns true, so it
// must be called only after the arguments were checked and the event was raised.
bool Done(PlayerContext& ctx, const std::shared_ptr<host::SimulatedAndroidHost>& phone,
          const std::string& what) {
    // The flush comes before the message, so the line is printed only after the raised event was
    // given its chance to run on the host's thread.
    phone->Flush();
    ctx.out << "phone: " << what << "\n";
    return true;
}

// Takes exactly these four lower-case words. On any other text it prints the reason, returns false
// and leaves the target as it was, so a caller's default survives a refusal.
bool OnOff(PlayerContext& ctx, const std::string& text, bool* out) {
    // The comma operator stores the value and then makes the returned result true. The stored
    // value and the result are separate things: for "off" the function stores false but still
    // returns true.
    if (text == "on" || text == "true") return *out = true, true;
    if (text == "off" || text == "false") return *out = false, true;
    ctx.err << "expected on or off: " << Quoted(text) << "\n";
    return false;
}

// Compares the count only and prints the usage on a mismatch. Some callers pass a list they know
// to be of the wrong length, just to print the usage and get false back in one statement.
bool Arity(PlayerContext& ctx, const Args& args, size_t n, const char* usage) {
    if (args.size() == n) return true;
    ctx.err << "usage: " << usage << "\n";
    return false;
}

const PlayerCommand kEnterApp("enter-app",
                              "enter-app: the user opens the app's activity (app mode)",
                              [](PlayerContext& ctx, const Args& args) {
                                  // The arguments are checked before the phone is asked for,
                                  // because Phone starts the bridge if needed: a mistyped command
                                  // ends here without that effect. The leave-app, unlock and back
                                  // commands keep the same order.
                                  if (!Arity(ctx, args, 0, "enter-app")) return false;
                                  auto phone = Phone(ctx);
                                  if (!phone) return false;
                                  phone->EnterActivity(true);
                                  return Done(ctx, phone, "entered the activity");
                              });

const PlayerCommand kLeaveApp("leave-app",
                              "leave-app: the user goes to the home screen (wallpaper mode)",
                              [](PlayerContext& ctx, const Args& args) {
                                  if (!Arity(ctx, args, 0, "leave-app")) return false;
                                  auto phone = Phone(ctx);
                                  if (!phone) return false;
                                  // The same call as in enter-app with the opposite flag, so the
                                  // two commands undo each other.
                                  phone->EnterActivity(false);
                                  return Done(ctx, phone, "left the activity");
                              });

const PlayerCommand kLock("lock", "lock [off|aod|on]: locks the phone (display off by default)",
                          [](PlayerContext& ctx, const Args& args) {
                              // Built once, on the first use of the command, and only read
                              // afterwards. A new kind of lock needs an entry here and its word in
                              // the three usage texts of this command.
                              static const std::map<std::string, ScreenStatus> kinds = {
                                  {"off", ScreenStatus::LockedAndOff},
                                  {"aod", ScreenStatus::LockedAndAOD},
                                  {"on", ScreenStatus::LockedAndOn}};
                              if (args.size() > 1) return Arity(ctx, args, 1, "lock [off|aod|on]");
                              // Without an argument the word "off" is looked up, so "lock" and
                              // "lock off" both give LockedAndOff, while "lock aod" gives
                              // LockedAndAOD.
                              auto it = kinds.find(args.empty() ? "off" : args[0]);
                              // The empty list can never match the count of 1, so this prints the
                              // usage and returns false for an unknown word.
                              if (it == kinds.end()) return Arity(ctx, {}, 1, "lock [off|aod|on]");
                              auto phone = Phone(ctx);
                              if (!phone) return false;
                              // The phone takes the status as a plain int, hence the cast. The
                              // message uses the enum value itself, so its name can be printed.
                              phone->SetScreenStatus(static_cast<int>(it->second));
                              return Done(ctx, phone, "screen " + engine::EnumName(it->second));
                          });

const PlayerCommand kUnlock("unlock", "unlock: unlocks the phone",
                            [](PlayerContext& ctx, const Args& args) {
                                if (!Arity(ctx, args, 0, "unlock")) return false;
                                auto phone = Phone(ctx);
                                if (!phone) return false;
                                phone->SetScreenStatus(static_cast<int>(ScreenStatus::Unlocked));
                                return Done(ctx, phone, "screen Unlocked");
                            });

const PlayerCommand kBack("back", "back: the user presses the back key in the app's activity",
                          [](PlayerContext& ctx, const Args& args) {
                              // This command tells only the phone about the back key. The command
                              // "key Back" also presses Escape in the engine's input.
                              if (!Arity(ctx, args, 0, "back")) return false;
                              auto phone = Phone(ctx);
                              if (!phone) return false;
                              phone->PressBack();
                              return Done(ctx, phone, "back pressed");
                          });

// The keyboard: keys and typed characters go into the engine's input, and the
// event system hands them to the input field a finger selected.
const PlayerCommand kKey(
    "key",
    "key Enter|Backspace|Back | key text WORDS...: presses a key of the keyboard (Back is the "
    "phone's back key), or types the words on it",
    [](PlayerContext& ctx, const Args& args) {
        // At least one word must follow "text": "key text" alone matches no branch and ends in the
        // usage message.
        if (args.size() >= 2 && args[0] == "text") {
            std::string text;
            // The words come in already split, so they are joined again with one space between
            // them: "key text good morning" types "good morning". Wider gaps between the words are
            // not kept.
            for (size_t i = 1; i < args.size(); ++i) text += (i > 1 ? " " : "") + args[i];
            engine::Input::TypeText(text);
        } else if (args.size() == 1 && args[0] == "Enter") {
            engine::Input::PressKey(engine::KeyCode::Return);
        } else if (args.size() == 1 && args[0] == "Backspace") {
            engine::Input::PressKey(engine::KeyCode::Backspace);
        } else if (args.size() == 1 && args[0] == "Back") {
            // The phone is looked up before the key is pressed, so that without a simulated phone
            // neither the engine nor the phone gets half of the event.
            auto phone = Phone(ctx);
            if (!phone) return false;
            // Both sides hear of the one key: the engine's input as Escape, the phone as its back
            // key. This branch returns through Done and so skips the two frames stepped below.
            engine::Input::PressKey(engine::KeyCode::Escape);
            phone->PressBack();
            return Done(ctx, phone, "back pressed");
        } else {
            ctx.err << "norra: key Enter|Backspace|Back, or key text WORDS...\n";
            return false;
        }
        // Typed text, Enter and Backspace get two frames of 1/60 s to be handled before the next
        // command runs. App time therefore moves on by about 0.033 s with each such command.
        for (int i = 0; i < 2; ++i) ctx.rt.Step(1.0f / 60);
        return true;
    });

const PlayerCommand kSetWallpaper(
    "set-wallpaper", "set-wallpaper [on|off]: the user sets (or removes) this live wallpaper",
    [](PlayerContext& ctx, const Args& args) {
        // The default for the command without an argument, which therefore sets the wallpaper just
        // as "on" does.
        bool on = true;
        // A wrong word prints two lines, the one from OnOff and then the usage. Too many words
        // print the usage only, since the size test comes first and OnOff is not called.
        if (args.size() > 1 || (args.size() == 1 && !OnOff(ctx, args[0], &on)))
            return Arity(ctx, {}, 1, "set-wallpaper [on|off]");
        auto phone = Phone(ctx);
        if (!phone) return false;
        phone->SetWallpaperSet(on);
        return Done(ctx, phone, on ? "this live wallpaper is set" : "this live wallpaper is unset");
    });

// Serves both as the command's help and as the message for a wrong number of arguments, so an
// event added to the chain in kPhone, or a changed range, has to be told here too.
const char* kPhoneUsage =
    "phone <event> ...: other device events and figures:\n"
    "  insets L T R B (pixels within the screen) | offsets X Y XSTEP YSTEP [simulated] (0..1;\n"
    "  a step may be -1: no pages) | dark on|off | preview on|off | settings | destroy\n"
    "  decode-start TOTAL RATE (frames, frames per second) | decode-frame\n"
    "  decode-finish AUDIO POSE | time TEXT | memory PCT | rom PCT | cpu PCT (0..100)\n"
    "  keyboard PX (0..the screen's height) | battery TEMP PERCENT (degrees Celsius -40..100,\n"
    "  charge 0..100)";

// A wallpaper offset or step: a share of the home screen's width (0..1); a step may also
// be -1, as a launcher without pages reports it.
bool Offset(PlayerContext& ctx, const std::string& what, const std::string& text, bool step,
            float* out) {
    double v = 0;
    // The value is compared as a double before it is narrowed to float. With step set, exactly -1
    // passes as well, but -0.5 does not. A NaN fails every comparison and is refused. The target
    // is written only on success.
    if (engine::ParseFloat(text, &v) && ((v >= 0 && v <= 1) || (step && v == -1))) {
        *out = static_cast<float>(v);
        return true;
    }
    ctx.err << "norra: " << what << " must be a number in 0..1" << (step ? ", or -1" : "")
            << ", not " << Quoted(text) << "\n";
    return false;
}

// Each branch checks its arguments in full, raises one event and falls through to the common echo
// at the end. Every refusal returns early, so the closing message appears only for an event that
// was raised.
const PlayerCommand kPhone("phone", kPhoneUsage, [](PlayerContext& ctx, const Args& args) {
    if (args.empty()) return Arity(ctx, args, 1, kPhoneUsage);
    const std::string& what = args[0];
    // The arguments without the event's name, so that the counts given to need are those of the
    // event alone. The empty case has returned above, which makes begin() + 1 valid.
    Args rest(args.begin() + 1, args.end());
    auto phone = Phone(ctx);
    if (!phone) return false;
    // Prints the whole usage on a mismatch. It must run before any rest[i] is read; the branches
    // rely on || stopping at the first failure to keep that order.
    auto need = [&](size_t n) { return Arity(ctx, rest, n, kPhoneUsage); };
    if (what == "insets") {
        // Insets are bands along the screen's edges: none is wider than the screen.
        static const char* const kSides[] = {"left", "top", "right", "bottom"};
        int v[4];
        if (!need(4)) return false;
        for (int i = 0; i < 4; ++i) {
            // Even indexes are left and right and are limited by the width, odd ones are top and
            // bottom and are limited by the height. The order of kSides, of the arguments and of
            // SetInsets must stay the same.
            const int side = i % 2 == 0 ? engine::Screen::width() : engine::Screen::height();
            if (!WholeArg(ctx, std::string("phone insets: the ") + kSides[i] + " inset", rest[i], 0,
                          side, &v[i]))
                return false;
        }
        phone->SetInsets(v[0], v[1], v[2], v[3]);
    } else if (what == "offsets") {
        static const char* const kNames[] = {"x offset", "y offset", "x step", "y step"};
        float v[4];
        // The fifth word counts only if it is exactly "simulated". Five arguments with another
        // last word reach need(4), which then fails on the count and prints the usage.
        bool simulated = rest.size() == 5 && rest[4] == "simulated";
        if (rest.size() != 4 && !simulated) return need(4);
        // Indexes 2 and 3 are the steps, and only they may be -1: "offsets 0.5 0 -1 -1" is taken,
        // "offsets -1 0 0.25 1" is refused at the x offset. Nothing is sent until all four have
        // passed.
        for (int i = 0; i < 4; ++i)
            if (!Offset(ctx, std::string("phone offsets: the ") + kNames[i], rest[i], i >= 2,
                        &v[i]))
                return false;
        phone->SetOffsets(v[0], v[1], v[2], v[3], simulated);
    } else if (what == "dark" || what == "preview") {
        bool on = false;
        // Both events share the parsing of on or off, and the name is tested again below to choose
        // the call.
        if (!need(1) || !OnOff(ctx, rest[0], &on)) return false;
        if (what == "dark")
            phone->SetDarkMode(on);
        else
            phone->SetServicePreview(on);
    } else if (what == "settings") {
        if (!need(0)) return false;
        phone->PressSettings();
    } else if (what == "destroy") {
        if (!need(0)) return false;
        phone->DestroyActivity();
    } else if (what == "decode-start") {
        // The video's frame count and frame rate, as the decoder reports them.
        int total = 0, rate = 0;
        if (!need(2) ||
            !WholeArg(ctx, "phone decode-start: the frame count", rest[0], 0, INT32_MAX, &total) ||
            !WholeArg(ctx, "phone decode-start: the frame rate", rest[1], 0, INT32_MAX, &rate))
            return false;
        phone->StartDecode(total, rate);
    } else if (what == "decode-frame") {
        if (!need(0)) return false;
        phone->DecodeFrame();
    } else if (what == "decode-finish") {
        if (!need(2)) return false;
        // Both texts are handed on as typed, without a check of their form or of whether they name
        // a file.
        phone->FinishDecode(rest[0], rest[1]);
    } else if (what == "time") {
        if (!need(1)) return false;
        phone->PickTime(rest[0]);
    } else if (what == "memory" || what == "rom" || what == "cpu") {
        // One range check serves the three shares; the name of the event goes into the message, so
        // a refusal tells which one was wrong.
        float v = 0;
        if (!need(1) ||
            !NumberArg(ctx, "phone " + what + ": the share in percent", rest[0], 0, 100, &v))
            return false;
        if (what == "memory")
            phone->SetMemoryUsedRate(v);
        else if (what == "rom")
            phone->SetRomUsedRate(v);
        else
            phone->SetCpuUsed(v);
    } else if (what == "keyboard") {
        int px = 0;
        if (!need(1) || !WholeArg(ctx, "phone keyboard: the height in pixels", rest[0], 0,
                                  engine::Screen::height(), &px))
            return false;
        phone->SetKeyboardHeight(px);
    } else if (what == "battery") {
        float temperature = 0;
        int charge = 0;
        // Both figures are parsed before the phone is told, so a good temperature with a bad
        // charge changes nothing.
        if (!need(2) ||
            !NumberArg(ctx, "phone battery: the temperature in degrees Celsius", rest[0], -40, 100,
                       &temperature) ||
            !WholeArg(ctx, "phone battery: the charge in percent", rest[1], 0, 100, &charge))
            return false;
        phone->SetBattery(temperature, charge);
    } else {
        ctx.err << "unknown phone event: " << Quoted(what) << "\n";
        return false;
    }
    // The texts of the time and the decoder's paths are echoed quoted; the rest are checked.
    const bool freeText = what == "time" || what == "decode-finish";
    std::string text = what;
    // The echo repeats the event as it was typed: "phone insets 0 80 0 40" prints "phone: insets 0
    // 80 0 40".
    for (const auto& a : rest) text += " " + (freeText ? Quoted(a) : a);
    return Done(ctx, phone, text);
});

const PlayerCommand kBattery(
    "battery",
    "battery <json>: the phone's battery listener sends this record to its receivers (the "
    "device panel while it is shown), e.g. battery {\"temperature\":31.5,\"percent\":87}",
    [](PlayerContext& ctx, const Args& args) {
        std::string json;
        // A record that holds spaces arrives as several words and is put together again with
        // single spaces. Its content is not checked here but sent as it stands.
        for (const auto& a : args) json += (json.empty() ? "" : " ") + a;
        auto phone = Phone(ctx);
        if (!phone) return false;
        // Counted before the send, so the message tells how many receivers were registered then,
        // even if handling the record changes the list.
        const size_t receivers = phone->BatteryReceivers().size();
        phone->SendBatteryRecord(json);
        return Done(ctx, phone,
                    "battery record sent to " + std::to_string(receivers) + " receiver" +
                        (receivers == 1 ? "" : "s"));
    });

const PlayerStatus kStatus("bridge", [](PlayerContext& ctx) {
    // Asked first because Instance() would start the bridge, and printing the status must not do
    // that.
    if (!Bridge::Exists()) {
        ctx.out << "  bridge: not started\n";
        return;
    }
    // On another host this is null. The line then ends after the bridge's own flags, without the
    // wallpaper state and the call count, which only the simulated phone can give.
    auto phone = std::dynamic_pointer_cast<host::SimulatedAndroidHost>(Bridge::Instance()->host());
    ctx.out << engine::Format("  bridge: in activity {0}, screen {1}, dark mode {2}, preview {3}",
                              Bridge::isInActivity.load(),
                              engine::EnumName(Bridge::screenStatus.load()),
                              Bridge::isDarkModeEnabled.load(), Bridge::isInServicePreview.load());
    if (phone)
        ctx.out << engine::Format(", wallpaper set {0}, Java calls {1}", phone->wallpaperSet(),
                                  phone->TotalCalls());
    ctx.out << "\n";
});

}  // namespace

// The commands are local to this file, so this function is the way they get into the registry. A
// command defined above but not added here cannot be found by its name.
void RegisterBridgeCommands() {
    PlayerRegistry::Add(kEnterApp);
    PlayerRegistry::Add(kLeaveApp);
    PlayerRegistry::Add(kLock);
    PlayerRegistry::Add(kUnlock);
    PlayerRegistry::Add(kBack);
    PlayerRegistry::Add(kKey);
    PlayerRegistry::Add(kSetWallpaper);
    PlayerRegistry::Add(kPhone);
    PlayerRegistry::Add(kBattery);
    PlayerRegistry::AddStatus(kStatus);
}
