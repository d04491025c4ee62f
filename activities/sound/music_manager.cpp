/*
 * Builds the app's sound sources from one table, fills them with clips from the sound bundle and
 * plays them on request. The template builder creates the sources silent, each with the name of
 * its clip beside it; OnInit then asks the bundle for those clips, and each arrives in its own
 * callback. Effects test the sound switch when they are asked for, while the background music is
 * controlled by volume, refreshed each frame. The sound button flips the same switch and polls it
 * for its pictures.
 */
#include "activities/sound/music_manager.h"

#include <algorithm>

#include "framework/bundles/ab_manager.h"
#include "framework/core/analytics.h"
#include "framework/data/local_data_manager.h"
#include "platform/engine/core/runtime.h"

namespace {

constexpr size_t kCallsKept = 64;

using Field = MusicManager::Source MusicManager::*;
// The member pointer lets one table serve both the builder, which assigns the sources, and
// Sources(), which reads them back in the same order.
struct SourceRow {
    const char* field;
    Field member;  // nullptr for a ladder step
    const char* clip;
    float volume;
    bool loop;
};
// The editor values of every source: its clip in the sound bundle, volume and looping.
constexpr SourceRow kSources[] = {
    {"jumpStart", &MusicManager::jumpStart, "Sounds/JumpStart", 1, false},
    {"jumpDown", &MusicManager::jumpDown, "Sounds/JumpDown", 1, false},
    {"gameStart", &MusicManager::gameStart, "Sounds/GameStart", 1, false},
    {"gameFail", &MusicManager::gameFail, "Sounds/GameFail", 1, false},
    {"gold", &MusicManager::gold, "Sounds/Gold", 1, false},
    {"hitBody", &MusicManager::hitBody, "Sounds/HitBody", 1, false},
    {"coverBody", &MusicManager::coverBody, "Sounds/CoverBody", 1, false},
    {"coverChest", &MusicManager::coverChest, "Sounds/CoverChest", 1, false},
    {"hitHead", &MusicManager::hitHead, "Sounds/HitHead", 1, false},
    {"fall", &MusicManager::fall, "Sounds/Fall", 1, false},
    {"jump", &MusicManager::jump, "Sounds/Jump", 1, false},
    {"wave", &MusicManager::wave, "Sounds/Wave", 1, false},
    {"sayHi", &MusicManager::sayHi, "Sounds/Hi", 1, false},
    {"unlock", &MusicManager::unlock, "Sounds/Unlock", 1, false},
    {"getbubble", &MusicManager::getbubble, "Sounds/GetBubble", 1, false},
    {"bubblebreak", &MusicManager::bubblebreak, "Sounds/BubbleBreak", 1, false},
    {"rocket", &MusicManager::rocket, "Sounds/Rocket", 1, false},
    {"spin", &MusicManager::spin, "Sounds/Spin", 0.8f, true},
    {"round", &MusicManager::round, "Sounds/Round", 1, false},
    {"bgmSource", &MusicManager::bgmSource, "", 1, true},
};
// The order is the ladder's index: Play(2) sounds "Sounds/Combo2".
constexpr const char* kLadder[] = {"Sounds/Combo0", "Sounds/Combo1", "Sounds/Combo2",
                                   "Sounds/Combo3", "Sounds/Combo4"};

/// The clip a source of the template waits for (the bundle holds the sound).
class SoundClipRef : public engine::Component {
  public:
    // Empty for `bgmSource`: OnInit then loads nothing for it, and its clip comes from
    // SetBgmMusic.
    std::string asset;
};

// Each source gets its own child object, so OnInit can find the clip name through the source's
// game object.
void BuildMusicManager(engine::Object& root) {
    engine::Runtime& rt = root.runtime();
    auto* m = root.AddComponent<MusicManager>();
    auto add = [&](const std::string& name, const char* clip, float volume, bool loop) {
        engine::Object* o = rt.CreateObject(name, &root);
        auto* s = o->AddComponent<engine::AudioSource>();
        s->SetVolume(volume);
        s->loop = loop;
        o->AddComponent<SoundClipRef>()->asset = clip;
        return MusicManager::Source(s);
    };
    for (const SourceRow& row : kSources)
        m->*row.member = add(row.field, row.clip, row.volume, row.loop);
    for (size_t i = 0; i < std::size(kLadder); ++i)
        m->clips.push_back(add("clips[" + std::to_string(i) + "]", kLadder[i], 1, false));
}

// Accepts a ready clip as it is, or decodes a raw bytes asset under that asset's name. A null
// asset fails both casts and ends as "missing", any other type as "not a sound"; `error` may be
// null.
std::shared_ptr<engine::AudioClipAsset> AsClip(const engine::AssetPtr& asset, std::string* error) {
    if (auto clip = std::dynamic_pointer_cast<engine::AudioClipAsset>(asset)) return clip;
    auto* bytes = dynamic_cast<engine::BytesAsset*>(asset.get());
    if (!bytes) {
        if (error) *error = asset ? "not a sound" : "missing";
        return nullptr;
    }
    return engine::AudioClipAsset::FromBytes(asset->name, bytes->bytes, error);
}

}  // namespace

void MusicManager::RegisterTemplates() {
    engine::TemplateRegistry::Register({"MusicManager", BuildMusicManager});
}

bool MusicManager::SoundOn() {
    // IsInit comes first so the record is not asked for before it exists; until then sound counts
    // as off.
    return LocalDataManager::IsInit() && LocalDataManager::Instance()->musicEnable();
}

