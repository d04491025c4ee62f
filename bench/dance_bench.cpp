// Cost of reading a built-in dance track (191 frames of 33 landmarks), and of one
// frame of the dance room while it plays: one track frame, its 28 joint targets
// and filter, and the rig's bones turned; and of a frame at the app's 60 a second,
// where a track frame comes every other frame.
#include <benchmark/benchmark.h>

#include "activities/dance/dance_data.h"
#include "activities/dance/dance_room_manager.h"
#include "framework/core/mlog.h"
#include "platform/engine/core/log.h"
#include "platform/engine/core/runtime.h"

namespace {

constexpr const char* kContent = NORRA_SOURCE_DIR "/content";

std::string BuiltInTrack(engine::Runtime& rt) {
    engine::TextAsset* text = rt.resources().LoadText("DanceDatas/DanceData1");
    return text ? text->text : std::string();
}

void BM_ReadDanceTrack(benchmark::State& state) {
    engine::Runtime::Options o;
    o.contentRoot = kContent;
    engine::Runtime rt(o);
    const std::string text = BuiltInTrack(rt);
    for (auto _ : state) {
        auto track = PosDatas::Parse(text, "DanceData1", nullptr);
        benchmark::DoNotOptimize(track);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
}
BENCHMARK(BM_ReadDanceTrack)->Unit(benchmark::kMillisecond);

// A dance room with the second built-in track playing.
struct DanceRoom {
    DanceRoom() : rt(Options()) {
        engine::Log::SetEnabled(false);
        MLog::SetLogger(false, false, false);
        DanceRoomManager::RegisterTemplates();
        auto* room = rt.Instantiate("DanceRoomManager")->GetComponent<DanceRoomManager>();
        UpdateModlePos* play = room->updateModlePos.get();
        play->InitGroup();
        DanceData track(1);
        track.totalFrame = DanceData::kBuiltInFrames;
        track.frameRate = DanceData::kBuiltInFrameRate;
        track.data = BuiltInTrack(rt);
        track.DecodeData();
        playing = play->FlushData(track);
        play->ShowDance();
    }
    static engine::Runtime::Options Options() {
        engine::Runtime::Options o;
        o.contentRoot = kContent;
        return o;
    }
    engine::Runtime rt;
    bool playing = false;
};

void BM_DanceFrame(benchmark::State& state) {
    DanceRoom room;
    if (!room.playing) {
        state.SkipWithError("the built-in track does not play");
        return;
    }
    for (auto _ : state) room.rt.Step(1.0f / 30);  // one physics step and one rendered frame
}
BENCHMARK(BM_DanceFrame)->Unit(benchmark::kMicrosecond);

// As the app draws it, 60 frames a second: the track's 30 steps a second fall on every
// other frame, and the rig is posed on every frame.
void BM_DanceFrameAt60(benchmark::State& state) {
    DanceRoom room;
    if (!room.playing) {
        state.SkipWithError("the built-in track does not play");
        return;
    }
    for (auto _ : state) room.rt.Step(1.0f / 60);
}
BENCHMARK(BM_DanceFrameAt60)->Unit(benchmark::kMicrosecond);

}  // namespace
