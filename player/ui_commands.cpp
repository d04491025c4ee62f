// Screens, texts and the loading screen in the norra player.
#include <cstdint>
#include <ostream>

#include "framework/core/event_ids.h"
#include "framework/core/event_manager.h"
#include "framework/data/data_util.h"
#include "framework/language/language_manager.h"
#include "framework/ui/loading_ui.h"
#include "framework/ui/ui_manager.h"
#include "platform/engine/core/format.h"
#include "platform/engine/core/runtime.h"
#include "platform/engine/ui/widgets.h"
#include "player/arguments.h"
#include "player/commands.h"
#include "player/hand.h"
#include "player/registry.h"

namespace {
using Args = std::vector<std::string>;

// Writes to out only on success, so callers may leave their ScreenId unset and must return when
// this is false. The command's name serves only the message.
bool ScreenArg(PlayerContext& ctx, const Args& args, const char* cmd, ScreenId* out) {
    if (args.empty()) {
        ctx.err << "norra: " << cmd << " needs a screen name (a UIEnum member such as Setting)\n";
        return false;
    }
    // The name is checked before a manager is asked for, so a misspelt screen is reported as such
    // even when the app layer is not loaded.
    auto ui = ScreenIds::Find(args[0]);
    if (!ui) {
        ctx.err << "norra: no screen named " << Quoted(args[0]) << "\n";
        return false;
    }
    *out = *ui;
    return true;
}

// Prints the reason itself, so a caller that gets null just returns false and adds no second
// message.
UIManager* Manager(PlayerContext& ctx) {
    UIManager* m = UIManager::Instance();
    if (!m) ctx.err << "norra: the screens are not loaded (the app layer shows in app mode)\n";
    return m;
}

// The comma goes in front of each name but the first, giving for instance "Main, Setting", and
// "none" when nothing is open.
std::string OpenList() {
    std::string s;
    for (ScreenId ui : UIManager::OpenScreens())
        s += (s.empty() ? "" : ", ") + engine::EnumName(ui);
    return s.empty() ? "none" : s;
}

const PlayerCommand kShow(
    "show", "show <UIEnum name> [value]: opens a screen (a number or a text is handed to it)",
    [](PlayerContext& ctx, const Args& args) {
        ScreenId ui;
        // The name and the number are both checked before the manager is touched, so a refused
        // command has opened nothing.
        if (!ScreenArg(ctx, args, "show", &ui)) return false;
        // A screen takes a number as an int: a wider one is refused, not cut.
        long long n = 0;
        int value = 0;
        // Two readings of one word: ParseInt only decides whether it is a number or a text, and
        // WholeArg then brings it into an int. "3" is handed over as 3, "abc" as a text, and
        // 3000000000 is a number but above INT32_MAX, so it is refused.
        const bool number = args.size() >= 2 && engine::ParseInt(args[1], &n);
        if (number &&
            !WholeArg(ctx, "show: the screen's number", args[1], INT32_MIN, INT32_MAX, &value))
            return false;
        UIManager* m = Manager(ctx);
        if (!m) return false;
        // Three different calls: with no value the screen is shown without one, which is not the
        // same as handing it 0 or an empty text.
        if (args.size() < 2)
            m->Show(ui);
        else if (number)
            m->Show(ui, value);
        else
            m->Show(ui, args[1]);
        // Read from the manager after the call, so it shows the actual result and not just the
        // name that was asked for.
        ctx.out << "open screens: " << OpenList() << "\n";
        return true;
    });

const PlayerCommand kHide("hide",
                          "hide <UIEnum name>: closes a screen (its close animation takes 0.2 s)",
                          [](PlayerContext& ctx, const Args& args) {
                              ScreenId ui;
                              if (!ScreenArg(ctx, args, "hide", &ui)) return false;
                              UIManager* m = Manager(ctx);
                              if (!m) return false;
                              // No frame is stepped here, so the closing animation still has to
                              // play when the command returns.
                              m->Hide(ui);
                              return true;
                          });

const PlayerCommand kScreens("screens", "screens: lists the registered screens and which are open",
                             [](PlayerContext& ctx, const Args&) {
                                 auto& table = UIManager::screenTable();
                                 // The count covers the whole table, while the list below skips
                                 // entries without an object; it can therefore be larger than the
                                 // number of lines that follow.
                                 ctx.out << "screens registered: " << table.size() << "\n";
                                 for (auto& [ui, h] : table)
                                     if (h)
                                         ctx.out << "  " << engine::EnumName(ui) << " ("
                                                 << h->Path() << "): "
                                                 << (UIManager::isActive(ui) ? "open" : "closed")
                                                 << "\n";
                                 ctx.out << "open screens: " << OpenList() << "\n";
                                 return true;
                             });

// One widget as a person sees it: its name, then what it shows and whether it
// takes a touch.
std::string WidgetLine(const engine::Object& o) {
    // The parts are tested one after another, so an object with several components shows them all
    // on one line, in this fixed order.
    std::string line = o.name();
    // Looks at the object's own switch only. A child of a hidden parent is not marked, because in
    // the tree the parent's line above it already says so.
    if (!o.activeSelf()) line += " (hidden)";
    if (auto* t = o.GetComponent<engine::Text>()) line += " text " + Quoted(t->text);
    if (auto* d = o.GetComponent<engine::Dropdown>()) {
        // The selected number may lie outside the list. Then the entry's text is left out but the
        // numbers still print: value 2 with two entries gives "drop-down selected 2 of 2".
        const int v = d->value();
        line += " drop-down selected " + std::to_string(v);
        // The test for a negative value has to come first: -1 turned into a size_t would be a huge
        // number.
        if (v >= 0 && static_cast<size_t>(v) < d->options.size())
            line += " " + Quoted(d->options[static_cast<size_t>(v)].text);
        line += " of " + std::to_string(d->options.size());
    }
    if (auto* t = o.GetComponent<engine::Toggle>())
        line += std::string(" toggle ") + (t->isOn() ? "on" : "off");
    if (auto* sl = o.GetComponent<engine::Slider>())
        line += " slider " + engine::FloatText(sl->value());
    // Only a filled image works as a bar; for other kinds the fill amount would be printed without
    // meaning anything on the screen.
    if (auto* im = o.GetComponent<engine::Image>(); im && im->type == engine::Image::Type::Filled)
        line += " bar " + engine::FloatText(im->fillAmount);
    // A selectable can say whether it takes a touch, so it is asked first. The else keeps an
    // object that is both from being called a button twice.
    if (auto* sel = o.GetComponent<engine::Selectable>()) {
        line += sel->IsInteractable() ? " button" : " button (not interactable)";
    } else if (o.GetComponent<engine::IPointerClickHandler>()) {
        line += " button";
    }
    return line;
}

// A parent comes before its children, and each level moves in by two spaces: 2 for the root, 4 for
// its children, 6 below them. Hidden branches are followed as well.
void PrintTree(std::ostream& out, const engine::Object& o, int depth) {
    out << std::string(static_cast<size_t>(2 + 2 * depth), ' ') << WidgetLine(o) << "\n";
    for (const engine::Object* c : o.children()) PrintTree(out, *c, depth + 1);
}

// Every widget as a path to paste after "press" (starting with `prefix`) and the
// screen point a finger would tap; hidden ones are marked.
void PrintPoints(std::ostream& out, const engine::Object& o, const std::string& prefix) {
    // An object without a screen point gets no line, but its children are still visited, since
    // they may have one.
    engine::Vector2 at;
    // Marked by the whole chain of parents, unlike in the tree: each line here stands alone, so a
    // hidden parent has to show on the child's own line.
    if (hand::ScreenPointOf(o, &at))
        out << "  " << prefix << " " << hand::Point(at)
            << (o.activeInHierarchy() ? "" : " (hidden)") << "\n";
    for (const engine::Object* c : o.children()) PrintPoints(out, *c, prefix + "/" + c->name());
}

const PlayerCommand kScreen(
    "screen",
    "screen <UIEnum name | object path> [points]: prints a screen's widgets in order: texts, "
    "drop-downs, toggles, bars, buttons and which are hidden (e.g. screen Main, screen "
    "MainCanvas); with points, each widget's path for press and its screen point",
    [](PlayerContext& ctx, const Args& args) {
        // The second word must be exactly "points"; any other second word gets the usage message
        // instead of being ignored.
        const bool points = args.size() == 2 && args[1] == "points";
        if (args.size() != 1 && !points) {
            ctx.err << "norra: screen needs one name (a UIEnum member such as Setting, or an "
                       "object path such as MainCanvas)\n";
            return false;
        }
        engine::Object* o = nullptr;
        std::string state;
        // A screen's name wins over an object path spelt the same. Only words that are no screen
        // name are looked up in the scene.
        if (auto ui = ScreenIds::Find(args[0])) {
            o = UIManager::GetUI(*ui);
            if (!o) {
                ctx.err << "norra: no screen " << Quoted(args[0]) << " is registered\n";
                return false;
            }
            // The manager decides whether a screen is open, while a plain object is judged by
            // whether it is active with all its parents; hence the two pairs of words.
            state = UIManager::isActive(*ui) ? "open" : "closed";
        } else {
            o = ctx.rt.Find(args[0]);
            if (!o) {
                ctx.err << "norra: no screen or object at " << Quoted(args[0]) << "\n";
                return false;
            }
            state = o->activeInHierarchy() ? "shown" : "hidden";
        }
        ctx.out << "screen " << args[0] << " (" << o->Path() << "): " << state << "\n";
        // The points start with the word the person typed and not with the object's full path, so
        // "screen Main points" gives lines such as Main/root/SettingBtn, ready for press.
        if (points)
            PrintPoints(ctx.out, *o, args[0]);
        else
            PrintTree(ctx.out, *o, 0);
        return true;
    });

const PlayerCommand kPress(
    "press",
    "press <path>: taps a widget's point on the screen as a finger would, e.g. LoadingUI/EN or "
    "Main/root/SettingBtn (a path may start with a screen's name); says what the tap hit when it "
    "landed on something else",
    [](PlayerContext& ctx, const Args& args) {
        if (args.size() != 1) {
            ctx.err << "norra: press needs one object path\n";
            return false;
        }
        engine::Object* o = hand::Find(ctx, args[0]);
        if (!o) return false;
        // A press that landed on something else does not fail the command: the line "pressed" is
        // left out, and the command still counts as having run.
        if (hand::Press(ctx, *o, Quoted(args[0]))) ctx.out << "pressed " << Quoted(args[0]) << "\n";
        return true;
    });

const PlayerCommand kChoose(
    "choose", "choose <object path> <index>: picks entry <index> of a drop-down as a user would",
    [](PlayerContext& ctx, const Args& args) {
        if (args.size() != 2) {
            ctx.err << "norra: choose needs an object path and an entry index\n";
            return false;
        }
        // Looked up in the scene directly and not through the hand's search, so this takes an
        // object path, as type does.
        engine::Object* o = ctx.rt.Find(args[0]);
        auto* d = o ? o->GetComponent<engine::Dropdown>() : nullptr;
        if (!d) {
            ctx.err << "norra: no drop-down at " << Quoted(args[0]) << "\n";
            return false;
        }
        // The size becomes an int before 1 is taken away, so an empty list gives -1 and not a huge
        // unsigned number. Five entries allow 0 to 4.
        const int last = static_cast<int>(d->options.size()) - 1;
        int index = 0;
        // Has to come before the index is read: with no entries the range would be 0 to -1, and
        // the message would blame the index.
        if (last < 0) {
            ctx.err << "norra: the drop-down at " << Quoted(args[0]) << " has no entries\n";
            return false;
        }
        if (!WholeArg(ctx, "choose: the entry", args[1], 0, last, &index)) return false;
        // The choice is set directly and not by a touch, so what a finger would meet is asked
        // here: the object must be able to receive input and the drop-down must be enabled. A
        // refusal is reported as an outcome, not as an error.
        if (!engine::UIInput::CanReceive(*o) || !d->IsInteractable()) {
            ctx.out << "nothing took the choice on " << Quoted(args[0]) << "\n";
            return true;
        }
        d->Choose(index);
        return true;
    });

const PlayerCommand kType(
    "type", "type <object path> <text...>: types a text into an input field, replacing its own",
    [](PlayerContext& ctx, const Args& args) {
        if (args.empty()) {
            ctx.err << "norra: type needs an object path and a text\n";
            return false;
        }
        engine::Object* o = ctx.rt.Find(args[0]);
        auto* f = o ? o->GetComponent<engine::InputField>() : nullptr;
        if (!f) {
            ctx.err << "norra: no input field at " << Quoted(args[0]) << "\n";
            return false;
        }
        // The same two questions as for a drop-down, because SetText is called directly too. The
        // field keeps its text when either answer is no.
        if (!engine::UIInput::CanReceive(*o) || !f->IsInteractable()) {
            ctx.out << "nothing took the text on " << Quoted(args[0]) << "\n";
            return true;
        }
        // Words are joined with single spaces. With only a path the text stays empty, which clears
        // the field.
        std::string text;
        for (size_t i = 1; i < args.size(); ++i) text += (i > 1 ? " " : "") + args[i];
        f->SetText(text);
        return true;
    });

const PlayerCommand kLanguage(
    "language",
    "language [index|device <SystemLanguage>]: prints the text language; with an index 0..9 stores "
    "it as the user's choice, with device sets the device language; both refill the texts",
    [](PlayerContext& ctx, const Args& args) {
        // Without words nothing is stored and no event is sent; only the line at the end is
        // printed.
        if (!args.empty()) {
            int index = 0;
            // "device" without a language matches neither this branch nor the next, which shuts it
            // out by name, so it gets the usage message and is not read as a number.
            if (args[0] == "device" && args.size() == 2) {
                auto l = engine::EnumFromName<SystemLanguage>(args[1]);
                if (!l) {
                    ctx.err << "norra: no device language named " << Quoted(args[1]) << "\n";
                    return false;
                }
                DeviceLanguage::Set(*l);
            } else if (args.size() == 1 && args[0] != "device") {
                // The settings' list has one entry per column of the table: 0..9.
                const int last = static_cast<int>(LanguageColumn::Russian);
                if (!WholeArg(ctx, "language: the index", args[0], 0, last, &index)) return false;
                // Only stores the choice; the texts on the screen change through the event below.
                DataUtil::SetInt(LanguageManager::kPrefKey, index);
            } else {
                ctx.err << "norra: language takes an index or \"device <SystemLanguage>\"\n";
                return false;
            }
            // Sent after the value is stored, so that a listener reading it finds the new
            // language. Every refused input has returned before this point and refills nothing.
            EventManager::Send(ListenerType::LANGUAGE_CHANGE);
        }
        // Asked anew after the change, so the line shows the language now in force and not an echo
        // of the input.
        auto c = LanguageManager::Current();
        ctx.out << "language: column " << engine::EnumName(c.column) << ", code " << c.languageKey
                << ", weather code " << c.weatherKey << ", device "
                << engine::EnumName(DeviceLanguage::Get()) << "\n";
        return true;
    });

const PlayerCommand kText("text",
                          "text <LanguageEnum key>: prints the key's text in the current language",
                          [](PlayerContext& ctx, const Args& args) {
                              if (args.size() != 1) {
                                  ctx.err << "norra: text needs one key\n";
                                  return false;
                              }
                              // The key is checked before the manager, so a misspelt key is
                              // reported even while the texts are not loaded.
                              auto key = engine::EnumFromName<LanguageEnum>(args[0]);
                              if (!key) {
                                  ctx.err << "norra: no text key named " << Quoted(args[0]) << "\n";
                                  return false;
                              }
                              // The text itself comes from the instance, so this command has to
                              // wait for it, while language reads the current column without one.
                              LanguageManager* m = LanguageManager::Instance();
                              if (!m) {
                                  ctx.err << "norra: the language manager is not loaded yet\n";
                                  return false;
                              }
                              ctx.out << args[0] << ": " << m->GetLanguage(*key) << "\n";
                              return true;
                          });

void PrintLoading(PlayerContext& ctx) {
    // Shared by the loading command and the status, so both print the same line. No such object in
    // the scene is a normal state, shown as closed.
    LoadingUI* l = ctx.rt.FindObjectOfType<LoadingUI>(true);
    if (!l) {
        ctx.out << "  loading screen: closed\n";
        return;
    }
    // The bar's image may be unset; its width then counts as 0 and the progress numbers still
    // print.
    float width = l->progress ? l->progress->sizeDelta().x : 0;
    // The progress and the drawn width are printed side by side because they are separate values;
    // "(moving)" is added while the screen is still loading.
    ctx.out << "  loading screen: progress " << l->curProgress << "/" << l->totalProgress
            << ", bar " << engine::FloatText(width) << " px of " << LoadingUI::kBarFull
            << (l->isLoading ? " (moving)" : "") << "\n";
}

const PlayerCommand kLoading("loading", "loading: the loading screen's progress and bar width",
                             [](PlayerContext& ctx, const Args&) {
                                 PrintLoading(ctx);
                                 return true;
                             });

// Uses only the manager's static members, so it can print a status without the instance that show
// and hide ask for.
const PlayerStatus kScreensStatus("UIManager", [](PlayerContext& ctx) {
    PrintLoading(ctx);
    ctx.out << "  screens: " << UIManager::screenTable().size()
            << " registered, open: " << OpenList() << "\n";
});
}  // namespace

// Connects this file's local commands with the player. The touch commands have a kPress of their
// own; the two do not clash, since each is local to its file and the typed words differ: press and
// bubble-press.
void RegisterUiCommands() {
    PlayerRegistry::Add(kShow);
    PlayerRegistry::Add(kHide);
    PlayerRegistry::Add(kScreens);
    PlayerRegistry::Add(kPress);
    PlayerRegistry::Add(kScreen);
    PlayerRegistry::Add(kChoose);
    PlayerRegistry::Add(kType);
    PlayerRegistry::Add(kLanguage);
    PlayerRegistry::Add(kText);
    PlayerRegistry::Add(kLoading);
    PlayerRegistry::AddStatus(kScreensStatus);
}
