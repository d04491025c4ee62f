#pragma once
// The AI talk overlay: the user types a line to her; the line shows briefly above
// the input, goes to the AI-talk server, and her answer comes back as her speech
// bubble of kind AiTalk.
#include <functional>
#include <string>

#include "framework/ui/base_ui.h"
#include "platform/engine/core/routine.h"
#include "platform/engine/ui/widgets.h"

// This feature's screens (see framework/ui/screen_id.h).
namespace UIEnum {
inline constexpr ScreenId AiTalkUI{"AiTalkUI", 8};
}  // namespace UIEnum

class AiTalkUI : public BaseUI {
  public:
    /// Registers the screen's template with the screen manager.
    static void RegisterScreens();
    static constexpr const char* kDailyKey = "AiTalkShowDailyUI";
    static constexpr float kEchoSeconds = 3;

    engine::Handle<engine::InputField> inputField;
    engine::Handle<engine::Text> chatText;
    float chatTextTimer = 0;

    /// The input's end of edit.
    void OnInputEnd(const std::string& chat);
    void OnClickHide();
    void SayChat() {}
    void TokenError() {}

    /// Opens the screen when needed and sends `text` as typed (the player's "ask").
    static bool Ask(const std::string& text);

  protected:
    void OnShow() override;
    void OnHide() override;
    void Update() override;

  private:
    engine::Routine SendChat(bool isInitChat);
};
