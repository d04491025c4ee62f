/*
 * Declares four screen ids, then registers the chat manager's templates, the AI-talk screens and
 * the chat screens.
 */
#include "tools/chat/chat_registration.h"

#include "tools/chat/ai_talk_ui.h"
#include "tools/chat/chat_manager.h"
#include "tools/chat/chat_screens.h"

void RegisterToolsChat() {
    ScreenIds::Declare(
        {UIEnum::AiTalkUI, UIEnum::ChatUI, UIEnum::ChatCheckUI, UIEnum::ChatBeforeUI});
    ChatManager::RegisterTemplates();
    AiTalkUI::RegisterScreens();
    RegisterChatScreens();
}
