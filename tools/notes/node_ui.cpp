/*
 * Shows the notes as a list of rows and edits one note, which is either newData_, still outside
 * the list, or the list's own entry with the id curId_. curData() chooses between the two and the
 * editor's changes go through it, so isNew and curId_ must be right before it is called. A
 * reminder is picked in two steps: DateChange keeps the date and opens the time picker, then
 * TimeChange joins both, checks them and passes the result on to NodeData::SetTime. Saving or
 * deleting sends NodeChange, on which a shown list rebuilds its rows.
 */
#include "tools/notes/node_ui.h"

#include <cstdlib>

#include "framework/core/analytics.h"
#include "framework/core/event_ids.h"
#include "framework/core/event_manager.h"
#include "framework/core/mlog.h"
#include "framework/core/time_util.h"
#include "framework/data/data_util.h"
#include "framework/data/local_data_manager.h"
#include "framework/guide/guide_manager.h"
#include "framework/ui/ui_manager.h"
#include "platform/engine/core/resources.h"
#include "platform/engine/core/runtime.h"
#include "wallpaper/bridge/live_wallpaper_manager_droid.h"

namespace {
// The result can be null, so callers test it before they touch the list.
NodeDatas* List() {
    auto* record = LocalDataManager::Instance();
    return record ? record->Section<NodeDatas>("nodeDatas") : nullptr;
}

// The parts of `value` between `sep`, empty ones dropped; each must be a whole
// number of at most `width` digits, else none.
std::vector<int> Numbers(const std::string& value, char sep, size_t width) {
    // One bad part empties the whole result, so callers only check the count. With width 4,
    // "2024/5/12" gives 2024, 5 and 12, "2024/5/x" gives nothing, and "2024//12" gives two
    // numbers.
    std::vector<int> out;
    size_t from = 0;
    while (from <= value.size()) {
        size_t at = value.find(sep, from);
        if (at == std::string::npos) at = value.size();
        if (at > from) {
            const std::string p = value.substr(from, at - from);
            // Limiting the digits keeps atoi within an int; the callers use widths of 4 and 2.
            if (p.size() > width) return {};
            for (char c : p)
                if (c < '0' || c > '9') return {};
            out.push_back(std::atoi(p.c_str()));
        }
        from = at + 1;
    }
    return out;
}
}  // namespace

// ---- a row

void NodeItem::SetData(const NodeData& note) {
    data = std::make_shared<NodeData>(note);
    // Keys count from 0 and the shown number from 1: key 0 with the text "Milk" reads "1.Milk".
    if (auto* c = content.get()) c->text = std::to_string(data->key + 1) + "." + data->text;
    auto& rect = engine::EnsureRect(gameObject());
    // Parsed from the string again, so a time that cannot be read gives the row no time, no icon
    // and the plain height.
    const auto when =
        data->timeString.empty() ? std::nullopt : engine::DateTime::Parse(data->timeString);
    if (when) {
        if (auto* t = time.get()) t->text = TimeUtil::FormatDateToString(*when);
        rect.SetSizeDelta({kWidth, kHeightWithTime});
    } else {
        if (auto* t = time.get()) t->text = "";
        rect.SetSizeDelta({kWidth, kHeight});
    }
    SetActive(timeIcon, when.has_value());
}

void NodeItem::OnClickNode() {
    Analytics().SendEvent("btn_note_item");
    if (!data) return;
    // The editor uses only the id of this copy and finds the note itself in the list.
    if (auto* m = UIManager::Instance())
        m->Show(UIEnum::NodeItem, IBaseDataPtr(std::make_shared<NodeData>(*data)));
}

// Puts the scale back to 1 on each update, whatever changed it in between.
void NodeItem::Update() {
    gameObject().transform().localScale = {1, 1, 1};
}

// ---- the list

void NodeUI::Listen(bool on) {
    // Repeated requests stop here, so the callback is not registered twice when the screen is
    // shown again, and OnDestroy after OnHide does nothing.
    if (on == listening_) return;
    listening_ = on;
    const auto cb = EventCallBack<>::Of<&NodeUI::OnCreateDatas>(this);
    if (on)
        EventManager::On(ListenerType::NodeChange, cb);
    else
        EventManager::Off(ListenerType::NodeChange, cb);
}

