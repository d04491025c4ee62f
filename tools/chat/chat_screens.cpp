/*
 * Runs the chat's three screens and the rows of its room. The lobby logs in and either joins the
 * Norra room directly or opens the entry screen, which takes a name and a picture and, after an
 * ad, a payment or a free entry, has ChatManager join the world or area room. In the room, lines
 * arrive as SendChat events; each fills a new or recycled row, and the row then sends
 * UpdateChatContent, which makes the room sum its row heights and scroll. Name and picture pass
 * between screens through DataUtil ("PlayerName", "HeadSpriteIndex"), so they must be saved before
 * a room is entered. Widgets are held as Handles that the templates at the end fill in.
 */
#include "tools/chat/chat_screens.h"

#include <algorithm>
#include <cctype>

#include "economy/sdk/ad_manager.h"
#include "economy/sdk/umeng_manager.h"
#include "framework/app/app_manager.h"
#include "framework/core/event_ids.h"
#include "framework/core/event_manager.h"
#include "framework/core/mlog.h"
#include "framework/data/data_util.h"
#include "framework/data/local_data_manager.h"
#include "framework/language/language_enum.h"
#include "framework/screens/tips_ui.h"
#include "framework/ui/ui_manager.h"
#include "platform/engine/animation/tween.h"
#include "platform/engine/core/format.h"
#include "platform/engine/core/resources.h"
#include "platform/engine/scene/input.h"
#include "platform/engine/ui/text_metric.h"
#include "tools/chat/chat_input.h"
#include "tools/chat/chat_manager.h"
#include "wallpaper/bridge/live_wallpaper_manager_droid.h"

namespace {

constexpr const char* kRowTemplate = "ChatItemRow";

using engine::Trim;

// One half of a row: its root, bubble, text, name, time, score badge (with its
// score text) and head picture.
ChatItem::Half BuildHalf(engine::Object& row, const std::string& prefix, float nameX) {
    using namespace engine;
    ChatItem::Half h;
    Object& item = ui::Node(row, prefix + "Item", {1080, 160});
    h.item = Handle<Object>(&item);
    Object& bg = ui::Node(item, prefix + "InfoBg", {100, 100});
    h.infoBg = Handle<RectTransform>(&EnsureRect(bg));
    h.text = Handle<Text>(&ui::AddText(bg, prefix + "Text", "", 36));
    Text& name = ui::AddText(item, prefix + "Name", "", 28);
    // SetChat later moves the other side's name sideways and keeps this height of 60.
    name.rectTransform().SetAnchoredPosition({nameX, 60});
    h.name = Handle<Text>(&name);
    h.time = Handle<Text>(&ui::AddText(item, prefix + "Time", "", 24));
    // The score text has to stay a direct child of the badge: SetChat finds the badge as the
    // text's parent.
    Object& badge = ui::Node(item, prefix + "ScoreBadge", {120, 40});
    h.score = Handle<Text>(&ui::AddText(badge, prefix + "TofuMaxScore", "0", 24));
    h.head = Handle<Image>(&ui::AddImage(item, prefix + "Head", {100, 100}));
    return h;
}

}  // namespace

// ---- rows

float ChatItem::BubbleWidth(float preferredWidth) {
    return preferredWidth > kMaxBubble ? kMaxBubble : preferredWidth + kBubblePadding;
}

