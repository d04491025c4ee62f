// Mixes the sources' voices through SDL2's audio. The main thread changes the
// voice table under a lock; SDL's audio thread mixes under the same lock.
#include "platform/engine/audio/sdl_audio.h"

#include <SDL.h>

#include <algorithm>
#include <mutex>
#include <vector>

namespace engine {

namespace {

class SdlAudioDevice : public AudioDevice {
  public:
    ~SdlAudioDevice() override {
        if (device_) SDL_CloseAudioDevice(device_);
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }

    bool Open(std::string* error) {
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
            if (error) *error = SDL_GetError();
            return false;
        }
        SDL_AudioSpec want{}, have{};
        want.freq = 44100;
        want.format = AUDIO_F32SYS;
        want.channels = 2;
        want.samples = 1024;
        want.callback = &SdlAudioDevice::Callback;
        want.userdata = this;
        device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
        if (!device_) {
            if (error) *error = SDL_GetError();
            return false;
        }
        rate_ = have.freq;
        SDL_PauseAudioDevice(device_, 0);
        return true;
    }

    std::string Name() const override { return "sdl2"; }

    void Start(int voice, const std::string&, std::shared_ptr<const AudioClip> clip, float volume,
               bool loop) override {
        std::lock_guard<std::mutex> lock(mutex_);
        Remove(voice);
        if (clip && !clip->samples.empty())
            voices_.push_back({voice, std::move(clip), 0, volume, loop});
    }
    void Stop(int voice) override {
        std::lock_guard<std::mutex> lock(mutex_);
        Remove(voice);
    }
    void Ended(int voice) override { Stop(voice); }
    void SetVolume(int voice, float volume) override {
        std::lock_guard<std::mutex> lock(mutex_);
        for (auto& v : voices_)
            if (v.id == voice) v.volume = volume;
    }

  private:
    struct Voice {
        int id;
        std::shared_ptr<const AudioClip> clip;
        double position;  // in the clip's sample frames
        float volume;
        bool loop;
    };

    void Remove(int voice) {
        voices_.erase(std::remove_if(voices_.begin(), voices_.end(),
                                     [voice](const Voice& v) { return v.id == voice; }),
                      voices_.end());
    }

    static void Callback(void* self, Uint8* stream, int len) {
        static_cast<SdlAudioDevice*>(self)->Mix(reinterpret_cast<float*>(stream),
                                                static_cast<size_t>(len) / (2 * sizeof(float)));
    }

    void Mix(float* out, size_t frames) {
        std::fill(out, out + frames * 2, 0.0f);
        std::lock_guard<std::mutex> lock(mutex_);
        for (auto& v : voices_) {
            const AudioClip& c = *v.clip;
            const size_t clipFrames = c.samples.size() / static_cast<size_t>(c.channels);
            const double step = static_cast<double>(c.sampleRate) / rate_;
            for (size_t i = 0; i < frames; ++i) {
                auto at = static_cast<size_t>(v.position);
                if (at >= clipFrames) {
                    if (!v.loop) break;
                    v.position = 0;
                    at = 0;
                }
                const float l = c.samples[at * static_cast<size_t>(c.channels)];
                const float r = c.channels > 1 ? c.samples[at * 2 + 1] : l;
                out[2 * i] += l * v.volume;
                out[2 * i + 1] += r * v.volume;
                v.position += step;
            }
        }
        for (size_t i = 0; i < frames * 2; ++i) out[i] = std::clamp(out[i], -1.0f, 1.0f);
    }

    SDL_AudioDeviceID device_ = 0;
    int rate_ = 44100;
    std::mutex mutex_;
    std::vector<Voice> voices_;
};

}  // namespace

std::shared_ptr<AudioDevice> OpenSdlAudioDevice(std::string* error) {
    auto device = std::make_shared<SdlAudioDevice>();
    if (!device->Open(error)) return nullptr;
    return device;
}

}  // namespace engine