void NodeUI::OnShow() {
    // Changes made while the screen was hidden were not heard, so the rows are rebuilt on each
    // show.
    OnCreateDatas();
    Listen(true);
}

void NodeUI::OnHide() {
    Listen(false);
    // (Where the record would sync the notes with a service; nothing to do here.)
    if (GuideManager::isAllGuideComplete() && DataUtil::GetInt("FirstShowInterstitial", 0) == 0)
        DataUtil::SetInt("FirstShowInterstitial", 1);
}

void NodeUI::OnDestroy() {
    Listen(false);
}

// Child i shows note i; rows are instantiated only where no child exists and the surplus is
// switched off. With two notes and four children, children 2 and 3 are hidden and kept for a
// longer list.
void NodeUI::OnCreateDatas() {
    engine::Object* parent = content.get();
    NodeDatas* list = List();
    if (!parent || !list) return;
    const auto& datas = list->datas;
    float height = 0;
    for (size_t i = 0; i < datas.size(); ++i) {
        engine::Object* row = i < parent->children().size() ? parent->children()[i] : nullptr;
        if (!row) row = runtime().Instantiate(kRowTemplate, parent);
        if (!row) return;
        if (auto* item = row->GetComponent<NodeItem>()) item->SetData(datas[i]);
        row->SetActive(true);
        // Rows differ in height, so the total is summed: two plain notes and one with a time give
        // 2 * kRow + kRowWithTime.
        height += datas[i].timeString.empty() ? kRow : kRowWithTime;
    }
    for (size_t i = datas.size(); i < parent->children().size(); ++i)
        parent->children()[i]->SetActive(false);
    auto& rect = engine::EnsureRect(*parent);
    rect.SetSizeDelta({rect.sizeDelta().x, height});
    SetActive(alert, datas.empty());
}

// Switched-off children may still carry old notes, so only active ones are returned.
std::vector<NodeItem*> NodeUI::ActiveRows() const {
    std::vector<NodeItem*> rows;
    if (engine::Object* parent = content.get())
        for (engine::Object* c : parent->children())
            if (c->activeSelf())
                if (auto* item = c->GetComponent<NodeItem>()) rows.push_back(item);
    return rows;
}

void NodeUI::OnAddNew() {
    if (auto* m = UIManager::Instance()) m->Show(UIEnum::NodeItem, 0);
    Analytics().SendEvent("btn_note_add");
}

void NodeUI::OnClickClose() {
    Hide();
    Analytics().SendEvent("btn_hide_note");
}

// ---- the editor

NodeData* NodeItemUI::curData() {
    // Looked up on each call and not kept as a pointer, since adding or removing notes can move
    // the list's entries. The result is null when the list no longer has the note.
    if (isNew) return newData_.get();
    NodeDatas* list = List();
    return list ? list->Find(curId_) : nullptr;
}

void NodeItemUI::InitData(int) {
    // The note takes its id here, and the copy that AddData puts into the list keeps it.
    newData_ = std::make_unique<NodeData>(false);
    // Must come before SetTimeString, which writes through curData() and would otherwise reach the
    // note edited last.
    isNew = true;
    if (auto* f = contentText.get()) f->SetTextWithoutNotify("");
    SetTimeString("");
}

void NodeItemUI::InitData(const IBaseDataPtr& data) {
    auto note = std::dynamic_pointer_cast<NodeData>(data);
    if (!note) return;
    newData_.reset();
    isNew = false;
    // Only the id is taken from the data handed over; text and time come from the list's entry,
    // which curData() can find only once isNew and curId_ are set.
    curId_ = note->id;
    NodeData* cur = curData();
    if (!cur) return;
    if (auto* f = contentText.get()) f->SetTextWithoutNotify(cur->text);
    SetTimeString(cur->timeString);
}

void NodeItemUI::OnHide() {
    // (Where the record would sync the notes with a service; nothing to do here.)
    pickingDate_ = pickingTime_ = false;
    Subscribe(false);
}

void NodeItemUI::OnDestroy() {
    Subscribe(false);
}

