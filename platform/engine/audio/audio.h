#pragma once
// Sound: clips decoded from WAV files, audio sources that play them, and the
// device the sources hand their voices to. The default device plays nothing and
// records what it was asked (start, stop, end, volume), so tests and the player
// can show what sounds; a real device (SDL2, when built with it) mixes the
// voices on its own thread.
#include <cstddef>
#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/core/object.h"
#include "platform/engine/core/resources.h"

namespace engine {

/// Decoded samples: floats in -1..1, interleaved by channel.
struct AudioClip {
    std::string name;
    int sampleRate = 0;
    int channels = 1;
    std::vector<float> samples;
    /// Seconds of sound.
    float length() const;
};

/// Decodes a PCM WAV file (8 or 16 bits, 1 or 2 channels); none with the reason
/// in `error` for anything else, a truncated file included.
std::shared_ptr<AudioClip> DecodeWav(const std::string& name, const unsigned char* data,
                                     size_t size, std::string* error);

/// A sound clip as a loaded asset: the file's bytes and the decoded clip.
struct AudioClipAsset : BytesAsset {
    std::shared_ptr<const AudioClip> clip;
    /// Decodes `bytes` into an asset named `name`; none (reason in `error`) when it
    /// is no sound.
    static std::shared_ptr<AudioClipAsset> FromBytes(const std::string& name,
                                                     std::vector<unsigned char> bytes,
                                                     std::string* error);
};

/// Where the sources' voices go. Called on the main thread only.
class AudioDevice {
  public:
    virtual ~AudioDevice() = default;
    virtual std::string Name() const = 0;
    /// Starts `voice` (a source) from the clip's beginning, replacing what it played.
    virtual void Start(int voice, const std::string& source, std::shared_ptr<const AudioClip> clip,
                       float volume, bool loop) = 0;
    virtual void Stop(int voice) = 0;
    /// The voice's clip came to its end (a clip that does not loop).
    virtual void Ended(int voice) = 0;
    virtual void SetVolume(int voice, float volume) = 0;
};

/// The default device: plays nothing, records every request (the latest 512).
class RecordingAudioDevice : public AudioDevice {
  public:
    enum class Kind { Start, Stop, End, Volume };
    struct Event {
        Kind kind;
        int voice;
        std::string source;
        std::string clip;
        float volume;
        bool loop;
        long long frame;
    };
    static constexpr size_t kKept = 512;

    std::string Name() const override { return "recording"; }
    void Start(int voice, const std::string& source, std::shared_ptr<const AudioClip> clip,
               float volume, bool loop) override;
    void Stop(int voice) override;
    void Ended(int voice) override;
    void SetVolume(int voice, float volume) override;

    const std::deque<Event>& events() const { return events_; }
    void Clear() { events_.clear(); }
    /// "start jump Sounds/Jump 1 once", "volume bgmSource 0", "stop spin", ...
    static std::string Describe(const Event& e);

  private:
    struct Voice {
        std::string source;
        std::string clip;
        float volume;
        bool loop;
    };
    void Add(Event e);
    std::vector<std::pair<int, Voice>> voices_;
    std::deque<Event> events_;
};

/// The device of the running app: a recording one unless the program set another.
/// A fresh runtime puts a fresh recording device back.
class Audio {
  public:
    static AudioDevice& Device();
    /// Replaces the device (none: a fresh recording device).
    static void SetDevice(std::shared_ptr<AudioDevice> device);
    /// The recording device, or nullptr when another device plays.
    static RecordingAudioDevice* Recording();
    static int NewVoice();
};

/// A source of one voice: plays its clip from the start, once or looping, at its
/// volume; playing again restarts it (one voice, never two copies). Setting a new
/// clip stops it. Time runs on real (unscaled) frame time, advanced at the
/// animators' stage; it stops when its object is deactivated or destroyed.
class AudioSource : public Component {
  public:
    std::shared_ptr<const AudioClip> clip() const { return clip_; }
    void SetClip(std::shared_ptr<const AudioClip> clip);
    float volume() const { return volume_; }
    /// Clamped to 0..1; a playing voice follows at once.
    void SetVolume(float volume);
    bool loop = false;

    /// Nothing without a clip or while the object is inactive.
    void Play();
    void Stop();
    bool isPlaying() const { return playing_; }
    /// Seconds into the clip.
    float time() const { return time_; }
    int voice() const { return voice_; }

    /// Moves a playing voice on by `seconds`; the clip's end stops one that does not
    /// loop. The app's sound stage calls it once a frame for the sources that play, so
    /// a silent app pays nothing for its sources.
    void Advance(float seconds);

  protected:
    void OnDisable() override { Stop(); }
    void OnDestroy() override { Stop(); }

  private:
    std::shared_ptr<const AudioClip> clip_;
    float volume_ = 1;
    bool playing_ = false;
    float time_ = 0;
    int voice_ = Audio::NewVoice();
};

}  // namespace engine
