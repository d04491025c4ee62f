#pragma once
// The chat's screens: the lobby (her room, the world room, the area room), the
// entry screen (name, head picture, the price of entry) and the room with its
// rows. They listen to the chat manager's events and call its operations.
#include <string>
#include <vector>

#include "economy/sdk/video_ad_enum.h"
#include "framework/ui/base_ui.h"
#include "platform/engine/core/routine.h"
#include "platform/engine/ui/widgets.h"
#include "tools/chat/chat_input.h"
#include "tools/chat/chat_result.h"

// This feature's screens (see framework/ui/screen_id.h).
namespace UIEnum {
inline constexpr ScreenId ChatUI{"ChatUI", 16};
inline constexpr ScreenId ChatCheckUI{"ChatCheckUI", 17};
inline constexpr ScreenId ChatBeforeUI{"ChatBeforeUI", 21};
}  // namespace UIEnum

/// One row of the room: the own-line half or the others' half.
class ChatItem : public engine::Component {
  public:
    static constexpr float kMaxBubble = 500;
    static constexpr float kBubblePadding = 35;
    static constexpr float kRowPadding = 55;
    static constexpr int kHeadCount = 12;

    struct Half {
        engine::Handle<engine::Object> item;
        engine::Handle<engine::RectTransform> infoBg;
        engine::Handle<engine::Text> text, name, time, score;
        engine::Handle<engine::Image> head;
    };
    Half self, other;
    ChatResultPtr chatResult;
    std::string defaultSprite = "chat_head_default";
    std::string aiSprite = "chat_head_ai";

    void SetChat(ChatResultPtr chat);
    void UpdateText();
    /// The row's score button: the mini-game, started afresh.
    void OnClickTofuGame();
    void ResetChatResult();
    /// The bubble width for a text's preferred width.
    static float BubbleWidth(float preferredWidth);
    /// The head picture a line shows.
    std::string HeadSprite() const;

  protected:
    void Update() override;
};

class ChatCheckUI : public BaseUI {
  public:
    engine::Handle<engine::Object> worldBtn, areaBtn;
    engine::Handle<engine::Text> areaName;
    void OnClickReturn() { Hide(); }
    void OnClickNorra();
    void OnClickWorld();
    void OnClickArea();
    void OnInitUserSig();

  protected:
    void OnInit() override;
    void OnShow() override;
    void OnHide() override;
};

class ChatBeforeUI : public BaseUI {
  public:
    static constexpr int kGoldPrice = 100;
    static constexpr float kAdWait = 30;
    engine::Handle<engine::Object> LoadingBG;
    float adWaitTimer = kAdWait;
    bool IsLoadingAd = false;
    engine::Handle<engine::InputField> inputField;
    engine::Handle<engine::Text> WarningText;
    /// Child i is head picture i.
    engine::Handle<engine::Object> ChooseContent;
    engine::Handle<MyScrollRectHelper> myScrollRectHelper;
    bool isGlobal = true;
    static constexpr const char* kHideWarning = "HideWarningText";

    void InitData(bool data) override;
    void OnClickVideoEnter();
    void OnClickGoldEnter();
    void OnClickFreeEnter();
    void OnClickClose() { Hide(); }
    void EnterChat(bool global);
    void Warning(const std::string& msg);
    void ResetLoading();
    void OnChooseImgBtnPressed(int index);
    /// The picture of head `index` ("" when there is none).
    std::string GetSpriteByIndex(int index) const;
    void SaveInputName();
    static std::string GetLastName();

  protected:
    void OnInit() override;
    void OnShow() override;
    void OnHide() override { ResetLoading(); }
    void Update() override;

  private:
    bool NameChecked();
    void SubscribeReward();
    void OnRewardComplete(VideoAdEnum kind);
    bool rewardSubscribed_ = false;
};

class ChatUI : public BaseUI {
  public:
    static constexpr int kMaxRows = 20;
    /// The gap kept under the room's centre area when no keyboard shows.
    static constexpr float kBottomGap = 120;
    engine::Handle<engine::Object> chatContent;
    engine::Handle<engine::InputField> inputField;
    engine::Handle<engine::ScrollRect> scroll;
    engine::Handle<engine::Text> TitleName;
    engine::Handle<engine::RectTransform> center;
    /// The canvas's reference width (its scaler's) and its height in canvas units.
    /// The canvas's reference width when no canvas scaler is found above the screen.
    float referenceWidth = 1080;
    /// The canvas scaler of the canvas the screen is on (found when first needed).
    engine::Handle<engine::CanvasScaler> scaler;
    float canvasWidth = 0, canvasHeight = 0;
    engine::Handle<ClickSelectInputField> inputSelector;
    engine::Handle<engine::Object> LoadingImg;

    void SendChat() { StartRoutine(Send()); }
    void SendChat(const std::string&) { StartRoutine(Send()); }
    void OnClickReturn() { Hide(); }
    void ResetChatContent();
    void OnChatResult(ChatResultPtr chat);
    void OnUpdateChatContent();
    /// The rows shown now, oldest first.
    std::vector<ChatItem*> ActiveRows() const;
    int RowCount() const;

  protected:
    void OnInit() override;
    void OnShow() override;
    void OnHide() override;
    void OnDestroy() override;
    void OnApplicationFocus(bool) override { OnUpdateChatContent(); }
    void Update() override;

  private:
    engine::Routine Send();
    engine::Routine OnUpdateScroll(float position);
    bool subscribed_ = false;
};

/// Registers the three screens with the screen manager.
void RegisterChatScreens();
