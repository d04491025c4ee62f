#pragma once
// The alarm screens: the list (one row per alarm, with its time, its weekday
// marks and its on/off switch) and the editor (the time from the phone's time
// picker, the weekday switches, save, delete and return).
#include <memory>
#include <string>
#include <vector>

#include "framework/ui/base_ui.h"
#include "platform/engine/ui/widgets.h"
#include "tools/clock/clock_datas.h"

// This feature's screens (see framework/ui/screen_id.h).
namespace UIEnum {
inline constexpr ScreenId Clock{"Clock", 18};
inline constexpr ScreenId ClockItem{"ClockItem", 19};
}  // namespace UIEnum

class ClockDatas;

/// One row of the alarm list.
class ClockItem : public engine::Component {
  public:
    engine::Handle<engine::Text> time;
    /// The alarm shown (a copy; the list's own entry is found by its id).
    std::shared_ptr<ClockData> data;
    /// Day mark i (Monday first) shows while the alarm rings on that day.
    std::vector<engine::Handle<engine::Object>> Days;
    /// Shown while the alarm is off (pressing it switches it on), and the reverse.
    engine::Handle<engine::Object> OpenBtn, CloseBtn;

    void SetData(const ClockData& clock);
    void OnClickClock();
    void OnOpenCloseBtnPressed(bool IsOpen);
    void UpdateRepeatDay();

  protected:
    void Update() override;
};

class ClockUI : public BaseUI {
  public:
    static constexpr const char* kRowTemplate = "ClockItemRow";
    static constexpr float kRowHeight = 155;
    engine::Handle<engine::Object> content;

    void OnCreateDatas();
    void OnAddNew();
    void OnClickClose();
    /// The rows showing, in list order.
    std::vector<ClockItem*> ActiveRows() const;

  protected:
    void OnShow() override;
    void OnHide() override;
    void OnDestroy() override;

  private:
    bool listening_ = false;
};

class ClockItemUI : public BaseUI {
  public:
    engine::Handle<engine::Text> timeText;
    std::shared_ptr<ClockData> curData;
    bool isNew = false;
    int pickedHour = 12, pickedMin = 0;
    std::vector<bool> editedDays = std::vector<bool>(7, false);
    /// Day mark i (Monday first) shows while day i is selected.
    std::vector<engine::Handle<engine::Object>> Days;
    engine::Handle<engine::Object> Notice, NoticePanel;

    /// A new alarm: 12:00, switched on, today's weekday only.
    void InitData(int) override;
    /// Edits the alarm handed over (a ClockData).
    void InitData(const IBaseDataPtr& data) override;
    /// Opens the phone's time picker; its result comes to TimeChange.
    void OnPickContoller();
    /// The time picker's result, "H:M".
    void TimeChange(const std::string& value);
    void SetTimeString(int h, int m);
    /// Day 1 is Monday ... 7 Sunday.
    void OnClickChooseRepeatDays(int day);
    void OnClickSaveData();
    void OnClickDelete();
    void OnClickReturn();
    void ShowNoticePanel();
    void OnCloseNoticePressed();
    void UpdateRepeatDay();

  protected:
    void OnShow() override;
    void OnHide() override;
    void OnDestroy() override;

  private:
    void Subscribe(bool on);
    engine::Tween noticeTween_;
    bool picking_ = false;
};

/// Registers the list's row template and the two screens with the screen manager.
void RegisterClockScreens();