// The first match wins: no line yet, her own answer, the user's own line with a saved picture
// index, then a numeric `head` value. Whatever fits none of these, or names no picture, gets
// defaultSprite.
std::string ChatItem::HeadSprite() const {
    if (!chatResult) return defaultSprite;
    // Her picture only for her own answers, never for a remote avatar value.
    if (chatResult->fromCharacter) return aiSprite;
    // The pictures are the entry screen's (its template holds them).
    auto picture = [this](int index) {
        std::string sprite;
        // The entry screen's own pictures come first. Without that screen the name is built by the
        // same "chat_head_<index>" pattern its template uses; an index out of range leaves the
        // name empty and so ends at defaultSprite.
        if (auto* entry = UIManager::GetUI<ChatBeforeUI>(UIEnum::ChatBeforeUI))
            sprite = entry->GetSpriteByIndex(index);
        else if (index >= 0 && index < kHeadCount)
            sprite = "chat_head_" + std::to_string(index);
        return sprite.empty() ? defaultSprite : sprite;
    };
    if (chatResult->isSelf && DataUtil::HasKey("HeadSpriteIndex"))
        return picture(DataUtil::GetInt("HeadSpriteIndex", 0));
    const std::string& head = chatResult->head;
    // At most two characters, all digits, so std::stoi can neither throw nor overflow: "7" asks
    // for picture 7, while "ai", "-1", "123" and "default" fall back. Whether the picture exists
    // is left to `picture`.
    if (head.empty() || head.size() > 2 ||
        !std::all_of(head.begin(), head.end(), [](char c) { return c >= '0' && c <= '9'; }))
        return defaultSprite;
    return picture(std::stoi(head));
}

// `chat` must not be null, as it is read at once; OnChatResult checks that. Rows are recycled, so
// everything that an earlier line may have set has to be set again here, for both halves where it
// matters.
void ChatItem::SetChat(ChatResultPtr chat) {
    chatResult = std::move(chat);
    const bool own = chatResult->isSelf;
    SetActive(self.item, own);
    SetActive(other.item, !own);
    Half& h = own ? self : other;
    // On the user's own lines the saved name wins over the one in the line as soon as the key
    // exists, even when the saved name is blank.
    if (auto* n = h.name.get())
        n->text = own && DataUtil::HasKey("PlayerName") ? DataUtil::GetString("PlayerName", "")
                                                        : chatResult->nickName;
    if (auto* s = h.score.get()) s->text = chatResult->tfscore;
    if (auto* t = h.time.get()) t->text = "";
    if (auto* img = h.head.get()) img->spriteName = HeadSprite();
    // Set on every call and not just for her lines: a row that showed her answer may next show
    // somebody else, whose badge must come back.
    if (auto* s = other.score.get())
        if (engine::Object* badge = s->gameObject().parent())
            badge->SetActive(!chatResult->fromCharacter);
    if (auto* n = other.name.get()) {
        auto pos = n->rectTransform().anchoredPosition();
        n->rectTransform().SetAnchoredPosition(
            {chatResult->fromCharacter ? -600.0f : -540.0f, pos.y});
    }
    // Measured before the event goes out, because OnUpdateChatContent adds up the row heights that
    // UpdateText sets.
    UpdateText();
    EventManager::Send(ListenerType::UpdateChatContent);
}

void ChatItem::UpdateText() {
    if (!chatResult) return;
    Half& h = chatResult->isSelf ? self : other;
    engine::Text* text = h.text.get();
    engine::RectTransform* bg = h.infoBg.get();
    if (!text || !bg) return;
    // Runs every frame: the text is measured again only when it changed (the text's
    // own measure remembers), and sizes that did not change are not set again.
    text->Set(chatResult->msg);
    const float width = BubbleWidth(text->PreferredWidth());
    bg->SetSizeDelta({width, bg->sizeDelta().y});
    // Only the height follows the bubble. The template's bubble is 100 high, which makes the row
    // 100 + kRowPadding; ChatUI builds the content height from these values.
    auto& row = engine::EnsureRect(gameObject());
    row.SetSizeDelta({row.sizeDelta().x, bg->sizeDelta().y + kRowPadding});
}

void ChatItem::Update() {
    gameObject().transform().localScale = {1, 1, 1};
    UpdateText();
}

void ChatItem::OnClickTofuGame() {
    if (auto* app = AppManager::Instance()) app->ShowToFuLayer(true);
}

void ChatItem::ResetChatResult() {
    // The row is just switched off; it keeps its ChatResult until the next SetChat replaces it.
    gameObject().SetActive(false);
}

// ---- the lobby

