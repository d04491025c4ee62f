/*
 * Reads sets of named face clips from JSON, plays one clip at a time, and holds the blend-shape
 * weights a clip puts on a mesh. A player first copies clips in, then SetClip chooses one and Play
 * starts it; after that a stage hook moves the time forward. Weights go to the mesh once, in Play,
 * so Advance changes only the time and the playing flag.
 */
#include "platform/engine/animation/face.h"

#include <cmath>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "platform/engine/core/files.h"
#include "platform/engine/core/format.h"
#include "platform/engine/core/json_member.h"
#include "platform/engine/core/log.h"
#include "platform/engine/core/runtime.h"

namespace engine {

std::shared_ptr<const FaceClipSet> FaceClipSet::Parse(const std::string& json, std::string* error,
                                                      const std::string& source) {
    JsonErrors errors(source.empty() ? "face clips" : source);
    // A clip without a name leaves no set; a length, flag or weight of the wrong
    // type is reported and takes its default (a weight is left out).
    bool broken = false;
    // Every exit goes through here, so the caller gets the collected problems whether or not a set
    // comes back.
    auto finish = [&](std::shared_ptr<const FaceClipSet> set) {
        if (error) *error = errors.Joined();
        return broken ? nullptr : set;
    };
    const std::optional<nlohmann::json> doc = ParseJsonObject(json, errors);
    if (!doc) {
        broken = true;
        return finish(nullptr);
    }
    const JsonAt root(*doc, errors);
    auto set = std::make_shared<FaceClipSet>();
    if (root["clips"].present() && !root["clips"].value()->is_array()) broken = true;
    for (const JsonAt& c : root["clips"].Elements()) {
        if (!c.IsObject()) {
            // Reading goes on after a bad entry, so that one parse also covers the clips behind
            // it.
            broken = true;
            continue;
        }
        FaceClip f;
        auto name = c["name"].Need<std::string>();
        if (!name) broken = true;
        f.name = name.value_or(std::string());
        f.length = c["length"].Or(f.length);
        f.loop = c["loop"].Or(f.loop);
        for (const auto& [shape, w] : c["weights"].Members())
            if (auto weight = w.Get<float>()) f.weights[shape] = *weight;
        set->clips.push_back(std::move(f));
    }
    return finish(set);
}

std::shared_ptr<const FaceClipSet> FaceClipSet::LoadFile(const std::string& path,
                                                         std::string* error) {
    return LoadParsedOnce<FaceClipSet>(path, error);
}

void ClipPlayer::Awake() {
    // The hook captures this, so it must not outlive the component; OnDestroy removes it. While
    // the component is disabled the clip's time stands still.
    hook_ = runtime().AddStageHook(Stage::Animators, [this] {
        if (isActiveAndEnabled()) Advance(runtime().time().deltaTime);
    });
}

void ClipPlayer::OnDestroy() {
    if (hook_) runtime().RemoveStageHook(hook_);
    hook_ = 0;
}

void ClipPlayer::AddClips(const FaceClipSet& set) {
    for (auto& c : set.clips) AddClip(c);
}

const FaceClip* ClipPlayer::GetClip(const std::string& name) const {
    auto it = clips_.find(name);
    return it == clips_.end() ? nullptr : &it->second;
}

bool ClipPlayer::SetClip(const std::string& name) {
    if (!HasClip(name)) return false;
    clip_ = name;
    // Adding another clip of this name later overwrites the entry this points to, so playback sees
    // the new data. time_ and playing_ are left alone: a running player goes on from its present
    // time.
    current_ = GetClip(name);
    return true;
}

bool ClipPlayer::Play() {
    const FaceClip* c = GetClip(clip_);
    if (!c) return false;
    playing_ = true;
    time_ = 0;
    ++playCount_;
    // Shapes the mesh lacks are skipped, and shapes the clip does not name keep the weight they
    // had.
    if (!c->weights.empty())
        if (auto* mesh = gameObject().GetComponent<BlendShapeMesh>())
            for (auto& [shape, w] : c->weights)
                if (int i = mesh->GetBlendShapeIndex(shape); i >= 0)
                    mesh->SetBlendShapeWeight(i, w);
    return true;
}

void ClipPlayer::Stop() {
    playing_ = false;
    time_ = 0;
}

void ClipPlayer::Advance(float dt) {
    if (!playing_) return;
    const FaceClip* c = current_ ? current_ : GetClip(clip_);
    if (!c) {
        playing_ = false;
        return;
    }
    time_ += dt;
    // With length 2, time 1.95 and dt 0.1 give 2.05: a looping clip goes on at 0.05, any other
    // stops and holds at 2.
    if (time_ >= c->length) {
        // A remainder, not repeated subtraction: a length far below a frame (content
        // may give any) would take forever, or never end once the step is lost to rounding.
        if (c->loop && c->length > 0)
            time_ = std::fmod(time_, c->length);
        else {
            time_ = c->length;
            playing_ = false;
        }
    }
}

int BlendShapeMesh::AddBlendShape(const std::string& name) {
    // names_ and weights_ grow together, so one index serves both; the third shape added gets
    // index 2.
    names_.push_back(name);
    weights_.push_back(0);
    return static_cast<int>(names_.size()) - 1;
}

int BlendShapeMesh::GetBlendShapeIndex(const std::string& name) const {
    // The first match wins, so a second shape added under the same name can be reached only by its
    // index.
    for (size_t i = 0; i < names_.size(); ++i)
        if (names_[i] == name) return static_cast<int>(i);
    return -1;
}

void BlendShapeMesh::SetBlendShapeWeight(int index, float weight) {
    if (index < 0 || index >= blendShapeCount()) {
        Log::Error(Format("{0}: blend shape index {1} out of range", gameObject().name(), index));
        return;
    }
    weights_[index] = weight;
    // Counts each accepted call, even one that leaves the weight as it was.
    ++setCount_;
}

float BlendShapeMesh::GetBlendShapeWeight(int index) const {
    if (index < 0 || index >= blendShapeCount()) return 0;
    return weights_[index];
}

}  // namespace engine
