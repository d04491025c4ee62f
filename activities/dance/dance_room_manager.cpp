/*
 * Runs the room in three layers: the manager owns the tracks and hands one to the playback, the
 * strip turns drags into page changes, and a page shows import progress. A swipe travels from
 * strip to manager to playback; import reports travel from manager to strip to the page in view.
 * Pages count from 1 and tracks from 0, so both indexes must step together. IsDecodingData gates
 * it all: set when an import starts, cleared on cancel or once the track is stored, it blocks
 * dragging and leaving. The end report is only noted, and a later Update stores the track.
 */
#include "activities/dance/dance_room_manager.h"

#include <algorithm>
#include <cmath>

#include "activities/dance/dance_files_util.h"
#include "framework/core/mlog.h"
#include "framework/data/local_data_manager.h"
#include "framework/ui/ui_manager.h"
#include "platform/engine/animation/animator.h"
#include "platform/engine/core/prefs.h"
#include "platform/engine/core/resources.h"
#include "platform/engine/core/runtime.h"
#include "platform/engine/scene/input.h"
#include "wallpaper/bridge/live_wallpaper_manager_droid.h"

namespace {

// A stored track count past this is taken as damaged, not as that many files.
constexpr int kMostTracks = 1000;

float ScreenHeight() {
    return static_cast<float>(engine::Screen::height());
}

// Looked up through the current runtime on each call, so no reference is held past that runtime.
engine::PrefStore& Prefs() {
    return engine::Runtime::Current().prefs();
}

}  // namespace

// ---- a page ----

void DanceRoomMainUI::ResetUI() {
    // The handles are tested one by one, so a page lacking some of its widgets still works.
    if (AddDataBtn) AddDataBtn->gameObject().SetActive(true);
    if (CancelBtn) CancelBtn->gameObject().SetActive(false);
    if (LoadingObj) LoadingObj->SetActive(false);
}

void DanceRoomMainUI::SetActiveLoadingText(bool isActive) {
    if (LoadingText) LoadingText->SetActive(isActive);
}

float DanceRoomMainUI::fill() const {
    // An import that announced no frames shows no progress rather than dividing by 0.
    if (TotalFrame <= 0) return 0;
    // Capped at 1, because CurrentFrame has no bound of its own: 45 of 180 frames give 0.25, 200
    // of 180 give 1.
    return std::min(1.0f, static_cast<float>(CurrentFrame) / static_cast<float>(TotalFrame));
}

std::string DanceRoomMainUI::percentText() const {
    // The cast drops the fraction, so 2 frames of 3 read "66%".
    return std::to_string(static_cast<int>(fill() * 100)) + "%";
}

void DanceRoomMainUI::OnStartDecode(int totalFrame) {
    if (AddDataBtn) AddDataBtn->gameObject().SetActive(false);
    if (CancelBtn) CancelBtn->gameObject().SetActive(true);
    if (LoadingObj) LoadingObj->SetActive(true);
    // Both counters start afresh, so a cancelled import leaves nothing behind in the next one's
    // progress.
    TotalFrame = totalFrame;
    CurrentFrame = 0;
    if (PercentImage) PercentImage->fillAmount = 0;
    if (PercentText) PercentText->text = "0%";
}

void DanceRoomMainUI::OnDecodeFrame() {
    // Reports carry no frame number; one call counts as one frame.
    ++CurrentFrame;
    if (PercentImage) PercentImage->fillAmount = fill();
    if (PercentText) PercentText->text = percentText();
}

void DanceRoomMainUI::OnDecodeFinish() {
    // Set to full outright, whatever the count reached, since fewer frames may have been reported
    // than announced.
    if (PercentImage) PercentImage->fillAmount = 1;
    if (PercentText) PercentText->text = "100%";
    if (AddDataBtn) AddDataBtn->gameObject().SetActive(true);
    if (CancelBtn) CancelBtn->gameObject().SetActive(false);
    if (LoadingObj) LoadingObj->SetActive(false);
}

// ---- the strip ----

