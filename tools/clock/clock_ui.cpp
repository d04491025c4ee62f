/*
 * Shows the alarms as a list of rows and edits one alarm at a time, both over the ClockDatas
 * section of the local data record. Rows and the editor work on copies, and a stored alarm is
 * found again by its id when a change is to be kept. The editor holds the picked time and weekdays
 * apart from the alarm until it saves; it then sends ClockChange, on which a shown list rebuilds
 * itself, and UpdateNextClock. RegisterClockScreens supplies the row template and both screens, so
 * it has to run before either is shown.
 */
#include "tools/clock/clock_ui.h"

#include <cstdlib>

#include "framework/core/analytics.h"
#include "framework/core/event_ids.h"
#include "framework/core/event_manager.h"
#include "framework/core/mlog.h"
#include "framework/core/time_util.h"
#include "framework/data/local_data_manager.h"
#include "framework/ui/ui_manager.h"
#include "platform/engine/core/resources.h"
#include "platform/engine/core/runtime.h"
#include "wallpaper/bridge/live_wallpaper_manager_droid.h"

namespace {
// Looked up on every call, not kept. The result can be null, so callers test it.
ClockDatas* List() {
    auto* record = LocalDataManager::Instance();
    return record ? record->Section<ClockDatas>("clockDatas") : nullptr;
}

std::string HourMinute(int h, int m) {
    return TimeUtil::FormatTimeString(h) + ":" + TimeUtil::FormatTimeString(m);
}

// The marks decide how many entries are looked at: with seven marks and five days, marks 5 and 6
// are hidden and nothing is read past the vector.
void ShowMarks(const std::vector<engine::Handle<engine::Object>>& marks,
               const std::vector<bool>& days) {
    for (size_t i = 0; i < marks.size(); ++i) SetActive(marks[i], i < days.size() && days[i]);
}

// "H:M" as the time picker hands it: two whole numbers in range, else nothing.
bool ReadTime(const std::string& value, int* h, int* m) {
    std::vector<std::string> parts;
    size_t from = 0;
    // For "7:30" the passes cut "7" at 0 and "30" at 2; the end of the string then counts as a
    // separator, from becomes 5 and the loop stops.
    while (from <= value.size()) {
        size_t at = value.find(':', from);
        if (at == std::string::npos) at = value.size();
        // Empty pieces are dropped, so "7::30" still yields two parts, while "7:" yields one and
        // is refused below.
        if (at > from) parts.push_back(value.substr(from, at - from));
        from = at + 1;
    }
    if (parts.size() != 2) return false;
    int out[2];
    for (int i = 0; i < 2; ++i) {
        const std::string& p = parts[static_cast<size_t>(i)];
        if (p.empty() || p.size() > 2) return false;
        for (char c : p)
            if (c < '0' || c > '9') return false;
        out[i] = std::atoi(p.c_str());
    }
    // Signs are already refused, so only the upper bounds need a test: "23:59" passes, "24:00"
    // does not. The outputs are written after this, so a refused value leaves h and m as they
    // were.
    if (out[0] > 23 || out[1] > 59) return false;
    *h = out[0];
    *m = out[1];
    return true;
}
}  // namespace

// ---- a row

void ClockItem::SetData(const ClockData& clock) {
    // The row owns its copy, so it stays valid when the list's vector grows or shrinks.
    data = std::make_shared<ClockData>(clock);
    if (auto* t = time.get()) t->text = HourMinute(data->Hour, data->Min);
    SetActive(OpenBtn, !data->IsOpenning);
    SetActive(CloseBtn, data->IsOpenning);
    UpdateRepeatDay();
}

void ClockItem::UpdateRepeatDay() {
    if (data) ShowMarks(Days, data->RepeatDays);
}

void ClockItem::OnClickClock() {
    Analytics().SendEvent("btn_clock_item");
    if (!data) return;
    // The editor gets a further copy, so its edits reach neither this row nor the list until they
    // are saved.
    if (auto* m = UIManager::Instance())
        m->Show(UIEnum::ClockItem, IBaseDataPtr(std::make_shared<ClockData>(*data)));
}

// The buttons change first, so the row answers even without data. The flag then goes both to the
// row's copy, which a later press hands to the editor, and to the stored alarm found by its id.
void ClockItem::OnOpenCloseBtnPressed(bool IsOpen) {
    SetActive(OpenBtn, !IsOpen);
    SetActive(CloseBtn, IsOpen);
    if (!data) return;
    data->IsOpenning = IsOpen;
    // Stored at once: a switch turned off must stay off after a restart.
    if (ClockDatas* list = List())
        if (ClockData* stored = list->Find(data->id)) {
            stored->IsOpenning = IsOpen;
            stored->SaveData();
        }
    // ClockChange is not needed here: the row has already updated itself and no other row is
    // affected.
    EventManager::Send(ListenerType::UpdateNextClock);
}

