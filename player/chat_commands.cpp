// The chat and the AI talk in the norra player: open the lobby, set the name and
// head picture, enter a room, send lines, print the room's lines, wait for a line
// from another user (real network replies), and talk to her.
#include <chrono>
#include <memory>
#include <ostream>
#include <thread>
#include <vector>

#include "character/role.h"
#include "character/role_manager.h"
#include "framework/app/app_manager.h"
#include "framework/core/event_ids.h"
#include "framework/core/event_manager.h"
#include "framework/data/data_util.h"
#include "framework/ui/ui_manager.h"
#include "platform/engine/core/runtime.h"
#include "platform/engine/network/http.h"
#include "platform/engine/scene/input.h"
#include "platform/engine/ui/widgets.h"
#include "platform/sdk/messaging/messaging_sdk.h"
#include "player/arguments.h"
#include "player/commands.h"
#include "player/hand.h"
#include "player/player_app.h"
#include "player/real_pace.h"
#include "player/registry.h"
#include "tools/alert/alert_ui.h"
#include "tools/chat/ai_talk_ui.h"
#include "tools/chat/chat_manager.h"
#include "tools/chat/chat_screens.h"

namespace {
using Args = std::vector<std::string>;

// The lines the room screen would show since the last room was entered.
struct Room {
    engine::Runtime* rt = nullptr;
    std::vector<ChatResultPtr> lines;
};
Room& TheRoom() {
    static Room room;
    return room;
}

void Listen(engine::Runtime& rt) {
    Room& room = TheRoom();
    if (room.rt == &rt) return;
    room = Room{};
    room.rt = &rt;
    EventManager::On(ListenerType::SendChat, EventCallBack<ChatResultPtr>([](ChatResultPtr line) {
                         ChatManager* chat = ChatManager::Instance();
                         // Her answers show only in her room.
                         if (line->fromCharacter && chat && chat->groupName != "Norra") return;
                         TheRoom().lines.push_back(line);
                     }));
}

ChatManager* Chat(PlayerContext& ctx) {
    Listen(ctx.rt);
    // The app layer loads its managers a few seconds after the start, in app mode.
    // (its screens load on a later frame than its managers).
    if (!ChatManager::Instance() || !UIManager::GetUI(UIEnum::AiTalkUI))
        RunUntil(
            ctx,
            [&ctx] {
                return (ChatManager::Instance() && UIManager::GetUI(UIEnum::AiTalkUI)) ||
                       ctx.rt.time().unscaledTime > 6;
            },
            10);
    ChatManager* chat = ChatManager::Instance();
    if (!chat)
        ctx.err << "norra: the chat is not loaded (it comes with the app layer: norra --app)\n";
    return chat;
}

std::string Joined(const Args& args, size_t from) {
    std::string s;
    for (size_t i = from; i < args.size(); ++i) s += (i > from ? " " : "") + args[i];
    return s;
}

void PrintLine(PlayerContext& ctx, const ChatResult& l) {
    ctx.out << "chat: " << (l.isSelf ? "(me) " : "") << Quoted(l.nickName) << ": "
            << Quoted(l.msg, 400) << " [head " << l.head << ", score " << l.tfscore << "]\n";
}

bool Open(PlayerContext& ctx, ChatManager& chat) {
    // With her menu up, a finger on its chat button; otherwise the lobby opens as the
    // phone's own call back into the app opens it.
    Role* her = RoleManager::IsInit() ? RoleManager::Instance()->mainRole() : nullptr;
    AlertUI* bubble = her ? her->alert.get() : nullptr;
    engine::Object* menuChat =
        bubble && bubble->visible() && bubble->IsMainBtnAlert && bubble->MainBtnAlert
            ? bubble->MainBtnAlert->Find("ChatBtn")
            : nullptr;
    if (menuChat) {
        if (!hand::Press(ctx, *menuChat, "her menu's ChatBtn")) return true;
    } else if (UIManager::GetUI(UIEnum::ChatCheckUI)) {
        UIManager::Instance()->Show(UIEnum::ChatCheckUI);
    } else {
        chat.InitSDK();
        chat.Login();
    }
    RunUntil(
        ctx, [&] { return chat.isInitUserSig() || chat.retryDelay() > 0; }, 15);
    ctx.out << "chat: lobby open; area room " << Quoted(ChatManager::GetAreaName()) << "; "
            << (chat.isInitUserSig() ? "the rooms are open" : "no user record yet: her room only")
            << "\n";
    return true;
}

// A finger on a widget of an open screen, once the screen's opening animation is
// over (a tap during it may land beside the widget).
bool PressOn(PlayerContext& ctx, ScreenId screen, const std::string& path) {
    RunUntil(
        ctx, [] { return false; }, 0.3);
    if (!UIManager::isActive(screen)) {
        ctx.out << "chat: " << screen.Name() << " is not open to tap " << Quoted(path) << "\n";
        return false;
    }
    const std::string full = screen.Name() + "/" + path;
    engine::Object* o = hand::Find(ctx, full);
    return o && hand::Press(ctx, *o, full);
}

// Out of the open room by its return button; the room is left once its screen has
// closed.
bool LeaveRoom(PlayerContext& ctx) {
    if (!PressOn(ctx, UIEnum::ChatUI, "root/ReturnBtn")) return false;
    RunUntil(
        ctx, [] { return !UIManager::isActive(UIEnum::ChatUI); }, 5);
    return !UIManager::isActive(UIEnum::ChatUI);
}

// Into a room as a finger goes: out of the open room first, then the lobby's button
// for the room, and for the world and area rooms the entry screen's free entry (the
// name box holds the stored name) or, with `byAd`, its ad entry.
bool Enter(PlayerContext& ctx, ChatManager& chat, const std::string& which, bool byAd) {
    const char* button = which == "norra"   ? "root/NorraBtn"
                         : which == "world" ? "root/WorldBtn"
                         : which == "area"  ? "root/AreaBtn"
                                            : nullptr;
    if (!button || (byAd && which == "norra")) {
        ctx.err << "norra: chat enter norra|world|area, or chat enter world|area ad, not "
                << Quoted(which) << "\n";
        return false;
    }
    if (UIManager::isActive(UIEnum::ChatUI) && !LeaveRoom(ctx)) {
        ctx.err << "norra: chat enter: the open room did not close\n";
        return false;
    }
    // An entry screen left open by a refused entry is closed by its own button.
    if (UIManager::isActive(UIEnum::ChatBeforeUI)) {
        PressOn(ctx, UIEnum::ChatBeforeUI, "root/CloseBtn");
        RunUntil(
            ctx, [] { return !UIManager::isActive(UIEnum::ChatBeforeUI); }, 1);
    }
    if (!UIManager::isActive(UIEnum::ChatCheckUI)) {
        ctx.err << "norra: chat enter: the lobby is not open (chat open first)\n";
        return false;
    }
    TheRoom().lines.clear();
    if (!PressOn(ctx, UIEnum::ChatCheckUI, button)) {
        ctx.err << "norra: chat enter: the lobby's button for the room took no tap"
                << (chat.isInitUserSig() ? "" : " (no user record yet: her room only)") << "\n";
        return false;
    }
    if (which != "norra") {
        if (!PressOn(ctx, UIEnum::ChatBeforeUI, byAd ? "root/ADEnterBtn" : "root/FreeEnterBtn"))
            return false;
        auto* entry = UIManager::GetUI<ChatBeforeUI>(UIEnum::ChatBeforeUI);
        if (byAd) {
            RunUntil(
                ctx, [] { return false; }, 0.1);
            if (!entry || !entry->isActive()) {
                ctx.err << "norra: chat enter ad: the entry screen closed\n";
                return false;
            }
            ctx.out << "chat: entry by ad: "
                    << (entry->IsLoadingAd ? "waiting for an ad (30 s)" : "the ad is asked for")
                    << "; the room opens when it pays out\n";
            return true;
        }
        // The entry closes itself (its close animation takes a moment), or warns.
        RunUntil(
            ctx, [] { return !UIManager::isActive(UIEnum::ChatBeforeUI); }, 1);
        if (entry && entry->isActive()) {
            const engine::Text* warning = entry->WarningText.get();
            ctx.err << "norra: chat enter: the entry screen stays open"
                    << (warning ? ": " + Quoted(warning->text) : std::string()) << "\n";
            return false;
        }
    }
    if (chat.groupId.empty()) {
        ctx.err << "norra: chat enter: the room was not entered (no user record yet)\n";
        return false;
    }
    // The messaging login and join, and the history, come back over the network.
    RunUntil(
        ctx,
        [&] {
            return sdk::Messaging().GetLoginStatus() != sdk::TIMLoginStatus::Logging &&
                   (which == "norra" || !chat.historyLoading);
        },
        10);
    RunUntil(
        ctx, [] { return false; }, 0.3);
    ctx.out << "chat: in " << Quoted(chat.groupName) << " (" << chat.groupId << ")"
            << (chat.historyLoading ? ", history not loaded" : "") << "\n";
    return true;
}

const char* kChatUsage =
    "chat open|name NAME|head N|enter norra|world|area [ad]|say TEXT|lines|wait TEXT [S]|leave|"
    "close: the group chat (open the lobby, set the name and head picture, enter a room by a "
    "tap on the lobby's button for it (an open room is left by its return button first; the "
    "world and area rooms through the entry screen's free entry, or with ad its rewarded ad, "
    "scripted with the ad commands), send a line, print the room's lines, wait up to S real "
    "seconds (default 20) for a line holding TEXT, leave the room, close the lobby, each by a "
    "tap on the screen's button)";

const PlayerCommand kChat("chat", kChatUsage, [](PlayerContext& ctx, const Args& args) {
    if (args.empty()) {
        ctx.err << "norra: " << kChatUsage << "\n";
        return false;
    }
    ChatManager* chat = Chat(ctx);
    if (!chat) return false;
    const std::string& what = args[0];
    if (what == "open") return Open(ctx, *chat);
    if (what == "name") {
        const std::string name = Joined(args, 1);
        if (name.empty()) {
            ctx.err << "norra: chat name NAME: Please enter your name!\n";
            return false;
        }
        DataUtil::SetString("PlayerName", name);
        ctx.out << "chat: name " << Quoted(name) << "\n";
        return true;
    }
    if (what == "head") {
        int head = 0;
        if (args.size() != 2 || !WholeArg(ctx, "chat head", args[1], 0, 11, &head)) return false;
        DataUtil::SetInt("HeadSpriteIndex", head);
        ctx.out << "chat: head picture " << head << "\n";
        return true;
    }
    if (what == "enter") {
        const bool byAd = args.size() == 3 && args[2] == "ad";
        if (args.size() != 2 && !byAd) {
            ctx.err << "norra: chat enter norra|world|area, or chat enter world|area ad\n";
            return false;
        }
        return Enter(ctx, *chat, args[1], byAd);
    }
    if (what == "say") {
        // A user's hand: a finger on the open room's input, the keyboard's characters,
        // then Enter.
        engine::InputField* field = nullptr;
        if (UIManager::isActive(UIEnum::ChatUI))
            if (auto* room = UIManager::GetUI<ChatUI>(UIEnum::ChatUI))
                field = room->inputField.get();
        if (!field && UIManager::isActive(UIEnum::AiTalkUI))
            if (auto* talk = UIManager::GetUI<AiTalkUI>(UIEnum::AiTalkUI))
                field = talk->inputField.get();
        if (!field || !field->gameObject().activeInHierarchy()) {
            ctx.out << "chat: no room is open to type into (chat enter first)\n";
            return true;
        }
        const size_t before = TheRoom().lines.size();
        engine::Vector2 at;
        hand::ScreenPointOf(field->gameObject(), &at);
        hand::TapResult tap = hand::Tap(ctx, at);
        // The room's input is selected again on the next frame, with the tapped caret.
        for (int i = 0; i < 2; ++i) ctx.rt.Step(1.0f / 60);
        if (!field->isFocused()) {
            ctx.out << "chat: the tap on the input at " << hand::Point(at) << " landed on "
                    << (tap.pressed ? tap.pressed->Path() : std::string("nothing")) << "\n";
            return true;
        }
        engine::Input::TypeText(Joined(args, 1));
        ctx.rt.Step(1.0f / 60);
        engine::Input::PressKey(engine::KeyCode::Return);
        for (int i = 0; i < 2; ++i) ctx.rt.Step(1.0f / 60);
        // As a user waits for the line to go out before leaving the room, so that the
        // room's history holds it when it opens again (bounded: a post being retried
        // goes on after the command).
        RunUntil(
            ctx, [chat] { return chat->pendingLogPosts() == 0; }, 10);
        for (size_t i = before; i < TheRoom().lines.size(); ++i)
            PrintLine(ctx, *TheRoom().lines[i]);
        // The chat log post (and her answer) come back over the network.
        RunUntil(
            ctx, [] { return false; }, 0.2);
        return true;
    }
    if (what == "lines") {
        ctx.out << "chat: " << TheRoom().lines.size() << " line(s) in " << Quoted(chat->groupName)
                << "\n";
        for (auto& l : TheRoom().lines) PrintLine(ctx, *l);
        return true;
    }
    if (what == "wait") {
        if (args.size() < 2) {
            ctx.err << "norra: chat wait TEXT [S]\n";
            return false;
        }
        double seconds = 20;
        std::string text = args[1];
        if (args.size() >= 3 &&
            !NumberArg(ctx, "chat wait: the seconds", args.back(), 0, 600, &seconds))
            return false;
        if (args.size() >= 3) text = Joined(Args(args.begin(), args.end() - 1), 1);
        auto has = [&] {
            for (auto& l : TheRoom().lines)
                if (!l->isSelf && l->msg.find(text) != std::string::npos) return true;
            return false;
        };
        if (!RunUntil(ctx, has, seconds)) {
            ctx.err << "norra: chat wait: no line with " << Quoted(text) << " within " << seconds
                    << " s\n";
            return false;
        }
        for (auto& l : TheRoom().lines)
            if (!l->isSelf && l->msg.find(text) != std::string::npos) {
                PrintLine(ctx, *l);
                break;
            }
        return true;
    }
    if (what == "leave") {
        if (!UIManager::isActive(UIEnum::ChatUI)) {
            ctx.out << "chat: no room is open to leave\n";
            return true;
        }
        if (!LeaveRoom(ctx)) {
            ctx.err << "norra: chat leave: the room did not close\n";
            return false;
        }
        ctx.out << "chat: left the room\n";
        return true;
    }
    if (what == "close") {
        if (UIManager::isActive(UIEnum::ChatUI) && !LeaveRoom(ctx)) {
            ctx.err << "norra: chat close: the open room did not close\n";
            return false;
        }
        if (!UIManager::isActive(UIEnum::ChatCheckUI)) {
            ctx.out << "chat: the lobby is not open\n";
            return true;
        }
        if (!PressOn(ctx, UIEnum::ChatCheckUI, "root/ReturnBtn")) {
            ctx.err << "norra: chat close: the lobby's return button took no tap\n";
            return false;
        }
        RunUntil(
            ctx, [] { return !UIManager::isActive(UIEnum::ChatCheckUI); }, 5);
        ctx.out << "chat: lobby closed\n";
        return true;
    }
    ctx.err << "norra: " << kChatUsage << "\n";
    return false;
});

// Her bubble when it shows an AI answer, else nullptr.
AlertUI* AnswerBubble() {
    Role* r = RoleManager::IsInit() ? RoleManager::Instance()->mainRole() : nullptr;
    AlertUI* b = r ? r->alert.get() : nullptr;
    return b && b->visible() && b->alertType == AlertType::AiTalk ? b : nullptr;
}

const PlayerCommand kAsk(
    "ask", "ask TEXT: talks to her on the AI talk screen; her answer shows in her bubble",
    [](PlayerContext& ctx, const Args& args) {
        if (!Chat(ctx)) return false;
        const std::string text = Joined(args, 0);
        if (text.empty()) {
            ctx.err << "norra: ask TEXT\n";
            return false;
        }
        // An earlier answer still showing would keep the new one out.
        RunUntil(
            ctx, [] { return AnswerBubble() == nullptr; }, 5);
        if (!AiTalkUI::Ask(text)) {
            ctx.err << "norra: ask: the AI talk screen is not loaded\n";
            return false;
        }
        if (!RunUntil(
                ctx, [] { return AnswerBubble() != nullptr; }, 15)) {
            ctx.err << "norra: ask: no answer in her bubble\n";
            return false;
        }
        ctx.out << "her bubble: " << Quoted(AnswerBubble()->text(), 400) << "\n";
        return true;
    });

const PlayerStatus kChatStatus("chat", [](PlayerContext& ctx) {
    ChatManager* chat = ChatManager::Instance();
    if (!chat) return;
    ctx.out << "  chat: " << (chat->isInitUserSig() ? "user record" : "no user record") << ", room "
            << (chat->groupId.empty() ? std::string("none") : Quoted(chat->groupName)) << ", "
            << TheRoom().lines.size() << " line(s)\n";
});

}  // namespace

void RegisterChatCommands() {
    PlayerRegistry::Add(kChat);
    PlayerRegistry::Add(kAsk);
    PlayerRegistry::AddStatus(kChatStatus);
}
