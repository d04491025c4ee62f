#pragma once
// The skin shop: pages of item lists that open from the left or right edge, the
// input lock after a page tap, the reload of the stored look on closing, and the
// lucky offer (one locked item for a rewarded video) made when a plain page closes.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "economy/catalogue/skin_types.h"
#include "framework/ui/base_ui.h"
#include "platform/engine/animation/tween.h"
#include "platform/engine/core/random.h"
#include "platform/engine/ui/widgets.h"

// This feature's screens (see framework/ui/screen_id.h).
namespace UIEnum {
inline constexpr ScreenId Shop{"Shop", 0};
}  // namespace UIEnum

class SkinContent;
class SkinEditorUI;

enum class PosType : int32_t { Left = 0, Right = 1 };

/// One page: the edge it slides from and the kinds of its item lists (one per tab).
/// It slides in to its edge in 0.2 s and out 600 pixels past it; its object is
/// active from the start of its slide in until its slide out has ended. A page is
/// at most 600 pixels wide and rests against its edge, so out there it is out of
/// sight.
struct SkinShopPage {
    static constexpr float kShowSeconds = 0.2f;
    static constexpr engine::Vector2 kSize{560, 1920};

    PosType posType = PosType::Right;
    std::vector<SkinTypeEnum> contents;
    /// The page is itself an item list (the body editor's page); no lucky offer.
    bool hasOwnContent = false;
    bool shown = false;
    float opacity = 0;
    /// The page's object and the running slide, if any.
    engine::Handle<engine::Object> obj;
    engine::Tween moveTween;
    /// The item list of each kind of `contents` and the tab that shows it.
    std::vector<engine::Handle<SkinContent>> contentObjs;
    std::vector<engine::Handle<engine::Toggle>> toggles;

    /// Where the page rests while open and where it goes when it slides out.
    float ShownX() const;
    float HiddenX() const;
    float x() const;
    bool sliding() const { return moveTween.IsActive(); }
    void Show();
    /// Slides out in `time` seconds (at once with 0), then runs `callback`.
    void Hide(std::function<void()> callback, float time);
    /// The lists learn that the page shows or hides (the page's own list only, when
    /// it is one).
    void OnContentShow();
    void OnContentHide();
    /// Each list shows exactly while its tab is on.
    void UpdateToggle(bool);
};

class SkinShopUI : public BaseUI {
  public:
    static constexpr float kInputLockSeconds = 0.2f;

    std::vector<SkinShopPage> pageList;
    /// The body editor inside the shop (none in a shop made without its screen).
    SkinEditorUI* editorUI = nullptr;
    /// Index of the page open now or last opened; -1 before the first opening.
    int curPage = -1;
    bool maskShown = false;
    /// The full-screen mask under an open page (a tap on it closes the page) with the
    /// close button on the side the page leaves free; the two button columns (a button
    /// per page, the left one also with the random-outfit, alarm and note buttons);
    /// and the points the tutorial aims at: the buttons of pages 7 and 6 and the close
    /// button.
    engine::Handle<engine::Object> mask, closeBtn, Buttons_Left, Buttons_Right;
    engine::Handle<engine::Object> guideChat, guideRandom, guideCloseRandom;
    float canvasOpacity = 0;
    /// Hidden while a placement scene is open (the shop's controls by default).
    std::vector<engine::Handle<engine::Object>> ARActiveObjs;
    bool buttonsLeftShown = true;
    bool buttonsRightShown = true;
    bool inputLocked = false;
    float inputLockTimer = kInputLockSeconds;
    /// Random integer in [min, max); the shop's own stream unless a test sets it (its
    /// own, so that what else draws numbers, and when, does not change the offers).
    std::function<int(int, int)> randomRange;
    /// The last item the lucky offer handed over (for the player and tests).
    std::shared_ptr<SkinDataItem> lastLuckyOffer;

    SkinShopUI();
    static void RegisterScreen();

    void OnClickShowPage(int index);
    void OnClickClose(float time);
    void ForceClose();
    void UpdateSkin();
    void OnRandomSkinBtnPressed();
    void OnAlarmButtonPressed();
    void OnNoteButtonPressed();
    void SendToggleClick(SkinTypeEnum kind);
    void LockInput();
    /// A hook scheduled 2 s after the random-outfit page opens; it changes nothing.
    void SetBtnActive() {}
    void CancelInvokerandomBtn() { CancelInvoke("SetBtnActive"); }
    void OnWallpaperStateChange(bool);
    void OnOpenARScene();
    void OnCloseARScene();
    bool pageOpen() const { return curPage >= 0 && pageList[curPage].shown; }
    /// Makes the pages' objects under the screen's root with their item lists (once).
    void BuildPages();
    /// Makes the mask, the close button and the button columns (before the pages, so
    /// that an open page lies over them).
    void BuildControls(engine::Object& root);
    /// The mask, the close button and the columns show what the flags say.
    void ShowControls();
    /// The item list of `kind` on page `index` (none when the page has no such list).
    SkinContent* Content(int index, SkinTypeEnum kind) const;
    /// Sets both control groups' opacity to 0 (the end of a page's slide out).
    void OnTweenHide() { canvasOpacity = 0; }

    /// What a tap on an item of the open page does (its list's items call it).
    void OnClickItem(SkinTypeEnum kind, int id);
    /// The text the screen shows: the open page, its lists and their selection.
    std::string Describe() const;

  protected:
    void OnInit() override;
    void OnHide() override;
    void Update() override;
    void OnDestroy() override;

  private:
    void CloseSteps(float time);
    int Random(int min, int max);
    engine::Random random_;  // seeded from the runtime's seed at init
    bool listening_ = false;
};