void ClockItem::Update() {
    gameObject().transform().localScale = {1, 1, 1};
}

// ---- the list

void ClockUI::OnShow() {
    // Rebuilt on each show, because changes made while the screen was hidden were not heard.
    OnCreateDatas();
    if (!listening_)
        EventManager::On(ListenerType::ClockChange,
                         EventCallBack<>::Of<&ClockUI::OnCreateDatas>(this));
    listening_ = true;
}

// Also called from OnDestroy. The callback is tied to this object and must not stay registered
// after it; the flag makes a second call do nothing.
void ClockUI::OnHide() {
    if (listening_)
        EventManager::Off(ListenerType::ClockChange,
                          EventCallBack<>::Of<&ClockUI::OnCreateDatas>(this));
    listening_ = false;
}

void ClockUI::OnDestroy() {
    OnHide();
}

// Fills rows by position: child i shows alarm i, and a row is instantiated only where no child
// exists yet. With three alarms and five children, children 3 and 4 are switched off, not
// destroyed, and serve again when the list grows.
void ClockUI::OnCreateDatas() {
    engine::Object* parent = content.get();
    ClockDatas* list = List();
    if (!parent || !list) return;
    const auto& datas = list->datas;
    for (size_t i = 0; i < datas.size(); ++i) {
        engine::Object* row = i < parent->children().size() ? parent->children()[i] : nullptr;
        if (!row) row = runtime().Instantiate(kRowTemplate, parent);
        if (!row) return;
        if (auto* item = row->GetComponent<ClockItem>()) item->SetData(datas[i]);
        row->SetActive(true);
    }
    for (size_t i = datas.size(); i < parent->children().size(); ++i)
        parent->children()[i]->SetActive(false);
    auto& rect = engine::EnsureRect(*parent);
    // The width is kept and the height follows the count: three rows of 155 make 465, an empty
    // list makes 0.
    rect.SetSizeDelta({rect.sizeDelta().x, kRowHeight * static_cast<float>(datas.size())});
}

// Switched-off children are left over from a longer list and may still hold old alarms, so they
// are skipped.
std::vector<ClockItem*> ClockUI::ActiveRows() const {
    std::vector<ClockItem*> rows;
    if (engine::Object* parent = content.get())
        for (engine::Object* c : parent->children())
            if (c->activeSelf())
                if (auto* item = c->GetComponent<ClockItem>()) rows.push_back(item);
    return rows;
}

void ClockUI::OnAddNew() {
    if (auto* m = UIManager::Instance()) m->Show(UIEnum::ClockItem, 0);
    Analytics().SendEvent("btn_clock_add");
}

void ClockUI::OnClickClose() {
    Hide();
    Analytics().SendEvent("btn_hide_clock");
}

// ---- the editor

void ClockItemUI::InitData(int) {
    // This alarm is in no list until OnClickSaveData adds it, so leaving without saving needs no
    // cleanup.
    curData = std::make_shared<ClockData>();
    curData->SetTime(12, 0);
    curData->IsOpenning = true;
    curData->RepeatDays.assign(7, false);
    // The flags start at Monday: on a Wednesday entry 2 is set, which belongs to button Day3.
    curData->RepeatDays[static_cast<size_t>(WeekdayMondayFirst(TimeUtil::Now()))] = true;
    isNew = true;
    editedDays = curData->RepeatDays;
    SetTimeString(curData->Hour, curData->Min);
    UpdateRepeatDay();
}

// Data of another type leaves the editor as it was. curData becomes the very object handed over;
// only the days are copied.
void ClockItemUI::InitData(const IBaseDataPtr& data) {
    auto clock = std::dynamic_pointer_cast<ClockData>(data);
    if (!clock) return;
    curData = clock;
    isNew = false;
    // A copy: Return drops the edits.
    editedDays = curData->RepeatDays;
    // OnClickChooseRepeatDays indexes entries 0 to 6, so there must be seven. Days missing from
    // the alarm count as off.
    editedDays.resize(7, false);
    SetTimeString(curData->Hour, curData->Min);
    UpdateRepeatDay();
}

// Resets the notice in case the editor was closed while it was open or only partly scaled.
void ClockItemUI::OnShow() {
    SetActive(NoticePanel, false);
    if (auto* n = Notice.get()) n->transform().localScale = {1, 1, 1};
}

void ClockItemUI::OnHide() {
    // (Where the record would sync the alarms with a service; nothing to do here.)
    picking_ = false;
    Subscribe(false);
}

void ClockItemUI::OnDestroy() {
    Subscribe(false);
}

