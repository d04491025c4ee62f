// The alarms and notes in the norra player: add, list and remove them, press the
// pop-up's buttons, and set the phone's clock to see them ring.
#include <algorithm>
#include <optional>
#include <ostream>
#include <vector>

#include "character/role.h"
#include "character/role_manager.h"
#include "framework/core/event_ids.h"
#include "framework/core/event_manager.h"
#include "framework/core/time_util.h"
#include "framework/ui/ui_manager.h"
#include "platform/android/simulated_android_host.h"
#include "platform/engine/core/runtime.h"
#include "player/arguments.h"
#include "player/commands.h"
#include "player/hand.h"
#include "player/registry.h"
#include "tools/alert/alert_ui.h"
#include "tools/clock/clock_and_note_ui.h"
#include "tools/clock/clock_datas.h"
#include "tools/notes/node_datas.h"
#include "tools/notes/node_ui.h"
#include "tools/reminders/reminder_managers.h"
#include "wallpaper/bridge/live_wallpaper_manager_droid.h"

namespace {

/// A button of the alarm's and note's pop-up, by its path under the pop-up.
engine::Object* PopButton(const std::string& path) {
    // The result is null when there is no pop-up instance, so the alarm and note commands test it
    // before they press anything.
    ClockAndNoteUI* ui = ClockAndNoteUI::Instance();
    return ui ? ui->gameObject().Find(path) : nullptr;
}
using Args = std::vector<std::string>;

// Also the text of the usage error, so a change to the subcommands below has to be made here as
// well.
const char* const kAlarmUsage =
    "alarm add HH:MM DAYS | list | remove N | done | later: weekly alarms; DAYS are the "
    "weekday digits 1 (Monday) to 7 (Sunday), e.g. 135";
const char* const kNoteUsage =
    "note add YYYY-MM-DD HH:MM TEXT | add - TEXT | list | remove N | ok | date Y/M/D: notes with "
    "an "
    "optional reminder; date answers the note editor's date picker (its time picker is "
    "answered by phone time H:M)";
const char* const kClockUsage = "clock [YYYY-MM-DD HH:MM[:SS]]: prints or sets the phone's clock";

// Writes the message and gives false in one expression, so a command can end with "return
// Fail(...)". False is how the commands here report failure.
bool Fail(PlayerContext& ctx, const std::string& text) {
    ctx.err << "norra: " << text << "\n";
    return false;
}

// "YYYY-MM-DD" and "HH:MM" or "HH:MM:SS" as one date-time.
std::optional<engine::DateTime> When(const std::string& date, const std::string& time) {
    // One colon means HH:MM, so the seconds are filled in: "07:30" becomes "07:30:00", while
    // "07:30:15" is passed on as typed. Text with some other number of colons also goes to Parse
    // unchanged, and the callers test the result for a missing value.
    const bool noSeconds = std::count(time.begin(), time.end(), ':') == 1;
    return engine::DateTime::Parse(date + " " + time + (noSeconds ? ":00" : ""));
}

// Rebuilds a note's text from its words with one space between them: {"add", "-", "buy", "milk"}
// from 2 gives "buy milk". Wider gaps in the typed line are gone once it was split. A start at or
// past the end gives an empty string.
std::string Join(const Args& args, size_t from) {
    std::string text;
    for (size_t i = from; i < args.size(); ++i) text += (i > from ? " " : "") + args[i];
    return text;
}

// Prints nothing when there is no role manager, no main role, no bubble object or no visible
// bubble, so the list commands can call it in whatever state the scene is.
void PrintBubble(PlayerContext& ctx) {
    RoleManager* roles = RoleManager::Instance();
    Role* role = roles ? roles->mainRole() : nullptr;
    AlertUI* b = role ? role->alert.get() : nullptr;
    if (b && b->visible()) ctx.out << "her bubble: " << Quoted(b->text(), 200) << "\n";
}

// The notes and rings can be read from the simulated host only. With another host the cast gives
// null and the list simply ends without these lines.
void PrintPhoneNotes(PlayerContext& ctx) {
    auto phone = std::dynamic_pointer_cast<host::SimulatedAndroidHost>(
        LiveWallpaperManagerDroid::Instance()->host());
    if (!phone) return;
    for (const auto& [id, n] : phone->Notes())
        ctx.out << "phone reminder " << id << ": " << Quoted(n.time) << " " << Quoted(n.text)
                << "\n";
    for (const auto& r : phone->Rings())
        ctx.out << "phone rang " << r.id << ": " << Quoted(r.time) << " " << Quoted(r.text) << "\n";
}

// The subcommands share the list and the manager, so both are looked up first and the command
// fails before it reads its arguments if either is missing. Words that fit no branch, by name or
// by count, drop to the usage error at the end.
const PlayerCommand kAlarm("alarm", kAlarmUsage, [](PlayerContext& ctx, const Args& args) {
    ClockDatas* list = ClockManager::Datas();
    ClockManager* m = ClockManager::Instance();
    if (!list || !m) return Fail(ctx, "alarm: the alarms are not loaded");
    const std::string what = args.empty() ? "" : args[0];
    if (what == "add" && args.size() == 3) {
        int h = 0, min = 0;
        const auto colon = args[1].find(':');
        // The missing colon must be tested first: npos + 1 wraps to 0, so the minute would
        // otherwise be read from the whole text. Only that case gets a message here; after a
        // rejected number the command just returns false.
        if (colon == std::string::npos ||
            !WholeArg(ctx, "alarm add: the hour", args[1].substr(0, colon), 0, 23, &h) ||
            !WholeArg(ctx, "alarm add: the minute", args[1].substr(colon + 1), 0, 59, &min))
            return colon == std::string::npos ? Fail(ctx, "alarm add: the time is HH:MM") : false;
        ClockData c;
        c.SetTime(h, min);
        c.IsOpenning = true;
        // Digit '1' is index 0, so "135" switches on indices 0, 2 and 4: Monday, Wednesday and
        // Friday. A repeated digit sets the same flag again. A bad character leaves before
        // AddData, so no half-filled alarm reaches the list.
        for (char d : args[2]) {
            if (d < '1' || d > '7')
                return Fail(ctx, "alarm add: days are digits 1..7, not " + Quoted(args[2]));
            c.RepeatDays[d - '1'] = true;
        }
        // The list changes before the events go out, so whoever handles them finds the new alarm
        // already there. The remove branch keeps the same order.
        list->AddData(c);
        EventManager::Send(ListenerType::ClockChange);
        EventManager::Send(ListenerType::UpdateNextClock);
        ctx.out << "alarm added: " << TimeUtil::FormatTimeString(h) << ":"
                << TimeUtil::FormatTimeString(min) << "\n";
        return true;
    }
    if (what == "remove" && args.size() == 2) {
        int n = 0;
        // The number is the position that "alarm list" prints, counted from 1. The list's size as
        // upper bound keeps n - 1 inside datas; for an empty list the range 1 to 0 holds no
        // number.
        if (!WholeArg(ctx, "alarm remove: the number", args[1], 1,
                      static_cast<long long>(list->datas.size()), &n))
            return false;
        // RemoveData works by id, not by position, so the position is translated first: number 2
        // removes the alarm whose id is in datas[1]. Later alarms may then print under another
        // number.
        list->RemoveData(list->datas[n - 1].id);
        EventManager::Send(ListenerType::ClockChange);
        EventManager::Send(ListenerType::UpdateNextClock);
        ctx.out << "alarm removed: " << n << "\n";
        return true;
    }
    if (what == "list" && args.size() == 1) {
        // Starts at Monday to match the index "alarm add" computes from the day digit.
        static const char* const kDays[] = {"Mon", "Tue", "Wed", "Thu", "Fri", "Sat", "Sun"};
        for (size_t i = 0; i < list->datas.size(); ++i) {
            const ClockData& c = list->datas[i];
            ctx.out << "alarm " << i + 1 << ": " << TimeUtil::FormatTimeString(c.Hour) << ":"
                    << TimeUtil::FormatTimeString(c.Min) << (c.IsOpenning ? " on" : " off");
            for (int d = 0; d < 7; ++d)
                if (c.RepeatDays[d]) ctx.out << " " << kDays[d];
            ctx.out << "\n";
        }
        if (m->schedule.hasNext)
            ctx.out << "next alarm: " << TimeUtil::FormatDateToString(m->schedule.nextClockTime)
                    << "\n";
        PrintPhoneNotes(ctx);
        PrintBubble(ctx);
        return true;
    }
    if ((what == "done" || what == "later") && args.size() == 1) {
        // Alarms and notes share one pop-up, and isClock tells which of them it shows. "note ok"
        // tests the opposite value, so neither command presses the other's button.
        if (!ClockAndNoteUI::IsPopShowing || !ClockAndNoteUI::isClock)
            return Fail(ctx, "alarm " + what + ": the alarm's buttons are not showing");
        // A finger on the pop-up's button.
        engine::Object* btn =
            PopButton(what == "done" ? "ClockBtns/DoneBtn" : "ClockBtns/LaterBtn");
        if (!btn) return Fail(ctx, "alarm " + what + ": the pop-up is not in the scene");
        hand::Press(ctx, *btn, "the " + what + " button");
        ctx.out << "alarm " << what << "\n";
        (void)m;
        return true;
    }
    return Fail(ctx, std::string("usage: ") + kAlarmUsage);
});

const PlayerCommand kNote("note", kNoteUsage, [](PlayerContext& ctx, const Args& args) {
    NodeDatas* list = NoteManager::Datas();
    if (!list) return Fail(ctx, "note: the notes are not loaded");
    const std::string what = args.empty() ? "" : args[0];
    if (what == "add" && args.size() >= 3) {
        std::string time;
        size_t textFrom = 2;
        // A "-" takes the place of date and time, so the text starts at word 2 and the time stays
        // empty. Otherwise words 1 and 2 are the date and time, the text starts at word 3, and at
        // least four words are needed.
        if (args[1] != "-") {
            if (args.size() < 4) return Fail(ctx, std::string("usage: ") + kNoteUsage);
            auto when = When(args[1], args[2]);
            if (!when)
                return Fail(ctx,
                            "note add: not a date and time: " + Quoted(args[1] + " " + args[2]));
            // The note gets the parsed time written out again by the formatter, not the user's
            // typing, so "HH:MM" and "HH:MM:SS" input end in the same form.
            time = TimeUtil::FormatDateToString(*when);
            textFrom = 3;
        }
        NodeData n;
        n.SetText(Join(args, textFrom));
        n.SetTime(time, TimeUtil::Now());
        list->AddData(n);
        EventManager::Send(ListenerType::NodeChange);
        ctx.out << "note added: " << list->datas.size() << "\n";
        return true;
    }
    if (what == "remove" && args.size() == 2) {
        int n = 0;
        if (!WholeArg(ctx, "note remove: the number", args[1], 1,
                      static_cast<long long>(list->datas.size()), &n))
            return false;
        // As with alarms, the printed position is turned into the id that RemoveData takes.
        list->RemoveData(list->datas[n - 1].id);
        EventManager::Send(ListenerType::NodeChange);
        ctx.out << "note removed: " << n << "\n";
        return true;
    }
    if (what == "list" && args.size() == 1) {
        for (size_t i = 0; i < list->datas.size(); ++i) {
            const NodeData& n = list->datas[i];
            ctx.out << "note " << i + 1 << ": " << Quoted(n.text);
            // A note without a reminder has an empty timeString, and then neither a time nor a
            // done or pending mark is printed.
            if (!n.timeString.empty())
                ctx.out << " at " << n.timeString << (n.isComplete ? " (done)" : " (pending)");
            ctx.out << "\n";
        }
        PrintPhoneNotes(ctx);
        PrintBubble(ctx);
        return true;
    }
    if (what == "date" && args.size() == 2) {
        // The picker's answer is accepted only while the editor exists, is active and has its date
        // picker open. The text is handed to DateChange as typed; nothing here parses it.
        auto* editor = UIManager::GetUI<NodeItemUI>(UIEnum::NodeItem);
        if (!editor || !editor->isActive() || !editor->datePickerOpen())
            return Fail(ctx, "note date: the note editor's date picker is not open");
        editor->DateChange(args[1]);
        ctx.out << "note date " << Quoted(args[1]) << "\n";
        return true;
    }
    if (what == "ok" && args.size() == 1) {
        if (!ClockAndNoteUI::IsPopShowing || ClockAndNoteUI::isClock)
            return Fail(ctx, "note ok: the note's button is not showing");
        engine::Object* btn = PopButton("NoteBtn");
        if (!btn) return Fail(ctx, "note ok: the pop-up is not in the scene");
        hand::Press(ctx, *btn, "the note's button");
        ctx.out << "note ok\n";
        return true;
    }
    return Fail(ctx, std::string("usage: ") + kNoteUsage);
});

const PlayerCommand kClock("clock", kClockUsage, [](PlayerContext& ctx, const Args& args) {
    // Printing comes before the test for a manual clock, so it works in real time too.
    if (args.empty()) {
        ctx.out << "clock: " << TimeUtil::FormatDateToString(TimeUtil::Now()) << "\n";
        return true;
    }
    // Only a ManualClock can be set. For another kind of clock the cast gives null and the command
    // fails without touching the time.
    auto* manual = dynamic_cast<engine::ManualClock*>(&ctx.rt.clock());
    if (!manual) return Fail(ctx, "clock: the clock can only be set when not running in real time");
    if (args.size() != 2) return Fail(ctx, std::string("usage: ") + kClockUsage);
    auto when = When(args[0], args[1]);
    if (!when) return Fail(ctx, "clock: not a date and time: " + Quoted(args[0] + " " + args[1]));
    // Reached only with a parsed date-time, so bad input leaves the clock as it was.
    manual->Set(*when);
    ctx.out << "clock: " << TimeUtil::FormatDateToString(*when) << "\n";
    return true;
});

// Prints no line at all until both lists are loaded. The next alarm is added only when the
// schedule has one, since nextClockTime is not read otherwise.
const PlayerStatus kStatus("reminders", [](PlayerContext& ctx) {
    ClockDatas* alarms = ClockManager::Datas();
    NodeDatas* notes = NoteManager::Datas();
    if (!alarms || !notes) return;
    ctx.out << "  reminders: " << alarms->datas.size() << " alarms, " << notes->datas.size()
            << " notes";
    if (ClockManager* m = ClockManager::Instance(); m && m->schedule.hasNext)
        ctx.out << ", next alarm " << TimeUtil::FormatDateToString(m->schedule.nextClockTime);
    ctx.out << "\n";
});
}  // namespace

// The objects above are local to their file, so other code reaches them through the registry; a
// new command or status needs its own line here.
void RegisterReminderCommands() {
    PlayerRegistry::Add(kAlarm);
    PlayerRegistry::Add(kNote);
    PlayerRegistry::Add(kClock);
    PlayerRegistry::AddStatus(kStatus);
}