// Removes the old listener first, so picking again does not add a second one. The alarm editor
// listens to the same event, hence the test of pickingTime_ before a result is accepted.
void NodeItemUI::Subscribe(bool on) {
    using Bridge = LiveWallpaperManagerDroid;
    Bridge::onTimePickerSet.Remove(this);
    if (!on) return;
    engine::Handle<NodeItemUI> self(this);
    Bridge::onTimePickerSet.Add(this, [self](std::string value) {
        // Only the picker this editor opened answers it.
        if (NodeItemUI* ui = self.get(); ui && ui->pickingTime_ && ui->isActive()) {
            // One pick takes one answer; a further result is ignored until DateChange runs again.
            ui->pickingTime_ = false;
            ui->TimeChange(value);
        }
    });
}

// Sets the label, the note and the delete button together, so they cannot disagree; "" clears the
// time in all three. SetTime changes the note itself but writes nothing to storage.
void NodeItemUI::SetTimeString(const std::string& text) {
    if (auto* t = timeText.get()) t->text = text;
    if (NodeData* cur = curData()) cur->SetTime(text, TimeUtil::Now());
    SetActive(deleteTimeIcon, !text.empty());
}

void NodeItemUI::OnPickContoller() {
    Analytics().SendEvent("btn_note_time_pick");
    pickingDate_ = true;
}

// Keeps the date as text and leaves checking it to TimeChange. The flag and the listener are in
// place before the dialog opens, so its result is not missed.
void NodeItemUI::DateChange(const std::string& value) {
    pickingDate_ = false;
    pickedDate = value;
    pickingTime_ = true;
    Subscribe(true);
    LiveWallpaperManagerDroid::Instance()->ShowTimePickerDialog();
}

// Each refusal returns before SetTimeString, so the reminder set earlier stays.
void NodeItemUI::TimeChange(const std::string& value) {
    pickedTime = value;
    Analytics().SendEvent("note_time_pick_complete");
    const std::vector<int> date = Numbers(pickedDate, '/', 4);
    const std::vector<int> time = Numbers(pickedTime, ':', 2);
    if (date.size() != 3) {
        MLog::Warn("读取时间错误了 dateString:" + pickedDate);
        return;
    }
    if (time.size() != 2) {
        MLog::Warn("读取时间错误了 timeString:" + pickedTime);
        return;
    }
    // A date or time that does not exist is refused, not rolled into the next one.
    const auto when = engine::DateTime::Parse(
        std::to_string(date[0]) + "-" + TimeUtil::FormatTimeString(date[1]) + "-" +
        TimeUtil::FormatTimeString(date[2]) + " " + TimeUtil::FormatTimeString(time[0]) + ":" +
        TimeUtil::FormatTimeString(time[1]) + ":00");
    // Compares the parsed fields with the numbers picked. For 2024/2/30 the result would have to
    // say month 2 and day 30, which no real date does, so it is refused whether parsing fails or
    // rolls over.
    if (!when || when->Month() != date[1] || when->Day() != date[2] || when->Hour() != time[0] ||
        when->Minute() != time[1]) {
        MLog::Warn("读取时间错误了 dateString:" + pickedDate + " timeString:" + pickedTime);
        return;
    }
    // Formatted from the parsed value, so the note's text has one form however the pickers wrote
    // theirs.
    SetTimeString(TimeUtil::FormatDateToString(*when));
}

void NodeItemUI::OnClickDeleteTime() {
    Analytics().SendEvent("btn_note_delete_time");
    SetTimeString("");
}

void NodeItemUI::OnClickSaveData() {
    engine::InputField* field = contentText.get();
    const std::string text = field ? field->text() : "";
    // A note without text is not stored, and the editor stays open.
    if (text.empty()) return;
    NodeData* cur = curData();
    if (!cur) return;
    Analytics().SendEvent("btn_note_save");
    // Has to come before AddData, which copies the note and hands its text to the Android side.
    cur->SetText(text);
    if (isNew) {
        // AddData also gives the list's copy its key and stores the whole list, whereas an
        // existing note is written alone under the key it already has.
        if (NodeDatas* list = List()) list->AddData(*cur);
        // The list holds the note now; edits go to its entry.
        isNew = false;
        // Read before the reset, because cur points at the object newData_ owns.
        curId_ = cur->id;
        newData_.reset();
    } else {
        cur->SaveData();
    }
    // Sent once the list is up to date, since the rebuild reads it.
    EventManager::Send(ListenerType::NodeChange);
    Hide();
}