void ChatCheckUI::OnInit() {
    EventManager::On(ListenerType::InitUserSig,
                     EventCallBack<>::Of<&ChatCheckUI::OnInitUserSig>(this));
    // Subscribed first, then called by hand, so a user record that arrived before this screen
    // existed is noticed as well.
    OnInitUserSig();
    if (auto* chat = ChatManager::Instance()) chat->InitSDK();
}

void ChatCheckUI::OnInitUserSig() {
    ChatManager* chat = ChatManager::Instance();
    // The world and area buttons depend on the user record. The Norra button is left as it is, so
    // her room can be chosen without one.
    const bool present = chat && chat->isInitUserSig();
    SetActive(worldBtn, present);
    SetActive(areaBtn, present);
    // A record that arrives while the lobby is open logs in at once.
    if (present && isActive()) chat->Login();
}

void ChatCheckUI::OnShow() {
    OnInitUserSig();
    // In one opening Login may be called here and also from OnInitUserSig, once the record is
    // there and the screen active, so it has to bear repeated calls.
    if (auto* chat = ChatManager::Instance()) chat->Login();
    if (auto* t = areaName.get()) t->text = ChatManager::GetAreaName();
    AdManager::HideBanner();
}

void ChatCheckUI::OnHide() {
    if (auto* chat = ChatManager::Instance()) chat->Logout();
    AdManager::ShowBanner();
}

void ChatCheckUI::OnClickNorra() {
    // Skips the entry screen, hence the empty name and picture. The text "Norra" is also a key:
    // OnChatResult compares the manager's groupName with it before showing her answers.
    if (auto* chat = ChatManager::Instance())
        chat->JoinChat(ChatManager::NorraChat, "Norra", "", "");
}

void ChatCheckUI::OnClickWorld() {
    // The flag is the entry screen's data, kept by InitData as isGlobal: true leads to the world
    // room, false to the area room.
    if (auto* m = UIManager::Instance()) m->Show(UIEnum::ChatBeforeUI, true);
}

void ChatCheckUI::OnClickArea() {
    if (auto* m = UIManager::Instance()) m->Show(UIEnum::ChatBeforeUI, false);
}

// ---- the entry screen

void ChatBeforeUI::OnInit() {
    SubscribeReward();
}

void ChatBeforeUI::OnShow() {
    // The ad manager may come after the screens were registered.
    SubscribeReward();
    // Drops a wait for an ad that was left over from an earlier opening.
    ResetLoading();
}

void ChatBeforeUI::InitData(bool data) {
    // Stores picture 0 as the choice when there is none, so from here on HeadSprite takes the
    // user's own picture from this key.
    if (!DataUtil::HasKey("HeadSpriteIndex")) DataUtil::SetInt("HeadSpriteIndex", 0);
    if (auto* f = inputField.get()) f->SetTextWithoutNotify(GetLastName());
    isGlobal = data;
    if (auto* carousel = myScrollRectHelper.get())
        carousel->Init(DataUtil::GetInt("HeadSpriteIndex", 0));
}

std::string ChatBeforeUI::GetSpriteByIndex(int index) const {
    // The index is the child's position in the carousel, so the order of the children decides
    // which picture a number means. An empty result tells HeadSprite to use its default.
    engine::Object* content = ChooseContent.get();
    if (!content || index < 0 || index >= static_cast<int>(content->children().size())) return "";
    auto* img = content->children()[static_cast<size_t>(index)]->GetComponent<engine::Image>();
    return img ? img->spriteName : "";
}

std::string ChatBeforeUI::GetLastName() {
    // A read that may write: after the first call the key exists, possibly blank.
    if (!DataUtil::HasKey("PlayerName")) DataUtil::SetString("PlayerName", "");
    return DataUtil::GetString("PlayerName", "");
}

void ChatBeforeUI::SaveInputName() {
    if (auto* f = inputField.get()) DataUtil::SetString("PlayerName", Trim(f->text()));
}

void ChatBeforeUI::OnChooseImgBtnPressed(int index) {
    // Keeps an index without a picture out of the saved settings, from which EnterChat and
    // HeadSprite read it.
    if (index < 0 || index >= ChatItem::kHeadCount) return;
    DataUtil::SetInt("HeadSpriteIndex", index);
}

