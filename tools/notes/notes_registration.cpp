/*
 * Declares the two note screen ids and registers their screens; a separate call adds the record
 * section whose factory makes a NodeDatas.
 */
#include "tools/notes/notes_registration.h"

#include <memory>

#include "framework/data/local_data_manager.h"
#include "tools/notes/node_datas.h"
#include "tools/notes/node_ui.h"

void RegisterToolsNotes() {
    ScreenIds::Declare({UIEnum::Node, UIEnum::NodeItem});
    RegisterNoteScreens();
}

void RegisterNotesRecordSection() {
    LocalDataManager::RegisterSection("nodeDatas", [] { return std::make_unique<NodeDatas>(); });
}
