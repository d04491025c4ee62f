#pragma once
// The note screens: the numbered list (a hint while it is empty) and the editor
// (the text, the reminder's date and time from the phone's pickers, save, delete,
// remove the time, return).
#include <memory>
#include <string>
#include <vector>

#include "framework/ui/base_ui.h"
#include "platform/engine/ui/widgets.h"
#include "tools/notes/node_datas.h"

// This feature's screens (see framework/ui/screen_id.h).
namespace UIEnum {
inline constexpr ScreenId Node{"Node", 1};
inline constexpr ScreenId NodeItem{"NodeItem", 2};
}  // namespace UIEnum

/// One row of the note list.
class NodeItem : public engine::Component {
  public:
    static constexpr float kWidth = 520, kHeightWithTime = 75, kHeight = 55;
    engine::Handle<engine::Text> time, content;
    engine::Handle<engine::Object> timeIcon;
    /// The note shown (a copy; the list's own entry is found by its id).
    std::shared_ptr<NodeData> data;

    void SetData(const NodeData& note);
    void OnClickNode();

  protected:
    void Update() override;
};

class NodeUI : public BaseUI {
  public:
    static constexpr const char* kRowTemplate = "NodeItemRow";
    static constexpr float kRowWithTime = 80, kRow = 55;
    engine::Handle<engine::Object> content;
    /// The hint shown while there is no note.
    engine::Handle<engine::Object> alert;

    void OnCreateDatas();
    void OnAddNew();
    void OnClickClose();
    std::vector<NodeItem*> ActiveRows() const;

  protected:
    void OnShow() override;
    void OnHide() override;
    void OnDestroy() override;

  private:
    void Listen(bool on);
    bool listening_ = false;
};

class NodeItemUI : public BaseUI {
  public:
    std::string pickedDate, pickedTime;
    engine::Handle<engine::Text> timeText;
    engine::Handle<engine::InputField> contentText;
    /// Shown while a time is set.
    engine::Handle<engine::Object> deleteTimeIcon;
    bool isNew = false;

    /// The note being edited: the new one, or the list's entry; nullptr when the
    /// list's entry is gone.
    NodeData* curData();

    void InitData(int) override;
    /// Edits the note handed over (a NodeData).
    void InitData(const IBaseDataPtr& data) override;
    /// Opens the date picker; its result goes to DateChange.
    void OnPickContoller();
    /// True from OnPickContoller until the date picker answered.
    bool datePickerOpen() const { return pickingDate_; }
    /// The date picker's result, "Y/M/D"; opens the time picker.
    void DateChange(const std::string& value);
    /// The time picker's result, "H:M".
    void TimeChange(const std::string& value);
    void SetTimeString(const std::string& text);
    void OnClickSaveData();
    void OnClickDelete();
    void OnClickDeleteTime();
    void OnClickReturn();

  protected:
    void OnHide() override;
    void OnDestroy() override;

  private:
    void Subscribe(bool on);
    std::unique_ptr<NodeData> newData_;
    int curId_ = 0;
    bool pickingDate_ = false, pickingTime_ = false;
};

/// Registers the list's row template and the two screens with the screen manager.
void RegisterNoteScreens();
