#pragma once
// The dance room: a full-screen scene of the app view where a copy of the
// character performs the recorded tracks. The manager keeps the tracks, the one
// that plays, showing and hiding, and the bookkeeping of importing a track from a
// video (the phone decodes it and reports start, each frame and the end). The
// strip controller shows one page per track; swiping up and down changes track.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "activities/dance/dance_data.h"
#include "activities/dance/pose_playback.h"
#include "framework/core/base_instance.h"
#include "platform/engine/core/math.h"
#include "platform/engine/core/per_runtime.h"
#include "platform/engine/ui/widgets.h"

class DanceUIManager;

/// One page of the strip: back, add and cancel buttons and the import's progress.
class DanceRoomMainUI : public engine::Component {
  public:
    engine::Handle<engine::Image> PercentImage;
    engine::Handle<engine::Text> PercentText;
    int TotalFrame = 0;
    int CurrentFrame = 0;
    engine::Handle<engine::Button> BackBtn, AddDataBtn, CancelBtn;
    engine::Handle<engine::Object> LoadingObj;
    engine::Handle<engine::Object> LoadingText;

    void OnInit() { ResetUI(); }
    /// The add button shown, the cancel button and the progress panel hidden.
    void ResetUI();
    void SetActiveLoadingText(bool isActive);
    void OnStartDecode(int totalFrame);
    void OnDecodeFrame();
    void OnDecodeFinish();
    /// The progress as shown: fill 0..1 and "n%".
    float fill() const;
    std::string percentText() const;
};

class DanceUIManager : public engine::Component {
  public:
    static constexpr float kGlideSeconds = 0.25f;
    std::vector<engine::Handle<DanceRoomMainUI>> mainUIs;
    engine::Handle<DanceRoomMainUI> CurrentDanceRoomMainUI;
    engine::Handle<DanceRoomManager> danceRoomManager;
    engine::Vector3 touchStart{}, touchLast{}, touchNow{};
    engine::Handle<engine::Object> UIsTransform;
    float moveSpeed = 50;
    int TotalDatanum = 0;
    int CurrentDataIndex = 1;
    bool IsMoveSelf = false;
    bool PosLocked = true;
    engine::Handle<engine::Slider> slider;

    void OnInit(int totalDatanum, int currentDataIndex);
    engine::Handle<DanceRoomMainUI> CreatMainUI();
    void OnHandMove(float moveDisance);
    void OnClickBack();
    void OnAddDataBtnPressed();
    void OnCancelLoadBtnPressed();
    void OnStartDecode(int totalFrame);
    void OnDecodeFrame();
    void OnDecodeFinish();
    /// Puts page `index` (from 1) in view at once, as a finished glide does.
    void ShowPage(int index) { EndGlide(index); }
    /// The strip's vertical position (its anchored y).
    float stripY() const { return stripY_; }

  protected:
    void Update() override;

  private:
    void SetStripY(float y);
    void EndGlide(int index);
    float stripY_ = 0;
};

class DanceRoomManager : public BaseInstance<DanceRoomManager> {
  public:
    static void RegisterTemplates();
    /// The built-in tracks' text assets.
    static constexpr const char* kBuiltInTrackAssets[] = {
        "DanceDatas/DanceData0", "DanceDatas/DanceData1", "DanceDatas/DanceData2"};

    engine::Handle<engine::Object> gameoRoot;
    engine::Handle<UpdateModlePos> updateModlePos;
    std::vector<std::string> initDanceDatas;
    engine::Handle<DanceUIManager> danceUIManager;
    engine::Handle<engine::Object> danceModel;
    static inline engine::PerRuntime<bool> IsInDanceRoom = false;
    std::string danceDataDir;
    int currentDanceIndex = 1;
    int decodeFrameRate = 0, decodeTotalFrame = 0;
    std::string decodeAudioPath, decodeDancePath;
    std::map<int, std::shared_ptr<DanceData>> danceDatas;
    bool IsDecodingData = false;
    bool decodeFinished = false;

    void ShowDanceRoom();
    void HideDanceRoom();
    void PauseDanceRoom();
    void ResumeDanceRoom();
    /// Makes a track play; false when it cannot (the track playing stays).
    bool UpdateDanceDate(DanceData& data);
    void OnPlayerChangeDance(bool IsUpDo);
    void PlayMusic();
    void SelectVideo();
    void OnStartDecode(int totalFrame, int frame);
    void OnDecodeFrame();
    void OnDecodeFinish(const std::string& audioPath, const std::string& dancePath);
    /// Stops the phone's decoder and forgets the import.
    void CancelDecode();
    DanceData* CurrentTrack() const;

  protected:
    void OnInit() override;
    void Update() override;
    void OnDestroy() override;

  private:
    void StoreDecodedTrack();
};