// Removes this editor's listener before adding one, so pressing the time button repeatedly does
// not stack listeners. The note editor listens to the same event, so a result alone does not tell
// whom it is for.
void ClockItemUI::Subscribe(bool on) {
    using Bridge = LiveWallpaperManagerDroid;
    Bridge::onTimePickerSet.Remove(this);
    if (!on) return;
    engine::Handle<ClockItemUI> self(this);
    Bridge::onTimePickerSet.Add(this, [self](std::string value) {
        // Only the picker this editor opened answers it.
        if (ClockItemUI* ui = self.get(); ui && ui->picking_ && ui->isActive()) {
            // Cleared before use, so a second result without a new press is ignored.
            ui->picking_ = false;
            ui->TimeChange(value);
        }
    });
}

void ClockItemUI::OnPickContoller() {
    Analytics().SendEvent("btn_clock_time_pick");
    picking_ = true;
    // Listening starts before the dialog opens, so its result cannot arrive unheard.
    Subscribe(true);
    LiveWallpaperManagerDroid::Instance()->ShowTimePickerDialog();
}

void ClockItemUI::TimeChange(const std::string& value) {
    Analytics().SendEvent("clock_time_pick_complete");
    int h = 0, m = 0;
    // A refused value leaves the time picked before, both on screen and for saving.
    if (!ReadTime(value, &h, &m)) {
        MLog::Warn("读取时间错误了 timeString:" + value);
        return;
    }
    SetTimeString(h, m);
}

// Keeps the numbers and the shown text in step; saving reads the numbers.
void ClockItemUI::SetTimeString(int h, int m) {
    pickedHour = h;
    pickedMin = m;
    if (auto* t = timeText.get()) t->text = HourMinute(h, m);
}

void ClockItemUI::OnClickChooseRepeatDays(int day) {
    if (day < 1 || day > 7) return;
    // Days count from 1 and entries from 0: day 3 toggles entry 2.
    editedDays[static_cast<size_t>(day - 1)] = !editedDays[static_cast<size_t>(day - 1)];
    UpdateRepeatDay();
}

void ClockItemUI::UpdateRepeatDay() {
    ShowMarks(Days, editedDays);
}

// Moves the edits into the list. A new alarm is added whole; an existing one gets only time and
// days, so its on/off state stays as the list has it. If its id is no longer found, nothing is
// stored and the editor still closes.
void ClockItemUI::OnClickSaveData() {
    if (!curData) return;
    bool any = false;
    for (bool d : editedDays) any = any || d;
    // Checked before anything is changed, so the editor stays open with time and days as picked.
    if (!any) {
        ShowNoticePanel();
        return;
    }
    curData->SetTime(pickedHour, pickedMin);
    Analytics().SendEvent("btn_clock_save");
    ClockDatas* list = List();
    if (isNew) {
        curData->RepeatDays = editedDays;
        if (list) list->AddData(*curData);
    } else if (ClockData* stored = list ? list->Find(curData->id) : nullptr) {
        stored->SetTime(curData->Hour, curData->Min);
        stored->RepeatDays = editedDays;
        stored->SaveData();
    }
    // Sent after the list has changed, so a rebuild reads the new contents.
    EventManager::Send(ListenerType::ClockChange);
    EventManager::Send(ListenerType::UpdateNextClock);
    Hide();
}

// A new alarm was never in the list, so for it only the events are sent and the editor closes.
void ClockItemUI::OnClickDelete() {
    if (!isNew && curData)
        if (ClockDatas* list = List()) list->RemoveData(curData->id);
    Analytics().SendEvent("btn_clock_delete");
    EventManager::Send(ListenerType::ClockChange);
    EventManager::Send(ListenerType::UpdateNextClock);
    Hide();
}

void ClockItemUI::OnClickReturn() {
    Hide();
    Analytics().SendEvent("btn_clock_return");
    EventManager::Send(ListenerType::ClockChange);
}

void ClockItemUI::ShowNoticePanel() {
    engine::Object* notice = Notice.get();
    if (!notice) return;
    // A closing tween still under way would otherwise finish by hiding the panel that is about to
    // be shown.
    noticeTween_.Kill();
    notice->transform().localScale = {0.5f, 0.5f, 0.5f};
    SetActive(NoticePanel, true);
    noticeTween_ = engine::Tweens::LocalScale(*notice, {1, 1, 1}, 0.2f);
}

void ClockItemUI::OnCloseNoticePressed() {
    engine::Object* notice = Notice.get();
    if (!notice) return;
    noticeTween_.Kill();
    engine::Handle<engine::Object> panel = NoticePanel;
    noticeTween_ =
        engine::Tweens::LocalScale(*notice, {0.5f, 0.5f, 0.5f}, 0.2f).OnComplete([panel] {
            SetActive(panel, false);
        });
}