void ChatBeforeUI::Warning(const std::string& msg) {
    // Stops the fade-out of an earlier warning. That one starts 2.02 s after its warning (0.02
    // fade-in, 2 delay), so without this a second message shown at 1 s would begin to vanish after
    // just 1.02 s.
    engine::Tweens::Kill(kHideWarning);
    if (auto* t = WarningText.get()) {
        t->text = msg;
        t->gameObject().SetActive(true);
        // The callback runs later, when the text may be gone, so it captures a Handle and asks it
        // again instead of keeping the pointer.
        engine::Handle<engine::Text> text = WarningText;
        engine::Tweens::Fade(*t, 1, 0.02f).OnComplete([text] {
            if (auto* w = text.get())
                engine::Tweens::Fade(*w, 0, 0.2f).SetDelay(2).SetId(kHideWarning);
        });
    }
    MLog::Log("ChatBeforeUI: " + msg);
}

void ChatBeforeUI::ResetLoading() {
    adWaitTimer = kAdWait;
    IsLoadingAd = false;
    SetActive(LoadingBG, false);
}

// Each of the three ways in passes through here first. On success the trimmed name is saved, and
// EnterChat later reads it from storage, not from the field.
bool ChatBeforeUI::NameChecked() {
    engine::InputField* f = inputField.get();
    if (!f || Trim(f->text()).empty()) {
        Warning("Please enter your name!");
        return false;
    }
    // The app server refuses a longer one; said here rather than lost there.
    if (const std::string problem = ChatManager::NameProblem(Trim(f->text())); !problem.empty()) {
        Warning(problem);
        return false;
    }
    SaveInputName();
    return true;
}

void ChatBeforeUI::OnClickVideoEnter() {
    // While an ad is awaited, further taps end here, before the name is checked or saved again.
    if (IsLoadingAd || !NameChecked()) return;
    UmengManager::SendEvent(UmengEvent::chat_btn_enterchat_video_click);
    if (!AdManager::IsRewardedAdReady()) {
        // The order matters: ResetLoading refills the timer but also clears IsLoadingAd, so the
        // flag has to be set after it.
        ResetLoading();
        IsLoadingAd = true;
    }
    // Asked in either case: without an ad the manager reports it and loads one.
    AdManager::ShowRewardVideo(VideoAdEnum::EnterChat);
}

void ChatBeforeUI::SubscribeReward() {
    if (rewardSubscribed_) return;
    AdManager* ads = AdManager::Instance();
    if (!ads) return;
    // Set only once a manager was found, so a call that came too early leaves the next OnShow free
    // to try again, and later calls do not subscribe twice.
    rewardSubscribed_ = true;
    ads->RewardVideoComplete.Subscribe(this, [this](VideoAdEnum kind) { OnRewardComplete(kind); });
}

void ChatBeforeUI::OnRewardComplete(VideoAdEnum kind) {
    // The event reports every kind of rewarded video, so those watched for something else must not
    // open a room.
    if (kind != VideoAdEnum::EnterChat) return;
    UmengManager::SendEvent(UmengEvent::chat_btn_enterchat_video_click);
    Hide();
    EnterChat(isGlobal);
}

void ChatBeforeUI::Update() {
    if (!IsLoadingAd) return;
    // An ad that becomes ready just ends the wait; this method neither shows it nor enters the
    // room.
    if (AdManager::IsRewardedAdReady()) {
        ResetLoading();
        return;
    }
    SetActive(LoadingBG, true);
    // Counts down from kAdWait in frame time. At zero the wait is given up with a tip, and the
    // button can be used again.
    adWaitTimer -= runtime().time().deltaTime;
    if (adWaitTimer <= 0) {
        ResetLoading();
        TipsUI::ShowTips(LanguageEnum::DontHaveAd);
    }
}