void DanceUIManager::OnInit(int totalDatanum, int currentDataIndex) {
    if (slider) {
        slider->SetRange(1, static_cast<float>(std::max(1, totalDatanum)), true);
        // Set without notifying, so that showing the page number does not itself count as a
        // change.
        slider->SetValueWithoutNotify(static_cast<float>(currentDataIndex));
    }
    IsMoveSelf = false;
    TotalDatanum = totalDatanum;
    CurrentDataIndex = currentDataIndex;
    for (int i = 0; i < totalDatanum; ++i) {
        // Page i hangs i screens below the strip's origin, and raising the strip by
        // currentDataIndex - 1 screens brings the wanted page into view. At a height of 2000, page
        // 3 lies at -4000 and the strip moves to 4000.
        auto page = CreatMainUI();
        if (auto* rect = page ? page->gameObject().GetComponent<engine::RectTransform>() : nullptr)
            rect->SetAnchoredPosition({0, -static_cast<float>(i) * ScreenHeight()});
    }
    // The max keeps an index of 0 from going negative, which the cast would turn into a huge
    // size_t.
    const size_t inView = static_cast<size_t>(std::max(currentDataIndex - 1, 0));
    if (inView < mainUIs.size()) {
        CurrentDanceRoomMainUI = mainUIs[inView];
        // CreatMainUI turns this text on for a new page; the page in view is the one that goes
        // without it.
        if (CurrentDanceRoomMainUI) CurrentDanceRoomMainUI->SetActiveLoadingText(false);
    }
    SetStripY(ScreenHeight() * static_cast<float>(currentDataIndex - 1));
}

engine::Handle<DanceRoomMainUI> DanceUIManager::CreatMainUI() {
    engine::Object* parent = UIsTransform ? UIsTransform.get() : &gameObject();
    // The page is not yet in mainUIs here, so size() + 1 numbers the first one 1.
    engine::Object& pageObject =
        engine::ui::Node(*parent, "DanceRoomMainUI" + std::to_string(mainUIs.size() + 1),
                         {static_cast<float>(engine::Screen::width()), ScreenHeight()});
    auto* page = pageObject.AddComponent<DanceRoomMainUI>();
    engine::Button& back = engine::ui::AddButton(pageObject, "BackBtn");
    engine::Button& add = engine::ui::AddButton(pageObject, "AddDataBtn");
    engine::Button& cancel = engine::ui::AddButton(pageObject, "CancelBtn");
    // The buttons of all pages call this one controller, which acts on the manager or the page in
    // view, so the handlers need not know which page was pressed.
    back.onClick.Bind<&DanceUIManager::OnClickBack>(this);
    add.onClick.Bind<&DanceUIManager::OnAddDataBtnPressed>(this);
    cancel.onClick.Bind<&DanceUIManager::OnCancelLoadBtnPressed>(this);
    page->BackBtn = engine::Handle<engine::Button>(&back);
    page->AddDataBtn = engine::Handle<engine::Button>(&add);
    page->CancelBtn = engine::Handle<engine::Button>(&cancel);
    engine::Object& loading = engine::ui::Node(pageObject, "LoadingObj");
    engine::Image& percent = engine::ui::AddImage(loading, "PercentImage");
    percent.type = engine::Image::Type::Filled;
    page->PercentImage = engine::Handle<engine::Image>(&percent);
    page->PercentText =
        engine::Handle<engine::Text>(&engine::ui::AddText(loading, "PercentText", "0%"));
    page->LoadingObj = loading.handle();
    page->LoadingText = engine::ui::AddText(pageObject, "LoadingText").gameObject().handle();
    // Needs the button and LoadingObj handles set above, since it shows and hides those objects.
    page->OnInit();
    page->SetActiveLoadingText(true);
    engine::Handle<DanceRoomMainUI> h(page);
    mainUIs.push_back(h);
    return h;
}

void DanceUIManager::SetStripY(float y) {
    // Recorded even when there is no strip object, because OnHandMove builds each new position on
    // this value.
    stripY_ = y;
    if (UIsTransform)
        if (auto* rect = UIsTransform->GetComponent<engine::RectTransform>())
            rect->SetAnchoredPosition({rect->anchoredPosition().x, y});
}

void DanceUIManager::OnHandMove(float moveDisance) {
    const float dt = runtime().time().deltaTime;
    // The position of the last page, and so the upper end of the strip's travel: 3 pages at a
    // height of 2000 give 4000. With moveSpeed 50, a drag of 10 in a frame of 0.02 s moves the
    // strip by 50 * 10 * 0.02 = 10.
    const float top = ScreenHeight() * static_cast<float>(std::max(0, TotalDatanum - 1));
    SetStripY(engine::Clamp(stripY_ + moveSpeed * moveDisance * dt, 0, top));
}