// A new note is not in the list yet, so there is nothing to remove and the editor just closes.
void NodeItemUI::OnClickDelete() {
    if (!isNew)
        if (NodeDatas* list = List()) list->RemoveData(curId_);
    Analytics().SendEvent("btn_note_delete");
    EventManager::Send(ListenerType::NodeChange);
    Hide();
}

void NodeItemUI::OnClickReturn() {
    Hide();
    Analytics().SendEvent("btn_note_return");
}

// ---- templates

void RegisterNoteScreens() {
    using namespace engine;
    TemplateRegistry::Register(
        {NodeUI::kRowTemplate, [](Object& o) {
             auto* item = o.AddComponent<NodeItem>();
             // A starting size only; SetData sets it anew depending on whether the note has a
             // time.
             EnsureRect(o).SetSizeDelta({NodeItem::kWidth, NodeItem::kHeight});
             o.AddComponent<Button>()->onClick.Bind<&NodeItem::OnClickNode>(item);
             item->content = Handle<Text>(&ui::AddText(o, "content", "", 32));
             item->time = Handle<Text>(&ui::AddText(o, "time", "", 24));
             Object& icon = ui::Node(o, "timeIcon", {40, 40});
             icon.SetActive(false);
             item->timeIcon = Handle<Object>(&icon);
         }});
    UIManager::RegisterScreen("NodeUI", [](Object& o) {
        auto* ui = o.AddComponent<NodeUI>();
        ui->uiEnum = UIEnum::Node;
        Object& root = ui::Node(o, "root", {1000, 1600});
        ui->root = Handle<Object>(&root);
        ui::AddText(root, "Title", "Notes", 40);
        // The height stays 0 until OnCreateDatas has summed the rows.
        Object& content = ui::Node(root, "content", {NodeItem::kWidth, 0});
        ui->content = Handle<Object>(&content);
        Text& hint = ui::AddText(root, "alert", "No notes yet", 32);
        hint.gameObject().SetActive(false);
        ui->alert = Handle<Object>(&hint.gameObject());
        ui::AddButton(root, "AddBtn").onClick.Bind<&NodeUI::OnAddNew>(ui);
        ui::AddButton(root, "CloseBtn", {80, 80}).onClick.Bind<&NodeUI::OnClickClose>(ui);
    });
    UIManager::RegisterScreen("NodeItemUI", [](Object& o) {
        auto* ui = o.AddComponent<NodeItemUI>();
        ui->uiEnum = UIEnum::NodeItem;
        Object& root = ui::Node(o, "root", {1000, 1400});
        ui->root = Handle<Object>(&root);
        Object& input = ui::Node(root, "contentText", {800, 400});
        auto* field = input.AddComponent<InputField>();
        field->textComponent = &ui::AddText(input, "Text", "", 36);
        ui->contentText = Handle<InputField>(field);
        Button& pick = ui::AddButton(root, "TimeBtn", {500, 100});
        pick.onClick.Bind<&NodeItemUI::OnPickContoller>(ui);
        ui->timeText = Handle<Text>(&ui::AddText(pick.gameObject(), "timeText", "", 32));
        Button& deleteTime = ui::AddButton(root, "DeleteTimeBtn", {80, 80});
        deleteTime.onClick.Bind<&NodeItemUI::OnClickDeleteTime>(ui);
        // Hidden to match the empty time; from then on SetTimeString switches it.
        deleteTime.gameObject().SetActive(false);
        ui->deleteTimeIcon = Handle<Object>(&deleteTime.gameObject());
        ui::AddButton(root, "SaveBtn").onClick.Bind<&NodeItemUI::OnClickSaveData>(ui);
        ui::AddButton(root, "DeleteBtn").onClick.Bind<&NodeItemUI::OnClickDelete>(ui);
        ui::AddButton(root, "ReturnBtn").onClick.Bind<&NodeItemUI::OnClickReturn>(ui);
    });
}
