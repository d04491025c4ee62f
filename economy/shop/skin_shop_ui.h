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

class SkinEditorUI;

enum class PosType : int32_t { Left = 0, Right = 1 };

/// One page: the edge it slides from and the kinds of its item lists (one per tab).
struct SkinShopPage {
    PosType posType = PosType::Right;
    std::vector<SkinTypeEnum> contents;
    /// The page is itself an item list (the body editor's page); no lucky offer.
    bool hasOwnContent = false;
    bool shown = false;
    float opacity = 0;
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
    float canvasOpacity = 0;
    bool buttonsLeftShown = true;
    bool buttonsRightShown = true;
    bool inputLocked = false;
    float inputLockTimer = kInputLockSeconds;
    /// Random integer in [min, max); the runtime's random source unless a test sets it.
    std::function<int(int, int)> randomRange;
    /// The last item the lucky offer handed over (for the player and tests).
    std::shared_ptr<SkinDataItem> lastLuckyOffer;
    /// Hands a food item with no stock to the food shop before it shows, so the shop
    /// sells that item; the composition root binds it to the food shop's screen.
    static inline std::function<void(const SkinDataItem&)> fillFoodShop;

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
    void OnWallpaperStateChange(bool);
    bool pageOpen() const { return curPage >= 0 && pageList[curPage].shown; }

    /// A tap on an item of the open page (the kind must be one of its lists).
    void OnClickItem(SkinTypeEnum kind, int id);
    /// The text the screen shows: the open page, its lists and their selection.
    std::string Describe() const;

  protected:
    void OnInit() override;
    void OnHide() override;
    void Update() override;

  private:
    void CloseSteps();
    int Random(int min, int max);
};
