// The note list and editor as a user works them: the hint of an empty list, the
// numbered rows, the date and time pickers' results, an empty note refused,
// removing the time and deleting.
#include "framework/data/data_util.h"
#include "tests/support/reminder_screens_fixture.h"
#include "tools/notes/node_datas.h"
#include "tools/notes/node_ui.h"

namespace {

// Drives the note list and the editor by taps on widget paths, then compares four views of the
// same note: the row texts, the shown fields, the stored keys and the phone's reminder. AddNote
// goes from the list's add button through Type and, if a date is given, PickWhen, to the editor's
// save button, so the list must be open first. Type and PickWhen act on the editor and need it
// open. The tests build on their own earlier steps, so the order of taps within each one matters.
struct NoteScreens : ReminderScreens {
    NodeDatas& Notes() { return *NoteManager::Datas(); }
    NodeItemUI& Editor() { return *UIManager::GetUI<NodeItemUI>(UIEnum::NodeItem); }
    void Type(const std::string& text) {
        At(UIEnum::NodeItem, "root/contentText")->GetComponent<engine::InputField>()->SetText(text);
    }
    /// The user picks a date, then a time, in the editor's two pickers.
    void PickWhen(const std::string& date, const std::string& time) {
        Tap(UIEnum::NodeItem, "root/TimeBtn");
        // A failed ASSERT leaves only this helper; the calling test runs on with its next line.
        ASSERT_TRUE(Editor().datePickerOpen());
        Editor().DateChange(date);
        PickTime(time);
    }
    void AddNote(const std::string& text, const std::string& date = "",
                 const std::string& time = "") {
        Tap(UIEnum::Node, "root/AddBtn");
        Type(text);
        // With an empty date no picker is opened and the time argument is ignored, so the note is
        // saved without a time.
        if (!date.empty()) PickWhen(date, time);
        Tap(UIEnum::NodeItem, "root/SaveBtn");
    }
    std::vector<std::string> RowTexts() {
        std::vector<std::string> out;
        // Number, text and time are joined into one string, so a note without a time ends in the
        // bar, as in "1.one|".
        for (NodeItem* row : UIManager::GetUI<NodeUI>(UIEnum::Node)->ActiveRows())
            out.push_back(row->content->text + "|" + row->time->text);
        return out;
    }
};

TEST_F(NoteScreens, ANewNoteWithAPickedTimeIsListedStoredAndHandedToThePhone) {
    Open(UIEnum::Node);
    EXPECT_TRUE(Shown(UIEnum::Node, "root/alert")) << "the hint of an empty list";

    Tap(UIEnum::Node, "root/AddBtn");
    ASSERT_TRUE(UIManager::isActive(UIEnum::NodeItem));
    Tap(UIEnum::NodeItem, "root/SaveBtn");
    EXPECT_TRUE(UIManager::isActive(UIEnum::NodeItem)) << "an empty note is not saved";
    EXPECT_TRUE(Notes().datas.empty());

    Type("Water the plants");
    PickWhen("2025/3/7", "9:05");
    // Counted after one pick only; the second PickWhen below would raise it.
    EXPECT_EQ(phone->CallsTo("showTimePickerDialog").size(), 1u) << "after the date, the time";
    // The pickers' "2025/3/7" and "9:05" come out zero-padded, with seconds added.
    EXPECT_EQ(TextAt(UIEnum::NodeItem, "root/TimeBtn/timeText"), "2025-03-07 09:05:00");
    EXPECT_TRUE(Shown(UIEnum::NodeItem, "root/DeleteTimeBtn"));
    // A second pick before saving replaces the first, so only 12 March may reach the store and the
    // phone.
    PickWhen("2025/3/12", "10:00");
    Tap(UIEnum::NodeItem, "root/SaveBtn");

    EXPECT_FALSE(UIManager::isActive(UIEnum::NodeItem));
    ASSERT_EQ(Notes().datas.size(), 1u);
    EXPECT_FALSE(Notes().datas[0].isComplete);
    EXPECT_EQ(DataUtil::GetString("key_0_text", ""), "Water the plants");
    EXPECT_EQ(DataUtil::GetString("key_0_time", ""), "2025-03-12 10:00:00");
    EXPECT_EQ(PhoneReminder(Notes().datas[0].id), "2025-03-12 10:00:00");
    EXPECT_FALSE(Shown(UIEnum::Node, "root/alert"));
    EXPECT_EQ(RowTexts(), (std::vector<std::string>{"1.Water the plants|2025-03-12 10:00:00"}));
    EXPECT_TRUE(Shown(UIEnum::Node, "root/content/NodeItemRow/timeIcon"));
}

TEST_F(NoteScreens, PickerResultsThatAreNoDateAndTimeChangeNothing) {
    Open(UIEnum::Node);
    Tap(UIEnum::Node, "root/AddBtn");
    struct Case {
        const char *date, *time, *warning;
    };
    // The rows fail in different ways: a missing part, a part that is no number, then numbers in
    // the right form but out of range, such as 30 February and hour 24.
    const Case cases[] = {
        {"2025/3", "9:05", "读取时间错误了 dateString:2025/3"},
        {"2025/3/7", "9", "读取时间错误了 timeString:9"},
        {"2025/x/7", "9:05", "读取时间错误了 dateString:2025/x/7"},
        {"2025/2/30", "9:05", "dateString:2025/2/30"},
        {"2025/3/7", "24:00", "timeString:24:00"},
    };
    // The same editor stays open for all rows, so a time let through by one row would also show in
    // the next.
    for (const auto& c : cases) {
        PickWhen(c.date, c.time);
        EXPECT_EQ(TextAt(UIEnum::NodeItem, "root/TimeBtn/timeText"), "") << c.date << " " << c.time;
        EXPECT_TRUE(log.Contains(c.warning)) << c.warning;
    }
    EXPECT_FALSE(Shown(UIEnum::NodeItem, "root/DeleteTimeBtn"));
}

TEST_F(NoteScreens, RemovingTheTimeAndDeletingRenumberTheList) {
    Open(UIEnum::Node);
    AddNote("one");
    AddNote("two", "2025/3/12", "10:00");
    AddNote("three");
    EXPECT_EQ(RowTexts(),
              (std::vector<std::string>{"1.one|", "2.two|2025-03-12 10:00:00", "3.three|"}));
    auto* list = UIManager::GetUI<NodeUI>(UIEnum::Node);
    // The content is as high as its rows together: two without a time and one with.
    EXPECT_EQ(engine::EnsureRect(*list->content).sizeDelta().y,
              NodeUI::kRow * 2 + NodeUI::kRowWithTime);

    // The second: its time removed, saved.
    engine::UIInput::Tap(list->ActiveRows()[1]->gameObject());
    Frames(20);
    EXPECT_EQ(TextAt(UIEnum::NodeItem, "root/TimeBtn/timeText"), "2025-03-12 10:00:00");
    Tap(UIEnum::NodeItem, "root/DeleteTimeBtn");
    EXPECT_FALSE(Shown(UIEnum::NodeItem, "root/DeleteTimeBtn"));
    Tap(UIEnum::NodeItem, "root/SaveBtn");
    // The "?" default tells a stored empty time from a missing key, which would return "?".
    EXPECT_EQ(DataUtil::GetString("key_1_time", "?"), "");

    // The first deleted: the others are numbered 1 and 2 and stored at 0 and 1.
    const int firstId = Notes().datas[0].id;
    engine::UIInput::Tap(list->ActiveRows()[0]->gameObject());
    Frames(20);
    Tap(UIEnum::NodeItem, "root/DeleteBtn");
    EXPECT_EQ(RowTexts(), (std::vector<std::string>{"1.two|", "2.three|"}));
    EXPECT_EQ(DataUtil::GetInt("node_idCount", 0), 2);
    EXPECT_EQ(DataUtil::GetString("key_0_text", ""), "two");
    phone->Flush();
    EXPECT_EQ(phone->Notes().count(firstId), 0u);

    // A restart shows the same list.
    Start();
    Open(UIEnum::Node);
    EXPECT_EQ(RowTexts(), (std::vector<std::string>{"1.two|", "2.three|"}));
}

}  // namespace