void ChatBeforeUI::OnClickGoldEnter() {
    if (!NameChecked()) return;
    UmengManager::SendEvent(UmengEvent::chat_btn_enterchat_gold);
    auto* local = LocalDataManager::Instance();
    // Exactly kGoldPrice coins are enough. A missing data manager is answered like an empty purse,
    // and nothing is charged.
    if (!local || local->gold < kGoldPrice) {
        Warning("Coins not enough!");
        return;
    }
    local->ChangeGold(-kGoldPrice);
    Hide();
    EnterChat(isGlobal);
}

void ChatBeforeUI::OnClickFreeEnter() {
    if (!NameChecked()) return;
    DataUtil::SetBool("HaveFree", true);
    Hide();
    EnterChat(isGlobal);
}

void ChatBeforeUI::EnterChat(bool global) {
    ChatManager* chat = ChatManager::Instance();
    if (!chat) return;
    // Sent as decimal text, so index 3 becomes "3", the form HeadSprite can turn back into a
    // picture.
    const std::string head = std::to_string(DataUtil::GetInt("HeadSpriteIndex", 0));
    const std::string name = DataUtil::GetString("PlayerName", "");
    // The profile requests are issued before the join, with the same name and picture that the
    // join carries.
    chat->UpdateHead(head);
    chat->UpdateName(name);
    if (global)
        chat->JoinChat(ChatManager::World, "Global", name, head);
    else
        chat->JoinChat(ChatManager::GetGroupId(), ChatManager::GetAreaName(), name, head);
}

// ---- the room

void ChatUI::OnInit() {
    EventManager::On(ListenerType::SendChat,
                     EventCallBack<ChatResultPtr>::Of<&ChatUI::OnChatResult>(this));
    EventManager::On(ListenerType::UpdateChatContent,
                     EventCallBack<>::Of<&ChatUI::OnUpdateChatContent>(this));
    subscribed_ = true;
    // The Handle is copied now, so the template must have filled LoadingImg before OnInit runs.
    // The callback holds no pointer to this screen.
    engine::Handle<engine::Object> loading = LoadingImg;
    ChatManager::setLoadingShown = [loading](bool shown) {
        if (auto* o = loading.get()) o->SetActive(shown);
    };
}

void ChatUI::OnDestroy() {
    // Does nothing when OnInit never ran or when the clean-up was already done.
    if (!subscribed_) return;
    subscribed_ = false;
    // The callback is built again from the same method and object so that Off can match the one
    // given to On; with no listener left for the event, Off is not called.
    if (EventManager::Count(ListenerType::SendChat) > 0)
        EventManager::Off(ListenerType::SendChat,
                          EventCallBack<ChatResultPtr>::Of<&ChatUI::OnChatResult>(this));
    if (EventManager::Count(ListenerType::UpdateChatContent) > 0)
        EventManager::Off(ListenerType::UpdateChatContent,
                          EventCallBack<>::Of<&ChatUI::OnUpdateChatContent>(this));
    ChatManager::setLoadingShown = nullptr;
}

void ChatUI::OnShow() {
    // Emptied before the history is asked for, so lines of the room shown before do not mix with
    // the new ones.
    ResetChatContent();
    ChatManager* chat = ChatManager::Instance();
    if (auto* t = TitleName.get()) t->text = chat ? chat->groupName : "";
    if (chat) chat->GetGroupHistory();
}

void ChatUI::OnHide() {
    ResetChatContent();
    if (auto* chat = ChatManager::Instance()) chat->QuitChat();
}

void ChatUI::ResetChatContent() {
    if (engine::Object* c = chatContent.get())
        for (engine::Object* row : c->children()) row->SetActive(false);
}

int ChatUI::RowCount() const {
    engine::Object* c = chatContent.get();
    // Counts hidden rows too; ActiveRows gives those that show.
    return c ? static_cast<int>(c->children().size()) : 0;
}

std::vector<ChatItem*> ChatUI::ActiveRows() const {
    std::vector<ChatItem*> out;
    if (engine::Object* c = chatContent.get())
        for (engine::Object* row : c->children())
            if (row->activeSelf())
                if (auto* item = row->GetComponent<ChatItem>()) out.push_back(item);
    return out;
}

