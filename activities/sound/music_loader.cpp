/*
 * Fetches a sound file through a file URL, decodes it as WAV and plays it on the component's own
 * source. PlayMusic only starts the LoadMusic routine, which waits for the request and touches the
 * source last, once a clip with samples exists.
 */
#include "activities/sound/music_loader.h"

#include "framework/core/mlog.h"
#include "platform/engine/core/log.h"
#include "platform/engine/network/http.h"

void MusicLoader::PlayMusic(const std::string& path) {
    MLog::Log("准备播放音效 3");
    StartRoutine(LoadMusic(path));
    MLog::Log("准备播放音效 4");
}

std::string MusicLoader::FileUrl(const std::string& path) {
    std::string url = "file://";
    size_t at = 0;
    while (at <= path.size()) {
        size_t slash = path.find('/', at);
        if (slash == std::string::npos) slash = path.size();
        url += engine::Http::Encode(std::string_view(path).substr(at, slash - at));
        if (slash < path.size()) url += '/';
        at = slash + 1;
    }
    return url;
}

// The path is taken by value because the routine outlives PlayMusic's reference across the wait.
engine::Routine MusicLoader::LoadMusic(std::string filepath) {
    const std::string url = FileUrl(filepath);
    MLog::Log("开始加载 " + url);
    auto request = engine::Http::Get(url);
    engine::WaitUntil done{[request] { return request->isDone; }};
    co_await done;
    if (!request->ok()) {
        engine::Log::Error(request->error.empty() ? "cannot load " + url : request->error);
        co_return;
    }
    MLog::Log(std::string("加载成功") + (request->isDone ? "True" : "False") + " " + url);
    std::string error;
    auto clip = engine::DecodeWav(filepath, request->bytes.data(), request->bytes.size(), &error);
    if (!clip || clip->samples.empty()) {
        // A file that is no sound keeps the clip that played before.
        engine::Log::Error("cannot decode " + url + ": " + (clip ? "no samples" : error));
        co_return;
    }
    MLog::Log("解析完成:" + clip->name);
    // Looked up only after the wait, since the source may have gone meanwhile; then nothing plays.
    engine::AudioSource* source = audioSource.get();
    if (!source) co_return;
    source->SetClip(std::move(clip));  // the previous clip goes with its last holder
    source->Play();
}

void SingController::Start() {
    selfMeshRender =
        engine::Handle<engine::BlendShapeMesh>(gameObject().GetComponent<engine::BlendShapeMesh>());
}

void SingController::ResetMeshRender(engine::BlendShapeMesh* mesh) {
    if (!mesh) return;
    for (int i = 0; i < mesh->blendShapeCount(); ++i) mesh->SetBlendShapeWeight(i, 0);
}
