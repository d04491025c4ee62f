#pragma once
// The character's speech bubble: it floats over her head on the bubbles' canvas,
// sizes itself to its text, closes itself after its lifetime for the talking kinds
// and waits for a button for the asking kinds. The main-buttons kind shows a menu
// of shortcuts instead of text.
//
// The bubble copies what it needs from the record it is shown with; the record
// goes back to its pool right after ShowAlert returns.
#include <functional>
#include <string>

#include "character/model/alert_data.h"
#include "platform/engine/core/math.h"
#include "platform/engine/core/object.h"

namespace engine {
class Text;
}

class Role;
enum class BackAppCallType;

class AlertUI : public engine::Component {
  public:
    // Scene references, set by the bubble's template.
    std::function<void(bool)> onClick;
    AlertType alertType = AlertType::NONE;
    engine::Object* alertText = nullptr;
    engine::Object* bgImage = nullptr;
    engine::Object* okBtn = nullptr;
    engine::Object* cancelBtn = nullptr;
    engine::Object* facebookBtn = nullptr;
    engine::Object* tiktokBtn = nullptr;
    float autoHideLeft = 0;
    bool autoHide = false;
    bool isUp = false;
    engine::Vector3 offset{};
    engine::Object* upAlertTips = nullptr;
    engine::Object* downAlertTips = nullptr;
    engine::Handle<Role> role;
    bool IsMainBtnAlert = false;
    engine::Object* MainBtnAlert = nullptr;
    engine::Object* closePanel = nullptr;
    engine::Object* LoadingBg = nullptr;
    float adWaitTimer = 30;
    bool IsLoadingAd = false;
    bool waittingForADLoaded = false;
    /// Names of the character's speech colliders (objects with a BoxCollider).
    static constexpr const char* kColliderName = "AlertCollider";
    static constexpr const char* kUpColliderName = "AlertUpCollider";
    /// The store package of the maker's other app (the menu's link).
    std::string pravikPackage = "com.ferrinz.pravik";

    /// Shows the record (replacing whatever showed).
    void ShowAlert(const AlertData& data);
    /// Closes the bubble.
    void Hide();
    /// Closes it only when it shows that kind.
    void Hide(AlertType type);
    /// Closes it only when it shows the main-buttons menu.
    void HideMainBtns();
    /// The bubble is active and its kind is not NONE.
    bool isAlert() const;
    /// Moves the bubble over the character's head.
    void SetCamera();
    /// Shows the buttons of the kind.
    void OnDoTextComplete();
    void ResetLoading();

    // Buttons of the bubble.
    void OnClickOk();
    void OnClickCancel();
    void OnClickInstagram();
    void OnClickTiktok();
    // The main-buttons menu.
    void OnClockBtnPressed();
    void OnNoteBtnPressed();
    void OnRandomChangeSkinBtnPressed();
    void OnGameBtnPressed();
    void OnChatBtnPressed();
    void OnOpenAppBtnPressed();
    void OnDanceBtnPressed();
    void OnChangePaperBtnPressed();
    void OnLeaveSceneBtnPressed();
    void OnPravikBtnPressed();
    void OnClickShopButton();
    void OnClickAdButton();
    void OnWeatherBtnPressed();
    void CallBackType(BackAppCallType type);
    void CallBackTypeNew(BackAppCallType type);

    // What the bubble shows (read by tests and the player).
    const std::string& text() const { return text_; }
    engine::Vector2 bgSize() const { return bgSize_; }
    engine::Vector2 bgPivot() const { return bgPivot_; }
    bool visible() const;
    /// The names of the buttons that show, in order ok, cancel, facebook, tiktok.
    std::string VisibleButtons() const;

  protected:
    void Awake() override;
    void Update() override;

  private:
    void OnClickAnswer(bool answer);
    void UpdateSize();
    void OpenPravik();
    void SetText(const std::string& text);
    float PreferredTextWidth() const;
    bool AnyButtonShown() const;

    std::string text_;
    engine::Vector2 bgSize_{120, 60};
    // The collider her bubble stands on, found by name once for each character and
    // side (the bubble follows it every frame).
    engine::Handle<engine::Component> speech_;
    // The text's label, kept while alertText names the same object.
    mutable engine::Handle<engine::Text> label_;
    mutable const engine::Object* labelOwner_ = nullptr;
    const void* speechOwner_ = nullptr;
    bool speechUp_ = false;
    engine::Vector2 bgPivot_{0.5f, 1};
};