void ChatUI::OnChatResult(ChatResultPtr chat) {
    engine::Object* content = chatContent.get();
    if (!content || !chat) return;
    engine::Object* row = nullptr;
    // The limit counts hidden rows as well. Once it is reached, the first child is reused, which
    // is the oldest row because each row filled is moved to the end; no further row is then
    // created.
    if (static_cast<int>(content->children().size()) >= kMaxRows)
        row = content->children().front();
    else
        row = runtime().Instantiate(kRowTemplate, content);
    if (!row) return;
    // Switched on before SetChat, because a recycled row may be hidden and OnUpdateChatContent,
    // which SetChat triggers, skips hidden rows.
    row->SetActive(true);
    row->SetAsLastSibling();
    if (auto* item = row->GetComponent<ChatItem>()) item->SetChat(chat);
    ChatManager* manager = ChatManager::Instance();
    // Her answers show only in her room.
    if (chat->fromCharacter && (!manager || manager->groupName != "Norra")) row->SetActive(false);
}

void ChatUI::OnUpdateChatContent() {
    engine::Object* content = chatContent.get();
    if (!content) return;
    float height = 0;
    for (engine::Object* row : content->children())
        if (row->activeSelf()) height += engine::EnsureRect(*row).sizeDelta().y;
    auto& rect = engine::EnsureRect(*content);
    rect.SetSizeDelta({rect.sizeDelta().x, height});
    StartRoutine(OnUpdateScroll(0));
}

engine::Routine ChatUI::OnUpdateScroll(float position) {
    // Waits for the end of the frame, so the scroll position is set against the height that
    // OnUpdateChatContent has just given the content.
    co_await engine::EndOfFrame{};
    if (auto* s = scroll.get()) s->SetVerticalNormalizedPosition(position);
}

void ChatUI::Update() {
    engine::RectTransform* c = center.get();
    if (!c) return;
    const int keyboard = LiveWallpaperManagerDroid::Exists()
                             ? LiveWallpaperManagerDroid::Instance()->GetKeyboardHeight()
                             : 0;
    engine::InputField* f = inputField.get();
    // Whether the field takes typing is a walk up its parents' groups: asked only
    // while a keyboard is up.
    const bool accepts = keyboard > 0 && f && f->IsActive() && f->IsInteractable() && !f->readOnly;
    const int screenW = engine::Screen::width(), screenH = engine::Screen::height();
    // Without a keyboard, or with one that is not for this field, the area returns to its resting
    // size. The screen tests also keep the divisions below from dividing by zero.
    if (keyboard <= 0 || !accepts || screenW <= 0 || screenH <= 0) {
        c->SetSizeDelta({0, -kBottomGap});
        return;
    }
    // The walk up the parents stops at the nearest scaler, and the Handle keeps it for later
    // frames. Without one, referenceWidth stands in.
    if (!scaler)
        for (engine::Object* p = gameObject().parent(); p && !scaler; p = p->parent())
            if (auto* s = p->GetComponent<engine::CanvasScaler>())
                scaler = engine::Handle<engine::CanvasScaler>(s);
    canvasWidth = scaler ? scaler->referenceResolution.x : referenceWidth;
    canvasHeight = canvasWidth / static_cast<float>(screenW) * static_cast<float>(screenH);
    // Turns keyboard pixels into canvas units. With a reference width of 1080 on a 1440 x 3200
    // screen, canvasHeight is 1080 / 1440 * 3200 = 2400, and a keyboard of 1200 pixels gives 2400
    // / 3200 * 1200 = 900.
    const float offset = canvasHeight / static_cast<float>(screenH) * static_cast<float>(keyboard);
    c->SetSizeDelta({0, -kBottomGap - offset});
    MLog::Log("ChatUI keyboard: height=" + std::to_string(keyboard) + " canvasWidth=" +
              std::to_string(canvasWidth) + " canvasHeight=" + std::to_string(canvasHeight) +
              " offset=" + std::to_string(offset));
    // Repeated in each frame while the keyboard is up for this field, so the list is also scrolled
    // again each time.
    OnUpdateChatContent();
}