void DanceUIManager::Update() {
    DanceRoomManager* room = danceRoomManager.get();
    // No dragging during an import, whose progress is on the page in view, nor during a glide,
    // which ends by placing the strip itself.
    if ((room && room->IsDecodingData) || IsMoveSelf) return;
    using engine::Input;
    if (Input::GetMouseButtonDown(0)) {
        touchStart = touchLast = touchNow = Input::mousePosition();
        // Only a press seen here unlocks dragging, so a touch that began during a glide has no
        // effect until the next press.
        PosLocked = false;
    }
    if (!PosLocked && Input::GetMouseButton(0)) {
        touchNow = Input::mousePosition();
        OnHandMove(touchNow.y - touchLast.y);
        touchLast = touchNow;
    }
    if (Input::GetMouseButtonUp(0) && !PosLocked) {
        // Both stay set after the release: IsMoveSelf until EndGlide, PosLocked until a new press.
        // One gesture therefore changes the track at most once.
        IsMoveSelf = PosLocked = true;
        const float moved = touchNow.y - touchStart.y;
        // The finger's whole way from press to release counts, not the strip's travel. At a height
        // of 2000 it must exceed 500; a shorter drag returns to the same page.
        if (std::fabs(moved) > 0.25f * ScreenHeight()) {
            const bool up = moved > 0;
            const int candidate = CurrentDataIndex + (up ? 1 : -1);
            const int clamped = std::clamp(candidate, 1, std::max(1, TotalDatanum));
            // A step past either end is dropped: on page 3 of 3 a swipe up gives 4, clamped to 3,
            // so neither page nor track changes. Otherwise the manager takes the same step, which
            // keeps the track key at page - 1.
            if (clamped == candidate) {
                CurrentDataIndex = candidate;
                if (room) room->OnPlayerChangeDance(up);
                if (slider) slider->SetValueWithoutNotify(static_cast<float>(CurrentDataIndex));
            }
        }
        touchStart = touchNow;
        const int index = CurrentDataIndex;
        // The strip glides to the page in view; it snaps to whole units when it arrives.
        engine::Handle<DanceUIManager> self(this);
        // The handle yields null once this controller is gone, so a late call does nothing. The
        // index is captured by value, fixed at the release.
        Invoke("Glide", kGlideSeconds, [self, index] {
            if (DanceUIManager* m = self.get()) m->EndGlide(index);
        });
    }
}

void DanceUIManager::EndGlide(int index) {
    SetStripY(std::round(ScreenHeight() * static_cast<float>(index - 1)));
    // The page being left gets its text back before the handle moves on, and the new page loses it
    // afterwards. When both are the same page, this order leaves the text hidden, as it should be
    // in view.
    if (CurrentDanceRoomMainUI) CurrentDanceRoomMainUI->SetActiveLoadingText(true);
    const size_t at = static_cast<size_t>(std::max(index - 1, 0));
    if (at < mainUIs.size()) CurrentDanceRoomMainUI = mainUIs[at];
    if (CurrentDanceRoomMainUI) CurrentDanceRoomMainUI->SetActiveLoadingText(false);
    IsMoveSelf = false;
}

void DanceUIManager::OnClickBack() {
    DanceRoomManager* room = danceRoomManager.get();
    // A running import has to finish or be cancelled before the room can be left.
    if (!room || room->IsDecodingData) return;
    room->HideDanceRoom();
}

void DanceUIManager::OnAddDataBtnPressed() {
    if (DanceRoomManager* room = danceRoomManager.get()) room->SelectVideo();
}

void DanceUIManager::OnCancelLoadBtnPressed() {
    // Cancelling first clears IsDecodingData, so frame or end reports that still arrive are
    // ignored and cannot touch the pages reset below.
    if (DanceRoomManager* room = danceRoomManager.get()) room->CancelDecode();
    for (auto& page : mainUIs)
        if (page) page->ResetUI();
}

void DanceUIManager::OnStartDecode(int totalFrame) {
    if (CurrentDanceRoomMainUI) CurrentDanceRoomMainUI->OnStartDecode(totalFrame);
}