void MusicManager::OnInit() {
    // The bundle manager has to be up before this runs, as the clips are requested only here.
    if (!ABManager::IsInit()) {
        MLog::Warn("MusicManager: no bundle manager; the sounds stay silent");
        return;
    }
    ABManager* ab = ABManager::Instance();
    ab->PreLoadLocal(kSoundBundle);
    engine::Handle<MusicManager> self(this);
    for (auto& [field, source] : Sources()) {
        auto* ref = source->gameObject().GetComponent<SoundClipRef>();
        if (!ref || ref->asset.empty()) continue;
        // The callback keeps a handle and its own copy of the name, because the clip may arrive
        // after the source is gone; the handle is checked again then.
        Source target(source);
        std::string name = ref->asset;
        ab->LoadAsset(kSoundBundle, name, [target, name](engine::AssetPtr asset) {
            std::string error;
            auto clip = AsClip(asset, &error);
            if (!clip) {
                MLog::Error("MusicManager: sound " + name + " cannot be used: " + error);
                return;
            }
            if (engine::AudioSource* s = target.get()) s->SetClip(clip->clip);
        });
    }
    // The dance music goes to the built-in resources, where a dancing character
    // looks for her music by the catalogue's path.
    for (const char* music : kDanceMusic) {
        std::string name = music;
        ab->LoadAsset(kSoundBundle, name, [name](engine::AssetPtr asset) {
            std::string error;
            auto clip = AsClip(asset, &error);
            if (!clip) {
                MLog::Error("MusicManager: music " + name + " cannot be used: " + error);
                return;
            }
            // Renamed before it is added, so the resource carries the requested name, such as
            // "Music/Dance0".
            clip->name = name;
            engine::Runtime::Current().resources().AddAsset(clip);
        });
    }
}

void MusicManager::Update() {
    if (engine::AudioSource* s = bgmSource.get()) s->SetVolume(SoundOn() ? 1.0f : 0.0f);
}

void MusicManager::Record(const char* call) {
    calls.push_back(call);
    // The 65th entry pushes out the oldest.
    if (calls.size() > kCallsKept) calls.erase(calls.begin());
}

void MusicManager::Effect(const Source& source, const char* call) {
    // Recorded before the switch is tested, so `calls` also shows requests that made no sound.
    Record(call);
    if (!SoundOn()) return;
    if (engine::AudioSource* s = source.get()) s->Play();
}

void MusicManager::Play(int index) {
    Record("Play");
    // A negative index must be turned away before the cast below: -1 would become a huge size_t
    // and be clamped to the last step. With five steps, index 7 plays step 4.
    if (!SoundOn() || clips.empty() || index < 0) return;
    const size_t at = std::min(static_cast<size_t>(index), clips.size() - 1);
    if (engine::AudioSource* s = clips[at].get()) s->Play();
}

void MusicManager::StopSpin() {
    Record("StopSpin");
    if (engine::AudioSource* s = spin.get()) s->Stop();
}

void MusicManager::SetBgmMusic(engine::AssetPtr clip) {
    Record("SetBgmMusic");
    std::string error;
    // A null clip clears the music quietly; an asset that is no sound clears it too, but with a
    // warning. In both cases the source loses its previous clip.
    auto sound = clip ? AsClip(clip, &error) : nullptr;
    if (clip && !sound)
        MLog::Warn("MusicManager: the dance music " + clip->name + " is no sound: " + error);
    bgm = sound;
    if (engine::AudioSource* s = bgmSource.get()) s->SetClip(sound ? sound->clip : nullptr);
}

void MusicManager::PlayBgmMusic() {
    Record("PlayBgmMusic");
    if (engine::AudioSource* s = bgmSource.get()) {
        // Set before Play, so the music does not start at a volume left from before the switch
        // last changed; Update keeps it right afterwards.
        s->SetVolume(SoundOn() ? 1.0f : 0.0f);
        s->Play();
    }
}

void MusicManager::StopBgmMusic() {
    Record("StopBgmMusic");
    if (engine::AudioSource* s = bgmSource.get()) s->Stop();
}

// Sources that are gone are left out, but the others keep their ladder index: without clips[2],
// the next is still "clips[3]". The raw pointers are for immediate use; keep a handle for anything
// longer, as OnInit does.
std::vector<std::pair<std::string, engine::AudioSource*>> MusicManager::Sources() const {
    std::vector<std::pair<std::string, engine::AudioSource*>> out;
    for (const SourceRow& row : kSources)
        if (engine::AudioSource* s = (this->*row.member).get()) out.emplace_back(row.field, s);
    for (size_t i = 0; i < clips.size(); ++i)
        if (engine::AudioSource* s = clips[i].get())
            out.emplace_back("clips[" + std::to_string(i) + "]", s);
    return out;
}

// ---- the sound button ----

void MusicToolUI::OnClickMusic() {
    if (!LocalDataManager::IsInit()) {
        MLog::Warn("MusicToolUI: no local data record yet");
        return;
    }
    // The pictures are not touched here; Update reads the switch back, so they also follow a
    // change made elsewhere.
    LocalDataManager::Instance()->FlipMusicSwitch();
}

void MusicToolUI::Update() {
    // Without a record both pictures stay as they were.
    if (!LocalDataManager::IsInit()) return;
    isMusicOn = LocalDataManager::Instance()->musicEnable();
    if (music_open) music_open->SetActive(isMusicOn);
    if (music_close) music_close->SetActive(!isMusicOn);
}
