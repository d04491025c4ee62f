#pragma once
// The shop's item lists: one list per kind, built from the catalogue as tappable
// items that show their icon, their selection frame and, for food, the stock; a
// list on screen shows the items inside its visible part and hides the others.
// The body editor's entry lists are lists of this kind too.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "economy/catalogue/skin_types.h"
#include "platform/engine/core/object.h"
#include "platform/engine/core/resources.h"
#include "platform/engine/ui/widgets.h"

class SkinShopUI;
class SkinItem;

class SkinContent : public engine::Component {
  public:
    /// The first offset of the visibility pass and the gap between items.
    static constexpr float kSpacing = 20;

    SkinTypeEnum typeEnum = SkinTypeEnum::Hair;
    /// Makes one item under the list's content node (the list's item template).
    std::function<engine::Object&(engine::Object& parent, const std::string& name)> itemTemplate;
    /// The parent of the items inside the scroll view, and its layout rectangle.
    engine::Handle<engine::Object> scrollerContent;
    /// The list is on screen and runs its visibility pass each frame.
    bool isUpdate = false;
    /// The screen the list belongs to (its item taps go there).
    SkinShopUI* shop = nullptr;

    /// Builds the list from the catalogue's items of `typeEnum`.
    void Init();
    virtual void InitContent(const std::vector<std::shared_ptr<SkinDataItem>>& list);
    virtual void OnShow();
    virtual void OnHide();
    void ForceRebuildLayoutImmediate();
    /// The items' objects under the content node, in list order.
    std::vector<engine::Object*> ItemObjects() const;

    /// A list object named after its kind under `parent`: a content node in a scroll
    /// view, items made by `itemTemplate`.
    static SkinContent& Build(engine::Object& parent, SkinTypeEnum kind, engine::Vector2 size);

  protected:
    void Update() override;
    /// The visibility pass: items inside the screen height from the scroll show.
    void UpdateVisibility();
};

class SkinItem : public engine::Component {
  public:
    static constexpr engine::Vector2 kSize{200, 200};

    engine::Handle<engine::Object> selectBg;
    engine::Handle<engine::Object> unlockIcon;
    engine::Handle<engine::Image> skinImage;
    SkinTypeEnum typeEnum = SkinTypeEnum::Hair;
    std::shared_ptr<SkinDataItem> data;
    engine::Handle<engine::Text> price, goldText, countDownText;
    engine::Handle<SkinContent> owner;
    /// Run on each selection of the item's kind when set (nothing sets it here).
    std::function<void(SkinTypeEnum, int)> selectAction;
    engine::Handle<engine::Text> AddEnergyText;
    engine::Handle<engine::Object> FoodTitleObj;
    engine::Handle<engine::Text> curNumText;
    bool isVisible = false;
    bool imageInitialised = false;
    /// The icon made from the loaded texture, kept for reuse.
    std::shared_ptr<engine::SpriteAsset> SkinMainsprite;

    /// The item template: a button with its frame, icon, lock with buy buttons and
    /// the food texts.
    static engine::Object& Build(engine::Object& parent, const std::string& name);

    int skinId() const { return data ? data->skinId : 0; }
    float opacity() const;

    void InitItem(SkinTypeEnum kind, std::shared_ptr<SkinDataItem> item, SkinContent* list);
    void EnableInitItem(bool isForce);
    void OnShow();
    void OnHide();
    void SelectItem(SkinTypeEnum kind, int id);
    void UpdateSelectItemState(SkinTypeEnum kind, int id);
    void UpdateState(SkinTypeEnum kind, int id);
    void ForceUpdateState();
    void InitFood();
    void UpdatecurNumText();
    void SetSkinImg(std::shared_ptr<engine::SpriteAsset> image);
    void SetSkinSprite();
    void OnClickItem();
    void OnClickMainIcon() { OnClickItem(); }
    void OnClickGoldBuyBtn();
    void OnClickVideoBuyBtn();

  protected:
    void OnDestroy() override;

  private:
    void SetOpacity(float a);
    void Listen(bool on);
    bool listening_ = false;
};

/// The body editor's list: every entry is shown (no visibility pass) and showing
/// the list selects its entry 1.
class SkinEditorContent : public SkinContent {
  public:
    void InitContent(const std::vector<std::shared_ptr<SkinDataItem>>& list) override;
    void OnShow() override;
};

class SkinEditorItem : public engine::Component {
  public:
    static constexpr engine::Vector2 kSize{200, 200};

    /// The backgrounds of head and body entries (colours of the shared one here).
    engine::Color headBg{0.95f, 0.85f, 0.9f, 1};
    engine::Color bodyBg{0.85f, 0.9f, 0.95f, 1};
    engine::Handle<SkinContent> owner;
    std::shared_ptr<SkinDataItem> item;
    SkinTypeEnum itemType = SkinTypeEnum::HeadEditor;
    engine::Handle<engine::Image> bg;
    engine::Handle<engine::Image> skinImage;
    engine::Handle<engine::Object> selectImage;

    static engine::Object& Build(engine::Object& parent, const std::string& name);

    int skinId() const { return item ? item->skinId : 0; }
    void InitItem(SkinTypeEnum kind, std::shared_ptr<SkinDataItem> entry, SkinContent* list);
    void OnSelect(SkinTypeEnum kind, int id);
    void OnClickItem();

  protected:
    void Awake() override;
    void OnDestroy() override;
    void Update() override;
};