void DanceUIManager::OnDecodeFrame() {
    if (CurrentDanceRoomMainUI) CurrentDanceRoomMainUI->OnDecodeFrame();
}

void DanceUIManager::OnDecodeFinish() {
    if (CurrentDanceRoomMainUI) {
        CurrentDanceRoomMainUI->OnDecodeFinish();
        CurrentDanceRoomMainUI->SetActiveLoadingText(true);
    }
    // The new page goes last and into view at once, with no glide. With 3 tracks before, total and
    // index become 4, the page lies 3 screens down and the strip rises 3 screens, matching key 3
    // in the manager.
    TotalDatanum += 1;
    CurrentDataIndex = TotalDatanum;
    if (slider) {
        slider->SetRange(1, static_cast<float>(TotalDatanum), true);
        slider->SetValueWithoutNotify(static_cast<float>(CurrentDataIndex));
    }
    auto page = CreatMainUI();
    if (auto* rect = page ? page->gameObject().GetComponent<engine::RectTransform>() : nullptr)
        rect->SetAnchoredPosition({0, -static_cast<float>(CurrentDataIndex - 1) * ScreenHeight()});
    CurrentDanceRoomMainUI = page;
    if (page) page->SetActiveLoadingText(false);
    SetStripY(ScreenHeight() * static_cast<float>(CurrentDataIndex - 1));
    for (auto& p : mainUIs)
        if (p) p->ResetUI();
}

// ---- the manager ----

void DanceRoomManager::OnInit() {
    IsDecodingData = false;
    danceDataDir = DanceData::DanceDataDir();
    if (updateModlePos) updateModlePos->InitGroup();
    if (gameoRoot) gameoRoot->SetActive(false);

    // The built-in tracks are written out at every start, so edits to them do not last.
    std::vector<std::string> builtInTexts;
    for (const std::string& asset : initDanceDatas) {
        engine::TextAsset* text = runtime().resources().LoadText(asset);
        if (!text) MLog::Error("dance room: no built-in track " + asset);
        // A missing asset still adds an empty text, so that position i in this list remains track
        // i.
        builtInTexts.push_back(text ? text->text : std::string());
    }
    if (!danceDataDir.empty() && DanceFilesUtil::InitDirectory(danceDataDir)) {
        for (size_t i = 0; i < builtInTexts.size(); ++i)
            DanceFilesUtil::CreateFileInPersistentData(DanceData::BuiltInPath(static_cast<int>(i)),
                                                       builtInTexts[i]);
    } else if (danceDataDir.empty()) {
        MLog::Warn(
            "dance room: no persistent data folder; the built-in tracks are read from the "
            "app's own files and imports cannot be kept");
    }

    // A count that was never stored stands for the built-in tracks alone.
    int n = Prefs().GetInt("DanceDatasLength", DanceData::kBuiltInTracks);
    if (n < DanceData::kBuiltInTracks || n > kMostTracks) {
        MLog::Error("dance room: stored track count " + std::to_string(n) + " is out of range; " +
                    std::to_string(DanceData::kBuiltInTracks) + " used");
        n = std::clamp(n, DanceData::kBuiltInTracks, kMostTracks);
    }
    danceDatas.clear();
    // Keys run from 0 without gaps; StoreDecodedTrack relies on this when it takes the map's size
    // as the next free key.
    for (int key = 0; key < n; ++key) {
        auto track = std::make_shared<DanceData>(key);
        if (danceDataDir.empty() && key < static_cast<int>(builtInTexts.size())) {
            // No folder to write them to: the built-in tracks are read as shipped.
            track->totalFrame = DanceData::kBuiltInFrames;
            track->frameRate = DanceData::kBuiltInFrameRate;
            track->data = builtInTexts[static_cast<size_t>(key)];
            // A track with empty text is not decoded but keeps its key, so the tracks after it do
            // not shift.
            if (!track->data.empty()) track->DecodeData();
        } else {
            track->ReadData();
        }
        danceDatas[key] = track;
    }
    // Written back so that a count corrected above is not met again at the next start.
    Prefs().SetInt("DanceDatasLength", static_cast<int>(danceDatas.size()));

    // The default of 1 is a key, so a first start opens the second track, shown as page 2.
    currentDanceIndex = Prefs().GetInt("CurrentDanceDataIndex", 1);
    if (!danceDatas.count(currentDanceIndex)) {
        MLog::Error("dance room: stored track " + std::to_string(currentDanceIndex) +
                    " does not exist; track 1 used");
        currentDanceIndex = 1;
    }
    // The strip counts pages from 1, the tracks from 0: track k is page k + 1.
    if (danceUIManager)
        danceUIManager->OnInit(static_cast<int>(danceDatas.size()), currentDanceIndex + 1);

    engine::Handle<DanceRoomManager> self(this);
    // Added under this manager as the key, which OnDestroy uses to remove the entry. The captured
    // handle yields null if a report comes after the manager is gone.
    LiveWallpaperManagerDroid::onStartDecode.Add(this, [self](int totalFrame, int frame) {
        if (DanceRoomManager* m = self.get()) m->OnStartDecode(totalFrame, frame);
    });
    LiveWallpaperManagerDroid::onDecodeFrame.Add(this, [self] {
        if (DanceRoomManager* m = self.get()) m->OnDecodeFrame();
    });
    LiveWallpaperManagerDroid::onDecodeFinish.Add(this,
                                                  [self](std::string audio, std::string dance) {
                                                      if (DanceRoomManager* m = self.get())
                                                          m->OnDecodeFinish(audio, dance);
                                                  });
}

