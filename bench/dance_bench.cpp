// Cost of reading a built-in dance track (191 frames of 33 landmarks), and of one
// frame of the dance room while it plays: one track frame, its 28 joint targets
// and filter, and the rig's bones turned.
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

void BM_DanceFrame(benchmark::State& state) {
    engine::Runtime::Options o;
    o.contentRoot = kContent;
    engine::Runtime rt(o);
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
    if (!play->FlushData(track)) {
        state.SkipWithError("the built-in track does not play");
        return;
    }
    play->ShowDance();
    for (auto _ : state) rt.Step(1.0f / 30);  // one physics step and one rendered frame
}
BENCHMARK(BM_DanceFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
