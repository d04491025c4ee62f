/*
 * Decodes WAV bytes into clips of float samples and runs the sources that play them against the
 * current device. Playing a source puts it in a list kept for the runtime and sends a start to the
 * device; one stage hook then adds each frame's unscaled time to the listed sources. The source's
 * own clock, not the device, decides when a clip ends or wraps, and the device is told of an end.
 * The recording device keeps a table of sounding voices plus a bounded log of requests.
 */
#include "platform/engine/audio/audio.h"

#include <algorithm>
#include <cstdint>

#include "platform/engine/core/format.h"
#include "platform/engine/core/per_runtime.h"
#include "platform/engine/core/runtime.h"

namespace engine {

namespace {

// WAV numbers are little-endian: bytes 44 AC 00 00 (hex) give 0xAC44 = 44100. Each byte is widened
// to unsigned before the shift, since a top byte of 128 or more would overflow an int.
uint32_t Le32(const unsigned char* p) {
    return static_cast<uint32_t>(p[0]) | (static_cast<uint32_t>(p[1]) << 8) |
           (static_cast<uint32_t>(p[2]) << 16) | (static_cast<uint32_t>(p[3]) << 24);
}
uint16_t Le16(const unsigned char* p) {
    return static_cast<uint16_t>(p[0] | (p[1] << 8));
}
// Compares exactly four bytes without a terminator, so the caller must have checked that four are
// there and short tags carry their space, as in "fmt ".
bool Tag(const unsigned char* p, const char* tag) {
    return std::equal(p, p + 4, reinterpret_cast<const unsigned char*>(tag));
}

std::shared_ptr<AudioDevice>& CurrentDevice() {
    static PerRuntime<std::shared_ptr<AudioDevice>> device;
    return device;
}
// A plain static, unlike the device and the player list, so voice numbers go on rising across
// runtimes. The first one handed out is 1.
int& VoiceCounter() {
    static int next = 0;
    return next;
}
// The sources that play, advanced by one stage hook of the runtime they play in.
struct Playing {
    Runtime* runtime = nullptr;
    int hook = 0;
    std::vector<Handle<AudioSource>> sources;
};
Playing& Players() {
    static PerRuntime<Playing> p;
    return p;
}

// Walks a copy but prunes the real list, so a source added during the pass stays listed and gets
// its first time next frame. Stopped and destroyed sources are dropped here; Stop() itself leaves
// the list alone.
void AdvancePlaying() {
    Playing& p = Players();
    if (!p.runtime) return;
    const float dt = p.runtime->time().unscaledDeltaTime;
    auto sources = p.sources;  // a source may start or stop another as it ends
    for (auto& h : sources)
        if (AudioSource* s = h.get()) s->Advance(dt);
    std::erase_if(p.sources, [](const Handle<AudioSource>& h) { return !h || !h->isPlaying(); });
}

void AddPlaying(AudioSource* source) {
    Playing& p = Players();
    Runtime& rt = source->runtime();
    // First source of this runtime: the list starts afresh and the hook is added once. Later calls
    // find the same runtime and skip this, otherwise every source would be advanced by several
    // hooks a frame.
    if (p.runtime != &rt) {
        p = Playing{};
        p.runtime = &rt;
        p.hook = rt.AddStageHook(Stage::Animators, AdvancePlaying);
    }
    // A restarted source is still listed; a second entry would make its clock run at double speed.
    for (auto& h : p.sources)
        if (h.get() == source) return;
    p.sources.emplace_back(source);
}

}  // namespace

// Samples are counted over all channels, so 88200 stereo samples at 44100 Hz are 44100 frames, 1
// second. A clip without a rate or channels lasts 0.
float AudioClip::length() const {
    if (sampleRate <= 0 || channels <= 0) return 0;
    return static_cast<float>(samples.size() / static_cast<size_t>(channels)) /
           static_cast<float>(sampleRate);
}

// Walks the chunks after the 12-byte header, skips unknown ones and returns at the first data
// chunk, so whatever follows that is not read.
std::shared_ptr<AudioClip> DecodeWav(const std::string& name, const unsigned char* data,
                                     size_t size, std::string* error) {
    auto fail = [error](const std::string& why) {
        if (error) *error = why;
        return std::shared_ptr<AudioClip>();
    };
    if (size < 12 || !Tag(data, "RIFF") || !Tag(data + 8, "WAVE"))
        return fail("not a WAV file (no RIFF/WAVE header)");
    int channels = 0, rate = 0, bits = 0;
    bool haveFormat = false;
    size_t at = 12;
    while (at + 8 <= size) {
        const unsigned char* chunk = data + at;
        const size_t length = Le32(chunk + 4);
        const size_t body = at + 8;
        // The loop condition keeps body within size, so this subtraction cannot wrap, whereas body
        // + length might where size_t is 32 bits.
        if (length > size - body) return fail("truncated: a chunk runs past the end of the file");
        if (Tag(chunk, "fmt ")) {
            // The fields read below reach to byte 16: format at 0, channels at 2, rate at 4, bits
            // at 14.
            if (length < 16) return fail("format chunk too short");
            const int format = Le16(data + body);
            channels = Le16(data + body + 2);
            rate = static_cast<int>(Le32(data + body + 4));
            bits = Le16(data + body + 14);
            if (format != 1) return fail("not PCM (format " + std::to_string(format) + ")");
            if (channels < 1 || channels > 2)
                return fail("unsupported channel count " + std::to_string(channels));
            if (rate < 1000 || rate > 192000)
                return fail("unsupported sample rate " + std::to_string(rate));
            if (bits != 8 && bits != 16)
                return fail("unsupported sample size " + std::to_string(bits) + " bits");
            haveFormat = true;
        } else if (Tag(chunk, "data")) {
            // Sample size and channel count come from the format chunk; without it frameBytes
            // would be 0 and the remainder below a division by zero.
            if (!haveFormat) return fail("data before the format chunk");
            const size_t bytesPerSample = static_cast<size_t>(bits / 8);
            const size_t frameBytes = bytesPerSample * static_cast<size_t>(channels);
            if (length % frameBytes != 0) return fail("truncated: a partial sample frame");
            auto clip = std::make_shared<AudioClip>();
            clip->name = name;
            clip->sampleRate = rate;
            clip->channels = channels;
            const size_t count = length / bytesPerSample;
            clip->samples.resize(count);
            const unsigned char* s = data + body;
            for (size_t i = 0; i < count; ++i) {
                // 8-bit WAV samples are unsigned around 128: 0 gives -1, 128 gives 0. 16-bit ones
                // are signed, so the cast to int16_t must precede the division: bytes 00 80 give
                // -32768, then -1.
                if (bits == 8)
                    clip->samples[i] = (static_cast<float>(s[i]) - 128.0f) / 128.0f;
                else
                    clip->samples[i] =
                        static_cast<float>(static_cast<int16_t>(Le16(s + 2 * i))) / 32768.0f;
            }
            return clip;
        }
        // Chunks are padded to even length and the pad byte is not counted in the length: a 5-byte
        // body at 20 puts the next chunk at 26.
        at = body + length + (length & 1);
    }
    return fail(haveFormat ? "no data chunk" : "no format chunk");
}

std::shared_ptr<AudioClipAsset> AudioClipAsset::FromBytes(const std::string& name,
                                                          std::vector<unsigned char> bytes,
                                                          std::string* error) {
    // Decoding reads the bytes, so it comes before they are moved into the asset.
    auto clip = DecodeWav(name, bytes.data(), bytes.size(), error);
    if (!clip) return nullptr;
    auto asset = std::make_shared<AudioClipAsset>();
    asset->name = name;
    asset->bytes = std::move(bytes);
    asset->clip = std::move(clip);
    return asset;
}

// ---- the recording device ----

void RecordingAudioDevice::Add(Event e) {
    e.frame = Runtime::HasCurrent() ? Runtime::Current().time().frameCount : 0;
    events_.push_back(std::move(e));
    if (events_.size() > kKept) events_.pop_front();
}

// Starting a voice that already sounds overwrites its entry and logs only the Start, no Stop for
// what it replaced.
void RecordingAudioDevice::Start(int voice, const std::string& source,
                                 std::shared_ptr<const AudioClip> clip, float volume, bool loop) {
    std::string clipName = clip ? clip->name : "";
    auto it =
        std::find_if(voices_.begin(), voices_.end(), [voice](auto& v) { return v.first == voice; });
    if (it == voices_.end()) {
        voices_.push_back({voice, {source, clipName, volume, loop}});
    } else {
        it->second = {source, clipName, volume, loop};
    }
    Add({Kind::Start, voice, source, clipName, volume, loop, 0});
}

// A voice that is not sounding leaves no event. The event is built from the table entry, so it is
// added before the entry is erased.
void RecordingAudioDevice::Stop(int voice) {
    auto it =
        std::find_if(voices_.begin(), voices_.end(), [voice](auto& v) { return v.first == voice; });
    if (it == voices_.end()) return;
    Add({Kind::Stop, voice, it->second.source, it->second.clip, it->second.volume, it->second.loop,
         0});
    voices_.erase(it);
}

void RecordingAudioDevice::Ended(int voice) {
    auto it =
        std::find_if(voices_.begin(), voices_.end(), [voice](auto& v) { return v.first == voice; });
    if (it == voices_.end()) return;
    Add({Kind::End, voice, it->second.source, it->second.clip, it->second.volume, it->second.loop,
         0});
    voices_.erase(it);
}

void RecordingAudioDevice::SetVolume(int voice, float volume) {
    auto it =
        std::find_if(voices_.begin(), voices_.end(), [voice](auto& v) { return v.first == voice; });
    if (it == voices_.end()) return;
    it->second.volume = volume;
    Add({Kind::Volume, voice, it->second.source, it->second.clip, volume, it->second.loop, 0});
}

std::string RecordingAudioDevice::Describe(const Event& e) {
    switch (e.kind) {
        case Kind::Start:
            return "start " + e.source + " " + e.clip + " " + FloatText(e.volume) +
                   (e.loop ? " loop" : " once");
        case Kind::Stop:
            return "stop " + e.source;
        case Kind::End:
            return "end " + e.source;
        case Kind::Volume:
            return "volume " + e.source + " " + FloatText(e.volume);
    }
    return "";
}

// ---- the app's device ----

AudioDevice& Audio::Device() {
    // Filled on first use, which is also how SetDevice with an empty pointer leads to a new
    // recording device.
    auto& d = CurrentDevice();
    if (!d) d = std::make_shared<RecordingAudioDevice>();
    return *d;
}

void Audio::SetDevice(std::shared_ptr<AudioDevice> device) {
    CurrentDevice() = std::move(device);
}

RecordingAudioDevice* Audio::Recording() {
    return dynamic_cast<RecordingAudioDevice*>(&Device());
}

int Audio::NewVoice() {
    return ++VoiceCounter();
}

// ---- sources ----

void AudioSource::SetClip(std::shared_ptr<const AudioClip> clip) {
    // Stopping first resets the clock and tells the device; the new clip waits for the next Play.
    Stop();
    clip_ = std::move(clip);
}

void AudioSource::SetVolume(float volume) {
    if (!(volume > 0)) volume = 0;  // NaN too
    if (volume > 1) volume = 1;
    // An unchanged volume sends nothing, so setting it every frame does not flood the device.
    // While stopped, the value is only stored and goes out with the next Start.
    if (volume == volume_) return;
    volume_ = volume;
    if (playing_) Audio::Device().SetVolume(voice_, volume_);
}

void AudioSource::Play() {
    if (!clip_ || !isActiveAndEnabled()) return;
    playing_ = true;
    time_ = 0;
    AddPlaying(this);
    Audio::Device().Start(voice_, gameObject().name(), clip_, volume_, loop);
}

void AudioSource::Stop() {
    // Makes repeated stops harmless: a clip change, a disable and a destroy may each call this,
    // and the device hears of one stop.
    if (!playing_) return;
    playing_ = false;
    time_ = 0;
    Audio::Device().Stop(voice_);
}

void AudioSource::Advance(float seconds) {
    if (!playing_ || !clip_) return;
    time_ += seconds;
    const float length = clip_->length();
    if (time_ < length) return;
    // The length test keeps an empty looping clip from subtracting 0 forever; it ends like a
    // one-shot clip. The remainder is kept, so with a 0.5 s clip a clock at 1.2 s goes on from 0.2
    // s.
    if (loop && length > 0) {
        while (time_ >= length) time_ -= length;
        return;
    }
    playing_ = false;
    time_ = 0;
    Audio::Device().Ended(voice_);
}

}  // namespace engine