void DanceRoomManager::OnDestroy() {
    // These events are static and do not end with the manager, so its entries are taken out here.
    // IsInDanceRoom is static too, and is cleared so the room does not still count as open.
    LiveWallpaperManagerDroid::onStartDecode.Remove(this);
    LiveWallpaperManagerDroid::onDecodeFrame.Remove(this);
    LiveWallpaperManagerDroid::onDecodeFinish.Remove(this);
    if (IsInDanceRoom) IsInDanceRoom = false;
}

DanceData* DanceRoomManager::CurrentTrack() const {
    auto it = danceDatas.find(currentDanceIndex);
    return it == danceDatas.end() ? nullptr : it->second.get();
}

void DanceRoomManager::ShowDanceRoom() {
    // The playback is reset and given its track before the room becomes visible. The app's own
    // canvas is then off until the room is hidden or paused.
    if (updateModlePos) updateModlePos->ResetFrame();
    if (DanceData* track = CurrentTrack()) UpdateDanceDate(*track);
    IsInDanceRoom = true;
    if (gameoRoot) gameoRoot->SetActive(true);
    if (UIManager::IsInit())
        if (engine::Object* canvas = UIManager::Instance()->canvas.get()) canvas->SetActive(false);
}

bool DanceRoomManager::UpdateDanceDate(DanceData& data) {
    if (danceModel)
        if (auto* animator = danceModel->GetComponent<engine::Animator>()) {
            animator->SetInt("animation", 1);
            // An enabled animator would pose the same model that the playback is about to move.
            animator->SetEnabled(false);
        }
    Prefs().SetInt("CurrentDanceDataIndex", currentDanceIndex);
    MLog::Log("解析跳舞数据");
    // ShowDance is reached only after FlushData has accepted the track.
    if (!updateModlePos || !updateModlePos->FlushData(data)) {
        MLog::Error("解析跳舞数据 失败 " + std::to_string(data.index));
        return false;
    }
    updateModlePos->ShowDance();
    MLog::Log("解析跳舞数据 成功");
    return true;
}

void DanceRoomManager::HideDanceRoom() {
    IsInDanceRoom = false;
    if (gameoRoot) gameoRoot->SetActive(false);
    if (UIManager::IsInit())
        if (engine::Object* canvas = UIManager::Instance()->canvas.get()) canvas->SetActive(true);
    LiveWallpaperManagerDroid::Instance()->stopMusic();
    Prefs().SetInt("CurrentDanceDataIndex", currentDanceIndex);
}

void DanceRoomManager::PauseDanceRoom() {
    // IsInDanceRoom stays true through a pause, which is how ResumeDanceRoom knows there is a room
    // to bring back; HideDanceRoom clears it.
    if (!IsInDanceRoom) return;
    if (gameoRoot) gameoRoot->SetActive(false);
    if (UIManager::IsInit())
        if (engine::Object* canvas = UIManager::Instance()->canvas.get()) canvas->SetActive(true);
    if (updateModlePos) updateModlePos->PauseDance();
    LiveWallpaperManagerDroid::Instance()->stopMusic();
}

