#include "tools/chat/chat_registration.h"

#include "tools/chat/ai_talk_ui.h"
#include "tools/chat/chat_manager.h"
#include "tools/chat/chat_screens.h"

void RegisterToolsChat() {
    ChatManager::RegisterTemplates();
    AiTalkUI::RegisterScreens();
    RegisterChatScreens();
}