// ---- templates

namespace {
using namespace engine;

// Seven buttons Day1 (Monday) .. Day7, each with its selection mark.
std::vector<Handle<Object>> DayMarks(Object& parent, std::function<void(int)> press) {
    std::vector<Handle<Object>> marks;
    Object& row = ui::Node(parent, "Days", {700, 80});
    for (int d = 1; d <= 7; ++d) {
        Button& b = ui::AddButton(row, "Day" + std::to_string(d), {90, 80});
        // Without a press function the days are display only, as in the list rows; calling an
        // empty std::function would throw. d is captured by value, so each button reports its own
        // day.
        if (press) b.onClick.AddListener([press, d] { press(d); });
        Object& mark = ui::Node(b.gameObject(), "Mark", {90, 80});
        mark.SetActive(false);
        marks.emplace_back(&mark);
    }
    return marks;
}
}  // namespace

void RegisterClockScreens() {
    TemplateRegistry::Register(
        {ClockUI::kRowTemplate, [](Object& o) {
             auto* item = o.AddComponent<ClockItem>();
             // Must be kRowHeight, since OnCreateDatas sizes the content by that times the number
             // of alarms.
             EnsureRect(o).SetSizeDelta({1000, ClockUI::kRowHeight});
             // The whole row opens the editor.
             o.AddComponent<Button>()->onClick.Bind<&ClockItem::OnClickClock>(item);
             item->time = Handle<Text>(&ui::AddText(o, "time", "", 48));
             item->Days = DayMarks(o, {});
             Button& open = ui::AddButton(o, "OpenBtn", {120, 60});
             open.onClick.AddListener([h = Handle<ClockItem>(item)] {
                 if (auto* i = h.get()) i->OnOpenCloseBtnPressed(true);
             });
             item->OpenBtn = Handle<Object>(&open.gameObject());
             Button& close = ui::AddButton(o, "CloseBtn", {120, 60});
             close.onClick.AddListener([h = Handle<ClockItem>(item)] {
                 if (auto* i = h.get()) i->OnOpenCloseBtnPressed(false);
             });
             item->CloseBtn = Handle<Object>(&close.gameObject());
         }});
    UIManager::RegisterScreen("ClockUI", [](Object& o) {
        auto* ui = o.AddComponent<ClockUI>();
        ui->uiEnum = UIEnum::Clock;
        Object& root = ui::Node(o, "root", {1000, 1600});
        ui->root = Handle<Object>(&root);
        ui::AddText(root, "Title", "Alarms", 40);
        Object& content = ui::Node(root, "content", {1000, 0});
        ui->content = Handle<Object>(&content);
        ui::AddButton(root, "AddBtn").onClick.Bind<&ClockUI::OnAddNew>(ui);
        ui::AddButton(root, "CloseBtn", {80, 80}).onClick.Bind<&ClockUI::OnClickClose>(ui);
    });
    UIManager::RegisterScreen("ClockItemUI", [](Object& o) {
        auto* ui = o.AddComponent<ClockItemUI>();
        ui->uiEnum = UIEnum::ClockItem;
        Object& root = ui::Node(o, "root", {1000, 1400});
        ui->root = Handle<Object>(&root);
        Button& pick = ui::AddButton(root, "TimeBtn", {400, 120});
        pick.onClick.Bind<&ClockItemUI::OnPickContoller>(ui);
        ui->timeText = Handle<Text>(&ui::AddText(pick.gameObject(), "timeText", "12:00", 64));
        ui->Days = DayMarks(root, [h = Handle<ClockItemUI>(ui)](int d) {
            if (auto* u = h.get()) u->OnClickChooseRepeatDays(d);
        });
        ui::AddButton(root, "SaveBtn").onClick.Bind<&ClockItemUI::OnClickSaveData>(ui);
        ui::AddButton(root, "DeleteBtn").onClick.Bind<&ClockItemUI::OnClickDelete>(ui);
        ui::AddButton(root, "ReturnBtn").onClick.Bind<&ClockItemUI::OnClickReturn>(ui);
        // The notice over the editor: no day is selected.
        Object& panel = ui::Node(root, "NoticePanel", {1080, 2400});
        panel.SetActive(false);
        ui->NoticePanel = Handle<Object>(&panel);
        // The notice is a child of the panel, so switching the panel off hides both, while only
        // the notice is scaled.
        Object& notice = ui::Node(panel, "Notice", {700, 400});
        ui->Notice = Handle<Object>(&notice);
        ui::AddText(notice, "Text", "Choose at least one day", 36);
        ui::AddButton(notice, "OkBtn").onClick.Bind<&ClockItemUI::OnCloseNoticePressed>(ui);
    });
}