void DanceRoomManager::ResumeDanceRoom() {
    if (!IsInDanceRoom) return;
    if (gameoRoot) gameoRoot->SetActive(true);
    if (UIManager::IsInit())
        if (engine::Object* canvas = UIManager::Instance()->canvas.get()) canvas->SetActive(false);
    if (updateModlePos) updateModlePos->ContinueDance();
}

void DanceRoomManager::OnPlayerChangeDance(bool IsUpDo) {
    const int next = currentDanceIndex + (IsUpDo ? 1 : -1);
    // Looked up before the index changes, so a step to a key that does not exist leaves the
    // current track as it is.
    auto it = danceDatas.find(next);
    if (it == danceDatas.end()) return;
    currentDanceIndex = next;
    UpdateDanceDate(*it->second);
}

void DanceRoomManager::PlayMusic() {
    if (!LocalDataManager::IsInit() || !LocalDataManager::Instance()->musicEnable()) return;
    MLog::Log("准备播放音效 1");
    DanceData* track = CurrentTrack();
    if (track && !track->audioPath.empty()) {
        MLog::Log("准备播放音效 2");
        MLog::Log("准备播放音效 5");
    }
}

void DanceRoomManager::SelectVideo() {
    // The size is the key that StoreDecodedTrack will give the new track: with tracks 0 to 2 the
    // import is named "DanceData3".
    LiveWallpaperManagerDroid::Instance()->SelectVideo("DanceData" +
                                                       std::to_string(danceDatas.size()));
}

void DanceRoomManager::OnStartDecode(int totalFrame, int frame) {
    if (IsDecodingData) {
        MLog::Warn("dance room: a second import start while one runs is ignored");
        return;
    }
    // Total and rate are kept for StoreDecodedTrack, because the end report brings only the two
    // paths.
    decodeTotalFrame = totalFrame;
    if (danceUIManager) danceUIManager->OnStartDecode(totalFrame);
    decodeFrameRate = frame;
    IsDecodingData = true;
    decodeFinished = false;
    MLog::Log("开始解析音频");
}

void DanceRoomManager::OnDecodeFrame() {
    if (!IsDecodingData) {
        MLog::Warn("dance room: a decoded frame with no import running is ignored");
        return;
    }
    if (danceUIManager) danceUIManager->OnDecodeFrame();
}

void DanceRoomManager::OnDecodeFinish(const std::string& audioPath, const std::string& dancePath) {
    MLog::Log("OnDecodeFinish");
    if (!IsDecodingData) {
        MLog::Warn("dance room: an import end with no import running is ignored");
        return;
    }
    // The end is only noted here. IsDecodingData stays set until Update has stored the track, so a
    // second start is still refused and a cancel can still drop the result.
    decodeAudioPath = audioPath;
    decodeDancePath = dancePath;
    decodeFinished = true;
}

void DanceRoomManager::CancelDecode() {
    LiveWallpaperManagerDroid::Instance()->StopDecode();
    // Clearing both flags also drops an end that was reported but not yet stored.
    IsDecodingData = false;
    decodeFinished = false;
}

void DanceRoomManager::Update() {
    if (!decodeFinished) return;
    // Cleared before storing, so one end report stores one track.
    decodeFinished = false;
    if (!IsDecodingData) return;  // cancelled in between
    StoreDecodedTrack();
}

void DanceRoomManager::StoreDecodedTrack() {
    MLog::Log("Save Dance 2");
    // With keys 0 to 2 present, the new track takes key 3 and the stored count becomes 4.
    const int n = static_cast<int>(danceDatas.size());
    auto track = std::make_shared<DanceData>(n);
    MLog::Log("Save Dance 3");
    danceDatas[n] = track;
    Prefs().SetInt("DanceDatasLength", n + 1);
    MLog::Log("Save Dance 4");
    track->SaveData(decodeTotalFrame, decodeFrameRate, decodeDancePath, decodeAudioPath);
    MLog::Log("Save Dance 5");
    currentDanceIndex = n;
    MLog::Log("Save Dance 6");
    MLog::Log("Save Dance 7");
    IsDecodingData = false;
    if (danceUIManager) danceUIManager->OnDecodeFinish();
}