engine::Routine ChatUI::Send() {
    co_await engine::EndOfFrame{};
    // Looked up and read after the wait, so text that changed during this frame is included and a
    // field that vanished ends the routine.
    engine::InputField* f = inputField.get();
    if (!f) co_return;
    if (auto* chat = ChatManager::Instance()) chat->SendChat(f->text());
    f->SetTextWithoutNotify("");
    // Selected again at once so that the keyboard stays open.
    if (auto* selector = inputSelector.get())
        selector->OnPointerClick();
    else
        f->ActivateInputField();
}

// ---- templates

void RegisterChatScreens() {
    using namespace engine;
    TemplateRegistry::Register({kRowTemplate, [](Object& o) {
                                    // Every row carries both halves and SetChat switches one of
                                    // them on, so the same row can serve either side when it is
                                    // recycled.
                                    auto* item = o.AddComponent<ChatItem>();
                                    EnsureRect(o).SetSizeDelta({1080, 160});
                                    item->self = BuildHalf(o, "self", 540);
                                    item->other = BuildHalf(o, "other", -540);
                                }});
    UIManager::RegisterScreen("ChatCheckUI", [](Object& o) {
        auto* ui = o.AddComponent<ChatCheckUI>();
        ui->uiEnum = UIEnum::ChatCheckUI;
        Object& root = ui::Node(o, "root", {1080, 1600});
        ui->root = Handle<Object>(&root);
        ui::AddButton(root, "ReturnBtn").onClick.Bind<&ChatCheckUI::OnClickReturn>(ui);
        ui::AddButton(root, "NorraBtn").onClick.Bind<&ChatCheckUI::OnClickNorra>(ui);
        Button& world = ui::AddButton(root, "WorldBtn");
        world.onClick.Bind<&ChatCheckUI::OnClickWorld>(ui);
        // Kept as objects so that OnInitUserSig can switch the whole buttons on and off.
        ui->worldBtn = Handle<Object>(&world.gameObject());
        Button& area = ui::AddButton(root, "AreaBtn");
        area.onClick.Bind<&ChatCheckUI::OnClickArea>(ui);
        ui->areaBtn = Handle<Object>(&area.gameObject());
        ui->areaName = Handle<Text>(&ui::AddText(area.gameObject(), "areaName", "", 32));
    });
    UIManager::RegisterScreen("ChatBeforeUI", [](Object& o) {
        auto* ui = o.AddComponent<ChatBeforeUI>();
        ui->uiEnum = UIEnum::ChatBeforeUI;
        Object& root = ui::Node(o, "root", {1000, 1400});
        ui->root = Handle<Object>(&root);
        Object& input = ui::Node(root, "inputField", {700, 100});
        // Above the head pictures, so a finger reaches the name box and not the carousel.
        EnsureRect(input).SetAnchoredPosition({0, 350});
        input.AddComponent<Image>();  // its box takes the finger
        auto* field = input.AddComponent<InputField>();
        field->textComponent = &ui::AddText(input, "Text", "", 36);
        ui->inputField = Handle<InputField>(field);
        Text& warning = ui::AddText(root, "WarningText", "", 30);
        ui->WarningText = Handle<Text>(&warning);
        // The head-picture carousel: one picture a page, each with its selection mark.
        Object& carousel = ui::Node(root, "HeadScroll", {300, 300});
        auto* scroll = carousel.AddComponent<ScrollRect>();
        scroll->horizontal = true;
        scroll->vertical = false;
        // 300 units for each picture, the width of the scroll view, so the page of picture 2
        // begins at 600.
        Object& heads = ui::Node(carousel, "ChooseContent", {300.0f * ChatItem::kHeadCount, 300});
        scroll->content = &EnsureRect(heads);
        auto* helper = carousel.AddComponent<MyScrollRectHelper>();
        helper->scrollView = Handle<ScrollRect>(scroll);
        helper->listItem = Handle<Object>(&heads);
        helper->chatBeforeUI = Handle<ChatBeforeUI>(ui);
        for (int i = 0; i < ChatItem::kHeadCount; ++i) {
            Image& head = ui::AddImage(heads, "Head" + std::to_string(i), {200, 200});
            // Position and name must agree: GetSpriteByIndex goes by the child's position, and
            // HeadSprite builds this same name when the screen is missing.
            head.spriteName = "chat_head_" + std::to_string(i);
            ui::Node(head.gameObject(), "Mark", {220, 220}).SetActive(false);
            Button& pick = *head.gameObject().AddComponent<Button>();
            // `i` is copied because the listener outlives the loop, and the Handle lets a late
            // click find the helper gone.
            pick.onClick.AddListener([h = Handle<MyScrollRectHelper>(helper), i] {
                if (auto* c = h.get()) c->OnClickItemBtnPressed(i);
            });
        }
        ui->ChooseContent = Handle<Object>(&heads);
        ui->myScrollRectHelper = Handle<MyScrollRectHelper>(helper);
        ui::AddButton(root, "ADEnterBtn").onClick.Bind<&ChatBeforeUI::OnClickVideoEnter>(ui);
        ui::AddButton(root, "GoldEnterBtn").onClick.Bind<&ChatBeforeUI::OnClickGoldEnter>(ui);
        ui::AddButton(root, "FreeEnterBtn").onClick.Bind<&ChatBeforeUI::OnClickFreeEnter>(ui);
        ui::AddButton(root, "CloseBtn").onClick.Bind<&ChatBeforeUI::OnClickClose>(ui);
        Object& loading = ui::Node(root, "LoadingBG", {1080, 2400});
        loading.SetActive(false);
        ui->LoadingBG = Handle<Object>(&loading);
    });
    UIManager::RegisterScreen("ChatUI", [](Object& o) {
        auto* ui = o.AddComponent<ChatUI>();
        ui->uiEnum = UIEnum::ChatUI;
        Object& root = ui::Node(o, "root", {1080, 2400});
        ui->root = Handle<Object>(&root);
        ui->TitleName = Handle<Text>(&ui::AddText(root, "TitleName", "", 40));
        // Starts with no height; OnUpdateChatContent sets it from the rows.
        Object& content = ui::Node(root, "chatContent", {1080, 0});
        ui->chatContent = Handle<Object>(&content);
        Object& input = ui::Node(root, "inputField", {900, 120});
        EnsureRect(input).SetAnchoredPosition({-60, -1000});  // along the bottom
        input.AddComponent<Image>();                          // its box takes the finger
        auto* field = input.AddComponent<HInputField>();
        field->textComponent = &ui::AddText(input, "Text", "", 36);
        ui->inputField = Handle<InputField>(field);
        // Enter sends the line.
        input.AddComponent<InputFieldSubmit>()
            ->onSubmit.Bind<static_cast<void (ChatUI::*)(const std::string&)>(&ChatUI::SendChat)>(
                ui);
        ui->inputSelector =
            Handle<ClickSelectInputField>(input.AddComponent<ClickSelectInputField>());
        // The same resting size that ChatUI::Update restores when no keyboard is up.
        Object& center = ui::Node(root, "center", {0, -ChatUI::kBottomGap});
        ui->center = Handle<RectTransform>(&EnsureRect(center));
        auto* scroll = root.AddComponent<ScrollRect>();
        scroll->content = &EnsureRect(content);
        ui->scroll = Handle<ScrollRect>(scroll);
        // SendChat is overloaded, so the cast names the version without arguments; the Enter
        // binding above takes the one that receives the text.
        ui::AddButton(root, "SendBtn")
            .onClick.Bind<static_cast<void (ChatUI::*)()>(&ChatUI::SendChat)>(ui);
        ui::AddButton(root, "ReturnBtn").onClick.Bind<&ChatUI::OnClickReturn>(ui);
        Object& loading = ui::Node(root, "LoadingImg", {100, 100});
        ui->LoadingImg = Handle<Object>(&loading);
    });
}
