// Mixes the sources' voices through SDL2's audio. The main thread changes the
// voice table under a lock; SDL's audio thread mixes under the same lock.
//
// SDL2 is opened at run time, when a real-time run first asks for a sound device:
// linked, it and the dozens of libraries it brings would be loaded by every start
// of the player, which most runs (fast-forward, tests, scripts) never use.
#include "platform/engine/audio/sdl_audio.h"

#include <SDL.h>
#include <dlfcn.h>

#include <algorithm>
#include <mutex>
#include <vector>

namespace engine {

namespace {

// The SDL2 functions the device calls, from the library opened at run time.
struct Sdl {
    decltype(&SDL_InitSubSystem) InitSubSystem = nullptr;
    decltype(&SDL_QuitSubSystem) QuitSubSystem = nullptr;
    decltype(&SDL_GetError) GetError = nullptr;
    decltype(&SDL_OpenAudioDevice) OpenAudioDevice = nullptr;
    decltype(&SDL_PauseAudioDevice) PauseAudioDevice = nullptr;
    decltype(&SDL_CloseAudioDevice) CloseAudioDevice = nullptr;
    std::string error;  // why the library could not be used, when it cannot
};

template <class F>
bool Bind(void* lib, const char* name, F& fn) {
    fn = reinterpret_cast<F>(dlsym(lib, name));
    return fn != nullptr;
}

// Opened once and kept for the life of the program (SDL's threads run its code).
const Sdl& Library() {
    static const Sdl sdl = [] {
        Sdl s;
        void* lib = nullptr;
        for (const char* name : {"libSDL2-2.0.so.0", "libSDL2.so"})
            if ((lib = dlopen(name, RTLD_NOW | RTLD_LOCAL))) break;
        if (!lib) {
            const char* why = dlerror();
            s.error = std::string("SDL2 could not be loaded: ") + (why ? why : "not found");
            return s;
        }
        if (!Bind(lib, "SDL_InitSubSystem", s.InitSubSystem) ||
            !Bind(lib, "SDL_QuitSubSystem", s.QuitSubSystem) ||
            !Bind(lib, "SDL_GetError", s.GetError) ||
            !Bind(lib, "SDL_OpenAudioDevice", s.OpenAudioDevice) ||
            !Bind(lib, "SDL_PauseAudioDevice", s.PauseAudioDevice) ||
            !Bind(lib, "SDL_CloseAudioDevice", s.CloseAudioDevice)) {
            s = Sdl{};
            s.error = "SDL2 could not be loaded: a function is missing from the library";
        }
        return s;
    }();
    return sdl;
}

class SdlAudioDevice : public AudioDevice {
  public:
    explicit SdlAudioDevice(const Sdl& sdl) : sdl_(sdl) {}
    ~SdlAudioDevice() override {
        if (device_) sdl_.CloseAudioDevice(device_);
        if (initialised_) sdl_.QuitSubSystem(SDL_INIT_AUDIO);
    }

    bool Open(std::string* error) {
        if (sdl_.InitSubSystem(SDL_INIT_AUDIO) != 0) {
            if (error) *error = sdl_.GetError();
            return false;
        }
        initialised_ = true;
        SDL_AudioSpec want{}, have{};
        want.freq = 44100;
        want.format = AUDIO_F32SYS;
        want.channels = 2;
        want.samples = 1024;
        want.callback = &SdlAudioDevice::Callback;
        want.userdata = this;
        device_ = sdl_.OpenAudioDevice(nullptr, 0, &want, &have, 0);
        if (!device_) {
            if (error) *error = sdl_.GetError();
            return false;
        }
        rate_ = have.freq;
        sdl_.PauseAudioDevice(device_, 0);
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

    const Sdl& sdl_;
    bool initialised_ = false;
    SDL_AudioDeviceID device_ = 0;
    int rate_ = 44100;
    std::mutex mutex_;
    std::vector<Voice> voices_;
};

}  // namespace

std::shared_ptr<AudioDevice> OpenSdlAudioDevice(std::string* error) {
    const Sdl& sdl = Library();
    if (!sdl.InitSubSystem) {
        if (error) *error = sdl.error;
        return nullptr;
    }
    auto device = std::make_shared<SdlAudioDevice>(sdl);
    if (!device->Open(error)) return nullptr;
    return device;
}

}  // namespace engine
