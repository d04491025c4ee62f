/*
 * Builds the talk overlay and carries a typed line to the server and back. The input's end of edit
 * calls OnInputEnd(), which echoes the line and starts SendChat(); the answer leaves as a
 * ShowAlert event for the main character. OnShow() runs the same routine as a warm-up, and Ask()
 * drives the same path from code.
 */
#include "tools/chat/ai_talk_ui.h"

#include "character/model/alert_data.h"
#include "economy/sdk/umeng_manager.h"
#include "economy/skins/skin_manager.h"
#include "framework/core/const_value.h"
#include "framework/core/event_manager.h"
#include "framework/core/mlog.h"
#include "framework/core/role_event.h"
#include "framework/data/data_util.h"
#include "framework/language/language_manager.h"
#include "framework/ui/ui_manager.h"
#include "platform/engine/network/http.h"
#include "tools/chat/chat_links.h"
#include "tools/chat/chat_manager.h"
#include "tools/chat/chat_records.h"

void AiTalkUI::RegisterScreens() {
    UIManager::RegisterScreen("AiTalkUI", [](engine::Object& o) {
        using namespace engine;
        auto* screen = o.AddComponent<AiTalkUI>();
        screen->uiEnum = UIEnum::AiTalkUI;
        Object& root = ui::Node(o, "root", {1080, 600});
        screen->root = Handle<Object>(&root);
        Object& input = ui::Node(root, "inputField", {900, 120});
        input.AddComponent<Image>();  // its box takes the finger
        auto* field = input.AddComponent<InputField>();
        field->textComponent = &ui::AddText(input, "Text", "", 40);
        field->onEndEdit.Bind<&AiTalkUI::OnInputEnd>(screen);
        screen->inputField = Handle<InputField>(field);
        Text& echo = ui::AddText(root, "chatText", "", 40);
        echo.rectTransform().SetAnchoredPosition({0, 160});
        screen->chatText = Handle<Text>(&echo);
        Button& close = ui::AddButton(root, "closeBtn", {100, 100});
        close.onClick.Bind<&AiTalkUI::OnClickHide>(screen);
    });
}

// Goes through the input field rather than calling SendChat(), so the line gets the same echo and
// events as a typed one. False means the manager, screen or field is absent; true does not mean an
// answer came.
bool AiTalkUI::Ask(const std::string& text) {
    UIManager* m = UIManager::Instance();
    if (!m || !UIManager::GetUI(UIEnum::AiTalkUI)) return false;
    if (!UIManager::isActive(UIEnum::AiTalkUI)) m->Show(UIEnum::AiTalkUI);
    auto* screen = UIManager::GetUI<AiTalkUI>(UIEnum::AiTalkUI);
    engine::InputField* field = screen ? screen->inputField.get() : nullptr;
    if (!field) return false;
    field->ActivateInputField();
    field->SetTextWithoutNotify(text);
    field->DeactivateInputField();  // the end of the edit sends it
    return true;
}

void AiTalkUI::OnShow() {
    // A warm-up request with whatever the input holds; its answer is dropped.
    StartRoutine(SendChat(true));
}

// An edit that ends empty sends nothing. `chat` only feeds the echo: SendChat() reads the line
// from the field itself, so the field must still hold it at that point.
void AiTalkUI::OnInputEnd(const std::string& chat) {
    if (chat.empty()) return;
    if (auto* t = chatText.get()) t->text = chat;
    chatTextTimer = kEchoSeconds;
    UmengManager::SendEvent(UmengEvent::chat_start);
    StartRoutine(SendChat(false));
}

engine::Routine AiTalkUI::SendChat(bool isInitChat) {
    engine::InputField* field = inputField.get();
    // Copied before the field is cleared below, so the request keeps the line.
    const std::string text = field ? field->text() : "";
    auto r = engine::Http::GetJson(
        ChatManager::Url(ChatManager::aiServerBaseUrl, "/wallPaperMsg/chat", {}),
        {{"msg", text},
         {"code", ChatManager::DeviceId()},
         {"lang", LanguageManager::Current().languageKey}},
        {}, ChatManager::requestTimeoutSeconds);
    if (field) field->SetTextWithoutNotify("");
    engine::WaitUntil done{[r] { return r->isDone; }};
    co_await done;
    co_await engine::WaitSeconds{0.5f};
    // The warm-up stops here, before the completion event and the bubble.
    if (isInitChat) co_return;
    UmengManager::SendEvent(UmengEvent::chat_complete);
    if (!SkinManager::IsInit()) co_return;
    const std::string answer = ChatManager::AiAnswer(*r);
    auto data = AlertData::Get();
    data->id = ConstValue::MainRoleId;
    // AiTalk is one of the kinds that AlertUI closes by timer, so the answer needs no button.
    data->alertType = AlertType::AiTalk;
    data->text = answer;
    EventManager::Send(RoleEvent::ShowAlert, data);
}

void AiTalkUI::Update() {
    // The echo shows while the timer is above zero, 3 seconds after a line is sent. Only the
    // label's object is switched, not the screen's, so this Update() keeps running.
    if (auto* t = chatText.get()) t->gameObject().SetActive(chatTextTimer > 0);
    chatTextTimer -= runtime().time().deltaTime;
}

void AiTalkUI::OnClickHide() {
    Hide();
    UmengManager::SendEvent(UmengEvent::btn_hide_chat);
    // The first close finds 0, stores 1 and asks for the panel; later closes skip it for as long
    // as the stored value is not 0.
    if (DataUtil::GetInt(kDailyKey, 0) == 0) {
        DataUtil::SetInt(kDailyKey, 1);
        MLog::Log("AiTalkUI: the daily panel is asked to show");
        Service<IChatLinks>::Get().ShowDailyPanel();
    }
}

void AiTalkUI::OnHide() {
    EventManager::Send<int>(RoleEvent::Idle, ConstValue::MainRoleId);
}
