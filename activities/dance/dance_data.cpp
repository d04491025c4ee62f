/*
 * Fills a dance track's record and turns its text file into frames. ReadData takes the numbers and
 * paths from constants or from the preference store, SaveData takes them from the caller and
 * stores them, and both then go through LoadAndDecode to DecodeData. Problems along the way are
 * collected in errors, while Playable judges the resulting values themselves.
 */
#include "activities/dance/dance_data.h"

#include "activities/dance/dance_files_util.h"
#include "framework/core/mlog.h"
#include "platform/engine/core/prefs.h"
#include "platform/engine/core/runtime.h"

namespace {
engine::PrefStore& Prefs() {
    return engine::Runtime::Current().prefs();
}
// Joins name and number without a separator: "TotalFrame" and 3 give "TotalFrame3". Reading and
// storing both use it, so a change here loses values already stored.
std::string Key(const char* name, int index) {
    return name + std::to_string(index);
}
}  // namespace

std::string DanceData::DanceDataDir() {
    const std::string& data = engine::Runtime::Current().persistentDataPath();
    // Without a writable folder there is no dance folder (never the file system's root).
    return data.empty() ? std::string() : data + "/DanceDatas";
}

std::string DanceData::BuiltInPath(int i) {
    std::string dir = DanceDataDir();
    return dir.empty() ? std::string() : dir + "/DanceData" + std::to_string(i) + ".txt";
}

void DanceData::ReadData() {
    errors.clear();
    // Index 1 gets 191 frames at rate 30 from DanceData1.txt; index 3 is looked up under
    // "TotalFrame3" and its companions.
    if (index < kBuiltInTracks) {
        totalFrame = kBuiltInFrames;
        frameRate = kBuiltInFrameRate;
        audioPath = "";
        dancePath = BuiltInPath(index);
    } else {
        // An index that was never stored gets 300 frames at rate 30 but an empty path, so it stops
        // at the path check below.
        totalFrame = Prefs().GetInt(Key("TotalFrame", index), 300);
        frameRate = Prefs().GetInt(Key("FrameRate", index), 30);
        audioPath = Prefs().GetString(Key("AudioPath", index), "");
        dancePath = Prefs().GetString(Key("DancePath", index), "");
    }
    if (dancePath.empty()) {
        MLog::Error("读取本地跳舞数据错误 " + std::to_string(index));
        errors.push_back("dance track " + std::to_string(index) + ": no file path");
        return;
    }
    LoadAndDecode();
}

// The values are stored before the file is read, so they remain in the preferences even if parsing
// fails. ReadData uses them only for indexes from 3 up.
void DanceData::SaveData(int totalFrame_, int frameRate_, const std::string& dancePath_,
                         const std::string& audioPath_) {
    errors.clear();
    totalFrame = totalFrame_;
    frameRate = frameRate_;
    dancePath = dancePath_;
    audioPath = audioPath_;
    Prefs().SetInt(Key("TotalFrame", index), totalFrame);
    Prefs().SetInt(Key("FrameRate", index), frameRate);
    Prefs().SetString(Key("AudioPath", index), audioPath);
    Prefs().SetString(Key("DancePath", index), dancePath);
    LoadAndDecode();
}

void DanceData::LoadAndDecode() {
    data = DanceFilesUtil::LoadTXTtoString(dancePath);
    // The loader returns "" for a missing, an unreadable and an empty file alike, so one message
    // stands for all three.
    if (data.empty()) {
        errors.push_back("dance track " + std::to_string(index) + ": " + dancePath +
                         " is missing or empty");
        return;
    }
    DecodeData();
}

void DanceData::DecodeData() {
    MLog::Log("解析json");
    const std::string source =
        dancePath.empty() ? "dance track " + std::to_string(index) : dancePath;
    // Dropped before parsing, so a failed parse does not leave the previous frames in place.
    posDatas.reset();
    // Parse adds to errors without a clearing here; ReadData and SaveData clear the list
    // beforehand.
    auto parsed = PosDatas::Parse(data, source, &errors);
    if (!parsed) {
        for (const std::string& e : errors) MLog::Error(e);
        return;
    }
    // Published as shared and const: someone still holding the previous frames keeps them
    // unchanged when the track is read again.
    posDatas = std::make_shared<const PosDatas>(std::move(*parsed));
    MLog::Log("FushData->InitData");
    MLog::Log("InitDataSuccess");
    MLog::Log("解析json完成");
    // The numbers beside the file must fit it; a track that cannot be timed is refused.
    const std::string track = "dance track " + std::to_string(index);
    // The checks run on after a failure, so one reading reports every problem.
    if (frameRate <= 0)
        errors.push_back(track + ": frame rate " + std::to_string(frameRate) + " is not positive");
    if (totalFrame <= 0)
        errors.push_back(track + ": frame count " + std::to_string(totalFrame) +
                         " is not positive");
    if (posDatas->datas.empty()) errors.push_back(track + ": the file holds no frames");
    for (const std::string& e : errors) MLog::Error(e);
    // A differing count is only a warning: with 191 frames announced and 180 as the last, the
    // track still plays.
    if (errors.empty() && posDatas->LastFrameNumber() != totalFrame)
        MLog::Warn(track + ": " + std::to_string(totalFrame) +
                   " frames announced, the file's last is " +
                   std::to_string(posDatas->LastFrameNumber()) +
                   "; frames missing from the file show every landmark at 0");
}

bool DanceData::Playable() const {
    return posDatas && !posDatas->datas.empty() && frameRate > 0 && totalFrame > 0;
}
